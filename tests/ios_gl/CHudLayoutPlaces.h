#pragma once
// Where the battle HUD's layout puts its elements on a screen of a given
// size, as the HUD places them: the device record of the size (built
// content's "DeviceSetting.xml") gives the layout file and its scales.
// Failures are the running test's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSystem/src/config/CDeviceSettings.h"
#include "UI/src/hud/CUserInterface.h"
#include "VoEngine/src/core/VoStream.h"
#include "ios/GameEntryGlue.h"
#include "support/Quietly.h"

struct SHudRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class CHudLayoutPlaces {
 public:
  // The device record of the screen size; false when there is none.
  bool Load(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    Engine::CStream stream;
    if (!stream.LoadFromFile((std::filesystem::path(ZORVO_CONTENT_DIR) / "DeviceSetting.xml").c_str())) {
      ADD_FAILURE() << "no DeviceSetting.xml in the built content";
      return false;
    }
    const char* error = nullptr;
    if (m_Devices.LoadFromStream(&stream, width, height, &error) != 1) {
      ADD_FAILURE() << (error != nullptr ? error : "DeviceSetting.xml unread");
      return false;
    }
    m_pDevice = m_Devices.Find(GetDeviceClassByResolution(width, height));
    if (m_pDevice == nullptr) ADD_FAILURE() << "no device of " << width << "x" << height;
    return m_pDevice != nullptr;
  }

  // The element's rectangle in the HUD (origin top left).
  SHudRect Place(const char* scene) const {
    SHudRect r;
    if (m_pDevice == nullptr) return r;
    CUserInterface layout;
    layout.SetScreenSize(m_nWidth, m_nHeight);
    int loaded = 0;
    Quietly([&] {
      loaded = layout.LoadFromFile((std::filesystem::path(ZORVO_CONTENT_DIR) / m_pDevice->xmlFile).c_str(), scene);
    });
    EXPECT_EQ(loaded, 1) << scene;
    layout.Scale(m_pDevice->sizeScale, m_pDevice->spriteScale, m_pDevice->fontScale);
    layout.PlaceByAlignment(0);
    layout.GetPosition(&r.x, &r.y);
    r.width = layout.GetWidth();
    r.height = layout.GetHeight();
    EXPECT_GT(r.width * r.height, 0) << scene;
    return r;
  }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  CDeviceSettings m_Devices;
  const SDevParams* m_pDevice = nullptr;
};
