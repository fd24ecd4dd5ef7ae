/*
 * Builds a fighter from its init record, equips and places it, returns it to a starting state for
 * a respawn, and releases it. Build loads the actor and makes the capsule first, then registers
 * the object, and only then applies team, equipment, place and health. ResetForRespawn reuses the
 * same actor and capsule and clears what the last life left behind. Both arm through
 * ArmFromLoadout, and equipment skills are collected anew whenever the loadout is replaced.
 * Battle, camera and interaction points are reached through g_PlayerNeighbours, whose pointers may
 * be null.
 */
#include "GameSystem/src/player/fighter/CActorPlayer.h"

#include <cstdio>
#include <cstring>

#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/IPlayerInteractPoints.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"

SPlayerNeighbours g_PlayerNeighbours;

namespace {

// The standard E_FAIL code; the cast makes it negative, so callers can test for a status below 0.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr uint32_t kCameraDummy = Engine::HashName("Camera");
// The passive skill whose factor scales full health, in Build and in ResetForRespawn.
constexpr int kPassiveHealth = 11;

// Not owned; the destructor clears it when the local player itself goes.
CActorPlayer* g_pLocalPlayer = nullptr;

// The file's own name, without its folders.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Copies at most the buffer less one byte and always terminates.
template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  // The text goes in as an argument, so a percent sign in a nickname is not read as a format.
  std::snprintf(to, N, "%s", from != nullptr ? from : "");
}

void Print(const char* text) {
  if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->Print(text);
}

}  // namespace

CActorPlayer::CActorPlayer()
    : m_fStamina(g_GameSettings.f_Sprint_Max),
      m_fMaxStamina(g_GameSettings.f_Sprint_Max),
      m_fFov(g_GameSettings.f_Camera_FOV_X),
      m_fTargetFov(g_GameSettings.f_Camera_FOV_X) {
  // Plain health without the passive factor, since no equipment is known yet; Build sets it again
  // with the factor.
  SetMaxHP(g_FormulaConstants.f_HealthPoint);
  SetHP(g_FormulaConstants.f_HealthPoint);
  ResetHeadBob();
  ArmLifeTimers();
}

CActorPlayer::~CActorPlayer() {
  if (g_pLocalPlayer == this) g_pLocalPlayer = nullptr;
  // Named with its class, as a virtual call in a destructor could not reach a derived class any
  // more. An earlier Release does no harm to the capsule, whose pointer is null by then.
  CActorPlayer::Release();
}

CActorPlayer* CActorPlayer::GetLocalPlayer() { return g_pLocalPlayer; }

void CActorPlayer::SetLocalPlayer(CActorPlayer* player) { g_pLocalPlayer = player; }

