// The monster's frame: placement on the ground and through its capsule,
// locomotion animations after its brain, action states, the turret's aim,
// attacks, hits and the overhead health bar.
#include <algorithm>
#include <cmath>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/IMonsterBattle.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr float kPi = 3.14159265358979f;
const uint32_t kFireDummy = Engine::HashName("fire");
const uint32_t kLaserDummy = Engine::HashName("laser");
const uint32_t kHeadDummy = Engine::HashName("Head");
const uint32_t kBodyDummy = Engine::HashName("Body");

// Brings an angle into (-pi, pi]. std::remainder can return -pi itself, which is moved to +pi so
// that each direction has one value. 3.5 becomes about -2.78.
float WrapAngle(float angle) {
  angle = std::remainder(angle, 2.0f * kPi);
  return angle <= -kPi ? angle + 2.0f * kPi : angle;
}

// From `from` towards `to` by at most `step`, the shorter way round.
float TurnTowards(float from, float to, float step) {
  // Wrapping the difference picks the shorter way: from 3.0 to -3.0 the raw -6.0 becomes about
  // 0.28, so the turn goes up through pi and not back through zero.
  const float difference = WrapAngle(to - from);
  if (std::fabs(difference) <= step) return WrapAngle(to);
  return WrapAngle(from + (difference > 0.0f ? step : -step));
}

}  // namespace

// Both rectangles are left, top, right, bottom. Grey goes down first so that the red share covers
// it; a red part without width is not drawn at all.
void DrawMonsterHealthBar(const float* background, const float* red) {
  static const uint32_t solution = Engine::HashName("Default");
  static const uint32_t passGroup = Engine::HashName("UI");
  static const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  static const float redColour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  DrawScreenRect(background[0], background[1], background[2], background[3], grey, solution, passGroup);
  if (red[2] > red[0]) DrawScreenRect(red[0], red[1], red[2], red[3], redColour, solution, passGroup);
}

// Picks an index with a chance in proportion to its weight; negative weights count as zero.
// Returns -1 for an empty list or one without a positive weight, so callers must check before
// indexing. With weights 2, 0, 3 the draw runs from 0 to 4: 0 and 1 give index 0, 2 to 4 give
// index 2.
template <class List>
int CMonster::ChooseWeighted(const List& list) {
  int64_t total = 0;
  for (const auto& entry : list) total += std::max<int64_t>(entry.m_nWeight, 0);
  if (total <= 0) return -1;
  const int64_t r = static_cast<int64_t>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu) % total;
  // The first running sum above the draw: an entry of weight 0 is never
  // taken.
  int64_t sum = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    sum += std::max<int64_t>(list[i].m_nWeight, 0);
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

// The template's body is in this source file, so a list type used from another one needs its
// instantiation here.
template int CMonster::ChooseWeighted(const std::vector<SMonsterDesc::SWeightedName>&);
template int CMonster::ChooseWeighted(const std::vector<SMonsterDesc::SAmbientSound>&);

float CMonster::ClampAltitude(float y) const {
  return std::clamp(y, g_GameSettings.f_ZombieGetGoundAltitudeMin, g_GameSettings.f_ZombieGetGoundAltitudeMax);
}

// Height of the ground below a point, searched from f_AI_TestPos_Height above it down to `below`.
// With a physics scene only static shapes count, so other moving actors are never taken for
// ground. Without one the scene query answers, and ground lower than `below` is refused. Either
// way a miss returns `fallback`.
float CMonster::GroundUnder(const float* point, float below, float fallback) {
  const float top = point[1] + g_GameSettings.f_AI_TestPos_Height;
  if (physx::PxScene* scene = GetPxScene()) {
    const physx::PxSceneQueryFilterData statics(physx::PxSceneQueryFilterFlag::eSTATIC);
    physx::PxRaycastHit hit;
    // Keeps the ray's length positive even when `below` is at or above its start.
    const float length = std::max(top - below, 0.001f);
    if (scene->raycastSingle(physx::PxVec3(point[0], top, point[2]), physx::PxVec3(0.0f, -1.0f, 0.0f), length,
                             physx::PxSceneQueryFlag::eIMPACT | physx::PxSceneQueryFlag::eDISTANCE, hit, statics)) {
      return hit.impact.y;
    }
    return fallback;
  }
  const float raised[3] = {point[0], top, point[2]};
  float ground[3];
  return GetGroundPosition(raised, ground, below) != 0 && ground[1] >= below ? ground[1] : fallback;
}

