/*
 * Replays another player's fighter from its messages. OnPlayerMessage parses a body and
 * ApplyPlayerMessage carries it out at once, except move states, which are queued. UpdateBody then
 * takes a queued state through ApplyMoveStates, derives rates from the time between states and
 * moves the capsule controller by one frame. Update later copies the controller's place to the
 * object and advances the third-person body, which has to be rebuilt whenever the held weapon
 * changes.
 */
#include "GameSystem/src/player/remote/CNetActorPlayer.h"

#include <cmath>
#include <memory>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr int32_t kNoticeRevive = 39015;
constexpr int kCampFriendly = 1;

// The modes in which a revive posts no notice.
bool IsVersus(int mode) { return mode == 201 || mode == 202 || mode == 301; }

// Gives 0 when the life services are absent; the revive case treats that like a mode without a
// notice.
int GameMode() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  return life != nullptr ? life->GetGameMode() : 0;
}

}  // namespace

CNetActorPlayer::CNetActorPlayer() = default;

// The qualified call names this class's Release outright, since virtual dispatch in a destructor
// goes no further down than this class.
CNetActorPlayer::~CNetActorPlayer() { CNetActorPlayer::Release(); }

int32_t CNetActorPlayer::Build(const SGameObjInit* init) {
  const int32_t built = CActorPlayer::Build(init);
  if (built < 0) return built;
  m_pMoveStates = std::make_unique<CPlayerMoveStateSyncManager>();
  // -1 means that no state has been taken yet; ApplyReset returns to the same value.
  m_nLastStateTime = -1;
  BuildBody();
  return built;
}

void CNetActorPlayer::BuildBody() { CThirdViewPlayerActor::BuildForHeldWeapon(&m_pBody, this); }

// The body was built with a pointer to this player, so it goes before the base class tears down
// its own part. The null check and the resets let this part run again from the destructor after an
// explicit Release.
void CNetActorPlayer::Release() {
  if (m_pBody != nullptr) m_pBody->Release();
  m_pBody.reset();
  m_pMoveStates.reset();
  CActorPlayer::Release();
}

int CNetActorPlayer::Damage(const SDamagePara& record) { return CLivingObj::Damage(record); }

void CNetActorPlayer::Move(const float* d, float dt) {
  if (m_pPxCapsuleController != nullptr) {
    // Flags 7: static and dynamic actors, and the pre-filter.
    physx::PxControllerFilters filters;
    filters.mFilterFlags = physx::PxSceneQueryFilterFlag::eSTATIC | physx::PxSceneQueryFilterFlag::eDYNAMIC |
                           physx::PxSceneQueryFilterFlag::ePREFILTER;
    m_pPxCapsuleController->move(physx::PxVec3(d[0], d[1], d[2]), 0.0001f, dt, filters);
    return;
  }
  // No collision is tested on this path: the displacement is taken as it is.
  const float* p = GetPositionRef();
  const float moved[3] = {p[0] + d[0], p[1] + d[1], p[2] + d[2]};
  SetPosition(moved);
}

// --- the frame ---

void CNetActorPlayer::UpdateBody() {
  // Runs before UpdateGroundState, so the ground check sees the place after this frame's move. The
  // step is the one stored by the last Update, or 1/30 s before the first.
  ApplyMoveStates(m_fFrameStep);
  UpdateGroundState();
}

// Only the alive and dead states have work of their own here; step sounds, time experience and the
// living-object part run in every life state.
void CNetActorPlayer::UpdateLifeState(float dt) {
  ResetViewOffsets();
  if (m_nLifeState == kAlive) {
    UpdateCombat(dt);
  } else if (m_nLifeState == kDead) {
    UpdateDead(dt);
  }
  UpdateStepSounds();
  UpdateTimeExperience(dt);
  CLivingObj::UpdateLifeState(dt);
}

void CNetActorPlayer::Update(float dt) {
  m_fFrameStep = dt;
  float point[3];
  // The controller is what Move shifts, so its place is copied to the object before the logic
  // frame and the body use the position.
  if (GetControllerPlace(point)) SetPosition(point);
  CLivingObj::LogicFrame(dt);
  if (m_pBody != nullptr) m_pBody->Update(dt);
}

