// The fighter's weapons: one built gun per gun record, the picked-up guns
// that override a pack's own, switching between packs and positions with
// a put-away time, and the fire and reload buttons.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/CBulletManager.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr const char* kSourcePath = "GameSystem/src/ActorPlayer_Weapon";
// Passive skills of the guns.
enum : int32_t {
  kSkillAmmoCapacity = 4,
  kSkillDamage = 14,
  kSkillPellets = 16,
  kSkillBlast = 17,
  kSkillReloadSpeed = 20,
};
// Hashes of the dummy points on the fighter's model that GetViewOrigin looks up.
const uint32_t kWeaponDummy = Engine::HashName("Weapon");
const uint32_t kCameraDummy = Engine::HashName("Camera");
// The put-away time of an empty hand.
constexpr float kEmptyHandSwitchTime = 0.25f;

// Shared by every fighter, because it lives at file level and not in the player. Nothing here
// deletes it, so whoever sets it keeps ownership and must clear it with null before destroying it.
IGunShotLauncher* g_pShotLauncher = nullptr;

// The set launcher, else the running battle's bullet pool (null outside a
// battle).
IGunShotLauncher* CurrentLauncher() {
  return g_pShotLauncher != nullptr ? g_pShotLauncher : CBulletManager::GetSingleton();
}

// The held gun shoots into the launcher of the moment, so a gun never keeps
// the pool of a battle that has ended.
void BindLauncher(CBaseWeapon* weapon) {
  // The cast gives null for an empty hand and for a weapon that is not a gun, so callers need no
  // check of their own.
  if (auto* gun = dynamic_cast<CGun*>(weapon)) gun->SetShotLauncher(CurrentLauncher());
}

CBaseWeapon* AsWeapon(CBaseEquip* equip) {
  // The static cast relies on IsWeapon having told the kinds apart; other equipment comes back as
  // null.
  return equip != nullptr && equip->IsWeapon() ? static_cast<CBaseWeapon*>(equip) : nullptr;
}

// Builds a weapon for the holder and hands it the battle's launcher.
int32_t BuildEquip(CBaseEquip** out, const SEquipInit* init, IWeaponHolder* holder) {
  const int32_t status = CreateEquip(out, init, holder);
  // On failure the out pointer is not read, so only a successful build gets a launcher.
  if (status >= 0) BindLauncher(AsWeapon(*out));
  return status;
}

}  // namespace

void CActorPlayer::SetShotLauncher(IGunShotLauncher* launcher) { g_pShotLauncher = launcher; }

IGunShotLauncher* CActorPlayer::GetShotLauncher() { return CurrentLauncher(); }

// Maps a gun class to the position it is carried in: class 54 gives 0, class 7 gives 1, and class
// 100 or a negative one gives -1.
int CActorPlayer::PositionForGunClass(int32_t gunClass) {
  if (gunClass >= 50 && gunClass <= 99) return 0;
  if (gunClass >= 0 && gunClass <= 49) return 1;
  return -1;
}

// The first-person model goes first because it keeps a pointer to the held gun's description.
// m_pCurrentWeapon is only a view into the two lists, so it is cleared and never deleted here.
void CActorPlayer::ReleaseWeapons() {
  delete m_pActorWeapon;
  m_pActorWeapon = nullptr;
  for (CBaseEquip*& equip : m_Weapons) DestroyEquip(&equip);
  m_Weapons.clear();
  m_pCurrentWeapon = nullptr;
  for (CBaseEquip*& equip : m_PickedWeapons) DestroyEquip(&equip);
  m_PickedWeapons.clear();
}

