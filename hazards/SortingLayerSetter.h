// Sets the sorting layer and order of its object's renderers (and, when recursive, of
// every descendant's), optionally waiting until the object has a renderer.
#pragma once

#include <string>

#include "engine/core/component_type.h"

class SortingLayerSetter : public ink::Component {
  INK_COMPONENT(SortingLayerSetter)

 public:
  std::string layerName = "Default";
  int orderInLayer = 0;
  bool recursive = false;
  bool waitForRenderer = false;

  const std::string& LayerName() const { return layerName; }
  void SetLayerName(const std::string& name);
  int OrderInLayer() const { return orderInLayer; }
  void SetOrderInLayer(int order);
  void Apply(const std::string& name, int order);

  void Awake() override;
  void Update() override;
};
