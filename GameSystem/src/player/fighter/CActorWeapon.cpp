/*
 * Loads the first-person model, hangs it on its owner and keeps its visible parts in step with the
 * gun the owner holds. Load brings in the model file and the laser actors, attaches them and calls
 * ShowParts once; after that Update moves the beam and shows or hides a launcher's round. The held
 * gun is fetched from the owner on each use, but the description is a borrowed pointer, so the
 * model must be released or rebuilt before that gun is destroyed.
 */
#include "GameSystem/src/player/fighter/CActorWeapon.h"

#include <cmath>
#include <new>
#include <string>

#include "Actor/src/actor/SDummyPoint.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr uint32_t kWeaponDummy = Engine::HashName("Weapon");
constexpr uint32_t kLaserDummy = Engine::HashName("laser");
// The names the model and the beam hang under on their parents.
constexpr uint32_t kModelAttachment = Engine::HashName("ActorWeapon");
constexpr uint32_t kLaserAttachment = Engine::HashName("LaserLine");
constexpr const char* kSightParts[] = {"empty", "acog", "reddot", "holographic", "aimer_bottom"};
// Sight types and the part each shows.
constexpr const char* kSightPartByType[] = {nullptr, "reddot", "holographic", "acog"};
// A launcher's loaded round.
constexpr int32_t kLauncherType = 54;
// The beam's width and its stretch over the line actor's length.
constexpr float kLaserWidthScale = 2.0f;
constexpr float kLaserLengthScale = 1.5f;

}  // namespace

CActorWeapon::~CActorWeapon() { CActorWeapon::Release(); }

// Takes the description as a borrowed pointer, and a null one selects the knife. The owner is set
// early and taken back on failure, so a model that failed to load or attach has none.
int32_t CActorWeapon::Load(const SGunWeaponDesc* desc, CActorPlayer* owner, bool sights, bool blueTeam) {
  if (owner == nullptr) return kInvalidArgument;
  m_pOwner = owner;
  m_pDesc = nullptr;
  // Clears the beam of an earlier Load, since the knife needs none and a new gun makes its own.
  DestroyLaserActors();
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  std::string file;
  if (desc != nullptr) {
    file = desc->GetFirstPersonModel(blueTeam ? 2 : 1, sights);
  } else {
    file = blueTeam ? "p_1st_blue_knife.actor" : "p_1st_red_knife.actor";
  }
  if (battle == nullptr || battle->LoadActorFile(this, file.c_str()) == 0) {
    m_pOwner = nullptr;
    return kFail;
  }
  if (desc != nullptr) {
    m_pDesc = desc;
    m_pLaserLine = LoadLaserActor(kLaserLineFile);
    if (m_pLaserLine == nullptr) return 1;
    // A model without the dummy has nowhere to draw the beam.
    if (AttachActor(kLaserAttachment, kLaserDummy, m_pLaserLine) == 0) {
      delete m_pLaserLine;
      m_pLaserLine = nullptr;
    }
    // Only the local fighter sees where his beam ends.
    if (owner->IsLocalPlayer() && m_pLaserEnd == nullptr) {
      m_pLaserEnd = LoadLaserActor(kLaserEndFile);
    }
  }
  if (owner->AttachActor(kModelAttachment, kWeaponDummy, this) == 0) {
    m_pOwner = nullptr;
    return kFail;
  }
  // Runs last because the parts are chosen through the owner's held gun.
  ShowParts(1, -1);
  return 0;
}

CActor* CActorWeapon::LoadLaserActor(const char* file) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  // A failed allocation gives null here, not an exception, and callers treat it like a file that
  // did not load.
  auto* actor = new (std::nothrow) CActor();
  if (actor == nullptr) return nullptr;
  if (battle == nullptr || battle->LoadActorFile(actor, file) == 0) {
    delete actor;
    return nullptr;
  }
  return actor;
}

void CActorWeapon::DestroyLaserActors() {
  delete m_pLaserLine;
  m_pLaserLine = nullptr;
  delete m_pLaserEnd;
  m_pLaserEnd = nullptr;
}

void CActorWeapon::Release() {
  m_pDesc = nullptr;
  // The owner is forgotten before the base class releases the actor, so GetHeldGun gives null from
  // here on.
  m_pOwner = nullptr;
  DestroyLaserActors();
  m_fLaserLength = 0.0f;
  CActor::Release();
}

CGun* CActorWeapon::GetHeldGun() const {
  return m_pOwner != nullptr ? dynamic_cast<CGun*>(m_pOwner->GetCurrentWeapon()) : nullptr;
}

int32_t CActorWeapon::GetSightType(const CGun& gun) {
  const SGunWeaponDesc* desc = gun.GetGunDesc();
  const int32_t own = desc != nullptr ? desc->m_nSightType : 0;
  // 0 and -1 both mean that the description names no sight. With 0 there and 2 in the first part,
  // the result is 2; without that part it is 0.
  if (own != 0 && own != -1) return own;
  const SGunPartsInfo& parts = gun.GetParts();
  return parts.HasPart1() ? parts.m_aParts[0].m_nCol7 : 0;
}