void CNetActorPlayer::UpdateCombat(float dt) {
  // The owner's device finishes the switch by its own timer; here the
  // timer only brings the new weapon out.
  if (m_fSwitchTimer > 0.0f || m_nPendingPack != -1) {
    m_fSwitchTimer -= dt;
    if (m_fSwitchTimer <= 0.0f) {
      m_fSwitchTimer = 0.0f;
      if (m_nPendingPack != -1) {
        FinishSwitch();
        // The body is made for the held weapon, so it is rebuilt only after FinishSwitch has
        // brought the new one out.
        BuildBody();
      }
    }
  }
  UpdateHeldWeapon(dt);
  UpdateBaseAction();
}

void CNetActorPlayer::UpdateDead(float) {
  CActorPlayer::SetMoveSpeed(0.0f);
  SetAnimMoveState(0);
  SetMoveState(kMoveIdle);
}

// --- movement ---

void CNetActorPlayer::SetMoveSpeed(float speed) {
  if (m_nLifeState == kDead) {
    CActorPlayer::SetMoveSpeed(0.0f);
    SetAnimMoveState(0);
    SetMoveState(kMoveIdle);
    return;
  }
  CActorPlayer::SetMoveSpeed(speed);
  const float walk = GetMoveSpeedFor(kMoveWalk, m_nStance);
  const float run = GetMoveSpeedFor(kMoveRun, m_nStance);
  const float sprint = GetMoveSpeedFor(kMoveSprint, m_nStance);
  if (speed >= sprint && m_nStance != kCrouch) {
    SetAnimMoveState(2);
    SetMoveState(kMoveSprint);
  } else if (speed < run) {
    const int state = speed >= walk ? kMoveWalk : kMoveIdle;
    SetAnimMoveState(state);
    SetMoveState(state);
  } else {
    SetAnimMoveState(1);
    SetMoveState(kMoveRun);
  }
}

// Horizontal velocity is the direction times speed, converted to world units and slowed by a
// recent hit. Vertical speed builds up over frames in m_fVerticalSpeed while jumping or airborne,
// and is zeroed otherwise, so a jump's start speed must be set after m_bJump and before this call.
void CNetActorPlayer::ComputeVelocity(float dt, float* out) {
  const float scale = m_fSpeed * kWorldUnitsPerMetre * HitSlowFactor();
  out[0] = m_afMoveDirection[0] * scale;
  out[2] = m_afMoveDirection[2] * scale;
  if (m_bJump == 0 && m_bInAir == 0) {
    m_fVerticalSpeed = 0.0f;
  } else {
    m_fVerticalSpeed += Gravity() * dt;
  }
  out[1] = m_fVerticalSpeed;
}

bool CNetActorPlayer::IsResting() const {
  if (!m_bResting || m_pPxCapsuleController == nullptr) return false;
  const physx::PxExtendedVec3& at = m_pPxCapsuleController->getPosition();
  // Exact comparison is intended: the stored place is a copy of the controller's own, so it
  // matches until something moves or places the controller.
  return at.x == m_vRestingAt.x && at.y == m_vRestingAt.y && at.z == m_vRestingAt.z;
}

float CNetActorPlayer::Gravity() const {
  return m_bJump != 0 ? g_GameSettings.m_vJumpGravity.y : g_GameSettings.m_vGlobalGravity.y;
}

void CNetActorPlayer::QueueMoveState(const SSyncPlayerStateMsg& state) {
  // States that come before Build or after Release are dropped, as there is no queue to hold them.
  if (m_pMoveStates == nullptr) return;
  if (state.IsDelta()) {
    m_pMoveStates->PushDelta(state);
  } else {
    m_pMoveStates->Push(state);
  }
}

