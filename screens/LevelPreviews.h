// Preview pictures of the level templates for the level grid, drawn by the off-screen
// renderer the first time they are needed and kept in the data folder as
// "LevelPreviews/Level-<n>-<hash>.png" ("LevelPreviews/my-<name>-<hash>.png" for a
// level file of the player's), where the hash is of the template file's text, of how the
// picture is drawn (the level at the game's scale, 0.8) and of the skin the dogs wear: an
// edited template or another skin gets a fresh picture, an unchanged one is only read
// back.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "vocabulary/LevelSource.h"

namespace ink {
class GameObject;
class Texture;
}

class LevelPreviews {
 public:
  static constexpr int kWidth = 144;  // 9:16, like the play field
  static constexpr int kHeight = 256;

  // The picture of the level when it is at hand in memory; null when it still has to be
  // read or drawn.
  static std::shared_ptr<ink::Texture> Ready(const LevelSource& level);
  // The picture, read from the data folder or drawn (and written there) now; null, after
  // one warning, when the template cannot be read or drawn.
  static std::shared_ptr<ink::Texture> Make(const LevelSource& level);
  // Where the picture of the level whose template has text `templateText` is kept.
  static std::string CacheFile(const LevelSource& level, const std::string& templateText);
  // A picture of the dormant template `level` at `width` x `height` pixels, the level
  // scaled by `scale` under the game's camera (0.8 shows it as the game does), kept
  // nowhere; null when it cannot be drawn.
  static std::shared_ptr<ink::Texture> Picture(const ink::GameObject& level, int width, int height, float scale);
  // Forgets the pictures held in memory (the files stay).
  static void Clear();

 private:
  struct Entry {
    std::string file;  // the cache file it came from
    std::shared_ptr<ink::Texture> texture;
  };
  static std::map<std::string, Entry>& Held();
};