bool CActorWeapon::HasSilencer(const CGun& gun) {
  const SGunWeaponDesc* desc = gun.GetGunDesc();
  // A silencer can be built into the gun or added as a part; either is enough.
  return (desc != nullptr && desc->GetFlag(SGunWeaponDesc::kFlagSilencer)) || gun.GetParts().GetPart3Flag() != 0;
}

bool CActorWeapon::HasLaser(const CGun& gun) {
  const SGunWeaponDesc* desc = gun.GetGunDesc();
  return desc != nullptr && desc->GetFlag(SGunWeaponDesc::kFlagLaser);
}

void CActorWeapon::SetPartShown(const char* part, bool shown) {
  SetMeshVisible(Engine::HashName(part), shown ? 2 : 0, 0);
}

void CActorWeapon::ShowLaser(bool shown) {
  SetPartShown("laser", shown);
  if (m_pLaserLine != nullptr) m_pLaserLine->SetVisible(shown, true);
  if (m_pLaserEnd != nullptr) m_pLaserEnd->SetVisible(shown, true);
}

// Works from the general to the particular: all meshes first, then every sight part off, then the
// fitting ones on. Changing the order would leave several sights showing at once. The knife and a
// hidden model stop after the first step.
void CActorWeapon::ShowParts(int show, int mask) {
  SetAllMeshesVisible(show, mask);
  if (m_pDesc == nullptr || show == 0) return;
  for (const char* part : kSightParts) SetPartShown(part, false);
  const CGun* gun = GetHeldGun();
  if (gun == nullptr) {
    // Without a held gun the model shows the bare mount and no extras.
    SetPartShown("empty", true);
    SetPartShown("silencer", false);
    ShowLaser(false);
    return;
  }
  const int32_t sight = GetSightType(*gun);
  // Keeps the table index within 1 to 3; another sight value falls back to the bare mount.
  const bool known = sight >= 1 && sight <= 3;
  SetPartShown(known ? kSightPartByType[sight] : "empty", true);
  SetPartShown("aimer_bottom", known);
  SetPartShown("silencer", HasSilencer(*gun));
  ShowLaser(HasLaser(*gun));
}

void CActorWeapon::Update(float dt) {
  CActor::Update(dt);
  if (m_pDesc == nullptr) return;
  UpdateLaser(dt);
  if (m_pDesc->m_nItemType == kLauncherType && m_pOwner != nullptr) {
    const CBaseWeapon* held = m_pOwner->GetCurrentWeapon();
    const int state = held != nullptr ? held->GetState() : CBaseWeapon::kStateIdle;
    // The round disappears while the launcher fires or is empty and is back in the other states,
    // also with nothing in hand.
    SetPartShown("danjia", state != CBaseWeapon::kStateFiring && state != CBaseWeapon::kStateEmpty);
  }
}

// Finds where the beam starts and points, shortens it to the first hit for the local fighter and
// stretches the dummy that carries the line. It does nothing without a laser, so the stored length
// then keeps its last value.
void CActorWeapon::UpdateLaser(float dt) {
  const CGun* gun = GetHeldGun();
  SDummyPoint* dummy = GetDummyPoint(kLaserDummy);
  if (gun == nullptr || !HasLaser(*gun) || dummy == nullptr) return;
  float start[3];
  float pitch = 0.0f;
  float yaw = 0.0f;
  float roll = 0.0f;
  if (GetDummyWorldPosition(kLaserDummy, start) == 0 || GetDummyWorldEulerAngles(kLaserDummy, &pitch, &yaw, &roll) == 0) {
    return;
  }
  // Turns the angles, in radians, into a unit vector: pitch 0 and yaw 0 give (0, 0, 1), a quarter
  // turn of yaw gives (1, 0, 0), and positive pitch points down.
  const float direction[3] = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
  float length = kLaserReach;
  if (m_pLaserEnd != nullptr && m_pOwner != nullptr && m_pOwner->IsLocalPlayer()) {
    // Impact and normal start as the far end of the beam facing back along it, so both have values
    // before the ray test may replace them.
    float impact[3] = {start[0] + direction[0] * length, start[1] + direction[1] * length,
                       start[2] + direction[2] * length};
    float normal[3] = {-direction[0], -direction[1], -direction[2]};
    RaycastPhysics(start, direction, &length, kMaskSightAndGround, impact, normal, false);
    m_pLaserEnd->SetPosition(impact);
    m_pLaserEnd->SetDirection(normal);
    m_pLaserEnd->Update(dt);
  }
  m_fLaserLength = length;
  dummy->m_LocalScale[0] = kLaserWidthScale;
  dummy->m_LocalScale[1] = kLaserWidthScale;
  // The line hangs on this dummy, so scaling the dummy stretches it: a length of 1000 gives a
  // scale of 1500.
  dummy->m_LocalScale[2] = length * kLaserLengthScale;
}