// Takes at most one new state per call, and with none goes on with the rates of the last. The
// order is: jump edge, rates from the state, then either a jump to the far place or a normal move,
// then the turn, and last aim and stance.
void CNetActorPlayer::ApplyMoveStates(float dt) {
  const SSyncPlayerStateMsg* state = m_pMoveStates != nullptr ? m_pMoveStates->FindAfter(m_nLastStateTime) : nullptr;
  bool jumpStarts = false;
  if (state != nullptr) {
    m_bPrevJump = m_bJump;
    m_bJump = state->m_nPostureAction == SSyncPlayerStateMsg::kFreeJump ? 1 : 0;
    // True only in the frame in which the jump flag rises, so further states of the same jump do
    // not launch the player again.
    jumpStarts = m_bJump != 0 && m_bPrevJump == 0;
  }
  // A dead player neither moves nor turns, and leaves m_nLastStateTime as it was.
  if (m_nLifeState == kDead) {
    SetMoveSpeed(0.0f);
    return;
  }
  OrientViewDummies();
  const float pitch = m_fPitch;
  const float yaw = m_fYaw;
  bool placed = false;
  if (state != nullptr) {
    m_fStateSpeed = state->m_fSpeed;
    const float* at = GetPositionRef();
    const float* to = state->m_vPosition;
    const float dx = to[0] - at[0];
    const float dy = to[1] - at[1];
    const float dz = to[2] - at[2];
    const float limit = g_FormulaConstants.f_NetPlayerAsyncDisctance;
    // Beyond the allowed distance the player is put at the state's place instead of moved there.
    // Squares are compared, which spares a square root: with a limit of 3, offsets of 2, 0 and 3
    // give 13 > 9 and the player is placed.
    placed = dx * dx + dy * dy + dz * dz > limit * limit;
    // Equal time stamps would make the interval 0 and the divisions below meaningless; the old
    // rates then stay.
    if (state->m_nTime != m_nLastStateTime) {
      // Milliseconds become seconds, and the 64-bit subtraction keeps the difference from
      // overflowing. A speed going from 2 to 5 over 100 ms gives a rate of 30 per second.
      const float interval = static_cast<float>(static_cast<int64_t>(state->m_nTime) - m_nLastStateTime) / 1000.0f;
      m_fSpeedRate = (state->m_fSpeed - m_fSpeed) / interval;
      m_fPitchTarget = state->m_fPitch;
      m_fPitchRate = (state->m_fPitch - pitch) / interval;
      m_fYawTarget = state->m_fYaw;
      m_fYawRate = (state->m_fYaw - yaw) / interval;
      m_nLastStateTime = state->m_nTime;
    }
    // Uses the position from before any placement; after it, both points would be the same and
    // give no direction.
    SetMoveDirectionBetween(at, to);
    if (placed) {
      SetMoveSpeed(0.0f);
      // Controller and object are both set, since Update copies the controller's place back over
      // the object's.
      PlaceController(to);
      SetPosition(to);
    }
  }
  if (!placed) {
    // Speeding up is gradual: from 2 towards 5 at 30 per second, steps of 1/30 s give 3, 4 and 5.
    // The cap at the state's speed also makes a slowdown take effect at once, and keeps the speed
    // from growing on when no new state comes.
    float speed = m_fSpeed + m_fSpeedRate * dt;
    if (speed < 0.001f) speed = 0.0f;
    if (speed > m_fStateSpeed) speed = m_fStateSpeed;
    SetMoveSpeed(speed);
    // Set before ComputeVelocity, which adds gravity to it in this same frame.
    if (jumpStarts) m_fVerticalSpeed = g_GameSettings.f_FreeJumpMoveSpeed_Y;
    const bool standing = speed == 0.0f && m_bJump == 0;
    if (standing && IsResting()) {
      // Still on the ground the last move found: a sweep would change
      // nothing, and a battle's standing players would pay for it each frame.
      m_fVerticalSpeed = 0.0f;
    } else {
      float v[3];
      ComputeVelocity(dt, v);
      // The half-gravity term remains even when the vertical speed is zero, so a standing player's
      // sweep still has a vertical part with which to find the ground.
      const float step[3] = {v[0] * dt, v[1] * dt + 0.5f * Gravity() * dt * dt, v[2] * dt};
      Move(step, dt);
      // Rest is granted only after a standing move that touched something below; a moving, jumping
      // or controllerless player must make the full move next frame.
      m_bResting = standing && m_pPxCapsuleController != nullptr &&
                   (m_pPxCapsuleController->getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN) != 0;
      if (m_bResting) m_vRestingAt = m_pPxCapsuleController->getPosition();
    }
  }
  // The turn runs in every frame, even one in which the player was placed. From 0 towards 0.3 at 3
  // per second, steps of 0.04 s give 0.12 and 0.24; the next would be 0.36, so it stops at 0.3 and
  // the rate becomes 0. The sign of the rate tells which side counts as past the target.
  float newPitch = pitch + m_fPitchRate * dt;
  if ((m_fPitchRate > 0.001f && newPitch > m_fPitchTarget) || (m_fPitchRate < -0.001f && newPitch < m_fPitchTarget)) {
    newPitch = m_fPitchTarget;
    m_fPitchRate = 0.0f;
  }
  float newYaw = yaw + m_fYawRate * dt;
  if ((m_fYawRate > 0.001f && newYaw > m_fYawTarget) || (m_fYawRate < -0.001f && newYaw < m_fYawTarget)) {
    newYaw = m_fYawTarget;
    m_fYawRate = 0.0f;
  }
  SetLookAngles(newPitch, newYaw);
  // Stance changes last, so this frame's speed classes were still judged by the old stance.
  // Posture actions other than standing up or crouching down leave it alone.
  if (state != nullptr) {
    m_nAiming = state->m_nAiming;
    m_nStanceChange = state->m_nPostureAction;
    if (state->m_nPostureAction == SSyncPlayerStateMsg::kStandUp) m_nStance = kStand;
    if (state->m_nPostureAction == SSyncPlayerStateMsg::kCrouchDown) m_nStance = kCrouch;
  }
}