void CMonster::PlaceController(const float* foot) {
  if (m_pController == nullptr) return;
  m_pController->setFootPosition(physx::PxExtendedVec3(foot[0], foot[1], foot[2]));
}

// Teleports the monster, capsule included. Movement kind 0, or a monster without a description, is
// set f_AI_FOOT_Height above the ground; other kinds keep the given height. Only the actor's
// height is clamped to the altitude range, as the capsule is placed before that.
void CMonster::SetPosition(const float* position) {
  float at[3] = {position[0], position[1], position[2]};
  const SMonsterDesc* desc = GetMonsterDesc();
  const int kind = desc != nullptr ? desc->m_nMovementKind : -1;
  if (kind == 0 || kind == -1) {
    // Without ground within reach the height stays as given.
    const float none = -3.0e38f;
    const float ground = GroundUnder(position, position[1] - g_GameSettings.f_AI_TestPos_Height, none);
    // An exact comparison works here because GroundUnder hands the fallback back unchanged.
    if (ground != none) at[1] = ground + g_GameSettings.f_AI_FOOT_Height;
  }
  PlaceController(at);
  at[1] = ClampAltitude(at[1]);
  CActor::SetPosition(at);
}

// With a capsule only the capsule moves here, with gravity added; the actor follows when MoveStep
// reads the foot position back. Without one the actor moves directly: kind 0 along the ground,
// kind 1 freely, and other kinds stay where they are.
void CMonster::Move(const float* displacement, float dt) {
  if (m_pController != nullptr) {
    const physx::PxVec3& g = g_GameSettings.m_vGlobalGravity;
    const physx::PxVec3 move = physx::PxVec3(displacement[0], displacement[1], displacement[2]) + g * dt +
                               g * (0.5f * dt * dt);
    m_pController->move(move, 0.0001f, dt, physx::PxControllerFilters());
    return;
  }
  const float* position = GetPositionRef();
  float target[3] = {position[0] + displacement[0], position[1] + displacement[1], position[2] + displacement[2]};
  const SMonsterDesc* desc = GetMonsterDesc();
  const int kind = desc != nullptr ? desc->m_nMovementKind : -1;
  if (kind == 0) {
    // Looks for ground down to four head heights below the target. If there is none the target's
    // own height is the fallback, and the clamp below then leaves it unchanged.
    const float ground = GroundUnder(target, target[1] - 4.0f * GetHeadHeight(), target[1]);
    target[1] = std::clamp(target[1], ground, ground + g_GameSettings.f_AI_FOOT_Height);
  } else if (kind != 1) {
    return;
  }
  target[1] = ClampAltitude(target[1]);
  CActor::SetPosition(target);
}

