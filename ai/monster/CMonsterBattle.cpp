/*
 * Passes what monsters report to the systems that care: rules, waves, tutorial, rage meter, kill
 * camera, kill counter and HUD. It keeps no tallies itself; its one member is the room, from which
 * the rules are fetched afresh on each call. Each target is looked up when needed and tested
 * first, so a mode without waves or a tutorial skips that step. Queries then give a neutral
 * answer, such as false or a length of 0.
 */
#include "ai/monster/CMonsterBattle.h"

#include <cmath>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/functions/SBloodSoakRequest.h"
#include "ai/monster/CMonster.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/points/CRageSystem.h"
#include "ai/points/CTeachSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/waves/CWaveSystem.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

// Null without a room, and also while the room has no rules, so callers test the result.
CCompetitionRulesBase* CMonsterBattle::Rules() const {
  return m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
}

// The two counts are independent: a missing rules object does not keep the wave system from
// counting, or the reverse.
void CMonsterBattle::CountMonsterKill(int32_t monsterId) {
  if (CCompetitionRulesBase* rules = Rules()) rules->AddMonsterKill(monsterId);
  if (CWaveSystem* waves = CWaveSystem::GetSingleton()) waves->CountKill(monsterId);
}

bool CMonsterBattle::IsLastWaveKill() {
  const CWaveSystem* waves = CWaveSystem::GetSingleton();
  return waves != nullptr && waves->IsFinalKill();
}

void CMonsterBattle::AdvanceTutorial() {
  if (CTeachSystem* teach = CTeachSystem::GetSingleton()) teach->AddMonsterKills(1);
}

bool CMonsterBattle::IsKillObjectiveReached() {
  const CCompetitionRulesBase* rules = Rules();
  return rules != nullptr && rules->IsKillObjectiveReached();
}

void CMonsterBattle::AddHeadShotRage() {
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->OnHeadShotKill();
}

float CMonsterBattle::StartKillCamera(CMonster* monster) {
  CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  // A length of 0 means no show was started, and CMonster::OnDeath then leaves the burial delay
  // unchanged.
  if (show == nullptr || monster == nullptr) return 0.0f;
  show->SetTarget(static_cast<int32_t>(monster->GetCRID()));
  return show->GetTotalTime();
}

bool CMonsterBattle::IsKillCameraIdle() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // Without battle neighbours no slow camera can be running, so it counts as idle.
  return battle == nullptr || battle->IsSlowCameraIdle();
}

void CMonsterBattle::PostBossBloodChange(CRID id) {
  // Held for the post only: observers that keep it retain it.
  auto* value = new cocos2d::CCInteger(static_cast<int>(id));
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kBossBloodEvent, value);
  value->release();
}

// Rounds to the nearest millisecond instead of cutting off: 12.3456 seconds becomes 12346.
int32_t GetGameClockMs() { return static_cast<int32_t>(std::lround(static_cast<double>(GetGameTime()) * 1000.0)); }

int32_t CMonsterBattle::GetClockMs() { return GetGameClockMs(); }

void CMonsterBattle::RecordKill(CLivingObj* killer, int32_t monsterId, const float* centre, bool headShot,
                                const SDamagePara& record, CRID victim) {
  // The cast also yields null for a null killer, so one test covers both cases.
  auto* fighter = dynamic_cast<CActorPlayer*>(killer);
  if (fighter == nullptr || centre == nullptr) return;
  fighter->GetKillCounter().OnKill(monsterId, centre[0], centre[1], centre[2], headShot, false, &record, victim);
}

// Copies the positions and the view direction; the record's viewer yaw and pitch are not passed
// on.
void CMonsterBattle::ReportDeathToHUD(const SMonsterDeathRecord& record) {
  SBloodSoakRequest request;
  request.m_nMonsterId = static_cast<int32_t>(record.m_Id);
  request.m_nKind = record.m_nKind;
  for (int i = 0; i < 3; ++i) {
    request.m_vMonsterPosition[i] = record.m_vPosition[i];
    request.m_vPlayerPosition[i] = record.m_vViewerPosition[i];
    request.m_vViewDirection[i] = record.m_vViewerDirection[i];
  }
  AddBloodSoakRequest(request);
}

void CMonsterBattle::DrawHudFrame(int column, int row, float x, float y) {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->DrawHudIcon(column, row, x, y);
}
