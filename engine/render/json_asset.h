// Loading of assets kept as one JSON file each, for types that build themselves with
// `static std::shared_ptr<Asset> FromJson(const Json&, const std::string& name, std::string& error)`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/component_type.h"
#include "engine/core/resources.h"

namespace ink {

// Loads the asset at resource `path`; null after one error line naming the file, the
// fault and the asset (`kind` "sprite" gives `...: cannot be read (sprite "Art/Dog")`).
template <class Asset>
std::shared_ptr<Asset> LoadJsonAsset(const std::string& path, const char* kind) {
  Json j;
  std::string file, error;
  if (!Resources::ReadJsonAsset(path, kind, j, file)) return nullptr;
  std::shared_ptr<Asset> asset = Asset::FromJson(j, file, error);
  if (!asset) {
    Log::Error(error);
    return nullptr;
  }
  asset->assetPath = path;
  return asset;
}

}  // namespace ink
