// CActorPlayer: the living player's combat step, in its fixed order (the
// be-aimed notice, the alarm, the zombie generators' resume, held weapon, a
// deferred aim, punch, speed, switch, timers, turn-to, levelling, stamina,
// stance, time experience, the automatic knife), the sprint stamina and the
// player's looping sounds, each started once and kept by its handle.
#include <cmath>

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Advances one living fighter by a frame and credits the experience, coins and pop it earns.
// UpdateCombat drives the per-frame steps, which talk through member state: countdowns, turn
// flags, the stamina latch and sound handles. Other code starts an action by setting such state,
// as StartTurnTo does, and a later step carries it out. Rewards go through the statistics first,
// and for the local player also into the pending amounts of the saved record. The battle, wave,
// teaching and room services are looked up at each use and may be absent.
constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 180.0f / kPi;
// Passive skills the step uses.
enum : int32_t {
  kSkillExperience = 0,
  kSkillCoins = 1,
  kSkillStamina = 3,
  kSkillBeAimedAlarm = 12,
  kSkillSilentSteps = 13,
  kSkillAutoKnife = 22,
  kSkillTeamExperience = 29,
  kSkillTeamCoins = 30,
  kSkillEndOfMatchPop = 28,
  kSkillTeamEndOfMatchPop = 31,
};
// The local player's new level goes to the room's other devices.
constexpr uint16_t kMsgPlayerRoomLevel = 408;
// The endless rules earn no experience over time.
constexpr int kEndlessRules = 7;
constexpr int kRulesPlaying = 3;
constexpr int kExperienceOverTime = 1;

IPlayerBattle* Battle() { return g_PlayerNeighbours.battle; }

IWaveSystem* Waves() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetWaveSystem() : nullptr;
}

ITeachSystem* Teach() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetTeachSystem() : nullptr;
}

// The be-aimed notice's interval, one for the whole battle.
float g_fBeAimedTimer = -1.0f;

// The difference wrapped into (-pi, pi].
float WrapAngle(float d) {
  // fmod leaves a value strictly between minus and plus a full turn, so one correction is enough.
  // A difference of 350 degrees becomes -10, the short way round.
  d = std::fmod(d, 2.0f * kPi);
  if (d > kPi) d -= 2.0f * kPi;
  if (d <= -kPi) d += 2.0f * kPi;
  return d;
}

// One axis of the turn: the step toward the target, and whether it ends.
float TurnStep(float target, float current, float speed, float dt, int32_t* on) {
  // Gives a signed step no longer than speed times dt. With 0.1 left and a step of 0.3 it returns
  // exactly 0.1 and clears the flag, so the axis stops on the target without swinging back and
  // forth.
  const float d = WrapAngle(target - current);
  float step = std::copysign(speed * dt, d);
  if (std::fabs(d) <= std::fabs(step)) {
    step = d;
    *on = 0;
  }
  return step;
}

// A missing weapon or description counts as not a sniper, so UpdatePunch falls back to the
// ordinary spring.
bool IsSniperKind(const CBaseWeapon* weapon) {
  const SBaseEquipDesc* desc = weapon != nullptr ? weapon->GetDesc() : nullptr;
  return desc != nullptr && (desc->m_nItemType == 52 || desc->m_nItemType == 53);
}

}  // namespace

