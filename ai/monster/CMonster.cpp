// The monster's build, its capsule and gun, and its answers to the weapon
// and the damage code.
#include "ai/monster/CMonster.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/monster/IMonsterBattle.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterInit.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Each value has its top bit set, so as int32_t it is negative and is caught by the "status < 0"
// tests that Build uses.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
// Floors for BuildCapsule: a description with a tiny or zero size still yields a usable capsule.
// The cylinder floor also limits the step offset there.
constexpr float kMinCapsuleRadius = 6.4f;
constexpr float kMinCylinderHeight = 3.2f;
const uint32_t kTurretBedDummy = Engine::HashName("TurretBed");
const uint32_t kLaserDummy = Engine::HashName("laser");
const uint32_t kHeadTargetDummy = Engine::HashName("Target_Head");
constexpr const char* kLaserLineFile = "fx_gun_laser_line.actor";
constexpr const char* kLaserEndFile = "fx_gun_laser_line_end.actor";

// Null until SetMonsterBattle is called, so users test it before each call.
IMonsterBattle* g_pMonsterBattle = nullptr;

const CTableMng* Tables() {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  return battle != nullptr ? battle->GetTables() : nullptr;
}

// Answers 0 without calling the loader when there is no battle or the name is null or empty, so a
// missing file name counts as a failed load.
int LoadActor(CActor* actor, const char* file) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  return battle != nullptr && file != nullptr && file[0] != '\0' ? battle->LoadActorFile(actor, file) : 0;
}

// Playback rate that makes one cycle of the animation cover its distance
// at the speed: length / (distance / speed); 1.0 without a speed or an
// animation.
float AnimationRate(CActor* actor, uint32_t animation, float distance, float speed) {
  // A clip of length 1.2 that covers 60 units, at speed 100, has to finish in 0.6, so the rate is
  // 1.2 / 0.6 = 2.0.
  if (speed <= SMonsterDesc::kMinRate || animation == SMonsterDesc::kNoName || distance <= 0.0f) return 1.0f;
  const float length = actor->GetSkillDuration(animation);
  return length > 0.0f ? length / (distance / speed) : 1.0f;
}

}  // namespace

void SetMonsterBattle(IMonsterBattle* battle) { g_pMonsterBattle = battle; }
IMonsterBattle* GetMonsterBattle() { return g_pMonsterBattle; }

// The general setting stands in until BuildCapsule stores the offset it really gave the
// controller, so GetStepTestHeight has a usable value for a monster without a capsule too.
CMonster::CMonster() : m_fStepOffset(g_GameSettings.f_Zombie_StepOffset) {}

CMonster::CMonster(Engine::CSceneManager* manager, Engine::CSceneNode* parent)
    : CLivingObj(manager, parent), m_fStepOffset(g_GameSettings.f_Zombie_StepOffset) {}

CMonster::~CMonster() { CMonster::Release(); }

// The order matters: the laser line hangs on the turret and the turret on the body, so each goes
// before what carries it. The base is released last, while this class's own pointers are already
// null and a second call finds nothing of them to free.
void CMonster::Release() {
  m_pMoveStates.reset();
  ReleaseWeaponAndLasers();
  if (m_pTurret != nullptr) {
    DetachActor(kTurretBedDummy);
    m_pTurret.reset();
  }
  ReleaseController();
  CLivingObj::Release();
}

void CMonster::ReleaseController() {
  if (m_pController == nullptr) return;
  // A controller whose scene has gone went with it.
  if (GetPxScene() != nullptr) m_pController->release();
  // Cleared in both cases, so GetController gives no stale pointer and BuildCapsule can make a new
  // controller.
  m_pController = nullptr;
}

