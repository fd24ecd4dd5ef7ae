#pragma once
// The settings dialogs headless on the real director over a game system of
// the test's own, saving into a temporary folder: the option file read back
// through the option loader, a platform double for the controller, motion
// sensors and client type, and the message box and toasts answered by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/CTestUIKit.h"
#include "tests/screens/support/SavedOptionFile.h"
#include "tests/support/Quietly.h"
#include "tests/support/TempFolder.h"

namespace options_bed {

class COptionsPlatform : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return gamepad; }
  int IsSecondaryInputDevice() override { return 0; }
  int IsDeviceMotionAvailable() override { return motion; }
  const char* GetChannelName() override { return "channel-options"; }
  int IsGoreDefaultOn() override { return 1; }
  int IsSnsBound(int) override { return 0; }
  int IsLowMemoryDevice() override { return 0; }
  void LogAnalyticsEvent(const char*, const char*) override {}
  const char* GetBundleShortVersion() override { return "1.0.0"; }
  int GetClientType() override { return clientType; }

  int gamepad = 0;
  int motion = 1;
  int clientType = 0;
};

// Installs the game system, the platform double and fresh options; puts
// the settings and the option record back afterwards.
class COptionsWorld {
 public:
  COptionsWorld(int wide, int high)
      : m_KeptOption(g_GameOption), m_KeptSettings(g_GameSettings), m_System(m_Save.path(), wide, high) {
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &platform;
    g_GameOption = SGameOption();
  }
  ~COptionsWorld() {
    g_GameNeighbours.platform = m_pKeptPlatform;
    g_GameSettings = m_KeptSettings;
    g_GameOption = m_KeptOption;
  }
  COptionsWorld(const COptionsWorld&) = delete;
  COptionsWorld& operator=(const COptionsWorld&) = delete;

  bool IsLoaded() const { return m_System.IsLoaded(); }
  std::string OptionFile() const { return m_Save.path() + "/Zorvo_option.bin"; }
  bool HasOptionFile() const { return std::filesystem::exists(OptionFile()); }
  void RemoveOptionFile() const { std::filesystem::remove(OptionFile()); }
  SGameOption ReadOptionFile() const { return ReadSavedOptionFile(); }

  COptionsPlatform platform;

 private:
  SGameOption m_KeptOption;
  SGameSettings m_KeptSettings;
  TempFolder m_Save{"options"};
  shell_test::CContentGameSystem m_System;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
};

// The buttons' captions as short as the language tables have them: a
// button grows to its caption, and a raw key would reach over the rows.
inline void UseShortButtonCaptions(CTestUIKit* kit) {
  for (const char* key : {"GAME_DLG_OPTION_BTN_RESET_DEFAULT", "GAME_DLG_OPTION_BTN_CTRL_CUSTOM",
                          "GAME_DLG_OPTION_BTN_REST_TUTORIAL", "GAME_UI_GLOBAL_LAB_ADVOPTIONS",
                          "GAME_UI_GLOBAL_LAB_OPTIONS"}) {
    kit->texts[key] = "Button";
  }
}

// The dialog of the type on the running scene, or null.
template <typename Dialog>
Dialog* RunningDialog() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? dynamic_cast<Dialog*>(running->getChildByTag(Dialog::kNodeTag)) : nullptr;
}

// The last message box on the node, or null.
inline CGameUI_messagebox* OptionsBoxOn(cocos2d::CCNode* node) {
  CGameUI_messagebox* found = nullptr;
  if (node == nullptr || node->getChildren() == nullptr) return nullptr;
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(node->getChildren(), child) {
    if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
  }
  return found;
}

// A window point on the slider's track for a value: the track starts the
// slider's margin from its left edge and is as wide as its background.
inline cocos2d::CCPoint SliderPointFor(cocos2d::extension::CCControlSlider* slider, float value) {
  using cocos2d::extension::CCControlSlider;
  const float track = slider->getBackgroundSprite()->getContentSize().width;
  const float span = slider->getMaximumValue() - slider->getMinimumValue();
  const float x = CCControlSlider::kSliderMargin + track * (value - slider->getMinimumValue()) / span;
  return slider->convertToWorldSpace(cocos2d::CCPoint(x, slider->getContentSize().height / 2));
}

}  // namespace options_bed
