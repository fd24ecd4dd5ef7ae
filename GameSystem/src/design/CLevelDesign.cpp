/*
 * Keeps the design's actors, its script sounds and the level record, and answers the area tests
 * for triggers. Actors are created by the active game system on first request, kept in the base
 * class's map, and handed back through RemoveDesignActor, which also silences the scripts' sounds.
 * The area tests look at design actors first and then at the local player, who replaces a design
 * actor as the one reported.
 */
#include "GameSystem/src/design/CLevelDesign.h"

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

CLevelDesign::CLevelDesign() { RegisterScriptActions(this); }

CLevelDesign::~CLevelDesign() {
  // The base destructor can no longer reach RemoveDesignActor.
  while (!GetDesignActors().empty()) {
    const int32_t id = GetDesignActors().begin()->first;
    // Each removal also stops and clears the script sounds, so the clears below find entries only
    // when there was no design actor to remove.
    RemoveDesignActor(id);
    DesignActors().erase(id);
  }
  // The sounds play on; only the records go.
  m_Sounds2D.clear();
  m_Sounds3D.clear();
}

CActorBase* CLevelDesign::GetDesignActor(int32_t id, int value) {
  if (CActorBase* actor = FindDesignActor(id)) return actor;
  CActorBase* actor = ActiveGameSystem()->CreateDesignActor(id, this, value);
  // A failed creation is not stored, so the next request for the same id tries again.
  if (actor != nullptr) DesignActors()[id] = actor;
  return actor;
}

void CLevelDesign::RemoveDesignActor(int32_t id) {
  auto found = DesignActors().find(id);
  if (found == DesignActors().end()) return;
  CActorBase* actor = found->second;
  // The entry goes before the release, so a lookup made while the actor is being released no
  // longer finds it.
  DesignActors().erase(found);
  ActiveGameSystem()->ReleaseDesignActor(actor);
  StopScriptSounds();
}

void CLevelDesign::StopScriptSounds() {
  for (auto& sound : m_Sounds2D) StopSound(sound.second);
  for (auto& sound : m_Sounds3D) StopSound(sound.second);
  m_Sounds2D.clear();
  m_Sounds3D.clear();
}

int CLevelDesign::Update(float dt) {
  UpdateTriggers(dt);
  return 0;
}

int CLevelDesign::LoadLevelInfo(const char* designFile) {
  // Reset comes first so that a failed load does not leave the previous level's values behind.
  m_LevelInfo.Reset();
  const CTableMng* tables = ActiveGameSystem()->GetTableMng();
  const int32_t levelId = GetLevelIdByDesignFile(tables, designFile);
  if (FillLevelInfoDesc(tables, levelId, &m_LevelInfo) < 0) {
    GameLog("ERROR: FillLevelInfoDesc(LevelID=%d,Name=%s) Failed! ", levelId,
            designFile != nullptr ? designFile : "(null)");
    // The room is not told of a level whose record could not be filled.
    return 0;
  }
  if (IRoomServices* room = g_GameNeighbours.room) room->SetRoomLevel(levelId);
  return 1;
}

bool CLevelDesign::EnterTest(const SDesignTrigger& trigger, CActorBase** actor) {
  bool found = false;
  *actor = nullptr;
  if (trigger.m_uFlags & SDesignTrigger::kDesignActors) {
    *actor = FirstDesignActor(trigger, true, kAnyFilter);
    found = *actor != nullptr;
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CActorBase* player = battle != nullptr ? battle->GetLocalPlayer() : nullptr;
  if ((trigger.m_uFlags & SDesignTrigger::kLocalPlayer) && player != nullptr) {
    float position[3];
    player->WorldPosition(position);
    if (trigger.Contains(position)) {
      // Reported on each test that finds the player inside, not just on the first.
      battle->OnPlayerInTriggerArea(trigger.m_nId);
      found = true;
      *actor = player;
    }
  }
  return found;
}

bool CLevelDesign::LeaveTest(const SDesignTrigger& trigger, CActorBase** actor) {
  // Every active design actor counts here; bit 2 leaves out those with a
  // trigger filter.
  const bool filtered = (trigger.m_uFlags & SDesignTrigger::kDesignActors) != 0;
  *actor = FirstDesignActor(trigger, false, filtered ? kZeroFilter : kAnyFilter);
  bool found = *actor != nullptr;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CActorBase* player = battle != nullptr ? battle->GetLocalPlayer() : nullptr;
  if ((trigger.m_uFlags & SDesignTrigger::kLocalPlayer) && player != nullptr) {
    float position[3];
    player->WorldPosition(position);
    // Here being outside counts. A design actor already found gives way to the player, and the
    // battle gets no report.
    if (!trigger.Contains(position)) {
      found = true;
      *actor = player;
    }
  }
  return found;
}