// Besides the gun this drops both laser actors, so Build has to call BuildWeapon, which starts
// here, before it creates the lasers.
void CMonster::ReleaseWeaponAndLasers() {
  if (m_pWeapon != nullptr) {
    m_pWeapon->Release();
    delete m_pWeapon;
    m_pWeapon = nullptr;
  }
  // Actors hung on another leave it before they go.
  if (m_pLaserLine != nullptr && m_pTurret != nullptr) m_pTurret->DetachActor(kLaserDummy);
  m_pLaserLine.reset();
  m_pLaserEnd.reset();
}

// Goes through the brain on each call, so the answer is null until Build has run CreateAI; the
// queries below each pick a fallback for that case.
const SMonsterDesc* CMonster::GetMonsterDesc() const {
  IAIBrain* brain = GetAI();
  return brain != nullptr ? brain->GetMonsterDesc() : nullptr;
}

// Builds in order of need: the base, the brain that supplies the description, the body, then what
// hangs on the body, and last the capsule and the move-state queue. An early failure leaves the
// parts made so far for Release to free.
int32_t CMonster::Build(const SGameObjInit* init, CRID crid) {
  int32_t status = CLivingObj::Build(init, crid);
  if (status < 0) return status;
  // The cast gives null for a record of another kind.
  const auto* record = dynamic_cast<const SMonsterInit*>(init);
  if (record == nullptr) {
    GameLog("Failed in CMonster::Build() 非法的 SMonsterInit参数传入!\n");
    return kInvalidArgument;
  }
  m_nSubLevel = record->m_nSubLevel;
  status = CreateAI(record->m_nMonsterId, record->GetAIOwner());
  const SMonsterDesc* desc = GetMonsterDesc();
  // A brain that was created but holds no description also fails the build; its non-negative
  // status is then replaced by kFail.
  if (status < 0 || desc == nullptr) {
    GameLog("Failed to CreateAI()!\n");
    return status < 0 ? status : kFail;
  }
  // The body's file comes first because the animation lengths and the turret's dummy are looked up
  // on it later. Neither this result nor that of BuildWeapon stops the build.
  LoadActor(this, desc->m_strActorFile.c_str());
  BuildWeapon();

  CActorBase::SetVisible(true);
  SetAllMeshesVisible(2, 0);
  // The qualified calls set the base actor directly, because the capsule does not exist yet; the
  // class's own SetPosition follows after BuildCapsule.
  CActor::SetPosition(record->m_vStartPoint);
  CActor::SetYaw(record->m_fYaw);
  m_nOwnerPlayerId = record->m_nOwnerPlayerId;

  float factor = 1.0f;
  // A sub-level of 0 or beyond the maximum keeps the factor 1.0. Maximum and current hit points
  // take the same factor, so their ratio holds: with a factor of 1.5, 200 of 400 becomes 300 of
  // 600.
  if (m_nSubLevel >= 1 && m_nSubLevel <= kMaxMonsterSubLevel) factor = GetMonsterSubLevelMaxHPFactor(m_nSubLevel);
  SetMaxHP(factor * record->m_fMaxHP);
  StoreHP(factor * record->m_fHP);
  SetTeam(0);

  m_fWalkRate = AnimationRate(this, desc->m_uWalkAnimation, desc->m_fWalkAnimationDistance, desc->m_fWalkSpeed);
  m_fRunRate = AnimationRate(this, desc->m_uRunAnimation, desc->m_fRunAnimationDistance, desc->m_fRunSpeed);

  // On a repeated Build the old turret goes first. BuildWeapon above has already taken the laser
  // line off it.
  if (m_pTurret != nullptr) {
    DetachActor(kTurretBedDummy);
    m_pTurret.reset();
  }
  if (!desc->m_strTurretActorFile.empty()) {
    m_pTurret = std::make_unique<CActor>(GetSceneManager(), nullptr);
    if (m_pTurret == nullptr) return kOutOfMemory;
    // Attaching is tried only after a successful load. A described turret that fails at either
    // step fails the whole build, whereas the lasers below are optional.
    if (LoadActor(m_pTurret.get(), desc->m_strTurretActorFile.c_str()) == 0 ||
        AttachActor(kTurretBedDummy, kTurretBedDummy, m_pTurret.get()) == 0) {
      DetachActor(kTurretBedDummy);
      m_pTurret.reset();
      return kFail;
    }
    m_pTurret->SetVisible(true, true);
    m_pLaserLine = std::make_unique<CActor>(GetSceneManager(), nullptr);
    if (LoadActor(m_pLaserLine.get(), kLaserLineFile) == 0 ||
        m_pTurret->AttachActor(kLaserDummy, kLaserDummy, m_pLaserLine.get()) == 0) {
      m_pTurret->DetachActor(kLaserDummy);
      m_pLaserLine.reset();
    }
    // The setting acts as a switch. Unlike the line, the end actor is not attached to a dummy
    // here.
    if (g_GameSettings.f_AI_3rdLazerEnd != 0) {
      m_pLaserEnd = std::make_unique<CActor>(GetSceneManager(), nullptr);
      if (LoadActor(m_pLaserEnd.get(), kLaserEndFile) == 0) m_pLaserEnd.reset();
    }
  }

  if (!desc->m_strSpawnSound.empty()) {
    float at[3];
    for (int i = 0; i < 3; ++i) at[i] = GetPositionRef()[i];
    // The sound comes from half the body height above the actor's position, not from the ground.
    at[1] += 0.5f * GetBodyHeight();
    PlaySound3D(Engine::HashName(desc->m_strSpawnSound.c_str()), at, 0, 0, kUseEffectsVolume, 0);
  }

  status = BuildCapsule(record->m_nMonsterId);
  // Sets the same place again through the class's own SetPosition, now that the capsule step is
  // over. The local copy keeps the argument apart from the actor's stored position.
  float position[3];
  for (int i = 0; i < 3; ++i) position[i] = GetPositionRef()[i];
  SetPosition(position);
  m_pMoveStates = std::make_unique<CAIMonsterMoveStateSyncManager>();
  const int32_t queued = m_pMoveStates->Init(-1);
  // A queue error replaces the capsule's status; a queue result of 0 leaves that status as it was.
  if (queued != 0) status = queued;
  return status;
}