// The steps depend on this order. For example, a deferred aim is retried before the timers run,
// and stamina is settled after the movement speed has been updated.
void CActorPlayer::UpdateCombat(float dt) {
  UpdateInteractPoint();
  if (IsLocalPlayer()) UpdateBeAimed(dt);
  UpdateSkillAlarm(dt);
  if (IWaveSystem* waves = Waves()) waves->ResumeGenerators();
  UpdateHeldWeapon(dt);
  // The request is dropped only once StartAim succeeds, so a refused aim is tried again on the
  // next step.
  if (m_bAimRequested != 0 && StartAim() != 0) m_bAimRequested = 0;
  UpdatePunch(dt);
  UpdateMoveSpeed(dt);
  UpdateSwitchTimer(dt);
  UpdateBaseAction();
  UpdateTimers(dt);
  RegenerateHitPoints(dt);
  UpdateHeartbeat();
  UpdateTurnTo(dt);
  UpdateViewLevelling(dt);
  UpdateStamina(dt);
  UpdateStanceTransition(dt);
  UpdateTimeExperience(dt);
  m_KillCounter.UpdateComboTimer(dt);
  // The checks run left to right, and a charge of the skill is spent only when the knife really
  // starts.
  if (IsLocalPlayer() && m_PassiveSkills.HasSkill(kSkillAutoKnife) && CanKnife() && StartKnife() != 0) {
    m_PassiveSkills.Consume(kSkillAutoKnife, 1);
  }
  // Cleared last, so the flag has to be set again for each step in which it should count.
  m_bLookActive = 0;
}

void CActorPlayer::UpdateHeldWeapon(float dt) {
  if (m_pCurrentWeapon == nullptr) return;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  const float scale = m_pCurrentWeapon->GetTimeScale();
  if (battle != nullptr && battle->IsBulletTimeOn()) {
    // A scale of 0.999 or less marks the weapon as already slowed. Capping the ratio at 0.999
    // keeps that mark even if the setting is 1, so the scale is set once on entry and restored to
    // 1 once on leaving.
    if (scale > 0.999f) {
      m_pCurrentWeapon->SetTimeScale(std::fmin(0.999f, std::fmax(0.001f, g_GameSettings.f_Bullettime_SlowRatio)));
    }
  } else if (scale <= 0.999f) {
    m_pCurrentWeapon->SetTimeScale(1.0f);
  }
  AimHeldWeapon();
  m_pCurrentWeapon->Update(dt);
}

void CActorPlayer::UpdateSwitchTimer(float dt) {
  // Players of other devices finish their switch when their message says.
  if (!IsLocalPlayer() && GetAI() == nullptr) return;
  // A negative timer means no switch is running. A timer of exactly zero still goes on when a pack
  // is pending, so a switch without delay finishes in this step.
  if (m_fSwitchTimer < 0.0f || (m_nPendingPack == -1 && m_fSwitchTimer <= 0.0f)) return;
  m_fSwitchTimer -= dt;
  if (m_fSwitchTimer <= 0.0f) {
    m_fSwitchTimer = 0.0f;
    FinishSwitch();
  }
}

void CActorPlayer::UpdateTimers(float dt) {
  // For the two aim timers zero still counts as running and -1 means off, so a timer set to 0
  // expires on the next step that has a positive dt.
  if (m_fAimInTimer >= 0.0f) {
    m_fAimInTimer -= dt;
    if (m_fAimInTimer < 0.0f) {
      m_fAimInTimer = -1.0f;
      CAimSystem* aim = IsLocalPlayer() ? CAimSystem::GetSingleton() : nullptr;
      // The player may have stopped aiming while the timer ran, so the sight is refreshed only if
      // aiming still holds.
      if (aim != nullptr && m_nAiming != 0) aim->UpdateSight(true);
    }
  }
  if (m_fAimOutTimer >= 0.0f) {
    m_fAimOutTimer -= dt;
    if (m_fAimOutTimer < 0.0f) m_fAimOutTimer = -1.0f;
  }
  // The blow lands when this delay runs out, not when the knife starts. The timer is switched off
  // before KnifeAttack, so one start gives one blow.
  if (m_fKnifeStrikeTimer > 0.0f) {
    m_fKnifeStrikeTimer -= dt;
    if (m_fKnifeStrikeTimer < 0.0001f) {
      m_fKnifeStrikeTimer = -1.0f;
      KnifeAttack();
    }
  }
  if (m_fKnifeCooldown > 0.0f) {
    m_fKnifeCooldown -= dt;
    if (m_fKnifeCooldown < 0.0f) m_fKnifeCooldown = -1.0f;
  }
  UpdateBattleItemCooldowns(dt);
  // The throw follows the same pattern: the item appears when the delay ends, and the timer is
  // cleared first.
  if (m_fThrowTimer > 0.0f) {
    m_fThrowTimer -= dt;
    if (m_fThrowTimer < 0.0f) {
      m_fThrowTimer = -1.0f;
      SpawnThrownItem();
    }
  }
}

