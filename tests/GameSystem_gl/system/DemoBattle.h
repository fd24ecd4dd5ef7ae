#pragma once
// A demo level's battle over the built demo content for GL tests: a game
// system drawing into the headless context's size, the level loaded and its
// battle state current. The system installs its battle world where none is
// installed: the local fighter stands at the level's revive point.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

class CDemoBattle {
 public:
  // The demo rooms in metres, and at the fighter's scale on depot.bmap3d.
  static constexpr int kDemoLevel = 1006;
  static constexpr int kDepotLevel = 1007;
  // The C library seed of every battle these tests load.
  static constexpr unsigned int kSeed = 2;

  // Null (with what the loading printed in *log) when it does not load.
  static std::unique_ptr<CDemoBattle> Load(int width, int height, std::string* log, int level = kDemoLevel) {
    std::unique_ptr<CDemoBattle> battle = Open(width, height, log);
    if (battle == nullptr) return nullptr;
    if (battle->LoadLevel(level, log) == 0 || battle->State() == nullptr) return nullptr;
    return battle;
  }
  // The system over the resource folder without a level; null (with what
  // the loading printed in *log) when the resources do not load.
  static std::unique_ptr<CDemoBattle> Open(int width, int height, std::string* log,
                                           const std::string& resources = ZORVO_CONTENT_DIR) {
    std::unique_ptr<CDemoBattle> battle(new CDemoBattle());
    g_GameOption = SGameOption();
    int loaded = 0;
    *log = Quietly([&] {
      CGameSystem& system = *battle->m_pSystem;
      system.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, width - 1, height - 1, 0, battle->m_Save.path().c_str());
      // The system seeds from the clock; a fixed seed makes every test start
      // at the same one of the level's revive points.
      std::srand(kSeed);
      // A campaign battle, as the lobby starts one: its rules run offline.
      system.SetGameMode(CGameSystem::kModeCampaign);
      loaded = system.LoadResourceFromPath(resources.c_str());
    });
    return loaded != 0 ? std::move(battle) : nullptr;
  }
  // The level through the system, with what it printed in *log (appended).
  int LoadLevel(int level, std::string* log) {
    int loaded = 0;
    *log += Quietly([&] { loaded = m_pSystem->LoadLevelById(level, 0); });
    return loaded;
  }
  ~CDemoBattle() {
    Quietly([&] { m_pSystem.reset(); });
  }

  CGameSystem& System() { return *m_pSystem; }
  CGameState* State() { return dynamic_cast<CGameState*>(m_pSystem->GetStateManager()->GetCurrentState()); }

  // The battle's 3D frame over a magenta clear, read back.
  std::vector<uint8_t> Draw(const CHeadlessGL& gl) {
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    State()->Render3D(0.0f, -1);
    glFinish();
    return gl.ReadPixels();
  }

 private:
  CDemoBattle() = default;

  TempFolder m_Save{"save"};
  std::unique_ptr<CGameSystem> m_pSystem = std::make_unique<CGameSystem>();
};

// Where a demo battle test starts: the headless context of the size (null
// when there is none) with its viewport set, and the game's and the
// players' neighbours emptied.
inline std::unique_ptr<CHeadlessGL> StartDemoBattleGL(int width, int height) {
  std::unique_ptr<CHeadlessGL> gl = CHeadlessGL::Create(width, height);
  if (gl != nullptr) glViewport(0, 0, width, height);
  g_GameNeighbours = SGameNeighbours();
  g_PlayerNeighbours = SPlayerNeighbours();
  return gl;
}