// Destroys all guns, puts the rows back to the loadout, builds one gun per record and copies the
// fresh ammo counts into the rows. Returns 1 on success, also when there are no records, or the
// first negative build status.
int32_t CActorPlayer::RebuildWeapons() {
  ReleaseWeapons();
  m_PickedWeapons.assign(kPickedSlots, nullptr);
  // Picked guns named their slots in the rows; the loadout's rows return.
  for (auto it = m_EquipInfo.m_Bags.begin(); it != m_EquipInfo.m_Bags.end();) {
    const auto kept = m_LoadoutBags.find(it->first);
    if (kept == m_LoadoutBags.end()) {
      // A pack missing from the loadout was added later, so it goes. The iterator that erase
      // returns already stands on the next row, hence no increment on this path.
      it = m_EquipInfo.m_Bags.erase(it);
      continue;
    }
    it->second.m_abyWeaponIndex[0] = kept->second.m_abyWeaponIndex[0];
    it->second.m_abyWeaponIndex[1] = kept->second.m_abyWeaponIndex[1];
    ++it;
  }
  if (m_EquipInfo.m_Guns.empty()) return 1;
  // Every slot starts null, so BuildWeaponAt accepts each index and a build that stops early
  // leaves null behind it, not a stale pointer.
  m_Weapons.assign(m_EquipInfo.m_Guns.size(), nullptr);
  for (size_t i = 0; i < m_Weapons.size(); ++i) {
    const int32_t status = BuildWeaponAt(static_cast<int>(i));
    // Guns built before the failing one stay usable, but the loop below is skipped, so the rows
    // keep the counts they had.
    if (status < 0) return status;
  }
  for (int pack = 0; pack < kPackCount; ++pack) {
    // FinishSwitch loads ammo from the rows, so they must hold the new guns' counts before the
    // first switch. Positions without a gun are passed over by StoreAmmo.
    for (int position = 0; position < 2; ++position) StoreAmmo(pack, position, GetWeapon(pack, position));
  }
  return 1;
}

void CActorPlayer::ArmFromLoadout() {
  // A gun that cannot be built leaves its position empty; the fighter
  // still enters the battle.
  const int32_t armed = RebuildWeapons();
  if (armed < 0) {
    GameLog("Error: the weapons of player %lld are not all built (0x%08x)\n", static_cast<long long>(m_nUid),
            static_cast<unsigned>(armed));
  }
  // -1 and -2 together mean that no switch is waiting. Position -1 could not serve as the mark,
  // since it is a valid request for an empty hand.
  m_nPendingPack = -1;
  m_nPendingPosition = -2;
  m_fSwitchTimer = 0.0f;
  // The first usable gun of the pack is in hand at once.
  SelectPosition(0);
  if (m_nPosition >= 0) {
    // Filling in the request and finishing it directly skips SwitchWeapon, and with it the
    // put-away time, its animation and the switch message.
    m_nPendingPack = m_nPack;
    m_nPendingPosition = m_nPosition;
    FinishSwitch();
  } else {
    // FinishSwitch would have made the model; without a usable gun it has to be made here, and if
    // the hand is empty that is the knife.
    BuildWeaponModels();
  }
}

// Replaces the first-person model with one for whatever m_pCurrentWeapon points at, so call it
// after that pointer has changed. Fighters other than the local one get none, and that still
// counts as success.
int32_t CActorPlayer::BuildWeaponModels() {
  delete m_pActorWeapon;
  m_pActorWeapon = nullptr;
  if (!IsLocalPlayer()) return 1;
  const auto* gun = dynamic_cast<const CGun*>(m_pCurrentWeapon);
  const bool sights = gun != nullptr && CActorWeapon::GetSightType(*gun) != 0;
  // The unique_ptr frees the half-made model when Load fails; m_pActorWeapon then stays null.
  auto model = std::make_unique<CActorWeapon>();
  const int32_t status = model->Load(gun != nullptr ? gun->GetGunDesc() : nullptr, this, sights, GetTeam() == 2);
  if (status < 0) {
    GameLog("Error: the first-person model of player %lld is not loaded (0x%08x)\n", static_cast<long long>(m_nUid),
            static_cast<unsigned>(status));
    return status;
  }
  m_pActorWeapon = model.release();
  return 1;
}

