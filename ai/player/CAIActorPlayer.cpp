/*
 * Lets an AI brain drive a player's fighter. Build sets the facing, creates the brain, arms the
 * fighter and then builds the visible body. Update carries out the frame's movement and poses the
 * body, while UpdateCombat follows weapon changes and warns the local player when aimed at. Both
 * refresh m_afWeaponHand, the cached hand point that the muzzle and the gun's placement share. The
 * actor's own pitch and yaw lead, and UpdateBody copies them into the fighter's look. The brain's
 * start, stop, run and pause calls are translated into animation and move states.
 */
#include "ai/player/CAIActorPlayer.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/living/IAIBrain.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/support/CMilitarySupportSystem.h"

namespace {
constexpr float kDefaultFireInterval = 0.1f;
// Brain speeds are in world units; the player's are metres.
constexpr float kWorldUnitsPerMetre = 64.0f;
constexpr uint32_t kWeaponHand = Engine::HashName("Weaponhand");
constexpr uint32_t kTargetBody = Engine::HashName("Target_Body");
constexpr float kTiny = 0.00001f;
constexpr float kFlat = 0.001f;
constexpr float kNoGround = -3.0e38f;
// Passive skill of the be-aimed alarm.
constexpr int kSkillBeAimedAlarm = 12;
constexpr int kAllHitBoxes = -1;
constexpr uint32_t kSceneMask = 0x1400;
}  // namespace

CAIActorPlayer::CAIActorPlayer() : m_Supports(CMilitarySupportSystem::GetInstance(), 0) {}

// Named with its class because a virtual call in a destructor does not reach further derived
// classes anyway.
CAIActorPlayer::~CAIActorPlayer() { CAIActorPlayer::Release(); }

void CAIActorPlayer::Release() {
  // The body was built for this fighter, so it goes before the base part is released.
  if (m_pBody != nullptr) m_pBody->Release();
  m_pBody.reset();
  CActorPlayer::Release();
}

void CAIActorPlayer::BuildBody() {
  // Noted before the build, so a build that fails is not tried again each frame by UpdateCombat
  // but only when the held weapon changes.
  m_nBodyEquip = HeldEquip();
  if (CThirdViewPlayerActor::BuildForHeldWeapon(&m_pBody, this)) RefreshWeaponHand();
}

void CAIActorPlayer::RefreshWeaponHand() {
  if (GetBodyPoint(kWeaponHand, m_afWeaponHand)) return;
  const float* position = GetPositionRef();
  // Without a body or its hand point the actor's position stands in, so the muzzle point is still
  // usable.
  for (int i = 0; i < 3; ++i) m_afWeaponHand[i] = position[i];
}

void CAIActorPlayer::PlaceWeaponInHand() {
  CBaseWeapon* weapon = GetCurrentWeapon();
  if (weapon == nullptr || m_pBody == nullptr) return;
  float direction[3];
  // The body's fire direction is preferred, its general direction the substitute. With neither,
  // the gun keeps its last transform.
  if (!m_pBody->GetFireDirection(direction) && m_pBody->GetWorldDirection(direction) == 0) return;
  weapon->SetTransform(m_afWeaponHand, direction);
}

float CAIActorPlayer::ClampAltitude(float y) {
  return std::clamp(y, g_GameSettings.f_ZombieGetGoundAltitudeMin, g_GameSettings.f_ZombieGetGoundAltitudeMax);
}

// Looks down from top and gives the ground's height. Ground lower than bottom counts as none, and
// then fallback comes back unchanged, which lets callers compare it exactly with kNoGround.
float CAIActorPlayer::GroundBetween(const float* point, float top, float bottom, float fallback) {
  const float raised[3] = {point[0], top, point[2]};
  float ground[3];
  return GetGroundPosition(raised, ground, bottom) != 0 && ground[1] >= bottom ? ground[1] : fallback;
}