// Takes the capsule's position over into the actor after Move, correcting its height first, and
// then runs the network side: a mirror follows received states, a living owner updates its move
// sync.
void CMonster::MoveStep(float dt) {
  if (m_pController != nullptr) {
    const physx::PxExtendedVec3 foot = m_pController->getFootPosition();
    float at[3] = {static_cast<float>(foot.x), ClampAltitude(static_cast<float>(foot.y)), static_cast<float>(foot.z)};
    const float oldY = GetPositionRef()[1];
    const float dy = (at[1] - oldY) / kWorldUnitsPerMetre;
    const float limit = m_fStepOffset / kWorldUnitsPerMetre;
    // The difference is signed, so only a rise can be refused, never a fall. The sideways part of
    // the step is kept; just the height returns to its old value.
    if (dy >= limit) {
      GameLog("AI(%d)在Y方向上的移动位移（%f米）大于了可跨越的高度（%f米），y位置强制不更改了!!\n", GetMonsterID(),
              double{dy}, double{limit});
      at[1] = oldY;
      // This puts the capsule back as well, otherwise the next frame would read the refused height
      // again. The actor's own position is written once more from `at` below.
      SetPosition(at);
    } else if ((m_pController->getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN) != 0) {
      const SMonsterDesc* desc = GetMonsterDesc();
      const bool running = (Locomotion() & IAIBrain::kRunning) != 0;
      const float speed = desc == nullptr ? 0.0f : (running ? desc->m_fRunSpeed : desc->m_fWalkSpeed);
      // On the ground the height may change by no more than the current speed allows in this
      // frame. At speed 200 and dt 0.05 the limit is 10 units, so a rise of 16 becomes 10. Without
      // a description the speed is 0 and the height holds.
      if (std::fabs(dy * kWorldUnitsPerMetre) > speed * dt) {
        at[1] = oldY + (dy <= 0.0f ? -speed * dt : speed * dt);
        SetPosition(at);
      }
    }
    FixOutOfScene(at);
    // The base call moves the actor alone; the monster's own SetPosition would search for ground
    // and place the capsule again.
    CActor::SetPosition(at);
  }
  if (IsRemoteAI()) {
    FollowMoveStates(dt);
  } else if (!IsDead()) {
    UpdateMoveSync();
  }
}

// A monster without a brain has no flags set, so it counts as standing, walking speed, not paused.
uint32_t CMonster::Locomotion() {
  IAIBrain* brain = GetAI();
  return brain != nullptr ? brain->GetLocomotion() : 0;
}

uint32_t CMonster::LocomotionAnimation() {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc == nullptr) return SMonsterDesc::kNoName;
  return (Locomotion() & IAIBrain::kRunning) != 0 ? desc->m_uRunAnimation : desc->m_uWalkAnimation;
}

float CMonster::LocomotionRate() { return (Locomotion() & IAIBrain::kRunning) != 0 ? m_fRunRate : m_fWalkRate; }

// Starts the walk or run loop the brain's flags ask for. Without `restart` a loop that already
// plays is left alone, which makes the call fit for every frame; with it the loop begins anew and
// takes the current rate.
void CMonster::PlayLocomotion(bool restart) {
  const uint32_t animation = LocomotionAnimation();
  if (animation == SMonsterDesc::kNoName) return;
  if (!restart && m_uLocomotionPlaying == animation && IsSkillPlaying(animation) != 0) return;
  if (restart) StopLocomotion();
  // Remembered only when the start succeeded, so a failed one is tried again at the next call.
  if (PlaySkill(animation, LocomotionRate(), true, false, true) != 0) m_uLocomotionPlaying = animation;
}

// Stops both loops whatever m_uLocomotionPlaying says, since a change from walk to run without a
// restart does not stop the earlier one.
void CMonster::StopLocomotion() {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc != nullptr) {
    if (desc->m_uWalkAnimation != SMonsterDesc::kNoName) StopSkill(desc->m_uWalkAnimation, true);
    if (desc->m_uRunAnimation != SMonsterDesc::kNoName) StopSkill(desc->m_uRunAnimation, true);
  }
  m_uLocomotionPlaying = SMonsterDesc::kNoName;
}

void CMonster::OnStartMove() {
  // If the monster is already turning, the loop was started for the turn and goes on. OnStartTurn
  // does the same for a monster already moving.
  if (!IsDead() && (Locomotion() & IAIBrain::kTurning) == 0) PlayLocomotion(false);
}

void CMonster::OnStartTurn() {
  if (!IsDead() && (Locomotion() & IAIBrain::kMoving) == 0) PlayLocomotion(false);
}

void CMonster::OnStopMove() {
  // The loop serves moving and turning alike, so it ends only when both flags are clear. The brain
  // has to clear its flag before this call, or the loop keeps playing.
  if (!IsDead() && (Locomotion() & (IAIBrain::kMoving | IAIBrain::kTurning)) == 0) StopLocomotion();
}

void CMonster::OnStopTurn() { OnStopMove(); }

void CMonster::OnRunChanged() {
  // Walk and run differ in animation and rate, so a loop in progress must restart. A standing
  // monster has nothing to change.
  if (!IsDead() && (Locomotion() & (IAIBrain::kMoving | IAIBrain::kTurning)) != 0) PlayLocomotion(true);
}