int32_t CActorPlayer::BuildWeaponAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_EquipInfo.m_Guns.size() ||
      static_cast<size_t>(index) >= m_Weapons.size()) {
    return kInvalidArgument;
  }
  const SGunInit& init = m_EquipInfo.m_Guns[static_cast<size_t>(index)];
  // This id marks an empty record, which is no error: the slot is left alone and the rebuild goes
  // on.
  if (init.m_dwEquipID == 0xFFFFFFFFu) return 1;
  if (!IsWeaponEquipId(init.m_dwEquipID)) {
    GameLog("Error: set a invalid equip id(=%d) to weapon position %s %d\n", static_cast<int>(init.m_dwEquipID),
            kSourcePath, __LINE__);
    return kInvalidArgument;
  }
  CBaseEquip*& slot = m_Weapons[static_cast<size_t>(index)];
  // Must be worked out before the slot is destroyed, as afterwards the pointers can no longer be
  // compared with meaning.
  const bool wasHeld = m_pCurrentWeapon != nullptr && m_pCurrentWeapon == AsWeapon(slot);
  // Dropped before DestroyEquip so that nothing reaches the dead gun through the hand. The new gun
  // is not put back in hand; that takes a switch.
  if (wasHeld) m_pCurrentWeapon = nullptr;
  DestroyEquip(&slot);
  // The model must not keep the description of a gun that has gone.
  if (wasHeld) BuildWeaponModels();
  return BuildEquip(&slot, &init, this);
}

// Finds the gun at a pack's position: a picked-up one wins, else the pack's row names an index
// into m_Weapons. Null stands for a bad pack or position, a missing row, an empty position or a
// gun that was not built.
CBaseWeapon* CActorPlayer::GetWeapon(int pack, int position) {
  if (pack < 0 || pack >= kPackCount || position < 0 || position > 1) return nullptr;
  // Picked slots lie two to a pack, so pack 1, position 1 is slot 3.
  if (IsPickedAt(pack, position)) return AsWeapon(m_PickedWeapons[static_cast<size_t>(pack * 2 + position)]);
  const SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(pack));
  if (bag == nullptr) return nullptr;
  const uint8_t index = bag->m_abyWeaponIndex[position];
  if (index == SPlayerBag::kNoWeapon || index >= m_Weapons.size()) return nullptr;
  return AsWeapon(m_Weapons[index]);
}

// Looks at the record, not at the built gun, so it is also true for a gun whose build failed,
// where GetWeapon gives null.
bool CActorPlayer::IsGunRecordUsable(int pack, int position) {
  if (IsPickedAt(pack, position)) return true;
  const SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(pack));
  if (bag == nullptr) return false;
  const uint8_t index = bag->m_abyWeaponIndex[position];
  return index < m_EquipInfo.m_Guns.size() && m_EquipInfo.m_Guns[index].m_dwEquipID != 0xFFFFFFFFu;
}

int CActorPlayer::SetPack(int pack) {
  // A remote human's pack is taken as told, without a range check. The local fighter and AI
  // fighters get 0 when the pack is out of range or already chosen.
  if (!IsLocalPlayer() && GetAI() == nullptr) {
    m_nPack = pack;
    return 1;
  }
  if (pack < 0 || pack >= kPackCount || pack == m_nPack) return 0;
  // Only the number changes; the gun in hand stays until SwitchWeapon and FinishSwitch have run.
  m_nPack = pack;
  return 1;
}

// Records the wanted pack and position and starts the put-away timer; the hand itself changes in
// FinishSwitch. Position -1 asks for an empty hand. A second call before the finish replaces the
// request and restarts the timer.
int32_t CActorPlayer::SwitchWeapon(int pack, int position) {
  if (pack > kPackCount - 1 || position < -1 || position > 1) return kInvalidArgument;
  m_nPendingPack = pack;
  m_nPendingPosition = position;
  if (m_pCurrentWeapon != nullptr) {
    const SBaseWeaponDesc* desc = m_pCurrentWeapon->GetWeaponDesc();
    // Putting away takes half the gun's draw time, so a draw time of 0.8 s gives 0.4 s.
    m_fSwitchTimer = (desc != nullptr ? desc->m_fDrawTime : 0.0f) * 0.5f;
    PlayBaseAction("l_pick_back", 1.0f);
  } else {
    m_fSwitchTimer = kEmptyHandSwitchTime;
  }
  // Only the local fighter reports his switch; switches of others must not be sent again from
  // here.
  if (IsLocalPlayer() && GetLocalPlayer() != nullptr) {
    SendWeaponActionAt(kWeaponActionSwitch, -1, static_cast<uint8_t>(pack), position);
  }
  return 0;
}

