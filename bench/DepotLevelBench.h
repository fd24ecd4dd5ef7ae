#pragma once
// The depot level (1007, a campaign battle) loaded through the game system
// for a bench: the offline room, the battle's neighbours and services and
// the monsters' battle installed, the naming device and recorded sound, the
// waves' generators gone. Neighbours are restored after.
#include <memory>

#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/waves/CWaveSystem.h"
#include "bench/NamingDevice.h"
#include "bench/RecordingDeviceBench.h"
#include "platform/sound/CRecordingOutput.h"

class CDepotLevelBench {
 public:
  static constexpr int kDepotLevel = 1007;

  CDepotLevelBench() {
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.battle = &m_neighbours;
    g_PlayerNeighbours.services = &m_services;
    SetMonsterBattle(&m_monsters);
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_render;
    hooks.sound = &m_sound;
    m_system->SetEngineHooks(hooks);
    int loaded = 0;
    Silently([&] {
      m_system->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, 959, 639, 0, nullptr);
      // A campaign battle, as the lobby starts one: its rules run offline.
      m_system->SetGameMode(CGameSystem::kModeCampaign);
      loaded = m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR) && m_system->LoadLevelById(kDepotLevel, 0);
      m_system->Resume();
    });
    m_pFighter = CActorPlayer::GetLocalPlayer();
    if (loaded != 1 || m_pFighter == nullptr || CAIManager::GetSingleton() == nullptr) return;
    if (CWaveSystem* waves = CWaveSystem::GetSingleton()) waves->DestroyGenerators();
    m_bLoaded = true;
  }
  ~CDepotLevelBench() {
    Silently([&] { m_system.reset(); });
    SetMonsterBattle(nullptr);
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
  }

  bool IsLoaded() const { return m_bLoaded; }
  CGameSystem& System() { return *m_system; }
  CActorPlayer* Fighter() { return m_pFighter; }

 protected:
  static Engine::CRenderSystem* MakeNamingDevice(int) { return new CNamingDevice(); }

  CNetRoomManager m_room;
  CBattleNeighbours m_neighbours{&m_room};
  CBattleServices m_services{&m_room};
  CMonsterBattle m_monsters{&m_room};
  Engine::CRenderFlowHooks m_render{&MakeNamingDevice};
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  std::unique_ptr<CGameSystem> m_system = std::make_unique<CGameSystem>();
  CActorPlayer* m_pFighter = nullptr;
  bool m_bLoaded = false;
};
