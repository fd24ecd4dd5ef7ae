// "Game.xml" through the configuration loader's entry, from the settings'
// defaults each time.
#include "CFuzzEngine.h"
#include "GameSystem/src/config/CGameConfigReader.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  g_GameSettings = SGameSettings();
  LoadConfig_GameParams(&stream);
  return 0;
}