int32_t CActorPlayer::FinishSwitch() {
  if (m_nPendingPack == -1 || m_nPendingPosition == -2) return 1;
  // The old gun has to stop while the pointer still names it.
  if (m_pCurrentWeapon != nullptr) m_pCurrentWeapon->StopFire(1);
  CBaseWeapon* target = GetWeapon(m_nPendingPack, m_nPendingPosition);
  // Null is a valid outcome here: the hand is then empty and the model below becomes the knife.
  m_pCurrentWeapon = target;
  if (target != nullptr) {
    LoadAmmo(m_nPendingPack, m_nPendingPosition, target);
    // Remembered only for a real gun, so ToggleWeapon has a position to start from after the hand
    // has been empty.
    m_nLastPosition = m_nPendingPosition;
  }
  // Comes after the pointer change, since the model is chosen from m_pCurrentWeapon, while the HUD
  // copy further down needs the ammo loaded above.
  BuildWeaponModels();
  if (target != nullptr) target->Draw();
  RefreshHudCache();
  m_nPendingPack = -1;
  m_nPendingPosition = -2;
  return 1;
}

// Chooses m_nPosition within the current pack without touching the gun in hand. The wanted
// position is tried first and the other one second; -1 is left when neither has a gun or the
// chosen gun may not be used.
void CActorPlayer::SelectPosition(int position) {
  if (!IsLocalPlayer() && GetAI() == nullptr) {
    m_nPosition = position;
    return;
  }
  int chosen = -1;
  // Position 1 gives the order 1, 0; any other value gives 0, 1.
  int tried = position == 1 ? 1 : 0;
  for (int i = 0; i < 2 && chosen < 0; ++i, tried = 1 - tried) {
    if (IsGunRecordUsable(m_nPack, tried)) chosen = tried;
  }
  m_nPosition = chosen;
  if (chosen < 0) {
    m_Hud = SHudWeapon();
    m_Hud.m_bValid = 1;
    return;
  }
  if (IsPickedAt(m_nPack, chosen) || IsOwnGunUsable(m_nPack, chosen)) return;
  // A gun the fighter may not use (its record says so) stays in the pack;
  // the HUD shows it full and greyed.
  m_nPosition = -1;
  const CBaseWeapon* weapon = GetWeapon(m_nPack, chosen);
  if (!IsLocalPlayer() || weapon == nullptr) return;
  m_Hud.m_nEquipId = static_cast<int32_t>(weapon->GetEquipId());
  m_Hud.m_nClipCapacity = m_Hud.m_nClip = weapon->GetClipCapacity();
  m_Hud.m_nReserve = weapon->GetReserveCapacity();
  m_Hud.m_bValid = 0;
  // The greyed gun still counts as the last position, so the next toggle moves away from it.
  m_nLastPosition = chosen;
}

bool CActorPlayer::IsPickedAt(int pack, int position) const {
  // A negative sum turns into a huge size_t and fails the size test, as does any slot while the
  // picked list is still empty.
  const size_t slot = static_cast<size_t>(pack * 2 + position);
  return slot < m_PickedWeapons.size() && m_PickedWeapons[slot] != nullptr;
}

bool CActorPlayer::IsOwnGunUsable(int pack, int position) {
  const SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(pack));
  if (bag == nullptr) return false;
  const uint8_t index = bag->m_abyWeaponIndex[position];
  // Reads the record's flag and not the gun, so no built weapon is needed.
  return index < m_EquipInfo.m_Guns.size() && m_EquipInfo.m_Guns[index].m_bUsable != 0;
}

// Starts a change to the pack's other gun. Returns 1 when nothing is started, else the result of
// SwitchWeapon.
int CActorPlayer::ToggleWeapon(bool toSecondary) {
  // Not while the sights are being raised or lowered.
  if (!CanControl() || IsInteractJumping() || m_fSwitchTimer > 0.0f || m_fAimInTimer >= 0.0f ||
      m_fAimOutTimer >= 0.0f) {
    return 1;
  }
  const int base = m_nPosition >= 0 ? m_nPosition : m_nLastPosition;
  // From position 1 it goes to 0. From 0 it goes to 1 only with toSecondary set; without it the
  // target stays 0.
  const int target = base == 1 ? 0 : (toSecondary ? 1 : 0);
  if (GetWeapon(m_nPack, target) == nullptr) return 1;
  SetAim(0);
  if (m_pCurrentWeapon != nullptr) m_pCurrentWeapon->StopFire(1);
  SelectPosition(target);
  // SelectPosition may have refused the target and left -1, in which case this switches to an
  // empty hand.
  return SwitchWeapon(m_nPack, m_nPosition);
}