// A monster whose description has no positive equip id is valid and returns 0 unarmed. Releasing
// first keeps a rebuild from leaking the previous gun.
int32_t CMonster::BuildWeapon() {
  ReleaseWeaponAndLasers();
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc == nullptr || desc->m_nWeaponEquipId <= 0) return 0;
  SGunInit init;
  init.m_nGunId = desc->m_nWeaponEquipId;
  init.m_dwEquipID = static_cast<uint32_t>(desc->m_nWeaponEquipId);
  CBaseEquip* equip = nullptr;
  const int32_t status = CreateEquip(&equip, &init, this);
  // Without an object this is a failure whatever the status says, so a non-negative status becomes
  // kFail.
  if (equip == nullptr) return status < 0 ? status : kFail;
  if (!equip->IsWeapon()) {
    GameLog("Error: 给AI装备的武器ID不是武器类型的装备ID，是不是给AI表配错了？equip id(=%d)  \n",
            desc->m_nWeaponEquipId);
    // Until m_pWeapon takes the pointer nothing else here owns the object, so it is released and
    // deleted on this path.
    equip->Release();
    delete equip;
    return kFail;
  }
  m_pWeapon = static_cast<CBaseWeapon*>(equip);
  // A gun fires through the launcher the players use; a weapon that is not a CGun is left without
  // this step.
  if (auto* gun = dynamic_cast<CGun*>(m_pWeapon)) gun->SetShotLauncher(CActorPlayer::GetShotLauncher());
  return status;
}