void CMonster::OnPauseChanged() {
  // Only the end of a pause acts: a monster still moving or turning gets its loop back, which the
  // pausing action may have stopped.
  if ((Locomotion() & IAIBrain::kPaused) == 0) OnRunChanged();
}

void CMonster::StopCurrentAnimation() {
  const uint32_t current = GetCurrentSkill();
  if (current != 0xFFFFFFFFu) StopSkill(current, true);
  // Forgets the loop if it was the one stopped, so that the field does not go on naming an
  // animation that has ended.
  if (current == m_uLocomotionPlaying) m_uLocomotionPlaying = SMonsterDesc::kNoName;
}

// Sets state and timer and pauses the brain for timed and hit states; any other state lets it go
// on. Mirrors ignore the call and keep their state, and the dead cannot enter the hit state.
void CMonster::SetActionState(int state, float time) {
  if (IsRemoteAI()) return;
  if (state == kActionHit && IsDead()) return;
  m_nActionState = state;
  m_fActionTimer = time;
  IAIBrain* brain = GetAI();
  if (state == kActionTimed) StopCurrentAnimation();
  if (brain != nullptr) brain->SetPaused(state == kActionTimed || state == kActionHit);
}

void CMonster::BeginAction(float time) {
  // Stopped here too because SetActionState returns early on a mirror, whose animation would
  // otherwise play on.
  StopCurrentAnimation();
  SetActionState(kActionTimed, time);
}

void CMonster::PlayIdle() {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc == nullptr) return;
  const int index = ChooseWeighted(desc->m_IdleAnimations);
  if (index >= 0) PlaySkill(desc->m_IdleAnimations[static_cast<size_t>(index)].m_uName, 1.0f, true, false, true);
}

void CMonster::PlayAmbientSound() {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc == nullptr || desc->m_AmbientSounds.empty()) return;
  // LogicFrame counts this timer down. It is set again only after a sound was chosen, to that
  // sound's own interval, so a list without positive weights is simply tried again.
  if (m_fAmbientSoundTimer > 0.0f) return;
  const int index = ChooseWeighted(desc->m_AmbientSounds);
  if (index < 0) return;
  const SMonsterDesc::SAmbientSound& sound = desc->m_AmbientSounds[static_cast<size_t>(index)];
  PlaySound3D(Engine::HashName(sound.m_strName.c_str()), GetPositionRef(), 0, 0, kUseEffectsVolume, 0);
  m_fAmbientSoundTimer = sound.m_fInterval;
}

// Base frame first, then the weapon, then the action state. Timed and hit states count down and
// fall back to the ambient state, which also lets the brain go on.
void CMonster::LogicFrame(float dt) {
  CLivingObj::LogicFrame(dt);
  if (!IsDead() && m_pWeapon != nullptr) m_pWeapon->Update(dt);
  const SMonsterDesc* desc = GetMonsterDesc();
  switch (m_nActionState) {
    case kActionAmbient:
      // The dead neither idle nor groan.
      if (IsDead()) break;
      // Idles only fill a gap: the monster must stand still and play nothing, so neither a loop
      // nor an attack is cut off.
      if (desc != nullptr && (Locomotion() & (IAIBrain::kMoving | IAIBrain::kTurning)) == 0 &&
          !desc->m_IdleAnimations.empty() && IsAnySkillPlaying() == 0) {
        PlayIdle();
      }
      // The frame that uses up the timer does not play; the next one does. With 0.1 left and dt
      // 0.05 the sound comes in the third frame.
      if (m_fAmbientSoundTimer > 0.0f) {
        m_fAmbientSoundTimer -= dt;
      } else {
        PlayAmbientSound();
      }
      break;
    case kActionTimed:
      if (m_fActionTimer > 0.0f) {
        m_fActionTimer -= dt;
        // An action may outlast its animation; an idle fills the rest of its time.
        if (IsAnySkillPlaying() == 0) PlayIdle();
      }
      // Tested apart from the countdown, so an action begun with a time of zero or less ends in
      // its first frame and one that runs out now does not wait for another.
      if (m_fActionTimer <= 0.0f) {
        StopCurrentAnimation();
        SetActionState(kActionAmbient, -1.0f);
      }
      break;
    case kActionHit:
      m_fActionTimer -= dt;
      if (m_fActionTimer <= 0.0f) {
        StopCurrentAnimation();
        SetActionState(kActionAmbient, -1.0f);
      }
      break;
    default:
      break;
  }
  if (m_fHealthBarTimer > 0.0f) m_fHealthBarTimer -= dt;
  // An expired timer rests at -1. The bar is shown only for values above zero.
  if (m_fHealthBarTimer < 0.0f) m_fHealthBarTimer = -1.0f;
  UpdateLaser(false);
}