// Gives the held gun the current launcher and the fighter's present view, so it must run before
// the gun fires.
void CActorPlayer::AimHeldWeapon() {
  if (m_pCurrentWeapon == nullptr) return;
  BindLauncher(m_pCurrentWeapon);
  float position[3];
  GetViewOrigin(kWeaponDummy, position);
  float direction[3];
  GetViewDirection(direction);
  m_pCurrentWeapon->SetTransform(position, direction);
}

void CActorPlayer::GetViewOrigin(uint32_t dummy, float* out) {
  // A model without the dummy falls back to the fighter's own position.
  if (GetDummyWorldPosition(dummy, out)) return;
  const float* position = GetPositionRef();
  for (int k = 0; k < 3; ++k) out[k] = position[k];
}

void CActorPlayer::GetMuzzlePosition(float* out) {
  if (m_pCurrentWeapon != nullptr) {
    m_pCurrentWeapon->GetMuzzleWorldPosition(out);
    return;
  }
  GetViewOrigin(kCameraDummy, out);
}

// Presses the trigger: checks whether the local fighter may fire, ends a sprint, then strikes with
// the knife or aims and fires the held gun. Returns a negative status when refused.
int32_t CActorPlayer::StartFire() {
  // A tap still running would otherwise release this new press when its time is up.
  m_fTapFireLeft = 0.0f;
  // These checks bind the local fighter only; for others the decision to fire was made by the
  // caller.
  if (IsLocalPlayer() && (IsInteractJumping() || !m_bFireEnabled || m_nLifeState == kDead)) {
    m_bFiring = 0;
    return kFail;
  }
  m_bFiring = 1;
  if (m_nMoveState == kMoveSprint) SetSprint(false, false);
  // An empty hand strikes with the knife.
  if (m_pCurrentWeapon == nullptr) {
    // A knife strike is a single act with no trigger to hold, so the flag is dropped and TapFire
    // starts no timer for it.
    m_bFiring = 0;
    return StartKnife() != 0 ? 0 : kFail;
  }
  AimHeldWeapon();
  return m_pCurrentWeapon->StartFire(0);
}

int32_t CActorPlayer::TapFire() {
  const int32_t status = StartFire();
  // The flag decides, not the status: it stays set when the gun itself turns the shot down, and
  // the press still has to be released.
  if (m_bFiring != 0) m_fTapFireLeft = kTapFireSeconds;
  return status;
}

void CActorPlayer::UpdateTapFire(float dt) {
  if (m_fTapFireLeft <= 0.0f) return;
  m_fTapFireLeft -= dt;
  // StopFire also sets the timer to 0, so the release happens once per tap.
  if (m_fTapFireLeft <= 0.0f) StopFire();
}

int32_t CActorPlayer::StopFire() {
  m_fTapFireLeft = 0.0f;
  // For other fighters the flag is left as it is.
  if (IsLocalPlayer()) m_bFiring = 0;
  if (m_pCurrentWeapon == nullptr) return kFail;
  return m_pCurrentWeapon->StopFire(0) != 0 ? 0 : kFail;
}

void CActorPlayer::SetFireEnabled(bool on) {
  const bool was = m_bFireEnabled != 0;
  m_bFireEnabled = on ? 1 : 0;
  // Only the change from on to off releases the trigger; repeating off does nothing more.
  if (was && !on) StopFire();
}

int32_t CActorPlayer::Reload() {
  if (m_pCurrentWeapon == nullptr) return kFail;
  return m_pCurrentWeapon->Reload(0, 1.0f);
}