// Reads the row from the tables by id instead of asking the brain. Returns 1 when there is no row
// or the monster cannot move, 0 on success or without a physics scene, and kFail when PhysX gives
// no controller or no actor.
int32_t CMonster::BuildCapsule(int32_t monsterId) {
  SMonsterDesc desc;
  if (FillMonsterDesc(Tables(), monsterId, &desc) < 0 || !desc.CanMove()) return 1;
  if (GetPxScene() == nullptr) return 0;
  ReleaseController();
  physx::PxCapsuleControllerDesc capsule;
  const float radius = std::max(desc.m_fCapsuleRadius, kMinCapsuleRadius);
  // PhysX wants the height of the cylinder alone, so both end caps come off the total: radius 32
  // and height 180 give 116. A total of 60 would give -4 and is raised to 3.2.
  const float height = std::max(desc.m_fCapsuleHeight - 2.0f * radius, kMinCylinderHeight);
  const float* position = GetPositionRef();
  capsule.radius = radius;
  capsule.height = height;
  // PhysX places a controller by its centre, while the actor's position is at the feet. With
  // radius 32 and cylinder 116 the centre lies 58 + 32 + 0.01 = 90.01 above them; the 0.01 keeps
  // the capsule just off the ground.
  capsule.position =
      physx::PxExtendedVec3(position[0], position[1] + 0.5 * height + radius + 0.01, position[2]);
  const physx::PxVec3& gravity = g_GameSettings.m_vGlobalGravity;
  const float length = gravity.magnitude();
  // Up is the unit vector against gravity. With zero gravity there is no direction to normalise,
  // so +Y is used and the division is avoided.
  capsule.upDirection = length > 0.0f ? physx::PxVec3(-gravity.x / length, -gravity.y / length, -gravity.z / length)
                                      : physx::PxVec3(0.0f, 1.0f, 0.0f);
  // PhysX takes the cosine of the steepest walkable angle: 0.7071 is 45 degrees.
  capsule.slopeLimit = 0.7071f;
  capsule.contactOffset = 0.1f;
  capsule.density = 10.0f;
  capsule.scaleCoeff = 0.8f;
  capsule.volumeGrowth = 1.5f;
  capsule.callback = GetPxControllerHitReport();
  capsule.material = GetPxDefaultMaterial();
  // userData is a void pointer and CLivingObj is not the first base, so the address may differ
  // from that of the CMonster. Whoever reads it back must cast to CLivingObj*, the type stored
  // here and on the controller's actor below.
  capsule.userData = static_cast<CLivingObj*>(this);
  capsule.climbingMode = physx::PxCapsuleClimbingMode::eEASY;
  float step = g_GameSettings.f_Zombie_StepOffset;
  if (desc.m_nMovementKind == 1) {
    step = desc.m_nMonsterType == kTypeUCAV ? g_GameSettings.f_UAV_StepOffset : g_GameSettings.f_FlyZombie_StepOffset;
  }
  // PhysX rejects a step higher than the capsule, so it is held 3.2 below the full height: radius
  // 32 and cylinder 116 allow at most 64 + 116 - 3.2 = 176.8.
  step = std::min(step, 2.0f * radius + height - kMinCylinderHeight);
  capsule.stepOffset = step;
  m_fStepOffset = step;
  auto* controller = static_cast<physx::PxCapsuleController*>(CreatePxController(capsule));
  if (controller == nullptr) {
    GameLog("Error: 创建物理角色胶囊时失败,可能是填充的角色物理属性不正确 \n");
    return kFail;
  }
  // Stored before the actor is checked, so that ReleaseController can still free the controller if
  // the next test fails.
  m_pController = controller;
  if (controller->getActor() == nullptr) {
    GameLog("Error: m_pPxCapsuleController->getActor() == NULL 严重错误 \n");
    return kFail;
  }
  controller->getActor()->userData = static_cast<CLivingObj*>(this);
  return 0;
}

physx::PxController* CMonster::GetController() { return m_pController; }

int32_t CMonster::GetHolderId() const { return static_cast<int32_t>(GetCRID()); }

int CMonster::GetMoveState() const {
  IAIBrain* brain = GetAI();
  return brain != nullptr && (brain->GetLocomotion() & IAIBrain::kMoving) != 0 ? 1 : 0;
}