// Springs the recoil back toward rest. The spring and its limits work in degrees while the recoil
// members hold radians, so the angles are converted on the way in and out.
void CActorPlayer::UpdatePunch(float dt) {
  if (m_pCurrentWeapon == nullptr) return;
  const SFormulaConstants& k = g_FormulaConstants;
  SPunchSpring spring;
  if (IsSniperKind(m_pCurrentWeapon)) {
    SetPunchSpring(&spring, k.f_PunchSpringConstantSniper, k.f_PunchDampingSniper);
  } else {
    SetPunchSpring(&spring, k.f_PunchSpringConstant, k.f_PunchDamping);
  }
  // The spring is rebuilt on each call, so its velocity has to be carried over in the member or
  // the motion would restart every frame.
  for (int i = 0; i < 3; ++i) spring.m_afVelocity[i] = m_afPunchVelocity[i];
  float angles[3] = {m_fRecoilPitch * kDegrees, m_fRecoilYaw * kDegrees, 0.0f};
  StepPunchSpring(&spring, dt, angles);
  for (int i = 0; i < 3; ++i) m_afPunchVelocity[i] = spring.m_afVelocity[i];
  // Limits the angles after the step and leaves the velocity alone. With a pitch limit of 10, an
  // angle of -12 is stored as -10.
  angles[0] = std::fmax(-k.f_MaxPunchPitch, std::fmin(k.f_MaxPunchPitch, angles[0]));
  angles[1] = std::fmax(-k.f_MaxPunchYaw, std::fmin(k.f_MaxPunchYaw, angles[1]));
  m_fRecoilPitch = angles[0] / kDegrees;
  m_fRecoilYaw = angles[1] / kDegrees;
  OrientViewDummies();
}

// Sets up a turn that UpdateTurnTo carries out. The speed is in radians per second and shared by
// both axes. NaN leaves an axis out, and passing NaN for both ends a turn in progress.
void CActorPlayer::StartTurnTo(float pitch, float yaw, float speed) {
  m_fTurnSpeed = speed;
  m_bYawTurn = std::isnan(yaw) ? 0 : 1;
  m_bPitchTurn = std::isnan(pitch) ? 0 : 1;
  if (m_bYawTurn != 0) m_fTargetYaw = yaw;
  if (m_bPitchTurn != 0) m_fTargetPitch = pitch;
}

// Tells a remote player that the local player is aiming at them. The timer starts below zero, so
// the first step may send at once.
void CActorPlayer::UpdateBeAimed(float dt) {
  g_fBeAimedTimer -= dt;
  if (g_fBeAimedTimer >= 0.0f) return;
  // The timer is rearmed before the target is looked up, so a check that finds nobody also waits a
  // full interval.
  g_fBeAimedTimer = g_GameSettings.f_PlayerBeAimerInterval;
  CAimSystem* aim = CAimSystem::GetSingleton();
  IRoomServices* room = g_GameNeighbours.room;
  // The cast yields null for a missing target as well as for one that is not a player, and one
  // test below covers both.
  auto* remote = dynamic_cast<CActorPlayer*>(aim != nullptr ? aim->GetAimedTarget(false) : nullptr);
  if (room == nullptr || remote == nullptr || remote->GetType() != GAMEOBJ_TYPE_NET_PLAYER) return;
  if (GetLocalPlayer() == nullptr) return;
  const CGameSystem* system = ActiveGameSystem();
  if (system != nullptr && system->GetDebugMode() != 0) GameLog("%s", "TSMI_REQUIRE_PLAYER_BE_AIMED");
  SendBeAimed(room->GetPlayerIdByPSID(static_cast<uint32_t>(remote->m_nOwnerSession)), GetObjectId());
}