void CActorPlayer::OnWeaponEmpty() {
  for (int position = 0; position < 2; ++position) {
    const CBaseWeapon* weapon = GetWeapon(m_nPack, position);
    // A gun counts when it has a clip, a reserve that is not negative and rounds left. Without
    // such a gun in the pack no switch is tried.
    if (weapon != nullptr && weapon->GetClipCapacity() > 0 && weapon->GetReserve() >= 0 && weapon->GetTotalAmmo() > 0) {
      ToggleWeapon(true);
      return;
    }
  }
}

// Builds a picked-up gun over a pack's position, replacing an earlier pick there. The pack's own
// gun stays in m_Weapons and returns once RebuildWeapons clears the picks.
int32_t CActorPlayer::BuildPickedWeapon(int pack, int position, const SGunInit* init) {
  const int slot = pack * 2 + position;
  if (init == nullptr || pack < 0 || position < 0 || position > 1 || slot >= kPickedSlots ||
      init->m_dwEquipID == 0xFFFFFFFFu) {
    return kInvalidArgument;
  }
  if (!IsWeaponEquipId(init->m_dwEquipID)) {
    GameLog("Error: set a invalid equip id(=%d) to weapon position %s %d\n", static_cast<int>(init->m_dwEquipID),
            kSourcePath, __LINE__);
    return kInvalidArgument;
  }
  // The list may not have its full size yet if no rebuild has run.
  if (m_PickedWeapons.size() != static_cast<size_t>(kPickedSlots)) m_PickedWeapons.resize(kPickedSlots, nullptr);
  CBaseEquip*& picked = m_PickedWeapons[static_cast<size_t>(slot)];
  const bool wasHeld = m_pCurrentWeapon != nullptr && m_pCurrentWeapon == AsWeapon(picked);
  DestroyEquip(&picked);
  // If the build below fails, the hand stays empty and does not point at the destroyed gun.
  if (wasHeld) m_pCurrentWeapon = nullptr;
  const int32_t status = BuildEquip(&picked, init, this);
  if (wasHeld) {
    // The new gun takes the old one's place in hand at once, without a switch.
    if (status >= 0) m_pCurrentWeapon = AsWeapon(picked);
    BuildWeaponModels();
  }
  if (status < 0) return status;
  m_EquipInfo.GetOrCreateBag(static_cast<uint8_t>(pack));
  // The row must exist and name a weapon before StoreAmmo, which skips rows and positions that do
  // not. The number is a picked slot, not an m_Weapons index; GetWeapon avoids mixing them by
  // asking IsPickedAt first.
  m_EquipInfo.SetBagWeaponIndexById(static_cast<uint8_t>(pack), position, static_cast<uint8_t>(slot));
  StoreAmmo(pack, position, AsWeapon(picked));
  return status;
}

CBaseWeapon* CActorPlayer::FindGunByEquipId(uint32_t id) {
  // Picked guns are searched first, so a pick is found before an own gun with the same id.
  for (CBaseEquip* equip : m_PickedWeapons) {
    if (equip != nullptr && equip->GetEquipId() == id) return AsWeapon(equip);
  }
  for (CBaseEquip* equip : m_Weapons) {
    if (equip != nullptr && equip->GetEquipId() == id) return AsWeapon(equip);
  }
  return nullptr;
}

int CActorPlayer::PositionOfWeapon(int pack, uint32_t id) {
  for (int position = 0; position < 2; ++position) {
    const CBaseWeapon* weapon = GetWeapon(pack, position);
    if (weapon != nullptr && weapon->GetEquipId() == id) return position;
  }
  // -2 means not found, as -1 already stands for an empty hand.
  return -2;
}

bool CActorPlayer::HoldsEquipId(uint32_t id) { return PositionOfWeapon(m_nPack, id) != -2; }

bool CActorPlayer::CarriesEquipOfKind(int kind) const {
  auto ofKind = [kind](const CBaseEquip* equip) { return equip != nullptr && equip->GetKind() == kind; };
  // Searches everything carried, not just the current pack.
  return std::any_of(m_Weapons.begin(), m_Weapons.end(), ofKind) ||
         std::any_of(m_PickedWeapons.begin(), m_PickedWeapons.end(), ofKind);
}

