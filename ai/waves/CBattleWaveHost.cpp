/*
 * Carries out the wave system's requests on the running battle. The battle's parts are looked up
 * again in the call that needs them; only the room pointer is kept, so the room must outlive the
 * calls made here. When a part is absent, actions do nothing and questions get a neutral answer
 * (-1, false, length 0, speed 1), so CWaveSystem needs no checks of its own for them.
 */
#include "ai/waves/CBattleWaveHost.h"

#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/points/CRageSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"

CActorPlayer* CBattleWaveHost::Local() {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetLocalPlayer() : nullptr;
}

int32_t CBattleWaveHost::GetCompetitionMode() {
  const CLevelDesign* design = GetLevelDesign();
  return design != nullptr ? design->GetLevelInfo().m_nCompetitionMode : -1;
}

// -1 differs from the dead state (2) that CWaveSystem::Update tests, so a missing fighter does not
// hold the waves up.
int32_t CBattleWaveHost::GetLocalPlayerLifeState() {
  const CActorPlayer* local = Local();
  return local != nullptr ? local->GetLifeState() : -1;
}

// A negative id means no script: CWaveSystem passes -1 on victory when none is registered for the
// wave.
void CBattleWaveHost::RunLevelScript(int32_t id) {
  if (id < 0) return;
  if (CLevelDesign* design = GetLevelDesign()) design->RunScriptByID(id, nullptr);
}

void CBattleWaveHost::PlayInterfaceSound(const char* name) {
  if (IPlayerBattle* battle = g_PlayerNeighbours.battle) battle->PlaySound2D(name);
}

void CBattleWaveHost::ResetLocalPlayerView() {
  if (CActorPlayer* local = Local()) local->ResetViewLevelling();
}

void CBattleWaveHost::ResetLocalPlayerStatistics() {
  if (CActorPlayer* local = Local()) local->ResetStatistics();
}

void CBattleWaveHost::LockLocalPlayer(bool locked) {
  if (CActorPlayer* local = Local()) local->SetControlLocks(locked);
}

// The sprint is ended before the movement is stopped; the locks are left alone, so the caller sets
// those itself.
void CBattleWaveHost::StopLocalPlayer() {
  CActorPlayer* local = Local();
  if (local == nullptr) return;
  local->SetSprint(false, true);
  local->StopMoving(true);
}

void CBattleWaveHost::ClearTaskObjects() {
  if (CTaskObjManager* objects = CTaskObjManager::GetSingleton()) objects->KillAll();
}

// Without a room or rules the wave id is dropped, not kept for later.
void CBattleWaveHost::StoreRulesWave(int32_t waveId) {
  CCompetitionRulesBase* rules = m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
  if (rules != nullptr) rules->SetCurrentWave(waveId);
}

bool CBattleWaveHost::IsSlowCameraRunning() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr && !battle->IsSlowCameraIdle();
}

void CBattleWaveHost::EndBulletTime() {
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->Deactivate();
}

// A running show is ended before the release; an idle one is only released, which still lets go of
// a target picked for a show that never started.
void CBattleWaveHost::ResetSlowCamera() {
  CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  if (show == nullptr) return;
  if (!show->IsIdle()) show->End();
  show->Release();
}

// A target of -1 means none. Victory asks this before starting the camera, and the answer decides
// between the show and the plain slow-down.
bool CBattleWaveHost::SlowCameraHasTarget() {
  const CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  return show != nullptr && show->GetTarget() != -1;
}

// The length is read before Start, so nothing Start does to the show can change it. A show that
// refuses to start gives 0 and adds nothing to the victory timer.
float CBattleWaveHost::StartSlowCamera() {
  CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  if (show == nullptr) return 0.0f;
  const float total = show->GetTotalTime();
  return show->Start() != 0 ? total : 0.0f;
}

// False without a camera system, so outside the endless mode no kill then counts as final in
// IsFinalKill.
bool CBattleWaveHost::AllowsKillCamera() {
  const CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton();
  return show != nullptr && show->IsEnabledForWave();
}

void CBattleWaveHost::EaseGreyScreen(float level, float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->StartRageEffectRamp(level, seconds);
}

// The fallback of 1 leaves the victory timer's division by the speed without effect.
float CBattleWaveHost::GetGameSpeed() {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetTimeScale() : 1.0f;
}

void CBattleWaveHost::EaseTimeScale(float ratio, float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->StartTimeScaleEasing(ratio, seconds);
}

void CBattleWaveHost::PauseGameAfter(float seconds) {
  if (CGameSystem* system = ActiveGameSystem()) system->SetPauseDelay(seconds);
}

void CBattleWaveHost::ClearComboTimer() {
  if (IComboTimer* timer = GetComboTimerUI()) timer->Clear();
}

void CBattleWaveHost::ShowCountDown(bool visible, int seconds) {
  if (ICountDownHint* hint = GetCountDownHint()) hint->SetCountDown(visible, seconds);
}

void CBattleWaveHost::ShowWaveNumber(bool visible, int number) {
  if (IWaveNumberHint* hint = GetWaveNumberHint()) hint->SetWave(visible, number);
}

// The kind is the wave's mission type as CWaveSystem passes it: 0 counts kills, 1 seconds played.
void CBattleWaveHost::ShowGoal(bool visible, bool blink, int kind, int current, int target) {
  if (ILevelConditionHint* hint = GetLevelConditionHint()) hint->SetCondition(visible, blink, kind, current, target);
}

void CBattleWaveHost::RunEndOfWaveStep() {
  if (CLevelDesign* design = GetLevelDesign()) design->SendAllToExits();
}