int32_t CActorPlayer::Build(const SGameObjInit* init) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (battle == nullptr || battle->LoadActorFile(this, kActorFile) == 0) return kFail;
  // Kept now, while the view dummies still stand where the actor file put them.
  KeepViewBase();
  const int32_t made = CreateCapsuleController();
  if (made < 0) return made;
  const auto* record = dynamic_cast<const SPlayerInit*>(init);
  // A null init fails silently, a record of another type is reported. The actor and capsule made
  // so far stay until Release.
  if (record == nullptr) {
    if (init != nullptr) {
      GameLog("Error: invalid type of Init %s %d\n", BaseName(__FILE__), __LINE__);
      Print("Error in CActorPlayer::Build()\n");
    }
    return kFail;
  }
  // Must be set before the team and view mode below, because IsLocalPlayer reads it.
  m_nOwnerSession = record->m_nSessionId;
  m_nUid = record->m_nUid;

  SPlayerRoomRecord room;
  // Outside a room the device is its own host in the first slot.
  const bool inRoom = battle->FindRoomPlayer(record->m_nUid, &room);
  if (!inRoom) room.m_nUid = record->m_nUid;
  // The id follows from the room slot: slot 3 gives 0x1000003. A type counted as a monster passes
  // kNoCRID instead.
  const CRID id = IsMonsterType(GetType()) ? kNoCRID : static_cast<CRID>(kPersonIdBase + room.m_nSlot);
  const int32_t built = CLivingObj::Build(init, id);
  if (built < 0) return built;

  int32_t team = room.m_nTeam;
  // Outside real-time online modes the local player is on team 2, whatever the room says.
  if (!battle->IsRealTimeOnlineMode() && IsLocalPlayer()) team = 2;
  SetTeam(team);

  // The order matters: the skills are collected from the copied bags, and both the guns and the
  // health below depend on the passive skills.
  CopyEquipInfo(record->m_Equip);
  CollectEquipmentSkills();
  ArmFromLoadout();

  SetPosition(record->m_afRevivePosition);
  Rotate(0.0f, record->m_fReviveFacing);
  // The capsule was made at the object's earlier position and is moved separately from the object.
  if (m_pPxCapsuleController != nullptr) PlaceController(record->m_afRevivePosition);

  // For example, a base of 1000 with a factor of 1.2 gives 1200.
  const float health = g_FormulaConstants.f_HealthPoint * m_PassiveSkills.GetFactor(kPassiveHealth);
  SetMaxHP(health);
  SetHP(health);
  SetStance(kStand);
  UpdateBaseAction();
  InitStamina();

  // Filled only after CLivingObj::Build and SetTeam, since it copies the object id and team they
  // set.
  m_Info.Reset();
  m_Info.m_nLevel = room.m_nLevel;
  m_Info.m_nObjectId = GetObjectId();
  m_Info.m_nTeam = GetTeam();
  m_Info.m_uUserId = static_cast<uint64_t>(room.m_nUid);
  CopyText(m_Info.m_szNickname, room.m_szNickname);
  CopyText(m_Info.m_szTitle, room.m_szTitle);
  CopyText(m_Info.m_szAvatarUrl, room.m_szAvatarUrl);

  m_Statistics.Reset();
  m_Statistics.m_uUserId = static_cast<uint64_t>(room.m_nUid);
  m_Statistics.m_nObjectId = GetObjectId();

  m_bLookActive = 0;
  m_bConstructed = 1;
  SetViewMode(IsLocalPlayer() ? 0 : 1);
  m_KillCounter.SetOwner(this);
  m_bVIP = 0;
  // Every fighter's kill streaks earn supports.
  if (IBattleNeighbours* neighbours = g_GameNeighbours.battle) neighbours->AddMilitarySupportPlayer(room.m_nUid);
  return 0;
}

int32_t CActorPlayer::CreateCapsuleController() {
  // Having no physics scene is not an error: the fighter goes on without a controller, which is
  // why the pointer is tested before use elsewhere.
  if (GetPxScene() == nullptr) return 0;
  physx::PxCapsuleControllerDesc desc;
  const float* position = GetPositionRef();
  desc.radius = GetCapsuleRadius();
  // PhysX counts a capsule's height between the centres of its two caps: a whole height of 180
  // with radius 30 gives 120.
  desc.height = GetCapsuleHeight() - 2.0f * desc.radius;
  // The position is the capsule's centre, so it lies half the height plus the radius above the
  // feet, with 0.01 of clearance: 60 + 30 + 0.01 = 90.01.
  desc.position = physx::PxExtendedVec3(position[0], position[1] + 0.5 * desc.height + desc.radius + 0.01, position[2]);
  desc.upDirection = physx::PxVec3(0.0f, 1.0f, 0.0f);
  // PhysX takes the cosine of the steepest walkable slope; 0.707 is about 45 degrees.
  desc.slopeLimit = 0.707f;
  desc.contactOffset = 0.1f;
  desc.stepOffset = g_GameSettings.f_Player_StepOffset;
  desc.density = 10.0f;
  desc.scaleCoeff = 0.8f;
  desc.volumeGrowth = 1.5f;
  desc.callback = GetPxControllerHitReport();
  desc.material = GetPxDefaultMaterial();
  desc.userData = this;
  desc.climbingMode = physx::PxCapsuleClimbingMode::eEASY;
  auto* controller = static_cast<physx::PxCapsuleController*>(CreatePxController(desc));
  if (controller == nullptr) {
    Print("Error: 创建物理角色胶囊时失败,可能是填充的角色物理属性不正确 \n");
    return kFail;
  }
  m_pPxCapsuleController = controller;
  // ResetForRespawn puts this offset back when the fighter died during a jump.
  m_fSavedStepOffset = controller->getStepOffset();
  if (controller->getActor() == nullptr) {
    Print("Error: m_pPxCapsuleController->getActor() == NULL 严重错误 \n");
    return kFail;
  }
  // The controller and its physics actor carry separate user data; this one leads from a hit on
  // the actor back to the fighter.
  controller->getActor()->userData = this;
  return 0;
}

