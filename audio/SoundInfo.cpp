/*
 * Reads and writes a sound descriptor as JSON, keeping the key being read on the context's path
 * only while its value loads.
 */
#include "audio/SoundInfo.h"

#include "engine/core/reflect.h"

namespace ink {

void FieldTraits<SoundInfo>::Load(SoundInfo& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected {\"Clip\": path, \"Volume\": number}");
  // Starts from the defaults, so an omitted key gives no clip or volume 1.
  v = SoundInfo{};
  if (j.contains("Clip")) {
    ctx.where.push_back("Clip");
    FieldTraits<std::shared_ptr<AudioClip>>::Load(v.Clip, j["Clip"], ctx);
    ctx.where.pop_back();
  }
  if (j.contains("Volume")) {
    ctx.where.push_back("Volume");
    FieldTraits<float>::Load(v.Volume, j["Volume"], ctx);
    ctx.where.pop_back();
  }
}

Json FieldTraits<SoundInfo>::Save(const SoundInfo& v) {
  return Json{{"Clip", FieldTraits<std::shared_ptr<AudioClip>>::Save(v.Clip)}, {"Volume", v.Volume}};
}

}  // namespace ink
