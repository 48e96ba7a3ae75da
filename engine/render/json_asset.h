// Loading of assets kept as one JSON file each, for types that build themselves with
// `static std::shared_ptr<Asset> FromJson(const Json&, const std::string& name, std::string& error)`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace ink {

// Loads the asset at resource `path`; null after one error line naming the file, the
// fault and the asset (`kind` "sprite" gives `...: cannot be read (sprite "Art/Dog")`).
template <class Asset>
std::shared_ptr<Asset> LoadJsonAsset(const std::string& path, const char* kind) {
  std::string file = Resources::FilePath(path);
  std::string about = std::string(" (") + kind + " \"" + path + "\")";
  std::string text;
  if (!Resources::ReadFile(file, text)) {
    Log::Error(file + ": cannot be read" + about);
    return nullptr;
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(file + ": not valid JSON" + about);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Asset> asset = Asset::FromJson(j, file, error);
  if (!asset) {
    Log::Error(error);
    return nullptr;
  }
  asset->assetPath = path;
  return asset;
}

}  // namespace ink