physx::PxController* CActorPlayer::GetController() { return m_pPxCapsuleController; }

void CActorPlayer::PlaceController(const float* foot) {
  if (m_pPxCapsuleController == nullptr) return;
  // Uses the controller's present height, not the stance's, so a shrunken capsule also lands on
  // its feet.
  const double lift = 0.5 * m_pPxCapsuleController->getHeight() + m_pPxCapsuleController->getRadius() + 0.01;
  m_pPxCapsuleController->setPosition(physx::PxExtendedVec3(foot[0], foot[1] + lift, foot[2]));
}

float CActorPlayer::GetCapsuleHeight() const {
  switch (m_nStance) {
    case kCrouch:
      return g_GameSettings.f_Player_DeafultHight_Crouch;
    case kProne:
      return g_GameSettings.f_Player_DeafultHight_Prone;
    default:
      return g_GameSettings.f_Player_DeafultHight_Stand;
  }
}

float CActorPlayer::GetCapsuleRadius() const { return g_GameSettings.f_Player_DeafultRadius; }

void CActorPlayer::Release() {
  StopLoopSounds();
  ReleaseWeapons();
  if (m_pPxCapsuleController != nullptr) {
    // A controller whose scene has gone went with it.
    if (GetPxScene() != nullptr) m_pPxCapsuleController->release();
    m_pPxCapsuleController = nullptr;
  }
  CLivingObj::Release();
}

void CActorPlayer::CopyEquipInfo(const SPlayerEquipInfo& record) {
  m_EquipInfo = record;
  m_LoadoutBags = record.m_Bags;
  // Hands over the fighter's own copy, not the caller's record.
  m_PassiveSkills.SetItemTable(m_EquipInfo.m_aSkills);
}

namespace {

// Keeps ids unique, so a vest worn in three bags gives its skills once; -1 is an empty slot.
void AddOnce(std::vector<int32_t>* ids, int32_t id) {
  if (id == -1) return;
  for (int32_t known : *ids) {
    if (known == id) return;
  }
  ids->push_back(id);
}

// A skill of a carrier: added to the entry of its type, or a new entry with
// one use and no limit (types past the table get no uses).
void MergeSkill(std::vector<SPlayerItem>* list, int32_t type, int32_t value1, int32_t value2) {
  if (type < 0) return;
  for (SPlayerItem& entry : *list) {
    if (entry.m_nEffectType == type) {
      // Different carriers of one type add up: values of 10 and 15 become a single entry of 25.
      entry.m_nValue1 += value1;
      entry.m_nValue2 += value2;
      return;
    }
  }
  SPlayerItem entry;
  if (type < SPlayerItem::kEffectCount) {
    entry.Init(type, value1, value2, 1);
  } else {
    entry.m_nEffectType = type;
    entry.m_nValue1 = value1;
    entry.m_nValue2 = value2;
    entry.m_nCount = 0;
  }
  list->push_back(entry);
}

}  // namespace

