// "DeviceSetting.xml" and "UIParamsCfg.xml": the device records for a
// 960x640 screen, then the HUD parameters twice over real device records (a
// phone at scale 1 and a tablet at scale 2), so that every section is read
// and scaled.
#include "CFuzzEngine.h"
#include "GameSystem/src/config/CDeviceSettings.h"
#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SDevParams.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  const char* error = nullptr;
  CDeviceSettings devices;
  devices.LoadFromStream(&stream, 960, 640, &error);
  SDevParams phone;
  SDevParams tablet;
  tablet.phone = 0;
  tablet.spriteScale = tablet.fontScale = tablet.sizeScale = tablet.dipScale = 2.0f;
  for (const SDevParams* device : {&phone, &tablet}) {
    stream.Seek(0, 0);
    CUICfgSystem hud;
    hud.LoadFromStream(&stream, device, &error);
  }
  return 0;
}
