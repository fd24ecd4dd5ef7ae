/*
 * Carries the match rules' questions and orders to the battle systems that can answer them. The
 * systems are looked up on each call and not kept; where one is absent, a question gets a neutral
 * answer such as 0, -1 or false, and an order does nothing. Orders about the room go through the
 * room manager given at construction, which this class does not own. The end of a match is handled
 * in two steps: OnMatchEnded winds the fight down, and OnMatchReport clears the field, saves and
 * opens the report.
 */
#include "ai/room/CBattleCompetitionHost.h"

#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CRageSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"

// Null without a player manager or without a local fighter, so callers have to check the result
// before using it.
CActorPlayer* CBattleCompetitionHost::Local() {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetLocalPlayer() : nullptr;
}

int32_t CBattleCompetitionHost::GetGameMode() {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetGameMode() : -1;
}

// The fallback is 1.0 and not 0, so that time multiplied by it runs on at normal speed.
float CBattleCompetitionHost::GetTimeScale() {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetTimeScale() : 1.0f;
}

void CBattleCompetitionHost::EaseTimeScale(float ratio, float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->StartTimeScaleEasing(ratio, seconds);
}

// The grey screen is the game system's rage effect, so this ramp is shared with whatever else
// drives that effect.
void CBattleCompetitionHost::EaseGreyScreen(float level, float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->StartRageEffectRamp(level, seconds);
}

void CBattleCompetitionHost::SetPauseDelay(float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->SetPauseDelay(seconds);
}

void CBattleCompetitionHost::ResumeGame() {
  if (CGameSystem* system = ActiveGameSystem()) system->Resume();
}

bool CBattleCompetitionHost::IsBattleRunning() { return IsInBattle(); }

void CBattleCompetitionHost::PlayInterfaceSound(const char* name) {
  if (IPlayerBattle* battle = g_PlayerNeighbours.battle) battle->PlaySound2D(name);
}

void CBattleCompetitionHost::StartBattleEndMusic() { PlayFinalBattleMusic(); }

// A cocos2d node that was never given a tag also answers -1, so -1 alone does not prove that no
// scene is running.
int CBattleCompetitionHost::GetRunningSceneTag() {
  const cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? running->getTag() : -1;
}

void CBattleCompetitionHost::PopScene() {
  // The rules pop only scenes over the battle scene: the bridge's pop, which
  // never pops the battle scene or the last one.
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->PopNonBattleScene();
}

// The cocos2d notification centre calls its observers before postNotification returns, so their
// work runs inside the rules' own step. A null name is dropped.
void CBattleCompetitionHost::PostUIEvent(const char* name) {
  if (name != nullptr) cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

int32_t CBattleCompetitionHost::GetLocalPlayerId() {
  const CActorPlayer* local = Local();
  return local != nullptr ? local->GetObjectId() : -1;
}

// A missing fighter is reported as alive so that the rules do not take its absence for a death.
int32_t CBattleCompetitionHost::GetLocalPlayerLifeState() {
  const CActorPlayer* local = Local();
  return local != nullptr ? local->GetLifeState() : CActorPlayer::kAlive;
}

int32_t CBattleCompetitionHost::GetLocalPlayerTeam() {
  const CActorPlayer* local = Local();
  return local != nullptr ? local->GetTeam() : -1;
}

void CBattleCompetitionHost::LockLocalPlayerControl(bool lock) {
  CActorPlayer* local = Local();
  if (local == nullptr) return;
  // Only locking stops the movement; unlocking just lifts the control locks.
  if (lock) local->StopMoving(true);
  local->SetControlLocks(lock);
}

void CBattleCompetitionHost::ReviveLocalPlayerAtPoint() {
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->ReviveLocalPlayer();
}

void CBattleCompetitionHost::ReviveAIPlayersAtPoints() {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return;
  // The bots are copied into a list of their own first, so the loop does not walk the manager's
  // container while they respawn.
  std::vector<CActorPlayer*> bots;
  players->GetAIPlayers(&bots);
  for (CActorPlayer* bot : bots) bot->RespawnAndRevive(false);
}

// A team that is neither red nor blue counts as empty. That includes the -1 GetLocalPlayerTeam
// gives without a fighter.
int CBattleCompetitionHost::GetTeamCount(int32_t team) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return 0;
  if (team == kTeamRed) return players->GetRedTeamCount();
  return team == kTeamBlue ? players->GetBlueTeamCount() : 0;
}