void CAIActorPlayer::SetPosition(const float* position) {
  float at[3] = {position[0], position[1], position[2]};
  const float reach = g_GameSettings.f_AI_TestPos_Height;
  // Without ground within reach the height stays as given.
  const float none = kNoGround;
  // The search starts above the given point, so a place slightly under the floor is lifted onto
  // it: at height 10 with a reach of 2 it covers 12 down to 8.
  const float ground = GroundBetween(position, position[1] + reach, position[1] - reach, none);
  if (ground != none) at[1] = ground + g_GameSettings.f_AI_FOOT_Height;
  // Update takes the actor's place from the controller, so without moving it too the next frame
  // would pull the fighter back.
  if (physx::PxController* controller = GetController()) {
    controller->setFootPosition(physx::PxExtendedVec3(at[0], at[1] - kFootLift, at[2]));
  }
  at[1] = ClampAltitude(at[1]);
  CActor::SetPosition(at);
}

void CAIActorPlayer::Move(const float* d, float dt) {
  if (physx::PxController* controller = GetController()) {
    const physx::PxVec3& g = g_GameSettings.m_vGlobalGravity;
    const physx::PxVec3 move = physx::PxVec3(d[0], d[1], d[2]) + g * (dt + 0.5f * dt * dt);
    // The actor's position is not set here; Update picks up where the controller ended. Collision
    // may make that shorter than asked.
    controller->move(move, 0.0001f, dt, physx::PxControllerFilters());
    return;
  }
  const float* p = GetPositionRef();
  float at[3] = {p[0] + d[0], p[1] + d[1], p[2] + d[2]};
  const float none = kNoGround;
  const float ground =
      GroundBetween(at, at[1] + g_GameSettings.f_AI_TestPos_Height, at[1] - 4.0f * GetHeadHeight(), none);
  const float foot = g_GameSettings.f_AI_FOOT_Height;
  // Corrects the height only below the ground or more than foot above it. With ground 5 and foot
  // 1, a height of 5.5 stays, while 4.8 and 6.5 both become 6.
  if (ground != none && (at[1] < ground || at[1] > ground + foot)) at[1] = ground + foot;
  at[1] = ClampAltitude(at[1]);
  CActor::SetPosition(at);
}

void CAIActorPlayer::Update(float dt) {
  const float* position = GetPositionRef();
  // Copied by value, because the position is about to change and the leg direction needs the place
  // before the move.
  const float before[3] = {position[0], position[1], position[2]};
  float point[3];
  if (GetControllerPlace(point)) CActor::SetPosition(point);
  CLivingObj::LogicFrame(dt);
  // The way the brain moved it turns the body's legs.
  SetMoveDirectionBetween(before, GetPositionRef());
  if (m_pBody == nullptr) return;
  m_pBody->Update(dt);
  // The body has taken this frame's step: the muzzle and the gun follow its
  // hand now, not a step behind it while the bot walks.
  RefreshWeaponHand();
  PlaceWeaponInHand();
}

void CAIActorPlayer::UpdateBody() {
  // Must precede the base update, which should see this frame's angles.
  SetLookAngles(CActor::GetPitch(), CActor::GetYaw());
  CActorPlayer::UpdateBody();
}

// Pitch is negative upwards: 64 up and 64 forward give -0.785. Straight up or down gives a quarter
// turn, and a target too close to have a direction gives 0.
float CAIActorPlayer::PitchToward(const float* d) {
  float v[3];
  for (int i = 0; i < 3; ++i) v[i] = std::fabs(d[i]) < kTiny ? 0.0f : d[i];
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length <= kFlat) return 0.0f;
  for (float& c : v) c /= length;
  const float flat = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (flat > kFlat) return std::atan2(-v[1], flat);
  if (v[1] > kFlat) return -1.5707963f;
  if (v[1] < -kFlat) return 1.5707963f;
  return 0.0f;
}

