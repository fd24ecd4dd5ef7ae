// A battle-HUD layout file: the scene "FireUI" read, scaled and placed on a
// 1024x768 screen, then placed left-handed.
#include "CFuzzEngine.h"
#include "UI/src/hud/CUserInterface.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  CUserInterface layout;
  if (!layout.LoadFromStream(&stream, "FireUI")) return 0;
  layout.SetScreenSize(1024, 768);
  layout.Scale(1.0667f, 1.2f, 1.2f);
  layout.PlaceByAlignment(0);
  layout.PlaceByAlignment(1);
  layout.Update(0.016f);
  return 0;
}