void CMonster::RemoteLogicFrame(float dt) {
  // The living frame of a mirror: its body animates; its brain stepped in
  // RemoteAIFrame already.
  AnimateOnly(dt);
  if (!IsDead() && m_pWeapon != nullptr) m_pWeapon->Update(dt);
  if (m_fHealthBarTimer > 0.0f) m_fHealthBarTimer -= dt;
  if (m_fHealthBarTimer < 0.0f) m_fHealthBarTimer = -1.0f;
  if (!IsDead() && m_pWeapon != nullptr) m_pWeapon->Update(dt);
  UpdateLaser(true);
  if (IsDead()) return;
  // A mirror compares its loop with the brain's flags each frame and does not depend on start and
  // stop calls. It stops only a loop it has recorded, so a standing mirror's other animations are
  // not disturbed.
  if ((Locomotion() & (IAIBrain::kMoving | IAIBrain::kTurning)) != 0) {
    PlayLocomotion(false);
  } else if (m_uLocomotionPlaying != SMonsterDesc::kNoName) {
    StopLocomotion();
  }
}

// Stretches the laser line along the gun and, on a hit, moves the end marker to the impact. It
// needs a living monster with both a line and a turret.
void CMonster::UpdateLaser(bool remote) {
  if (IsDead() || m_pLaserLine == nullptr || m_pTurret == nullptr) return;
  float origin[3];
  float direction[3];
  // The body's dummy is tried first, then the turret's; without either there is no origin and the
  // line stays as it was.
  if (GetDummyWorldPosition(kLaserDummy, origin) == 0 && m_pTurret->GetDummyWorldPosition(kLaserDummy, origin) == 0) {
    return;
  }
  // Along the gun: the body's angles plus the turret's.
  const float yaw = GetYaw();
  const float pitch = GetPitch();
  // Yaw 0 and pitch 0 point along +z, and positive pitch points down: pitch pi/2 gives (0, -1, 0).
  direction[0] = std::cos(pitch) * std::sin(yaw);
  direction[1] = -std::sin(pitch);
  direction[2] = std::cos(pitch) * std::cos(yaw);
  float length = g_GameSettings.f_AI_3rdLazerLenth;
  // The owner casts a ray only if there is an end marker to place; a mirror always does. Without a
  // ray or a hit the line keeps the configured length.
  if (remote || m_pLaserEnd != nullptr) {
    const float start[3] = {origin[0] + direction[0] * 32.0f, origin[1] + direction[1] * 32.0f,
                            origin[2] + direction[2] * 32.0f};
    // Goes in as the ray's reach and is read after a hit as the distance to it, measured from the
    // start 32 units along the gun.
    float distance = remote ? 19200.0f : 64000.0f;
    float impact[3];
    float normal[3];
    if (RaycastPhysics(start, direction, &distance, kMaskLines, impact, normal, false) != 0) {
      if (m_pLaserEnd != nullptr) {
        m_pLaserEnd->SetPosition(impact);
        m_pLaserEnd->SetDirection(normal);
        m_pLaserEnd->Update(0.0f);
      }
      // The line is drawn longer than the measured distance: a hit at 1000 gives 1500 on a mirror
      // and 1200 on the owner.
      length = (remote ? 1.5f : 1.2f) * distance;
    }
  }
  const float scale[3] = {1.0f, 1.0f, length};
  m_pLaserLine->SetScale(scale);
}