int CBattleCompetitionHost::GetTeamAliveCount(int32_t team) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return 0;
  if (team == kTeamRed) return players->GetRedTeamAliveCount();
  return team == kTeamBlue ? players->GetBlueTeamAliveCount() : 0;
}

int CBattleCompetitionHost::GetRemotePlayerCount() {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetRemotePlayerCount() : 0;
}

// Returns whether the id names a living object. team may be null when only that matters, and it is
// left untouched when the answer is false.
bool CBattleCompetitionHost::GetLivingObjTeam(int32_t runtimeId, int32_t* team) {
  const CLivingObj* object = LivingObj_GetPtr(static_cast<CRID>(runtimeId));
  if (object == nullptr) return false;
  if (team != nullptr) *team = object->GetTeam();
  return true;
}

// The cast gives null both for an unknown id and for a living object that is no fighter, such as a
// monster, so both answer false.
bool CBattleCompetitionHost::IsTeamVIP(int32_t runtimeId) {
  const auto* player = dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(static_cast<CRID>(runtimeId)));
  return player != nullptr && player->IsVIP() != 0;
}

void CBattleCompetitionHost::SetLocalRoomState(int32_t state) {
  if (m_pRoom != nullptr) m_pRoom->SetLocalPlayerState(state);
}

void CBattleCompetitionHost::SetRoomStatus(int32_t status) {
  if (m_pRoom != nullptr) m_pRoom->SetRoomStatus(status);
}

void CBattleCompetitionHost::SelectVIP(int32_t team, int32_t excludedNetId) {
  if (m_pRoom != nullptr) m_pRoom->SelectVIP(team, excludedNetId);
}

void CBattleCompetitionHost::StartPlayers() {
  if (m_pRoom != nullptr) m_pRoom->InitPlayersTop();
}

void CBattleCompetitionHost::RebalanceTeams() {
  if (m_pRoom != nullptr) m_pRoom->AutoBalanceTeams();
}

void CBattleCompetitionHost::SetAutoReadyMode(bool on) {
  if (m_pRoom != nullptr) m_pRoom->SetAutoReadyMode(on);
}

void CBattleCompetitionHost::UpdateWaveSystem(float dt) {
  if (CWaveSystem* waves = CWaveSystem::GetSingleton()) waves->Update(dt);
}

void CBattleCompetitionHost::UpdateDropItems(float dt) {
  if (CDropItemSystem* drops = CDropItemSystem::GetSingleton()) drops->Update(dt);
}

// Counts the waves completed. GetShownWaveNumber reads a different number of the wave system, so
// the two are not interchangeable.
int32_t CBattleCompetitionHost::GetWaveCounter() {
  const CWaveSystem* waves = CWaveSystem::GetSingleton();
  return waves != nullptr ? waves->GetWavesCompleted() : 0;
}

int32_t CBattleCompetitionHost::GetShownWaveNumber() {
  const CWaveSystem* waves = CWaveSystem::GetSingleton();
  return waves != nullptr ? waves->GetWaveNumber() : 0;
}

int32_t CBattleCompetitionHost::GetDestroyedTaskObjects(int32_t kind) {
  const CTaskObjManager* objects = CTaskObjManager::GetSingleton();
  return objects != nullptr ? objects->GetDeathCount(kind) : 0;
}