void CActorPlayer::UpdateTurnTo(float dt) {
  if (m_bYawTurn == 0 && m_bPitchTurn == 0) {
    // The turn a level script started is over: the view may level again.
    if (ITeachSystem* teach = Teach()) teach->SetTurnFlag(0);
    return;
  }
  float yawStep = 0.0f;
  float pitchStep = 0.0f;
  // TurnStep clears an axis flag on arrival, so pitch and yaw can end in different frames. The
  // script's turn flag is reset one step after the last of them.
  if (m_bYawTurn != 0) yawStep = TurnStep(m_fTargetYaw, m_fYaw, m_fTurnSpeed, dt, &m_bYawTurn);
  if (m_bPitchTurn != 0) pitchStep = TurnStep(m_fTargetPitch, m_fPitch, m_fTurnSpeed, dt, &m_bPitchTurn);
  Rotate(pitchStep, yawStep);
}

void CActorPlayer::ResetViewLevelling() {
  m_fLevelIdle = 0.0f;
  m_bLevelling = 0;
}

// Brings the pitch back to level after a quiet spell: first the idle time builds up, then the
// pitch moves toward zero at a fixed speed. Anything that holds the view restarts the wait from
// zero.
void CActorPlayer::UpdateViewLevelling(float dt) {
  IPlayerBattle* battle = Battle();
  ITeachSystem* teach = Teach();
  CAimSystem* aim = IsLocalPlayer() ? CAimSystem::GetSingleton() : nullptr;
  // A look lock, a script's placement, the aim system at work on a target
  // and the kill camera keep the pitch where it is.
  const bool held = m_bLookLocked != 0 ||
                    (battle != nullptr && (battle->IsLookLocked() || battle->IsKillCameraRunning())) ||
                    (teach != nullptr && teach->IsScriptedPlacement()) ||
                    (aim != nullptr && (aim->GetMode() != CAimSystem::kModeIdle || aim->HasAimedTarget()));
  if (held) {
    ResetViewLevelling();
    return;
  }
  if (m_bLevelling == 0) {
    m_fLevelIdle += dt;
    if (m_fLevelIdle < g_GameSettings.f_PlayerAutoLevelTime) return;
    m_bLevelling = 1;
  }
  const float step = g_GameSettings.f_PlayerAutoLevelSpeed * dt;
  // The last step removes exactly what is left. With a step of 0.02, a pitch of 0.05 goes to 0.03,
  // 0.01 and then 0. The reset makes the next levelling wait the full idle time again.
  if (std::fabs(m_fPitch) <= step) {
    Rotate(-m_fPitch, 0.0f);
    ResetViewLevelling();
    return;
  }
  Rotate(m_fPitch > 0.0f ? -step : step, 0.0f);
}

// Reads the stamina skill's factor once, so the passive skills must be in place before this call.
void CActorPlayer::InitStamina() {
  m_fMaxStamina = g_GameSettings.f_Sprint_Max * m_PassiveSkills.GetFactor(kSkillStamina);
  m_fStamina = m_fMaxStamina;
  m_bExhausted = 0;
}

void CActorPlayer::UpdateStamina(float dt) {
  const SGameSettings& s = g_GameSettings;
  if (m_nMoveState == kMoveSprint) {
    m_fStamina -= s.f_Sprint_Dec * dt;
    // Exhaustion latches at zero and is lifted only when stamina is back at f_Sprint_Start, not at
    // the first bit regained. With a drain of 20 per second, a full 100 lasts 5 seconds.
    if (m_fStamina < 0.0001f) {
      m_fStamina = 0.0f;
      m_bExhausted = 1;
    }
  } else {
    m_fStamina = std::fmin(m_fMaxStamina, m_fStamina + s.f_Sprint_Inc * dt);
    if (m_fStamina >= s.f_Sprint_Start) m_bExhausted = 0;
  }
  UpdateBreathingSound();
}