void CAIActorPlayer::AimAt(const float* point) {
  if (point == nullptr || m_pBody == nullptr) return;
  float hand[3];
  if (!GetBodyPoint(kWeaponHand, hand)) return;
  // Measured from the hand rather than the actor's position, so the gun's line and not the feet's
  // points at the target. Only the pitch is set here.
  const float d[3] = {point[0] - hand[0], point[1] - hand[1], point[2] - hand[2]};
  CActor::SetPitch(PitchToward(d));
}

void CAIActorPlayer::ResetForRespawn() {
  CActorPlayer::ResetForRespawn();
  // The new brain keeps the old one's owner, so the owner is read before CreateAI is called. With
  // no old brain the room's host takes it, and outside a room it stays -1.
  IAIBrain* old = GetAI();
  int32_t owner = -1;
  if (old != nullptr) {
    owner = static_cast<int32_t>(old->GetOwnerPSID());
  } else if (g_GameNeighbours.room != nullptr) {
    owner = CNetRoomManager::GetHostDevicePSID();
  }
  if (CreateAI(GetBotMonsterId(), owner) < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed to CreateAI() by CAIActorPlayer!\n");
  }
}

int32_t CAIActorPlayer::GetBotMonsterId() { return GetCurrentAIPlayerMonsterID(); }

int32_t CAIActorPlayer::Build(const SGameObjInit* init) {
  const int32_t built = CActorPlayer::Build(init);
  // A failed base build is passed on before any brain is made.
  if (built < 0) return built;
  const auto* record = dynamic_cast<const SPlayerInit*>(init);
  if (record == nullptr) return built;
  // The brain turns the actor itself: it starts facing as the fighter's
  // look was placed, and the look follows it from now on.
  float pitch = 0.0f;
  float yaw = 0.0f;
  GetLookAngles(&pitch, &yaw);
  CActor::SetYaw(yaw);
  CActor::SetPitch(pitch);
  SetLookAngles(CActor::GetPitch(), CActor::GetYaw());
  const int32_t brain = CreateAI(GetBotMonsterId(), record->m_nSessionId);
  // The fighter stays without guns and body here, and the caller gets the error code.
  if (brain < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed to CreateAI() by CAIActorPlayer!\n");
    return brain;
  }
  // The guns come to hand as for a fighter this device drives, which only
  // the brain makes it.
  ArmFromLoadout();
  BuildBody();
  m_Supports.SetUid(record->m_nUid);
  IMilitarySupportHost* host = CMilitarySupportSystem::GetInstance()->GetHost();
  m_Supports.ReadUAVCounts(host->GetRecord(record->m_nUid));
  return 0;
}

void CAIActorPlayer::GetMuzzlePoint(float* out) {
  // Gives the point of the last refresh; it does not ask the body again.
  for (int i = 0; i < 3; ++i) out[i] = m_afWeaponHand[i];
}

void CAIActorPlayer::UpdateAimPoint(float* out, const float* standPoint, bool armed) {
  for (int i = 0; i < 3; ++i) out[i] = standPoint[i];
  float dummy[3];
  // Only the height is taken from the body: with the stand point at 10, the actor at 2 and the
  // hand at 3.4, the aim point is at 11.4. Without the dummy point it stays at the stand point.
  if (GetBodyPoint(armed ? kWeaponHand : kTargetBody, dummy)) out[1] += dummy[1] - GetPositionRef()[1];
}

float CAIActorPlayer::GetFireInterval() {
  CBaseWeapon* weapon = GetCurrentWeapon();
  return weapon != nullptr ? weapon->GetFireInterval() : kDefaultFireInterval;
}

void CAIActorPlayer::BeginAction(float) {
  SetAnimMoveState(0);
  SetMoveState(kMoveIdle);
}

void CAIActorPlayer::StartAttack(bool melee) {
  CLivingObj::StartAttack(melee);
  if (melee) {
    // The knife's swing; the brain's melee hit does the damage.
    PlaySkill(Engine::HashName("l_slash"), -1.0f, true, false, false);
    if (m_pBody != nullptr) m_pBody->PlayUpperAction("l_slash", 1.0f, true);
  } else {
    StartFire();
  }
}