void CActorPlayer::CollectEquipmentSkills() {
  // Starting empty lets the collection be repeated after a reload without adding the old values
  // again.
  m_EquipmentSkills.clear();
  std::vector<int32_t> armour;
  std::vector<int32_t> guns;
  for (const auto& entry : m_EquipInfo.m_Bags) {
    const SPlayerBag& bag = entry.second;
    for (int32_t id : bag.m_anArmorIds) AddOnce(&armour, id);
    for (uint8_t index : bag.m_abyWeaponIndex) {
      // An index past the gun list names no gun and is skipped.
      if (index < m_EquipInfo.m_Guns.size()) AddOnce(&guns, m_EquipInfo.m_Guns[index].m_nGunId);
    }
  }
  const CTableMng* tables = g_PlayerNeighbours.battle != nullptr ? g_PlayerNeighbours.battle->GetTables() : nullptr;
  if (tables != nullptr) {
    for (int32_t id : armour) {
      SArmorDesc desc;
      if (FillArmorDesc(tables, id, &desc) < 0) continue;
      for (const SArmorSkillSlot& skill : desc.m_Skills) {
        MergeSkill(&m_EquipmentSkills, skill.m_nSkillId, skill.m_nParam1, skill.m_nParam2);
      }
    }
    for (int32_t id : guns) {
      SGunDesc desc;
      if (GetGunDescById(tables, id, &desc) < 0) continue;
      for (const SGunSkill& skill : desc.m_Skills)
        MergeSkill(&m_EquipmentSkills, skill.m_nID, skill.m_nValue1, skill.m_nValue2);
    }
  }
  // Handed over even when empty, as it is without tables, so skills of earlier equipment do not
  // linger.
  m_PassiveSkills.SetEquipmentSkills(m_EquipmentSkills);
}

void CActorPlayer::SetViewMode(int mode) {
  if (mode != 0 && mode != 1) return;
  m_nViewMode = mode;
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  if (mode == 0) {
    SetVisible(true, false);
    // Only the local player may move the shared game camera; for other fighters the mode changes
    // just their visibility.
    if (camera != nullptr && IsLocalPlayer()) camera->AttachBelow(this, kCameraDummy);
  } else {
    SetVisible(false, false);
    if (camera != nullptr && IsLocalPlayer()) camera->Detach();
  }
}

int CActorPlayer::SetVIP(bool on) {
  const int32_t value = on ? 1 : 0;
  // Returns 1 only on a real change, so a caller can tell a repeated notice from a new one.
  if (value == m_bVIP) return 0;
  m_bVIP = value;
  return 1;
}

