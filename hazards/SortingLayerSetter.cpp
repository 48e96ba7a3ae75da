/*
 * The stored layer name and order are pushed to the renderers by Apply on waking, on each setter
 * call and, when waiting, once from Update.
 */
#include "hazards/SortingLayerSetter.h"

#include "engine/render/renderer.h"

INK_REGISTER(SortingLayerSetter)

void SortingLayerSetter::Reflect(ink::TypeBuilder<SortingLayerSetter>& t) {
  t.Field("_layerName", &SortingLayerSetter::_layerName)
      .Field("_orderInLayer", &SortingLayerSetter::_orderInLayer)
      .Field("recursive", &SortingLayerSetter::recursive)
      .Field("waitForRenderer", &SortingLayerSetter::waitForRenderer);
}

// Does not store its arguments: the setters save their value first, so that a later Apply for the
// other value does not undo it.
void SortingLayerSetter::Apply(const std::string& name, int order) {
  auto renderers = recursive ? gameObject()->GetComponentsInChildren<ink::Renderer>(true)
                             : gameObject()->GetComponents<ink::Renderer>();
  for (ink::Renderer* r : renderers) {
    r->sortingLayerName = name;
    r->sortingOrder = order;
  }
}

void SortingLayerSetter::SetLayerName(const std::string& name) {
  _layerName = name;
  Apply(_layerName, _orderInLayer);
}

void SortingLayerSetter::SetOrderInLayer(int order) {
  _orderInLayer = order;
  Apply(_layerName, _orderInLayer);
}

void SortingLayerSetter::Awake() {
  // A renderer already on the object supplies the layer name, replacing the configured one; the
  // order still comes from the field.
  if (auto* r = GetComponent<ink::Renderer>()) _layerName = r->sortingLayerName;
  Apply(_layerName, _orderInLayer);
}

void SortingLayerSetter::Update() {
  if (!waitForRenderer || !GetComponent<ink::Renderer>()) return;
  Apply(_layerName, _orderInLayer);
  // Disabling the component makes the delayed Apply happen once. Without waitForRenderer, Update
  // returns early and the component stays enabled.
  SetEnabled(false);
}