// --- messages ---

int CNetActorPlayer::OnPlayerMessage(uint16_t id, const uint8_t* body, uint32_t size) {
  auto message = std::make_unique<SPlayerMessage>();
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  const CTableMng* tables = battle != nullptr ? battle->GetTables() : nullptr;
  // The whole body is parsed and checked before anything is applied, so a refused message changes
  // nothing on the player.
  if (!ReadPlayerMessage(id, body, size, g_GameSettings.f_VTsprint, tables, message.get())) {
    GameLog("Error: player message %u of %u bytes for player %d refused\n", unsigned{id}, unsigned{size},
            int{GetObjectId()});
    return 0;
  }
  return ApplyPlayerMessage(*message);
}

int CNetActorPlayer::ApplyPlayerMessage(const SPlayerMessage& m) {
  switch (m.m_uId) {
    case kMsgPlayerWeaponAction:
      ApplyWeaponAction(m);
      return 1;
    case kMsgPlayerDamageAffirm:
      ApplyDamageAffirm(m);
      return 1;
    case kMsgPlayerReset:
      ApplyReset(m);
      return 1;
    case kMsgPlayerState:
      QueueMoveState(m.m_State);
      return 1;
    case kMsgPlayerFillBullet:
      // An empty weapon slot is passed over, yet the message still counts as handled.
      if (CBaseWeapon* weapon = GetWeapon(m.m_nPack, m.m_nPosition)) weapon->AddReserveAmmo(m.m_nCount);
      return 1;
    case kMsgPlayerPickedWeapon:
      return BuildPickedWeapon(m.m_nPack, m.m_nPosition, &m.m_Gun) >= 0 ? 1 : 0;
    case kMsgPlayerRevive: {
      // Only the player's own revive is news here.
      if (m.m_nArgument != GetObjectId()) return 0;
      const int mode = GameMode();
      // Modes 0, 101 and the versus modes show no notice, but the revive is still reported as
      // handled.
      if (mode != 0 && mode != 101 && !IsVersus(mode)) PostNameNotice(kNoticeRevive, m_Info);
      return 1;
    }
    case kMsgPlayerSatelliteScan:
      return ApplySatelliteScan(m.m_nArgument);
    case kMsgPlayerScanHidden:
      m_nScanVisibility = m.m_nArgument;
      return 0;
    case kMsgPlayerAddMerchandise:
      ApplyMerchandise(m.m_nArgument, m.m_nCount);
      return 1;
    case kMsgPlayerForceDead:
      ForceDead();
      return 1;
    case kMsgPlayerBattleReport: {
      const int32_t objectId = m_Statistics.m_nObjectId;
      const uint64_t uid = m_Statistics.m_uUserId;
      // The whole block is overwritten, which is why both ids are saved above and put back below,
      // before the ranking reads this player.
      m_Statistics = m.m_Statistics;
      // Whose statistics these are is this device's knowledge, not the body's.
      m_Statistics.m_nObjectId = objectId;
      m_Statistics.m_uUserId = uid;
      if (IRoomServices* room = g_GameNeighbours.room) room->UpdateRanking(this);
      return 1;
    }
    default:
      return 0;
  }
}