bool CActorPlayer::IsStaminaShown() const {
  return m_nMoveState == kMoveSprint || m_fStamina <= g_GameSettings.f_Sprint_Start;
}

void CActorPlayer::UpdateTimeExperience(float dt) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr) return;
  const int type = battle->GetRulesType();
  // Time counts only while the match is being played; outside that state the accumulated fraction
  // stays as it is.
  if (type < 0 || type == kEndlessRules || battle->GetRulesState() != kRulesPlaying) return;
  m_fTimeExperience += dt;
  // Pays in ticks of just over a second, each a sixtieth of the amount per minute: with n_ExpPerM
  // at 120, a tick credits 2.
  if (m_fTimeExperience <= 1.0f) return;
  m_fTimeExperience = 0.0f;
  // The counting part of the crediting; the server's ratio and the level-up
  // come with the battle's experience crediting.
  AddBattleExp(static_cast<float>(g_GameSettings.n_ExpPerM) / 60.0f, kExperienceOverTime);
}

namespace {

// Without the life service play counts as offline, and then the coin, pop and experience methods
// credit nothing and return zero.
bool IsOfflinePlay() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  return life == nullptr || life->GetGameMode() == 0;
}

SWebSavePlayerData* MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
}

int GameModeNow() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  return life != nullptr ? life->GetGameMode() : 0;
}

bool IsRealTimeMode(int mode) { return mode == 301 || mode == 302; }

}  // namespace

// Collects the skill's value from each friendly player except this one. The local player is added
// by hand to the remote and AI lists, and drops out again when it is the caller.
std::vector<int32_t> CActorPlayer::FriendSkillValues(int32_t skill) {
  std::vector<int32_t> friends;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr) return friends;
  std::vector<CLivingObj*> players;
  battle->GetRemotePlayers(&players);
  battle->GetAIPlayers(&players);
  if (CActorPlayer* local = GetLocalPlayer()) players.push_back(local);
  for (CLivingObj* other : players) {
    auto* player = dynamic_cast<CActorPlayer*>(other);
    if (player == nullptr || player == this || GetCampRelation(player->GetTeam(), GetTeam()) != kRelationFriendly) {
      continue;
    }
    friends.push_back(player->m_PassiveSkills.GetValue(skill));
  }
  return friends;
}

float CActorPlayer::TeamSkillFactor(int32_t skill) {
  // Outside these modes the neutral factor 1 leaves the reward unchanged by team skills.
  if (!IsRealTimeMode(GameModeNow())) return 1.0f;
  return CPassiveSkills::TeamFactor(m_PassiveSkills.GetValue(skill), FriendSkillValues(skill));
}

// Adds up the player's own skill and, in the real-time modes, the team skill of this player and of
// friends. An own value of 2, a team value of 1 and friends with 1 and 3 give 7.
int32_t CActorPlayer::AddEndOfMatchPop() {
  int32_t pop = m_PassiveSkills.GetValue(kSkillEndOfMatchPop);
  if (IsRealTimeMode(GameModeNow())) {
    pop += m_PassiveSkills.GetValue(kSkillTeamEndOfMatchPop);
    for (int32_t value : FriendSkillValues(kSkillTeamEndOfMatchPop)) pop += value;
  }
  return AddBattlePop(pop, 2);
}

// The statistics apply both factors, and their total is what gets returned and stored. AI and
// remote players keep statistics only, because the saved record belongs to the local player.
int32_t CActorPlayer::AddBattleCoins(int32_t n, int kind) {
  if (n < 1 || IsOfflinePlay()) return 0;
  const int32_t total =
      m_Statistics.AddCoins(n, kind, m_PassiveSkills.GetFactor(kSkillCoins), TeamSkillFactor(kSkillTeamCoins));
  SWebSavePlayerData* record = IsLocalPlayer() ? MyRecord() : nullptr;
  if (record != nullptr) record->m_Role.m_PendingCoins.Add(total);
  return total;
}

