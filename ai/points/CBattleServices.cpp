/*
 * Creates the battle's subsystems on request and passes level actions on to the object that
 * carries them out. The AI manager and the wave system receive pointers to the factory and the
 * wave host held here, so this object has to outlive their use of them. Video and fade calls go to
 * process-wide objects and need no subsystem.
 */
#include "ai/points/CBattleServices.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CInteractPointManager.h"
#include "ai/points/CPlayVideoSystem.h"
#include "ai/points/CRageSystem.h"
#include "ai/points/CRevivePointManager.h"
#include "ai/points/CScreenFadeSystem.h"
#include "ai/points/CTeachSystem.h"
#include "ai/points/ProcessHooks.h"
#include "ai/waves/CWaveSystem.h"

// Each call makes a new object and keeps no pointer to it, so the caller takes it over.
IBattleSubsystem* CBattleServices::CreateSubsystem(int slot, CGameState*) {
  switch (slot) {
    case IBattleSubsystem::kAIManager:
      return new CAIManager(&m_MonsterFactory);
    case IBattleSubsystem::kWaves:
      return new CWaveSystem(&m_WaveHost);
    case IBattleSubsystem::kInteractPoints:
      return new CInteractPointManager();
    case IBattleSubsystem::kTutorial:
      return new CTeachSystem();
    case IBattleSubsystem::kRevivePoints:
      return new CRevivePointManager();
    case IBattleSubsystem::kRageSystem:
      return new CRageSystem();
    default:
      // A slot not made here gives null, which the caller has to expect.
      return nullptr;
  }
}

void CBattleServices::AddInteractPoint(const SInteractPointRecord& record) {
  // Looked up on each call, since the manager exists only while its battle does. Its slot must be
  // created before the level plants its points, or they are lost.
  CInteractPointManager* points = CInteractPointManager::GetSingleton();
  if (points == nullptr) {
    GameLog("interaction point %d dropped: the battle has no interaction points\n", record.m_nWaypointId);
    return;
  }
  points->AddPoint(record);
}

void CBattleServices::PlayVideo(const char* name) { GetProcessVideoPlayback()->PlayWithGameSettings(name); }

void CBattleServices::ResetVideoPlayback() { GetProcessVideoPlayback()->Reset(); }

void CBattleServices::UpdateVideoPlayback(float dt) { GetProcessVideoPlayback()->Update(dt); }

void CBattleServices::DrawScreenFade(float frameTime) { GetProcessScreenFade()->Step(frameTime); }
