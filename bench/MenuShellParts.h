#pragma once
// What must live before a menu screen is made in a bench and go after it:
// the clock, the UI kit over the built content, the game installed as the
// program installs it (its frame ticked and drawn by the director's hooks,
// its tables and texts loaded from the built content), the shell with its
// GL view, and a player logged in with a record of his own. A bench's
// screen object derives from it.
#include <cstdint>
#include <memory>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDirector.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"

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
    m_pStore.reset();
    // The engine's GL objects go while the view's context is still current.
    InstallGameEntry(nullptr, nullptr);
    GameSystem()->Exit();
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    SetUIKit(nullptr);
    platform::SetClock(nullptr);
  }

  // One frame as the shell's run loop makes it, a 60th of a second on.
  void Frame() {
    m_clock.AdvanceSeconds(1.0f / 60);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  // A player past the guide over a network that answers, logged in with a
  // fresh record of his own (in the game's store, else in one of ours).
  SWebSavePlayerData* LogInPlayer(int64_t uid) {
    GameUI_normalScene::SetNetworkStatusSource([] { return 1; });
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    CWebSaveSystem* store = GetWebSaveSystem();
    if (store == nullptr) {
      m_pStore = std::make_unique<CWebSaveSystem>();
      store = m_pStore.get();
    }
    store->Init();
    store->AddPlayerData(uid, true);
    return store->GetMyOnlinePlayerDataPtr();
  }

  platform::CManualClock m_clock;
  CUIKit m_kit{ZORVO_CONTENT_DIR};
  CGameSystemEntry m_entry{GameSystem()};
  AppController m_controller;
  bool m_bLaunched = false;
  std::unique_ptr<CWebSaveSystem> m_pStore;
};