void CMonster::UpdateLifeState(float dt) {
  CLivingObj::UpdateLifeState(dt);
  // Refreshed before aiming, because AimAt measures from m_vMuzzle and with a turret does not
  // update it itself.
  UpdateAimPoint(m_vMuzzle, GetPositionRef(), m_pWeapon != nullptr);
  const SMonsterDesc* desc = GetMonsterDesc();
  IAIBrain* brain = GetAI();
  // While no attack runs, the turret of a monster that can move is brought back to its facing
  // direction.
  if (m_pTurret != nullptr && desc != nullptr && desc->CanMove() && (brain == nullptr || !brain->IsAttacking())) {
    AimAt(nullptr);
  }
}

void CMonster::RemoteAIFrame(float dt) {
  CLivingObj::RemoteAIFrame(dt);
  if (IsRemoteAI()) UpdateAimPoint(m_vMuzzle, GetPositionRef(), m_pWeapon != nullptr);
}

// Finds the height that attacks start from; x and z stay those of `from`, even when a dummy is
// found. Unarmed monsters use the melee share of the head height. Armed ones try the fire dummy on
// the turret, or on the body without one, then half the turret's mesh height, then the shooting
// share.
void CMonster::UpdateAimPoint(float* out, const float* from, bool armed) {
  const float origin[3] = {from[0], from[1], from[2]};
  for (int i = 0; i < 3; ++i) out[i] = origin[i];
  if (!armed) {
    out[1] += g_GameSettings.f_AI_SkillPosHeightRatio_Melee * GetHeadHeight();
    return;
  }
  float fire[3];
  CActor* holder = m_pTurret != nullptr ? m_pTurret.get() : this;
  if (holder->GetDummyWorldPosition(kFireDummy, fire) != 0) {
    out[1] = fire[1];
  } else if (m_pTurret != nullptr) {
    float turret[3];
    m_pTurret->GetWorldPosition(turret);
    out[1] = turret[1] + 0.5f * m_pTurret->GetMeshHeight();
  } else {
    out[1] += g_GameSettings.f_AI_SkillPosHeightRatio_Shoot * GetHeadHeight();
  }
}

// The angle given is absolute. With a turret only the turret turns, and its angle is stored
// relative to the body: body 1.0 and yaw 1.5 store 0.5, and GetYaw adds them back to 1.5. When the
// body turns, the turret is carried along. SetPitch works the same way.
void CMonster::SetYaw(float yaw) {
  if (m_pTurret != nullptr) {
    m_fTurretYaw = WrapAngle(yaw - CActor::GetYaw());
    m_pTurret->SetYaw(m_fTurretYaw);
  } else {
    CActor::SetYaw(yaw);
  }
}

void CMonster::SetPitch(float pitch) {
  if (m_pTurret != nullptr) {
    m_fTurretPitch = WrapAngle(pitch - CActor::GetPitch());
    m_pTurret->SetPitch(m_fTurretPitch);
  } else {
    CActor::SetPitch(pitch);
  }
}

// The sum is not wrapped and can lie outside (-pi, pi]; TurnTowards wraps what it makes of it.
float CMonster::GetYaw() { return m_pTurret != nullptr ? CActor::GetYaw() + m_fTurretYaw : CActor::GetYaw(); }

float CMonster::GetPitch() { return m_pTurret != nullptr ? CActor::GetPitch() + m_fTurretPitch : CActor::GetPitch(); }

