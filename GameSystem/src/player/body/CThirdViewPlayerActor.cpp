/*
 * Builds the body other players see for a fighter and keeps it matching its owner. Build loads the
 * body and weapon models, joins them, adds optional extras and creates two locomotion controllers;
 * after that, Update copies the owner's position, stance, movement and VIP state on every call.
 * The stored action names let a skill be stopped when another replaces it, and the detail level
 * decides which weapon parts show. The owner is a plain pointer that is not owned and must outlive
 * its use here; Release clears it.
 */
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"

#include <cmath>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int kBlueTeam = 2;
constexpr int kRulesVIP = 105;
constexpr int kRulesVIPRound = 10;
constexpr uint32_t kWeaponHand = Engine::HashName("Weaponhand");
constexpr uint32_t kWeaponName = Engine::HashName("weapon");
constexpr uint32_t kVIPDummy = Engine::HashName("vip_packet");
constexpr uint32_t kVIPName = Engine::HashName("vip");
constexpr uint32_t kRoot = Engine::HashName("root");
constexpr uint32_t kInvincibleName = Engine::HashName("invincible");
constexpr uint32_t kPlayEffect = Engine::HashName("play_effect");
constexpr uint32_t kFireDummy = Engine::HashName("fire");
constexpr uint32_t kIdle = Engine::HashName("c_idle");
constexpr uint32_t kCrouch = Engine::HashName("c_crouch");
constexpr uint32_t kSprinting = Engine::HashName("c_sprinting");
constexpr uint32_t kStandToCrouch = Engine::HashName("c_stand_to_crouch");
constexpr uint32_t kCrouchToStand = Engine::HashName("c_crouch_to_stand");
// Stands for no action: ChangeBaseAction neither stops nor plays it, and ReleaseParts puts both
// action fields back to it.
constexpr uint32_t kNone = 0xFFFFFFFFu;
// Parts that ShowWeaponAtLevel hides and ApplyAttachments shows again by choice. "empty" is the
// one shown when there is no sight.
const char* const kSubMeshes[] = {"empty", "acog", "reddot", "holographic", "aimer_bottom", "silencer", "laser"};

// Shared by all bodies; while false, UpdateDetail picks low detail for each of them.
bool g_bDetailSwitch = true;

// Returns 0 when no battle neighbour is set, so callers treat that like a file that failed to
// load.
int LoadActor(CActor* actor, const char* file) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  return battle != nullptr ? battle->LoadActorFile(actor, file) : 0;
}

void ShowWeaponPart(CActor* weapon, const char* name, bool on) {
  weapon->SetMeshVisible(Engine::HashName(name), on ? 2 : 0, 0);
}

}  // namespace

CThirdViewPlayerActor::CThirdViewPlayerActor() = default;

CThirdViewPlayerActor::~CThirdViewPlayerActor() { ReleaseParts(); }

void CThirdViewPlayerActor::SetDetailSwitch(bool on) { g_bDetailSwitch = on; }

// The threshold depends on the current level, so a body near the border need not flip back and
// forth. If high-to-low were 20 and low-to-high 15, at distance 17 a high body stays high (289 <
// 400) and a low one stays low (289 is not below 225).
int CThirdViewPlayerActor::NextDetailLevel(int level, float squaredDistance) {
  const float threshold =
      level == kHighDetail ? g_GameSettings.f_LOD_Distance_HighToLow : g_GameSettings.f_LOD_Distance_LowToHigh;
  return squaredDistance < threshold * threshold ? kHighDetail : kLowDetail;
}

// Replaces any existing body, and ends with an Update of zero time so the new one takes its
// owner's position and pose at once.
bool CThirdViewPlayerActor::BuildForHeldWeapon(std::unique_ptr<CThirdViewPlayerActor>* body, CActorPlayer* owner) {
  const CBaseWeapon* held = owner->GetCurrentWeapon();
  // No weapon, or a description of another type, gives null here, and Build then falls back to the
  // knife models.
  const auto* desc = held != nullptr ? dynamic_cast<const SBaseWeaponDesc*>(held->GetDesc()) : nullptr;
  if (*body != nullptr) (*body)->Release();
  *body = std::make_unique<CThirdViewPlayerActor>();
  // On failure the pointer is left empty; the previous body is already released and is not
  // restored.
  if ((*body)->Build(desc, owner) < 0) {
    (*body)->Release();
    body->reset();
    return false;
  }
  (*body)->Update(0.0f);
  return true;
}