// Unlike coins, pop is credited as given, with no skill factor.
int32_t CActorPlayer::AddBattlePop(int32_t n, int kind) {
  if (n < 1 || IsOfflinePlay()) return 0;
  m_Statistics.AddPop(n, kind);
  SWebSavePlayerData* record = IsLocalPlayer() ? MyRecord() : nullptr;
  if (record != nullptr) record->m_Role.m_PendingPop.Add(n);
  return n;
}

float CActorPlayer::AddBattleExp(float exp, int kind) {
  // Written as a negated comparison so that NaN is turned away along with zero, tiny and negative
  // amounts.
  if (!(exp > 0.001f) || IsOfflinePlay()) return 0.0f;
  const float base = exp * g_FormulaConstants.m_fExpRatio;
  // Versus rooms that switch aim assist or team balancing on pay for it.
  float aimScale = 0.0f;
  float balanceScale = 0.0f;
  IRoomServices* room = g_GameNeighbours.room;
  const int mode = GameModeNow();
  if (room != nullptr && (mode == 201 || mode == 202 || mode == 301)) {
    if (room->IsRoomAutoAimOn()) aimScale = g_FormulaConstants.f_RoomSettingAutoAimExpScale;
    if (room->IsRoomTeamBalanceOn()) balanceScale = g_FormulaConstants.f_RoomSettingAutoBalanceExpScale;
  }
  const int32_t total = m_Statistics.AddExp(base, kind, m_PassiveSkills.GetFactor(kSkillExperience),
                                            TeamSkillFactor(kSkillTeamExperience), aimScale, balanceScale);
  SWebSavePlayerData* record = IsLocalPlayer() ? MyRecord() : nullptr;
  if (record != nullptr && total > 0) {
    // The old level is read before the experience goes in, and the refresh comes after it, since
    // it works from the pending amount. The room is told only when the level has really changed.
    const int32_t level = record->m_Role.GetLevel();
    record->m_Role.AddPendingExp(total, true);
    record->m_Role.RefreshLevelWithPendingExp();
    if (record->m_Role.GetLevel() != level) SendRoomLevel(record->m_Role.GetLevel());
  }
  return static_cast<float>(total);
}

int CActorPlayer::SendRoomLevel(int32_t level) {
  return SendGameMessage(kMsgPlayerRoomLevel, -1, [&](CSerializer& out) {
    // The receiver has to read these fields in the same order: psid, level, object id.
    uint32_t psid = GetLocalPSID();
    int32_t id = GetObjectId();
    out.U32(psid);
    out.I32(level);
    out.I32(id);
  });
}

bool CActorPlayer::HasPlayerRecord() { return MyRecord() != nullptr; }

void CActorPlayer::SerializeStatistics(CSerializer& serializer) { m_Statistics.Serialize(serializer); }

void CActorPlayer::ResetStatistics() {
  // The user and object ids say whose statistics these are, so they are saved across the reset
  // that clears the scores.
  const uint64_t uid = m_Statistics.m_uUserId;
  const int32_t objectId = m_Statistics.m_nObjectId;
  m_Statistics.Reset();
  m_Statistics.m_uUserId = uid;
  m_Statistics.m_nObjectId = objectId;
}

// The kill needs the victim's position, so a victim no longer found by its id is not counted.
void CActorPlayer::OnRemoteKill(CRID victim) {
  CLivingObj* target = LivingObj_GetPtr(victim);
  if (target == nullptr) return;
  const float* position = target->GetPositionRef();
  m_KillCounter.OnKill(-1, position[0], position[1] + GetCapsuleHeight(), position[2], false, true, nullptr, victim);
}

