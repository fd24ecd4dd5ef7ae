#pragma once
// The depot level (1007, a campaign battle) loaded through the game system
// for a bench: the offline room, the battle's neighbours and services and
// the monsters' battle installed, the naming device and recorded sound, the
// waves' generators gone. Neighbours are restored after. A HUD given is
// installed before the level loads, so the battle builds its registry. The
// engine draws nothing unless the bench asks for the GL device.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "ai/manager/CAIManager.h"
#include "Actor/src/object/CRID.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterInit.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/player/SpreadBots.h"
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
  static constexpr unsigned int kSeed = 1;

  // Without a device maker the engine draws through GL ES on the current
  // context.
  explicit CDepotLevelBench(IHudInput* hud = nullptr,
                            Engine::CRenderFlowHooks::DeviceMaker device = &MakeNamingDevice)
      : m_render(device) {
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
    g_GameNeighbours.hud = hud;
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
      // The system seeds the C library's draws from the clock: one seed makes
      // every run the same battle (the same instructions, under callgrind),
      // so that runs compare like with like.
      std::srand(kSeed);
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
  static constexpr int32_t kMeleeCompound = 3010;
  static constexpr float kFrame = 1.0f / 30.0f;

  // The bots (half of them on the local player's team) and the monsters of
  // the demo melee row (where MonsterPoint puts them), then a few frames run.
  // Outside a room the bots' runtime ids lie where the AI manager numbers
  // monsters, so some monsters may not be made: count them after.
  void AddBotsAndMonsters(int bots, int monsters) {
    auto* state = dynamic_cast<CGameState*>(m_system->GetStateManager()->GetCurrentState());
    if (state == nullptr || m_pFighter == nullptr) return;
    const float y = m_pFighter->GetPositionRef()[1];
    Silently([&] {
      // The bots first: people's runtime ids are their own.
      AddSpreadBots(m_system.get(), &m_neighbours, m_pFighter, bots);
      for (int i = 0; i < monsters; ++i) {
        float point[3];
        MonsterPoint(i, monsters, y, point);
        MakeMonster(point);
      }
      for (int i = 0; i < 5; ++i) m_system->Update(kFrame);
    });
  }
  // Keeps each timed frame's work alike: the fighters' hit points high
  // enough that no frame's hits kill them, the monsters' back to full, and
  // monsters made again up to `monsters` where some died or were not made.
  // The number of living monsters after; the hit points they and the
  // fighters lost are summed, to show that they fight.
  int KeepBattleSteady(int monsters) {
    constexpr float kHardy = 1.0e6f;
    // Kept: the harness takes no heap blocks of a frame that counts them.
    std::vector<CLivingObj*>& objects = m_Steady;
    objects.clear();
    m_neighbours.GetAIPlayers(&objects);
    objects.push_back(m_pFighter);
    for (CLivingObj* fighter : objects) {
      if (fighter->IsDead()) continue;
      if (fighter->GetMaxHP() == kHardy) m_fFightersHurt += kHardy - fighter->GetHP();
      fighter->SetMaxHP(kHardy);
      fighter->SetHP(kHardy);
    }
    objects.clear();
    CAIManager* manager = CAIManager::GetSingleton();
    manager->GetMonsters(&objects);
    int living = 0;
    for (CLivingObj* monster : objects) {
      if (monster->IsDead()) continue;
      m_fMonstersHurt += monster->GetMaxHP() - monster->GetHP();
      monster->SetHP(monster->GetMaxHP());
      ++living;
    }
    const float y = m_pFighter->GetPositionRef()[1];
    for (int i = 0; living < monsters && i < monsters; ++i) {
      float point[3];
      MonsterPoint(m_nSpawns++ % monsters, monsters, y, point);
      if (MakeMonster(point) != nullptr) ++living;
    }
    return living;
  }

  // A melee monster of this client's AI at the point. A seat numbers at
  // most 50 objects; a crowd (`m_bGathered`) takes the ids of the other,
  // empty seats once this one's are gone.
  CLivingObj* MakeMonster(const float* point) {
    CAIManager* manager = CAIManager::GetSingleton();
    CLivingObj* monster = manager->CreateMonster(point, 0.0f, kMeleeCompound, GetLocalPSID(), 0, -1);
    while (monster == nullptr && m_bGathered && m_nBorrowedIds < 11 * static_cast<int>(kCRIDSeatSize)) {
      const int seat = 1 + m_nBorrowedIds / static_cast<int>(kCRIDSeatSize);
      const CRID id = kCRIDSeatBase + static_cast<CRID>(seat) * kCRIDSeatStride +
                      static_cast<CRID>(m_nBorrowedIds % static_cast<int>(kCRIDSeatSize));
      ++m_nBorrowedIds;
      if (manager->GetMonster(static_cast<int32_t>(id)) != nullptr) continue;
      SMonsterInit init;
      SplitMonsterId(kMeleeCompound, &init.m_nMonsterId, &init.m_nSubLevel);
      SMonsterDesc desc;
      init.m_fHP = FillMonsterDesc(m_system->GetTableMng(), init.m_nMonsterId, &desc) >= 0 ? desc.m_fHP : 100.0f;
      init.m_fMaxHP = init.m_fHP;
      for (int k = 0; k < 3; ++k) init.m_vStartPoint[k] = point[k];
      init.SetAIOwner(static_cast<int32_t>(GetLocalPSID()));
      monster = manager->NewMonster(init, false, id, 0);
    }
    return monster;
  }

  // Where monster i of n is made: spread over the three rooms, or, once
  // `m_bGathered` is set, round the fighters in turn, on rings a monster's
  // width apart (8 on the first, 6 more on each next).
  void MonsterPoint(int i, int n, float y, float* out) {
    if (!m_bGathered) {
      SpreadPoint(i, n, y, out);
      return;
    }
    constexpr float kMetre = 64.0f;
    std::vector<CLivingObj*> fighters;
    m_neighbours.GetAIPlayers(&fighters);
    fighters.push_back(m_pFighter);
    const float* centre = fighters[static_cast<size_t>(i) % fighters.size()]->GetPositionRef();
    const int k = i / static_cast<int>(fighters.size());
    int ring = 0;
    int first = 0;
    int size = 8;
    while (k >= first + size) {
      first += size;
      size += 6;
      ++ring;
    }
    const float radius = (1.2f + 0.8f * static_cast<float>(ring)) * kMetre;
    const float angle = 6.2831853f * static_cast<float>(k - first) / static_cast<float>(size) + 0.3f * ring;
    out[0] = centre[0] + radius * std::cos(angle);
    out[1] = y;
    out[2] = centre[2] + radius * std::sin(angle);
  }

  static Engine::CRenderSystem* MakeNamingDevice(int) { return new CNamingDevice(); }

  CNetRoomManager m_room;
  CBattleNeighbours m_neighbours{&m_room};
  CBattleServices m_services{&m_room};
  CMonsterBattle m_monsters{&m_room};
  Engine::CRenderFlowHooks m_render;
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  std::unique_ptr<CGameSystem> m_system = std::make_unique<CGameSystem>();
  CActorPlayer* m_pFighter = nullptr;
  int m_nSpawns = 0;
  double m_fFightersHurt = 0.0;
  double m_fMonstersHurt = 0.0;
  bool m_bLoaded = false;
  bool m_bGathered = false;
  int m_nBorrowedIds = 0;
  std::vector<CLivingObj*> m_Steady;
};
