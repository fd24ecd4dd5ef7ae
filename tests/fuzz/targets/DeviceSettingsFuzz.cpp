// "DeviceSetting.xml" and "UIParamsCfg.xml": the device records for a
// 960x640 screen, then the HUD parameters over the record of the first
// class read (or none).
#include "CFuzzEngine.h"
#include "GameSystem/src/config/CDeviceSettings.h"
#include "GameSystem/src/config/CUICfgSystem.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  const char* error = nullptr;
  CDeviceSettings devices;
  devices.LoadFromStream(&stream, 960, 640, &error);
  stream.Seek(0, 0);
  CUICfgSystem hud;
  hud.LoadFromStream(&stream, nullptr, &error);
  return 0;
}
