// The dog's skins, and the one way a skinned dog is drawn. Skin k is the template
// "Prefabs/DogSkin<k>": the dog's parts from the folder "Art/Ui/Dog/Skin<k>" (tail,
// body, head with the skin's marks, ears) and its face. The dog in play wears a copy of
// it; the figures of the home, loading and result screens are the same parts, posed
// bigger; the shop's and the new-skin popup's pictures are the template flattened into
// one sprite.
#pragma once

#include <memory>
#include <string>

namespace ink {
class Sprite;
}

namespace DogSkins {

constexpr int kCount = 5;

// The skin the player wears: the stored choice, or 0 when that is not a skin.
int Worn();
// "Prefabs/DogSkin<k>".
std::string Template(int k);
// "Art/Ui/Dog/Skin<k>": the folder of skin k's parts.
std::string PartFolder(int k);
// Skin k's dog in one picture: every part and the face as its template places them,
// drawn in their order. Null (after the loader's error line) when the template cannot
// be read; made once per template file.
std::shared_ptr<ink::Sprite> Portrait(int k);

}  // namespace DogSkins
