// "System.cfg" through the configuration loader's entry, from the settings'
// defaults each time (no game-mode host).
#include "CFuzzEngine.h"
#include "GameSystem/src/config/CTestConfigReader.h"
#include "GameSystem/src/config/STestSettings.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size))
    return 0;
  g_TestSettings = STestSettings();
  LoadConfig_Game(&stream);
  return 0;
}
