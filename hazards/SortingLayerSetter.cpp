/*
 * Apply writes a layer name and order to the renderers, and the setters store a new value and then
 * reapply both. Awake does a first pass; with waitForRenderer set, Update does one more when a
 * renderer exists.
 */
#include "hazards/SortingLayerSetter.h"

#include "engine/core/reflect.h"
#include "engine/render/renderer.h"

INK_REGISTER(SortingLayerSetter)

void SortingLayerSetter::Reflect(ink::TypeBuilder<SortingLayerSetter>& t) {
  t.Field("_layerName", &SortingLayerSetter::layerName)
      .Field("_orderInLayer", &SortingLayerSetter::orderInLayer)
      .Field("recursive", &SortingLayerSetter::recursive)
      .Field("waitForRenderer", &SortingLayerSetter::waitForRenderer);
}

// The arguments aren't stored, so a later setter call overwrites them with the fields.
void SortingLayerSetter::Apply(const std::string& name, int order) {
  auto renderers = recursive ? gameObject()->GetComponentsInChildren<ink::Renderer>(true)
                             : gameObject()->GetComponents<ink::Renderer>();
  for (ink::Renderer* r : renderers) {
    r->sortingLayerName = name;
    r->sortingOrder = order;
  }
}

void SortingLayerSetter::SetLayerName(const std::string& name) {
  layerName = name;
  Apply(layerName, orderInLayer);
}

void SortingLayerSetter::SetOrderInLayer(int order) {
  orderInLayer = order;
  Apply(layerName, orderInLayer);
}

void SortingLayerSetter::Awake() {
  // A renderer already present keeps its own layer and takes just the order; when recursive,
  // descendants get that layer too.
  if (auto* r = GetComponent<ink::Renderer>()) layerName = r->sortingLayerName;
  Apply(layerName, orderInLayer);
}

void SortingLayerSetter::Update() {
  if (!waitForRenderer || !GetComponent<ink::Renderer>()) return;
  Apply(layerName, orderInLayer);
  // Ends the per-frame check after one successful pass.
  SetEnabled(false);
}