// Points turret and weapon at a target, or far along the facing direction when it is null. Unarmed
// monsters have nothing to aim.
void CMonster::AimAt(const float* target) {
  if (m_pWeapon == nullptr) return;
  // Without a turret the fire dummy replaces the whole muzzle point, not just its height.
  if (m_pTurret == nullptr) {
    float fire[3];
    if (GetDummyWorldPosition(kFireDummy, fire) != 0) {
      for (int i = 0; i < 3; ++i) m_vMuzzle[i] = fire[i];
    }
  }
  if (target == nullptr) {
    const float* facing = GetDirectionRef();
    for (int i = 0; i < 3; ++i) m_vAimPoint[i] = m_vMuzzle[i] + facing[i] * 64000.0f;
  } else {
    for (int i = 0; i < 3; ++i) m_vAimPoint[i] = target[i];
  }
  float d[3] = {m_vAimPoint[0] - m_vMuzzle[0], m_vAimPoint[1] - m_vMuzzle[1], m_vAimPoint[2] - m_vMuzzle[2]};
  if (m_pTurret != nullptr) {
    const float horizontal = std::sqrt(d[0] * d[0] + d[2] * d[2]);
    float yaw = 0.0f;
    float pitch = 0.0f;
    // Straight above or below, the yaw has no meaning and stays 0; the pitch is a full quarter
    // turn, negative for up.
    if (horizontal <= 0.001f) {
      if (d[1] > 0.001f) pitch = -kPi / 2.0f;
      if (d[1] < -0.001f) pitch = kPi / 2.0f;
    } else {
      // Up is negative pitch: a target 100 ahead and 100 above gives -pi/4.
      pitch = std::atan2(-d[1], horizontal);
      yaw = std::atan2(d[0], d[2]);
    }
    const SMonsterDesc* desc = GetMonsterDesc();
    const float rate = desc != nullptr ? desc->m_fTurnRate : 0.0f;
    // Without a turn rate the turret takes the exact angles at once, and the pitch limits do not
    // apply.
    if (rate > 0.00001f) {
      // The step is fixed per call and takes no account of frame time: a rate of 2 turns at most
      // 0.1 radians each call, so calling more often turns the turret faster.
      yaw = TurnTowards(GetYaw(), yaw, rate / 20.0f);
      pitch = TurnTowards(GetPitch(), pitch, rate / 20.0f);
      float low = g_GameSettings.f_AI_Turret_MinPitch;
      float high = g_GameSettings.f_AI_Turret_MaxPitch;
      if (desc->m_nMonsterType == kTypeUCAV) {
        // For this type the range is mirrored about the horizontal: limits of -0.2 and 0.8 become
        // -0.8 and 0.2.
        low = -g_GameSettings.f_AI_Turret_MaxPitch;
        high = -g_GameSettings.f_AI_Turret_MinPitch;
      }
      pitch = std::clamp(pitch, low, high);
    }
    SetYaw(yaw);
    SetPitch(pitch);
  }
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // The weapon gets the straight line from muzzle to aim point, not the turret's limited angles.
  // If both points coincide there is no direction, and it keeps its last transform.
  if (length > 0.0f) {
    for (float& component : d) component /= length;
    m_pWeapon->SetTransform(m_vMuzzle, d);
  }
}

// Reports the start before anything else, so it goes out even if no animation can be chosen or
// there is no weapon.
void CMonster::StartAttack(bool melee) {
  ReportActionStart(melee);
  if (melee) {
    const SMonsterDesc* desc = GetMonsterDesc();
    if (desc == nullptr) return;
    const int index = ChooseWeighted(desc->m_Melee.m_Animations);
    if (index >= 0) PlaySkill(desc->m_Melee.m_Animations[static_cast<size_t>(index)].m_uName, 1.0f, true, false, true);
  } else if (m_pWeapon != nullptr) {
    m_pWeapon->StartFire(0);
  }
}

void CMonster::StopAttack(bool melee) {
  ReportActionEnd(melee);
  // Only firing needs to be ended; a melee animation is left to play out.
  if (!melee && m_pWeapon != nullptr) m_pWeapon->StopFire(0);
}

int CMonster::Damage(const SDamagePara& record) {
  m_fHealthBarTimer = g_GameSettings.f_MonsterHPShowTime;
  const int result = CLivingObj::Damage(record);
  // Sent after the base class has applied the damage, so it carries the remaining health. Mirrors
  // show the bar but confirm nothing.
  if (!IsRemoteAI()) {
    SSyncAIDamageAffirmMsg affirm;
    affirm.m_nId = static_cast<int32_t>(GetCRID());
    affirm.m_fHP = GetHP();
    affirm.m_fRatio = 1.0f;
    SendMonsterDamageAffirm(affirm);
  }
  return result;
}

