#pragma once
// The demo level's battle over the built demo content for GL tests: a game
// system drawing into the headless context's size, the level loaded and its
// battle state current.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoHashName.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"

class CDemoBattle {
 public:
  static constexpr int kDemoLevel = 1006;

  // Null (with what the loading printed in *log) when it does not load.
  static std::unique_ptr<CDemoBattle> Load(int width, int height, std::string* log) {
    std::unique_ptr<CDemoBattle> battle(new CDemoBattle());
    g_GameOption = SGameOption();
    int loaded = 0;
    *log = Quietly([&] {
      CGameSystem& system = *battle->m_pSystem;
      system.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, width - 1, height - 1, 0, battle->m_Save.path().c_str());
      loaded = system.LoadResourceFromPath(ZORVO_CONTENT_DIR) && system.LoadLevelById(kDemoLevel, 0);
    });
    if (loaded != 1 || battle->State() == nullptr) return nullptr;
    return battle;
  }
  ~CDemoBattle() {
    Quietly([&] { m_pSystem.reset(); });
  }

  CGameSystem& System() { return *m_pSystem; }
  CGameState* State() { return dynamic_cast<CGameState*>(m_pSystem->GetStateManager()->GetCurrentState()); }

 private:
  CDemoBattle() = default;

  TempFolder m_Save{"save"};
  std::unique_ptr<CGameSystem> m_pSystem = std::make_unique<CGameSystem>();
};