// Reaches the guns that exist now; one built later is not covered by this call.
void CActorPlayer::SetInfiniteAmmo(bool on) {
  for (CBaseEquip* equip : m_Weapons) {
    if (CBaseWeapon* weapon = AsWeapon(equip)) weapon->SetNoConsume(on);
  }
  for (CBaseEquip* equip : m_PickedWeapons) {
    if (CBaseWeapon* weapon = AsWeapon(equip)) weapon->SetNoConsume(on);
  }
}

int CActorPlayer::CountPickedWeapons() {
  int count = 0;
  for (int position = 0; position < 2; ++position) {
    if (IsPickedAt(m_nPack, position)) ++count;
  }
  return count;
}

void CActorPlayer::StoreAmmo() {
  if (m_pCurrentWeapon != nullptr) StoreAmmo(m_nPack, m_nLastPosition, m_pCurrentWeapon);
  RefreshHudCache();
}

void CActorPlayer::StoreAmmo(int pack, int position, const CBaseWeapon* weapon) {
  if (weapon == nullptr) return;
  SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(pack));
  // Without a named weapon the row has no place for these counts.
  if (bag == nullptr || position < 0 || position > 1 || bag->m_abyWeaponIndex[position] == SPlayerBag::kNoWeapon) {
    return;
  }
  // The pair holds the clip first and the reserve second; LoadAmmo reads it in the same order.
  int32_t* pair = SPlayerEquipInfo::GetBagRuntimePair(bag, position);
  pair[0] = weapon->GetClip();
  pair[1] = weapon->GetReserve();
}

void CActorPlayer::LoadAmmo(int pack, int position, CBaseWeapon* weapon) {
  int32_t* pair = SPlayerEquipInfo::GetBagRuntimePair(m_EquipInfo.FindBag(static_cast<uint8_t>(pack)), position);
  if (pair == nullptr || weapon == nullptr) return;
  weapon->SetClip(pair[0]);
  weapon->SetReserve(pair[1]);
}

void CActorPlayer::RefreshHudCache() {
  // Starts from a blank record, so an empty hand leaves no figures of the previous gun.
  m_Hud = SHudWeapon();
  if (m_pCurrentWeapon == nullptr) return;
  m_Hud.m_nEquipId = static_cast<int32_t>(m_pCurrentWeapon->GetEquipId());
  m_Hud.m_nClip = m_pCurrentWeapon->GetClip();
  m_Hud.m_nReserve = m_pCurrentWeapon->GetReserve();
  m_Hud.m_nClipCapacity = m_pCurrentWeapon->GetClipCapacity();
  m_Hud.m_bValid = 1;
}

// Bullet time's rage damage factor times passive skill 14's.
float CActorPlayer::GetDamageScale() const {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  const float rage = battle != nullptr && battle->IsBulletTimeOn() ? g_GameSettings.f_Fd : 1.0f;
  // With the skill at 30 and a rage factor of 2, the scale is 2 * 1.3 = 2.6.
  return rage * m_PassiveSkills.GetFactor(kSkillDamage);
}

float CActorPlayer::GetReloadTimeFactor() const {
  const float speed = m_PassiveSkills.GetFactor(kSkillReloadSpeed);
  // More speed means less time: a skill value of 25 gives 1.25 and a time factor of 0.8. A speed
  // near or below zero, as from a value of -100, leaves the time unchanged and avoids a division
  // by zero.
  return speed < 0.001f ? 1.0f : 1.0f / speed;
}

float CActorPlayer::GetAmmoCapacityFactor() const { return m_PassiveSkills.GetFactor(kSkillAmmoCapacity); }

float CActorPlayer::GetPelletFactor() const { return m_PassiveSkills.GetFactor(kSkillPellets); }

float CActorPlayer::GetBlastFactor() const { return m_PassiveSkills.GetFactor(kSkillBlast); }

float CActorPlayer::GetWeaponRange() {
  const CBaseWeapon* held = GetCurrentWeapon();
  const auto* desc = held != nullptr ? dynamic_cast<const SBaseWeaponDesc*>(held->GetDesc()) : nullptr;
  // -1 tells the caller there is no range, either because the hand is empty or because the
  // description is of another type.
  return desc != nullptr ? desc->m_fRange * kWorldUnitsPerMetre : -1.0f;
}