// The result code is ignored: the mode and the outcome, where 1 is a win, decide what happens. The
// walk to the exits and the kill camera belong to offline and campaign matches, while the pop for
// a win and the end of bullet time apply in every mode.
void CBattleCompetitionHost::OnMatchEnded(int32_t, int32_t outcome) {
  const CGameSystem* system = ActiveGameSystem();
  const bool singlePlayer = system != nullptr && system->IsOfflineOrCampaignMode();
  // The monsters and bots left walk off to the level's exits.
  if (singlePlayer) {
    if (CLevelDesign* design = GetLevelDesign()) design->SendAllToExits();
  }
  if (outcome == 1) {
    if (CActorPlayer* local = Local()) local->AddEndOfMatchPop();
  }
  // Bullet time ends with the match (only the offline and campaign modes
  // have it).
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->Deactivate();
  CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  if (show == nullptr || !singlePlayer) return;
  // A target of -1 means no last kill was recorded, so there is nothing to show. The idle test
  // keeps a running show from being started again; with any outcome but 1, a show still running is
  // ended instead.
  if (outcome == 1 && show->GetTarget() != -1 && show->IsIdle()) {
    show->Start();
  } else if (outcome != 1 && !show->IsIdle()) {
    show->End();
  }
}

// Asks through the battle hook, which reports the idle state, so the answer is negated. Without
// the hook no camera counts as running and the rules do not wait for one.
bool CBattleCompetitionHost::IsKillCameraRunning() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr && !battle->IsSlowCameraIdle();
}

// The field is cleared first, then the passed level is saved and the fight reported, and the
// report screen comes last. Keep that order, so that the screen opens on a fight that is already
// settled.
void CBattleCompetitionHost::OnMatchReport(int32_t resultCode) {
  if (CAIManager* monsters = CAIManager::GetSingleton()) monsters->KillAllMonsters();
  // The AI manager takes the bots with its monsters; a battle without one
  // still loses its bots.
  if (CPlayerManager* players = CPlayerManager::GetSingleton()) players->KillAllAIPlayers();
  if (CTaskObjManager* objects = CTaskObjManager::GetSingleton()) objects->KillAll();
  RecordPassedLevel(resultCode);
  // The rules settle the fight into my record on the way.
  ReportFightEnd();
  NotifyUI_ShowBattleReport();
}

// Saves only when the result is kResultMet, the mode is 0 and both the rules and the save system
// are there. GetGameMode answers -1 without a game system, so a missing one cannot pass for mode
// 0.
void CBattleCompetitionHost::RecordPassedLevel(int32_t resultCode) {
  const CCompetitionRulesBase* rules = m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
  CGameSystem* system = ActiveGameSystem();
  CSaveFileSystem* saves = system != nullptr ? system->GetSaveFileSystem() : nullptr;
  if (resultCode != kResultMet || GetGameMode() != 0 || rules == nullptr || saves == nullptr) return;
  // The level has to be added before Save, or the file would be written without it.
  saves->AddPassedLevel(rules->GetLevelInfoDesc().m_nLevelId);
  // A failed write prints its own cause.
  saves->Save(CSaveFileSystem::kTypePassLevel);
}

void CBattleCompetitionHost::ClearComboTimer() {
  if (IComboTimer* timer = GetComboTimerUI()) timer->Clear();
}

// Hiding uses the same hint calls as showing: the objective gets visible as false and the
// count-down gets 0 as its switch.
void CBattleCompetitionHost::HideRulesHud() {
  ShowObjective(false, false, 1, 0, 0);
  HideCountDown();
}

// The first argument of SetCountDown is the switch: 1 shows the hint with the seconds given, 0
// hides it.
void CBattleCompetitionHost::ShowCountDown(int seconds) {
  if (ICountDownHint* hint = GetCountDownHint()) hint->SetCountDown(1, seconds);
}

void CBattleCompetitionHost::HideCountDown() {
  if (ICountDownHint* hint = GetCountDownHint()) hint->SetCountDown(0, 0);
}

void CBattleCompetitionHost::ShowObjective(bool visible, bool blink, int kind, int current, int target) {
  if (ILevelConditionHint* hint = GetLevelConditionHint()) hint->SetCondition(visible, blink, kind, current, target);
}

// Without a UI bridge no card can be open, so this and IsKillerCardShowing answer false and the
// rules neither wait nor pause for one.
bool CBattleCompetitionHost::IsKillerCardPurchaseOpen() {
  return g_GameNeighbours.ui != nullptr && g_GameNeighbours.ui->IsKillerCardBuying();
}

bool CBattleCompetitionHost::IsKillerCardShowing() {
  return g_GameNeighbours.ui != nullptr && g_GameNeighbours.ui->IsKillerCardShown();
}
