#include "screens/LevelSelect.h"

#include "engine/render/sprite.h"

INK_REGISTER(LevelSelect)
void LevelSelect::Reflect(ink::TypeBuilder<LevelSelect>& t) { t.Field("previewSpr", &LevelSelect::previewSpr); }
