#pragma once
// What must live before a menu screen is made in a bench and go after it:
// the clock, the UI kit over the built content, the game installed as the
// program installs it (its frame ticked and drawn by the director's hooks,
// its tables and texts loaded from the built content), the shell with its
// GL view. A bench's screen object derives from it.
#include "GameSystem/src/system/CGameSystem.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDirector.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/GameEntryGlue.h"
#include "platform/CManualClock.h"
#include "screens/framework/util/CUIKit.h"

struct SMenuShellParts {
  SMenuShellParts() {
    platform::SetClock(&m_clock);
    SetUIKit(&m_kit);
    InstallGameEntry(&m_entry, nullptr);
    Silently([&] {
      m_bLaunched = m_controller.didFinishLaunching(BenchLaunchOptions());
      if (m_bLaunched) GameSystem_LoadResourceFromPath(ZORVO_CONTENT_DIR);
    });
    m_bLaunched = m_bLaunched && m_entry.GetLastLoadResult() != 0;
  }
  ~SMenuShellParts() {
    // The engine's GL objects go while the view's context is still current.
    InstallGameEntry(nullptr, nullptr);
    GameSystem()->Exit();
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    SetUIKit(nullptr);
    platform::SetClock(nullptr);
  }

  platform::CManualClock m_clock;
  CUIKit m_kit{ZORVO_CONTENT_DIR};
  CGameSystemEntry m_entry{GameSystem()};
  AppController m_controller;
  bool m_bLaunched = false;
};