void CAIActorPlayer::StopAttack(bool melee) {
  CLivingObj::StopAttack(melee);
  // A melee stop leaves the trigger alone, as StartAttack pulls it only for shots.
  if (!melee) StopFire();
}

void CAIActorPlayer::ApplyRunState() {
  IAIBrain* brain = GetAI();
  SetAnimMoveState(1);
  // Without a brain the fighter counts as walking.
  SetMoveState(brain != nullptr && brain->GetRunFlag() ? kMoveRun : kMoveWalk);
}

void CAIActorPlayer::OnStartMove() {
  ApplyRunState();
  IAIBrain* brain = GetAI();
  // A brain speed of 128 units becomes 2 metres a second.
  SetMoveSpeed(brain != nullptr ? brain->GetMoveSpeed() / kWorldUnitsPerMetre : 0.0f);
}

void CAIActorPlayer::OnStopMove() {
  SetAnimMoveState(0);
  SetMoveState(kMoveIdle);
  SetMoveSpeed(0.0f);
}

void CAIActorPlayer::OnRunChanged() { ApplyRunState(); }

// Changes only the states; the move speed set by OnStartMove is left as it is, so resuming needs
// no new speed.
void CAIActorPlayer::OnPauseChanged() {
  IAIBrain* brain = GetAI();
  if (brain != nullptr && brain->IsPaused()) {
    SetAnimMoveState(0);
    SetMoveState(kMoveIdle);
  } else {
    ApplyRunState();
  }
}

int64_t CAIActorPlayer::HeldEquip() const {
  const CBaseWeapon* held = GetCurrentWeapon();
  // -1 stands for empty hands, so putting the weapon away also counts as a change and rebuilds the
  // body.
  return held != nullptr ? static_cast<int64_t>(held->GetEquipId()) : -1;
}

void CAIActorPlayer::UpdateCombat(float dt) {
  // The rebuild comes first because the hand point and the gun's direction below are read from the
  // new body. The base step then runs with both up to date.
  if (HeldEquip() != m_nBodyEquip) BuildBody();
  RefreshWeaponHand();
  PlaceWeaponInHand();
  CActorPlayer::UpdateCombat(dt);
  WarnAimedAt();
}

// Starts the local player's alarm when the line along this fighter's gun meets one of their hit
// boxes with no scenery in between. Dead players and those without the passive skill are left out
// early, before any ray is cast.
void CAIActorPlayer::WarnAimedAt() {
  CActorPlayer* local = GetLocalPlayer();
  if (local == nullptr || local->IsDead() || !local->GetPassiveSkills().HasSkill(kSkillBeAimedAlarm)) return;
  CActor* gun = m_pBody != nullptr ? m_pBody->GetWeaponActor() : nullptr;
  float from[3];
  float direction[3];
  if (gun == nullptr || gun->GetWorldPosition(from) == 0 || gun->GetWorldDirection(direction) == 0) return;
  const float* target = local->GetPositionRef();
  const float d[3] = {target[0] - from[0], target[1] - from[1], target[2] - from[2]};
  // The player's height is added so that the ray runs through the whole body instead of ending at
  // the position point: 20 away and 1.8 tall gives 21.8.
  const float reach = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + local->GetHeight();
  const float to[3] = {from[0] + direction[0] * reach, from[1] + direction[1] * reach,
                       from[2] + direction[2] * reach};
  if (!local->RayTest(from, to, kAllHitBoxes, nullptr)) return;
  // Takes the squared distance to the player, not the lengthened reach, so that a wall behind them
  // does not count as cover.
  if (IsRayBlocked(from, direction, d[0] * d[0] + d[1] * d[1] + d[2] * d[2], kSceneMask)) return;
  local->StartSkillAlarm();
}