void CMonster::PlayWeaponAnimation(int animation, float, int32_t, int32_t) {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (animation != kWeaponAnimShot || desc == nullptr || desc->m_uFireAnimation == SMonsterDesc::kNoName) return;
  // Stopping first lets each shot start the animation from its beginning, even when the previous
  // one is still playing.
  StopSkill(desc->m_uFireAnimation, true);
  PlaySkill(desc->m_uFireAnimation, 1.0f, false, false, true);
}

void CMonster::OnWeaponEmpty() {
  GameLog("Warning: AI的枪械居然子弹打光了！检查枪械数据表，绝对不应当让AI 的枪械子弹不够用！ ");
}

void CMonster::OnWeaponShot() {
  if (g_pMonsterBattle != nullptr) g_pMonsterBattle->MarkRadarFired(GetCRID());
}

int32_t CMonster::GetDamageOverride() const {
  const SMonsterDesc* desc = GetMonsterDesc();
  return desc != nullptr ? desc->m_nWeaponDamage : 0;
}

int32_t CMonster::GetAttackerLevel() const {
  const SMonsterDesc* desc = GetMonsterDesc();
  return desc != nullptr ? desc->m_nLevel : 0;
}

int32_t CMonster::GetDamageSourceKind() const {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc == nullptr) return 0;
  const int type = desc->m_nMonsterType;
  // Tested before the switch, so it wins over the type: a minigun with a non-zero m_nValueB and
  // melee kind 1 answers 4, not 2.
  if ((desc->m_nValueB != 0 && desc->m_Melee.m_nKind == 1) || type == kTypeUBLV || type == kTypeDeployable) return 4;
  switch (type) {
    case kTypeMinigun:
      return 2;
    case kTypeUCLV:
      return 1;
    case kTypeUCAV:
      return 3;
    default:
      return 0;
  }
}

int CMonster::GetDefence(int) {
  const SMonsterDesc* desc = GetMonsterDesc();
  return desc != nullptr ? desc->m_nDefence : 0;
}

int CMonster::GetLevel() { return GetAttackerLevel(); }

int CMonster::GetMonsterType() {
  const SMonsterDesc* desc = GetMonsterDesc();
  // 0 is a real type (kTypeUBLV), so -1 marks a missing description and falls outside the type
  // ranges tested below.
  return desc != nullptr ? desc->m_nMonsterType : -1;
}

float CMonster::GetRadius() { return g_GameSettings.f_ZombieDeafultRadius; }

// The height is measured from the actor's position to the head dummy and then scaled, so it
// follows the current pose. The fallback setting is returned unscaled.
float CMonster::GetHeadHeight() {
  float head[3];
  if (GetDummyWorldPosition(kHeadTargetDummy, head) == 0) return g_GameSettings.f_AI_ZombieDeafultHight;
  return (head[1] - GetPositionRef()[1]) * g_GameSettings.f_AI_ZombieCurrentHightModifyScale;
}

void CMonster::GetTargetPoint(float* out, int part) {
  static const uint32_t kDummies[4] = {Engine::HashName("Target_Body"), Engine::HashName("Target_Head"),
                                       Engine::HashName("Target_Leg_L"), Engine::HashName("Target_Leg_R")};
  // The range test comes before the table lookup, so a part outside 0 to 3 falls through to the
  // centre, as does a missing dummy.
  if (part >= 0 && part < 4 && GetDummyWorldPosition(kDummies[part], out) != 0) return;
  GetCenter(out);
}

void CMonster::SetStance(int stance) {
  if (stance != 0 && stance != 1) {
    GameLog("Waring: 不应当给AI设置不支持的 SoldierStance状态（=%d)，目前只支持站蹲!\n", stance);
    // An unsupported value leaves the previous stance in place.
    return;
  }
  m_nStance = stance;
}