// Replays the owner's action on this copy of the fighter; an unknown action is ignored.
void CNetActorPlayer::ApplyWeaponAction(const SPlayerMessage& m) {
  switch (m.m_nAction) {
    case kWeaponActionFire:
      StartFire();
      break;
    case kWeaponActionStopFire:
      StopFire();
      break;
    case kWeaponActionReload:
      Reload();
      break;
    case kWeaponActionSwitch:
      SetPack(m.m_nPack);
      SelectPosition(m.m_nPosition);
      // The position passed is the player's own after SelectPosition, so pack and position must be
      // chosen first.
      SwitchWeapon(m.m_nPack, m_nPosition);
      break;
    case kWeaponActionKnife:
      PlayUpperAction("l_slash");
      break;
    case kWeaponActionThrow:
      PlayUpperAction("l_throw");
      break;
    default:
      break;
  }
}

void CNetActorPlayer::PlayUpperAction(const char* action) {
  PlaySkill(Engine::HashName(action), -1.0f, true, false, false);
  if (m_pBody != nullptr) m_pBody->PlayUpperAction(action, 1.0f, true);
}

void CNetActorPlayer::ApplyDamageAffirm(const SPlayerMessage& m) {
  // The owner's health replaces the local value, capped at the maximum known here: 120 reported
  // against a maximum of 100 is stored as 100. This comes before the death or hit reaction.
  StoreHP(std::fmin(m.m_fHealth, GetMaxHP()));
  if (m.m_nLifeState == kDead) {
    OnDeath(m.m_Damage);
  } else {
    SetBeHit(m.m_Damage.m_fBeHitScale);
  }
}

// Equipment, pack and position come first, because the skills and the body depend on them.
void CNetActorPlayer::ApplyReset(const SPlayerMessage& m) {
  CopyEquipInfo(m.m_Equip);
  SetPack(m.m_nPack);
  SelectPosition(m.m_nPosition);
  CollectEquipmentSkills();
  ResetForRespawn();
  SetPosition(m.m_vPosition);
  Rotate(0.0f, m.m_fYaw);
  PlaceController(m.m_vPosition);
  // States queued before the reset would pull the player back towards the old place, so they are
  // dropped and the time starts over at -1.
  if (m_pMoveStates != nullptr) m_pMoveStates->Clear();
  m_nLastStateTime = -1;
  BuildBody();
}

bool CNetActorPlayer::ApplyMerchandise(int32_t merchandiseId, int32_t count) {
  // A passive item (class 0) the player bought in battle: its skill with
  // one use, unless the local player has that skill already.
  constexpr int32_t kPassiveItemClass = 0;
  // An empty id or count ends quietly, while an id that the tables cannot resolve is logged.
  if (merchandiseId == -1 || count <= 0) return false;
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  const CTableMng* tables = battle != nullptr ? battle->GetTables() : nullptr;
  SMerchandiseDesc merchandise;
  SItemDesc item;
  if (tables == nullptr || FillMerchandiseDesc(tables, merchandiseId, &merchandise) != kTableOk ||
      FillItemDesc(tables, merchandise.m_nItemId, &item) != kTableOk) {
    GameLog("Error: merchandise %d of player %d is not in the tables\n", int{merchandiseId}, int{GetObjectId()});
    return false;
  }
  const int32_t skill = item.m_ePassiveSkillType;
  // The range check keeps the skill within the table that InitEntry fills.
  if (item.m_nPassiveSkillGrantMode != kPassiveItemClass || skill < 0 || skill >= CPassiveSkills::kTypeCount) {
    return false;
  }
  CActorPlayer* local = GetLocalPlayer();
  if (local != nullptr && local->GetPassiveSkills().HasSkill(skill)) return false;
  // The count only has to be positive: buying 3 still makes an entry with one use.
  GetPassiveSkills().InitEntry(skill, item.m_nPassiveSkillValue1, item.m_nPassiveSkillValue2, 1);
  return true;
}

// The camp is the scanner's, and its relation to the local player's team decides between the two
// answers. Without a local player or a room manager neither can be given, so it returns 0.
int CNetActorPlayer::ApplySatelliteScan(int32_t camp) {
  CActorPlayer* local = GetLocalPlayer();
  IRoomServices* room = g_GameNeighbours.room;
  if (local == nullptr || room == nullptr || !room->HasRoomManager()) return 0;
  if (GetCampRelation(camp, local->GetTeam()) != kCampFriendly) {
    // The local player tells the scanner's side whether it hides.
    local->SendScanHidden();
    return 1;
  }
  // A friendly scan belongs to the local player's kill-streak supports.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The battle decides whether a friendly scan was handled; without a battle it counts as not
  // handled.
  return battle != nullptr && battle->OnFriendlySatelliteScan() ? 1 : 0;
}