int32_t CThirdViewPlayerActor::Build(const SBaseWeaponDesc* weapon, CActorPlayer* owner) {
  if (owner == nullptr) return kFail;
  // Makes a repeated Build start clean, with earlier parts detached and destroyed before new ones
  // load.
  ReleaseParts();
  m_pOwner = owner;
  // Every team other than kBlueTeam is treated as team 1, which gets the red model.
  const int team = owner->GetTeam() == kBlueTeam ? kBlueTeam : 1;
  std::string body = team == kBlueTeam ? kKnifeBodyBlue : kKnifeBodyRed;
  std::string hand = kKnifeWeapon;
  if (weapon != nullptr) {
    body = weapon->GetThirdPersonPlayerModel(team);
    hand = weapon->GetDroppedModel();
  }
  m_pWeapon = std::make_unique<CActor>();
  // The weapon is not loaded if the body fails. After a failure m_pOwner stays set, but
  // m_pStanding is null, so Update skips the owner's data.
  if (LoadActor(this, body.c_str()) == 0 || LoadActor(m_pWeapon.get(), hand.c_str()) == 0) {
    GameLog("Error: third-person body %s or weapon %s did not load\n", body.c_str(), hand.c_str());
    ReleaseParts();
    return kFail;
  }
  // The weapon is required: if it cannot be attached the whole build fails, whereas a missing VIP
  // pack or effect is logged and left out.
  if (m_pWeapon->GetDummyPoint(kWeaponHand) == nullptr || AttachActor(kWeaponName, kWeaponHand, m_pWeapon.get()) == 0) {
    GameLog("第三人称创建时，将武器挂接（挂接点为DWORD_THIRD_PLAYER_DUMMY_WEAPON）到角色上失败！！\n");
    ReleaseParts();
    return kFail;
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // Without a battle neighbour the type is -1, which matches neither VIP rule, so no pack is
  // loaded.
  const int rules = battle != nullptr ? battle->GetRulesType() : -1;
  if (rules == kRulesVIP || rules == kRulesVIPRound) {
    m_pVIPPack = LoadExtra(kVIPPack, kVIPDummy, "第三人称创建时，VIP背包Actor(p_3rd_vip_packet.actor) 不存在！！\n",
                           "第三人称创建时，VIP背包挂接点 (vip_packet) 不存在！！\n",
                           "第三人称创建时，将VIP背包挂接（挂接点为DWORD_THIRD_PLAYER_DUMMY_VIP_PACKET）到角色上失败！！\n");
  }
  SetVisible(true);
  // Shown with the body, hidden until its owner is the VIP.
  ShowVIPPack(false);
  m_pStanding = std::make_unique<CAnimController>(CAnimController::Standing());
  m_pCrouched = std::make_unique<CAnimController>(CAnimController::Crouched());
  // Needs m_pOwner and m_pWeapon to be set already, as it reads the owner's gun to choose the
  // visible parts.
  ApplyAttachments();
  m_pInvincible = LoadExtra(kInvincibleEffect, kRoot, "第三人称创建时，无敌特效Actor(fx_player_inhurt.actor) 不存在！！\n",
                            "第三人称创建时，无敌特效接点 (root) 不存在！！\n",
                            "第三人称创建时，将无敌特效挂接（挂接点为DWORD_THIRD_PLAYER_DUMMY_ROOT）到角色上失败！！\n");
  // Keeps the effect off until StartInvincibleEffect plays it.
  if (m_pInvincible != nullptr) m_pInvincible->StopSkill(kPlayEffect, true);
  return 0;
}

// Returns the attached actor, or null after logging which step failed. On failure the extra was
// not attached, so the unique_ptr can destroy it without a detach.
std::unique_ptr<CActor> CThirdViewPlayerActor::LoadExtra(const char* file, uint32_t dummy, const char* missingActor,
                                                         const char* missingDummy, const char* failedAttach) {
  auto extra = std::make_unique<CActor>();
  if (LoadActor(extra.get(), file) == 0) {
    GameLog("%s", missingActor);
    return nullptr;
  }
  if (GetDummyPoint(dummy) == nullptr) {
    GameLog("%s", missingDummy);
    return nullptr;
  }
  // Every point other than kRoot gets the VIP name, so an extra at a third point would need its
  // own case here.
  const uint32_t name = dummy == kRoot ? kInvincibleName : kVIPName;
  if (AttachActor(name, dummy, extra.get()) == 0) {
    GameLog("%s", failedAttach);
    return nullptr;
  }
  return extra;
}

void CThirdViewPlayerActor::ReleaseParts() {
  // Children leave the body before they go.
  DetachAllActors(false);
  m_pWeapon.reset();
  m_pVIPPack.reset();
  m_pInvincible.reset();
  m_pStanding.reset();
  m_pCrouched.reset();
  m_uBaseAction = m_uUpperAction = kNone;
}

// Safe to follow with the destructor, which calls ReleaseParts again: resetting empty pointers
// does nothing.
void CThirdViewPlayerActor::Release() {
  m_pOwner = nullptr;
  ReleaseParts();
  CActor::Release();
}

// Order matters: the first call shows all meshes, the optional parts among them, and the loop then
// hides those.
void CThirdViewPlayerActor::ShowWeaponAtLevel(CActor* weapon, int level) {
  weapon->SetAllMeshesVisible(1, level);
  for (const char* part : kSubMeshes) ShowWeaponPart(weapon, part, false);
}

// Called on every Update while the owner reports a change, so the playing test keeps the
// transition from restarting each time.
void CThirdViewPlayerActor::PlayStanceChange(CActor* body, int change) {
  if (change == CActorPlayer::kChangeToCrouch && body->IsSkillPlaying(kStandToCrouch) == 0) {
    body->PlaySkillTimed(kStandToCrouch, g_GameSettings.f_StandToCrouch_Time, false, false, false, false);
  } else if (change == CActorPlayer::kChangeToStand && body->IsSkillPlaying(kCrouchToStand) == 0) {
    body->PlaySkillTimed(kCrouchToStand, g_GameSettings.f_CrouchToStand_Time, false, false, false, false);
  }
}

// Returns the action for the caller to store as the new current one. The speed is used only when
// an action starts; an unchanged action returns early and keeps the speed it began with.
uint32_t CThirdViewPlayerActor::ChangeBaseAction(CActor* body, uint32_t current, uint32_t action, float speed) {
  if (action == current) return current;
  if (current != kNone) body->StopSkill(current, false);
  if (action != kNone) body->PlaySkill(action, speed, false, false, false);
  return action;
}

// Sprinting wins over stance, so a crouched sprinter still gets kSprinting. A stance that is
// neither crouch nor stand gives kNone, which stops the current action.
uint32_t CThirdViewPlayerActor::BaseActionFor(int moveState, int stance) {
  if (moveState == CActorPlayer::kMoveSprint) return kSprinting;
  if (stance == CActorPlayer::kCrouch) return kCrouch;
  return stance == CActorPlayer::kStand ? kIdle : kNone;
}

void CThirdViewPlayerActor::ApplyAttachments() {
  SetAllMeshesVisible(1, m_nDetailLevel);
  if (m_pWeapon == nullptr) return;
  ShowWeaponAtLevel(m_pWeapon.get(), m_nDetailLevel);
  // Below high detail the optional parts stay hidden, as ShowWeaponAtLevel left them. The same
  // holds without an owner or when the held weapon is not a gun.
  if (m_nDetailLevel != kHighDetail || m_pOwner == nullptr) return;
  const auto* gun = dynamic_cast<const CGun*>(m_pOwner->GetCurrentWeapon());
  const SGunWeaponDesc* desc = gun != nullptr ? gun->GetGunDesc() : nullptr;
  if (desc == nullptr) return;
  const char* sight = nullptr;
  switch (desc->m_nSightType) {
    case 3:
      sight = "acog";
      break;
    case 2:
      sight = "holographic";
      break;
    case 1:
      sight = "reddot";
      break;
    default:
      break;
  }
  // Sight type 2 shows "holographic" and "aimer_bottom"; type 0 or an unknown type shows "empty"
  // and hides "aimer_bottom".
  ShowWeaponPart(m_pWeapon.get(), sight != nullptr ? sight : "empty", true);
  ShowWeaponPart(m_pWeapon.get(), "aimer_bottom", sight != nullptr);
  ShowWeaponPart(m_pWeapon.get(), "silencer", desc->GetFlag(SGunWeaponDesc::kFlagSilencer));
  ShowWeaponPart(m_pWeapon.get(), "laser", desc->GetFlag(SGunWeaponDesc::kFlagLaser));
}

void CThirdViewPlayerActor::PlayUpperAction(const char* action, float speed, bool fitLength) {
  // Stops the last upper action even if the same one is asked for again, so repeated shots restart
  // it, unlike ChangeBaseAction.
  if (m_uUpperAction != kNone) StopSkill(m_uUpperAction, true);
  const uint32_t name = std::string(action) == "l_a_fire" ? Engine::HashName("l_fire") : Engine::HashName(action);
  if (fitLength) {
    const float length = GetSkillDuration(name);
    // The duration itself becomes the speed: a skill of 1.5 plays at 1.5, and with speed as a rate
    // 1.5 / 1.5 = 1, so long and short skills take equal time. A duration of zero keeps the given
    // speed.
    if (length > 0.0f) speed = length;
  }
  PlaySkill(name, speed, false, false, false);
  m_uUpperAction = name;
}

// False without a weapon or a "fire" point on it; out is meaningful only when this returns true.
bool CThirdViewPlayerActor::GetFirePosition(float* out) {
  return m_pWeapon != nullptr && m_pWeapon->GetDummyPoint(kFireDummy) != nullptr &&
         m_pWeapon->GetDummyWorldPosition(kFireDummy, out) != 0;
}

bool CThirdViewPlayerActor::GetFireDirection(float* out) {
  float q[4];
  if (m_pWeapon == nullptr || m_pWeapon->GetDummyPoint(kFireDummy) == nullptr ||
      m_pWeapon->GetDummyWorldOrientation(kFireDummy, q) == 0) {
    return false;
  }
  // The forward axis (+z) turned by the orientation (x, y, z, w).
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  // Assumes a unit quaternion. No rotation (0, 0, 0, 1) gives (0, 0, 1); a quarter turn about y,
  // (0, 0.707, 0, 0.707), gives about (1, 0, 0).
  out[0] = 2.0f * (x * z + w * y);
  out[1] = 2.0f * (y * z - w * x);
  out[2] = 1.0f - 2.0f * (x * x + y * y);
  return true;
}

void CThirdViewPlayerActor::StartInvincibleEffect() {
  if (m_pInvincible != nullptr) m_pInvincible->PlaySkill(kPlayEffect, 1.0f, false, false, true);
}

void CThirdViewPlayerActor::StopInvincibleEffect() {
  if (m_pInvincible != nullptr) m_pInvincible->StopSkill(kPlayEffect, true);
}

// The playback rate that fits steps to ground speed: moving at 3 where the state's own speed is 4,
// with factor 1, gives 0.75. A state speed of almost zero returns 0 instead of dividing by it. The
// owner must not be null, which Update checks.
float CThirdViewPlayerActor::AnimationSpeed() {
  CActorPlayer* owner = m_pOwner;
  const float speed = owner->GetMoveSpeed();
  if (owner->IsMoving() == 0 && speed < 0.001f) return 0.0f;
  const float own = owner->GetMoveSpeedFor(owner->GetMoveState(), owner->GetStance());
  if (own <= 0.001f) return 0.0f;
  return speed / own * owner->GetSpeedFactor();
}

void CThirdViewPlayerActor::UpdateBaseAction(float animationSpeed) {
  CActorPlayer* owner = m_pOwner;
  const bool sprinting = owner->GetMoveState() == CActorPlayer::kMoveSprint;
  PlayStanceChange(this, owner->GetStanceChange());
  // Only sprinting follows the movement speed; the idle and crouch actions run at 1, as the
  // controllers supply the steps for those.
  m_uBaseAction = ChangeBaseAction(this, m_uBaseAction, BaseActionFor(owner->GetMoveState(), owner->GetStance()),
                                   sprinting ? animationSpeed : 1.0f);
}

void CThirdViewPlayerActor::UpdateLocomotion(float animationSpeed) {
  CActorPlayer* owner = m_pOwner;
  // Sprinting is played as a base action by UpdateBaseAction, so neither controller may blend its
  // own movement on top.
  if (owner->GetMoveState() == CActorPlayer::kMoveSprint) {
    m_pStanding->SetEnabled(this, 0);
    m_pCrouched->SetEnabled(this, 0);
    return;
  }
  int kind = 0;
  if (owner->GetMoveState() == CActorPlayer::kMoveWalk) kind = 1;
  // Running while aiming uses the walking animations. Kind 2 has no name in CAnimController, which
  // treats any kind other than 0 and 1 as running.
  if (owner->GetMoveState() == CActorPlayer::kMoveRun) kind = owner->IsAiming() ? 1 : 2;
  float pitch = 0.0f;
  float yaw = 0.0f;
  owner->GetLookAngles(&pitch, &yaw);
  // The move direction in the owner's own frame: x sideways, z forward.
  const float* d = owner->GetMoveDirection();
  // Turns the world direction back by the yaw. With yaw a quarter turn and d = (1, 0, 0), x is 0
  // and z is 1: moving the way the model faces counts as forward.
  const float local[3] = {d[0] * std::cos(yaw) - d[2] * std::sin(yaw), 0.0f,
                          d[0] * std::sin(yaw) + d[2] * std::cos(yaw)};
  const bool crouched = owner->GetStance() == CActorPlayer::kCrouch;
  CAnimController* on = crouched ? m_pCrouched.get() : m_pStanding.get();
  CAnimController* off = crouched ? m_pStanding.get() : m_pCrouched.get();
  off->SetEnabled(this, 0);
  // Must come before Update, which returns at once on a disabled controller.
  on->SetEnabled(this, 1);
  on->Update(this, local, pitch, yaw, animationSpeed, kind, owner->GetPunchPitch(), owner->GetPunchYaw());
}

// Measures distance on the ground plane, so height does not count. Without a local player to
// measure from, the body goes to low detail.
void CThirdViewPlayerActor::UpdateDetail() {
  int level = kLowDetail;
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (g_bDetailSwitch && local != nullptr) {
    const float* a = GetPositionRef();
    const float* b = local->GetPositionRef();
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    level = NextDetailLevel(m_nDetailLevel, dx * dx + dz * dz);
  }
  // Skips resetting every mesh's visibility while the level stays the same.
  if (level == m_nDetailLevel) return;
  m_nDetailLevel = level;
  ApplyAttachments();
}

void CThirdViewPlayerActor::ShowVIPPack(bool on) {
  if (m_pVIPPack == nullptr) return;
  m_pVIPPack->SetVisible(on, true);
  m_bVIPPackShown = on;
}

// m_pStanding exists only after both models loaded and joined, so it marks a usable build. The
// position is set first because UpdateDetail measures from it, and CActor::Update runs last, even
// without an owner, so it works on the pose and skills chosen in this call.
void CThirdViewPlayerActor::Update(float dt) {
  if (m_pOwner != nullptr && m_pStanding != nullptr) {
    SetPosition(m_pOwner->GetPositionRef());
    const float speed = AnimationSpeed();
    UpdateBaseAction(speed);
    UpdateLocomotion(speed);
    UpdateDetail();
    ShowVIPPack(m_pOwner->IsVIP() != 0);
  }
  CActor::Update(dt);
}