int32_t CMonster::GetMonsterID() {
  const SMonsterDesc* desc = GetMonsterDesc();
  // Description 23 at sub-level 2 gives 232. The two parts can be told apart only while the
  // sub-level is a single digit; without a description, sub-level 0 gives -10.
  return (desc != nullptr ? desc->m_nId : -1) * 10 + m_nSubLevel;
}

float CMonster::GetDefenceScale() {
  const SFormulaConstants& k = g_FormulaConstants;
  switch (g_GameOption.m_nDifficulty) {
    case SGameOption::kDifficultyEasy:
      return k.f_DifficultyFactor_ZomibeTakeDamage_Easy;
    case SGameOption::kDifficultyHard:
      return k.f_DifficultyFactor_ZomibeTakeDamage_Hard;
    case SGameOption::kDifficultyNightmare:
      return k.f_DifficultyFactor_ZomibeTakeDamage_Nightmare;
    // Any difficulty not named above is treated as normal.
    default:
      return k.f_DifficultyFactor_ZomibeTakeDamage_Normal;
  }
}

float CMonster::GetAttackScale(int targetKind) {
  const SFormulaConstants& k = g_FormulaConstants;
  float scale;
  switch (g_GameOption.m_nDifficulty) {
    case SGameOption::kDifficultyEasy:
      scale = k.f_DifficultyFactor_ZomibeAttack_Easy;
      break;
    case SGameOption::kDifficultyHard:
      scale = k.f_DifficultyFactor_ZomibeAttack_Hard;
      break;
    case SGameOption::kDifficultyNightmare:
      scale = k.f_DifficultyFactor_ZomibeAttack_Nightmare;
      break;
    default:
      scale = k.f_DifficultyFactor_ZomibeAttack_Normal;
      break;
  }
  const int type = GetMonsterType();
  // Only types 0 to 3 take the extra factor, which depends on the damage source kind and the
  // target; the -1 of a missing description and types from 100 up skip it.
  if (type >= kTypeUBLV && type <= kTypeUCAV) scale *= GetUAVDamageScale(GetDamageSourceKind(), targetKind);
  return scale;
}

void CMonster::StopActionSounds() {
  CLivingObj::StopActionSounds();
  if (m_pWeapon != nullptr) m_pWeapon->StopWeaponSounds();
}

void CMonster::StopWeaponEffects() {
  if (m_pWeapon != nullptr) m_pWeapon->StopWeaponSounds();
}

float CMonster::GetFireInterval() { return m_pWeapon != nullptr ? m_pWeapon->GetFireInterval() : 0.1f; }

float CMonster::GetAttackRange() {
  const SMonsterDesc* desc = GetMonsterDesc();
  return desc != nullptr ? desc->m_Melee.m_fRange : -1.0f;
}

float CMonster::GetWeaponRange() {
  // -1 stands for no weapon, or for one whose description is of another kind. The table range is
  // in metres and is converted to world units.
  if (m_pWeapon == nullptr) return -1.0f;
  const auto* desc = dynamic_cast<const SBaseWeaponDesc*>(m_pWeapon->GetDesc());
  return desc != nullptr ? desc->m_fRange * kWorldUnitsPerMetre : -1.0f;
}

float CMonster::GetStepTestHeight() {
  // Shifts the configured test height by the difference between this monster's step offset and the
  // ordinary one: an offset 10 above the setting tests 10 higher, and an equal one gives
  // f_AI_TestPos_Height itself.
  return m_fStepOffset + g_GameSettings.f_AI_TestPos_Height - g_GameSettings.f_Zombie_StepOffset;
}

CLivingObj* CMonster::GetOwnerPlayer() {
  const int type = GetMonsterType();
  // Only the called and deployed types have an owner, so the id is ignored for others. OnDeath
  // uses this to credit a unit's kill to its player.
  const bool summoned = (type >= kTypeUBLV && type <= kTypeUCAV) || type == kTypeDeployable;
  return summoned && m_nOwnerPlayerId != -1 ? GetPlayerByID(m_nOwnerPlayerId) : nullptr;
}