// The alarm lasts a fifth longer than the notice interval, so repeated notices overlap. With an
// interval of 1 second it runs for 1.2, and the sound does not break off between two notices.
void CActorPlayer::StartSkillAlarm() { m_fSkillAlarm = g_GameSettings.f_PlayerBeAimerInterval * 1.2f; }

void CActorPlayer::UpdateSkillAlarm(float dt) {
  if (!m_PassiveSkills.HasSkill(kSkillBeAimedAlarm)) return;
  m_fSkillAlarm -= dt;
  // The floor at zero keeps the countdown from running far below while no notice arrives.
  if (m_fSkillAlarm < 0.001f) {
    m_fSkillAlarm = 0.0f;
    KeepLoopSound(&m_uAlarmSound, "ui_aim_alarm.ogg", false, false);
    return;
  }
  KeepLoopSound(&m_uAlarmSound, "ui_aim_alarm.ogg", true, false);
}

void CActorPlayer::UpdateBreathingSound() {
  // Follows the exhaustion latch, so the breathing goes on after the sprint until stamina reaches
  // the restart level.
  const bool on = IsLocalPlayer() && m_nLifeState == kAlive && !IsDead() && m_bExhausted != 0;
  KeepLoopSound(&m_uBreathSound, "h_tied.ogg", on, false);
}

void CActorPlayer::UpdateStepSounds() {
  // Aiming or the silent steps skill mutes both loops. Since each depends on its own move state,
  // changing from run to sprint stops one and starts the other in the same call.
  const bool quiet = m_nMoveState == kMoveIdle || m_nMoveState == kMoveWalk || m_nAiming != 0 ||
                     m_PassiveSkills.HasSkill(kSkillSilentSteps);
  KeepLoopSound(&m_uRunSound, "h_running.ogg", !quiet && m_nMoveState == kMoveRun, true);
  KeepLoopSound(&m_uSprintSound, "h_sprinting.ogg", !quiet && m_nMoveState == kMoveSprint, true);
}

// Brings one loop to the wanted state and may be called every frame. A zero handle means not
// playing: the first call with on set starts the sound, later ones only move a positioned sound,
// and switching off stops it and zeroes the handle.
void CActorPlayer::KeepLoopSound(uint64_t* handle, const char* name, bool on, bool positioned) {
  IPlayerBattle* battle = Battle();
  if (battle == nullptr) return;
  if (!on) {
    if (*handle != 0) battle->StopLoopSound(*handle);
    *handle = 0;
    return;
  }
  const float* position = positioned ? GetPositionRef() : nullptr;
  if (*handle == 0) {
    *handle = battle->StartLoopSound(name, position);
  } else if (position != nullptr) {
    battle->MoveLoopSound(*handle, position);
  }
}

void CActorPlayer::StopLoopSounds() {
  // The name may be null here because the switching-off path does not read it.
  for (uint64_t* handle : {&m_uBreathSound, &m_uAlarmSound, &m_uRunSound, &m_uSprintSound, &m_uHeartbeatSound}) {
    KeepLoopSound(handle, nullptr, false, false);
  }
}

// Gives the direction the "Weapon" dummy points in, or the view direction when that dummy has no
// orientation to offer.
void CActorPlayer::GetWeaponPointDirection(float* out) {
  float q[4];
  if (GetDummyWorldOrientation(Engine::HashName("Weapon"), q) == 0) {
    GetViewDirection(out);
    return;
  }
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  // This is the local z axis turned by the quaternion. The identity gives (0,0,1), and a quarter
  // turn about y, with y and w both 0.7071, gives (1,0,0).
  float f[3] = {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y)};
  const float length = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  // Dividing by the length evens out a quaternion that is not quite unit; a zero length yields a
  // zero vector instead of a division by zero.
  for (int k = 0; k < 3; ++k) out[k] = length > 0.0f ? f[k] / length : 0.0f;
}