void CActorPlayer::ResetForRespawn() {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  SPlayerRoomRecord room;
  int32_t team = GetTeam();
  // The room's team replaces the present one when the player is found there; the rule of Build for
  // the local player then overrides both.
  if (battle != nullptr && battle->FindRoomPlayer(m_nUid, &room)) team = room.m_nTeam;
  if (battle != nullptr && !battle->IsRealTimeOnlineMode() && IsLocalPlayer()) team = 2;
  SetTeam(team);
  m_Info.m_nTeam = team;
  SetHP(g_FormulaConstants.f_HealthPoint * m_PassiveSkills.GetFactor(kPassiveHealth));
  // Picked guns are lost; the loadout's come back full, as the player's
  // record has it now.
  if (IsLocalPlayer()) ReloadLoadout();
  ArmFromLoadout();

  // A crouching capsule stands up again where its feet are.
  if (m_pPxCapsuleController != nullptr) {
    // Reduced to the distance between the cap centres, as at creation, so it can be compared with
    // getHeight.
    const float stand = g_GameSettings.f_Player_DeafultHight_Stand - 2.0f * GetCapsuleRadius();
    if (m_pPxCapsuleController->getHeight() != stand) {
      // Read before the resize, because setHeight keeps the centre: growing from 40 to 120 would
      // push the feet 40 into the ground.
      const physx::PxExtendedVec3 foot = m_pPxCapsuleController->getFootPosition();
      m_pPxCapsuleController->setHeight(stand);
      m_pPxCapsuleController->setFootPosition(foot);
    }
    // Has to run before the jump type is cleared further down, which would hide that a jump was
    // under way.
    if (m_nJumpType != kJumpNone) m_pPxCapsuleController->setStepOffset(m_fSavedStepOffset);
  }
  // Frees the interaction point for others (user -1) while the jump type and the point are still
  // known.
  if (m_nJumpType == kJumpInteract && m_pInteractPoint != nullptr && g_PlayerNeighbours.points != nullptr) {
    g_PlayerNeighbours.points->SetPointUser(-1, m_pInteractPoint->m_nId);
  }
  m_nStance = m_nPrevStance = kStand;
  m_nStanceChange = kChangeNone;
  m_fStanceTimer = -1.0f;
  m_fStanceDrop = 0.0f;
  m_bShrink = m_bGrow = 0;
  SetMoveSpeed(0.0f);
  m_fPrevSpeed = 0.0f;
  m_nAnimMoveState = m_nPrevAnimMoveState = 0;
  m_nMoveState = m_nPrevMoveState = kMoveIdle;
  SetAim(0);
  m_fAimInTimer = m_fAimOutTimer = -1.0f;
  m_bMoving = 0;
  m_fTargetSpeed = 0.0f;
  m_fRecoilPitch = m_fRecoilYaw = 0.0f;
  StopAllSkills(true);
  // The value of a new fighter, so the last life's action is forgotten before UpdateBaseAction
  // picks one.
  m_uBaseAction = 0xFFFFFFFFu;
  m_bYawTurn = m_bPitchTurn = 0;
  m_bFiring = 0;
  InitStamina();
  ResetViewLevelling();
  UpdateBaseAction();
  // Puts the local player back in first person and hangs the camera below it again.
  SetViewMode(IsLocalPlayer() ? 0 : 1);
  RestoreArmourPoints();

  // Clears the dead bit alone; the other living flags stay.
  SetLivingFlags(static_cast<uint8_t>(GetLivingFlags() & ~kFlagDead));
  m_nLifeState = kAlive;
  m_nJumpType = kJumpNone;
  m_nAirborne = kOnGround;
  m_bJumpPending = 0;
  m_fLandingWait = m_fLandingRise = -1.0f;
  m_fLandingDrop = 0.0f;
  m_fInteractElapsed = m_fInteractTotal = -1.0f;
  m_pInteractPoint = nullptr;
  m_fVerticalSpeed = 0.0f;
  m_bInAir = m_bInAirLastFrame = 0;
  // The death camera and the revive countdown must be ready again for the next death.
  ArmLifeTimers();
}

bool CActorPlayer::ReloadLoadout() {
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* record = store != nullptr ? store->GetPlayerDataPtr(m_nUid) : nullptr;
  // Nothing has changed yet at this point, so on failure the fighter keeps the loadout it had.
  if (record == nullptr) return false;
  SPlayerEquipInfo loadout;
  record->BuildBattleLoadout(&loadout);
  // Only guns, items and bags are replaced; the skill table from Build stays, and the equipment's
  // skills are collected again from the new bags.
  m_EquipInfo.m_Guns = loadout.m_Guns;
  m_EquipInfo.m_Items = loadout.m_Items;
  m_EquipInfo.m_Bags = loadout.m_Bags;
  m_LoadoutBags = loadout.m_Bags;
  CollectEquipmentSkills();
  // A bag key outside 0 to 5 leaves the present pack selected.
  if (record->m_nCurrentBagKey >= 0 && record->m_nCurrentBagKey < kPackCount) m_nPack = record->m_nCurrentBagKey;
  return true;
}

void CActorPlayer::Teleport(const float* position, float a, float b) {
  PlaceController(position);
  SetPosition(position);
  // Rotate takes changes of the angles, so zeroing them first makes the given ones absolute: with
  // a yaw of 1.0 before, an a of 0.5 ends at 0.5, not 1.5.
  m_fPitch = 0.0f;
  m_fYaw = 0.0f;
  Rotate(b, a);
}