void CMonster::OnBeHit(const SDamagePara& record) {
  const SMonsterDesc* desc = GetMonsterDesc();
  const bool head = record.m_nHitPart == SDamagePara::kHitHead;
  // Blood comes before the check for death, so a killing hit shows it too.
  if (desc != nullptr && g_GameOption.IsGoreOn() != 0) {
    const uint32_t effect = head ? desc->m_uHeadBloodEffect : desc->m_uBodyBloodEffect;
    float at[3];
    if (effect != SMonsterDesc::kNoName && GetDummyWorldPosition(head ? kHeadDummy : kBodyDummy, at) != 0) {
      if (IMonsterBattle* battle = GetMonsterBattle()) battle->PlayEffectAt(effect, at);
    }
  }
  if (IsDead() || desc == nullptr) return;
  if (desc->m_fHitReactionTime > 0.0001f) {
    StopCurrentAnimation();
    // On a mirror this changes nothing, yet the reaction animation below still plays. On the owner
    // it pauses the brain until the time is up.
    SetActionState(kActionHit, desc->m_fHitReactionTime);
    const uint32_t animation =
        record.m_nHitPart == SDamagePara::kHitLeg ? desc->m_uHitAnimation2 : desc->m_uHitAnimation1;
    // A missing or failed animation is only logged; the hit state and its pause still last their
    // full time.
    if (animation == SMonsterDesc::kNoName ||
        PlaySkillTimed(animation, desc->m_fHitReactionTime, false, false, false, true) == 0) {
      GameLog("Warning: 播放AI挨打动作失败，AI MonstID=%d, 击中部位=%d\n", GetMonsterID(), record.m_nHitPart);
    }
  }
  if (IsLevelTargetMonster(GetMonsterID())) {
    if (IMonsterBattle* battle = GetMonsterBattle()) battle->PostBossBloodChange(GetCRID());
  }
}

// Centres the bar on the screen point, sized as shares of the screen. On false the outputs are not
// written. With a width share of 0.1 on 1000 pixels and a point at 500 the bar spans 450 to 550; a
// quarter of the health ends the red at 475.
bool CMonster::GetHealthBarRects(const float* screenPoint, float width, float height, float* background,
                                 float* red) {
  if (GetMonsterType() != kTypeBarShown && !(m_fHealthBarTimer > 0.0f)) return false;
  const float w = g_GameSettings.f_MonsterHPWidth * width;
  const float h = g_GameSettings.f_MonsterHPHeight * height;
  background[0] = screenPoint[0] - 0.5f * w;
  background[1] = screenPoint[1] - 0.5f * h;
  background[2] = background[0] + w;
  background[3] = background[1] + h;
  const float max = GetMaxHP();
  // A maximum of zero gives an empty bar and avoids the division; the clamp keeps the red inside
  // the grey.
  const float share = max > 0.0f ? std::clamp(GetHP() / max, 0.0f, 1.0f) : 0.0f;
  red[0] = background[0];
  red[1] = background[1];
  red[2] = background[0] + w * share;
  red[3] = background[3];
  return true;
}

// Projects a point above the head and draws nothing if that fails. The HUD frames go first, then
// the bar; they need the battle, while the bar needs only the game system for the screen size.
void CMonster::DrawOverhead() {
  const float* position = GetPositionRef();
  const float head[3] = {position[0], position[1] + GetHeadHeight() + g_GameSettings.f_MonsterHPHeadHeight,
                         position[2]};
  float screen[2];
  if (ProjectToScreen(screen, head) == 0) return;
  IMonsterBattle* battle = GetMonsterBattle();
  if (battle != nullptr) {
    if (GetMonsterType() == kTypeBarShown) battle->DrawHudFrame(1, 2, screen[0], screen[1]);
    if (IsLevelTargetMonster(GetMonsterID())) battle->DrawHudFrame(1, 4, screen[0], screen[1]);
  }
  const CGameSystem* system = ActiveGameSystem();
  float background[4];
  float red[4];
  if (system != nullptr && GetHealthBarRects(screen, static_cast<float>(system->GetScreenWidth()),
                                             static_cast<float>(system->GetScreenHeight()), background, red)) {
    DrawMonsterHealthBar(background, red);
  }
}
