// What the local fighter takes from the items lying in the level: coins,
// ammunition for its guns, and guns that take a free position or replace
// the one there. The drop-item system decides when; these decide whether
// and what.
#include <cstdint>

#include "Actor/src/world/CActorDropItem.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Turns a lying item into a small drop record, tests whether the local fighter may take it, and
// applies it to the coins, the reserve ammunition or a weapon position. DescribeDrop fills the
// record that the other methods read; PickUp handles coins and ammunition, while guns go through
// PickUpWeapon, or PickUpAmmoForHeldWeapon when the same gun is already carried. A replaced gun
// becomes a new drop, prepared before the exchange and handed over after it. Weapon lookups go by
// equip id, with -2 for a gun not carried, so a gun must enter the record through SetGun.
enum : int32_t { kDropNone = -1, kDropCoins = 0, kDropHeldAmmo = 1, kDropItem = 2, kDropWeapon = 8, kDropAnyAmmo = 9 };
// Launchers whose rounds no ammunition box fills.
constexpr int32_t kLauncherClasses[] = {54, 55};

}  // namespace

CActorPlayer::SPickUpDrop CActorPlayer::DescribeDrop(const CActorDropItem& item) {
  SPickUpDrop drop;
  drop.m_nKind = item.GetDesc().m_nType;
  // The row's value column: coins, boxes of clips, or items.
  drop.m_nCount = item.GetDesc().m_anCol8[0];
  // SetGun also raises m_bHasGun, which the weapon methods demand before they read m_Gun.
  if (drop.m_nKind == kDropWeapon) drop.SetGun(item.GetInit().m_GunInit);
  return drop;
}

// Settles the one key the lookups use: an equip id of 0xFFFFFFFF with gun id 1203 becomes 1203. A
// negative gun id would wrap to a huge unsigned number, so it is not copied.
void CActorPlayer::SPickUpDrop::SetGun(const SGunInit& gun) {
  m_Gun = gun;
  m_bHasGun = true;
  // Planted weapons name their gun by its row id only.
  if (m_Gun.m_dwEquipID == 0xFFFFFFFFu && m_Gun.m_nGunId >= 0) m_Gun.m_dwEquipID = static_cast<uint32_t>(m_Gun.m_nGunId);
}

// Kind 9 fits whatever weapon is asked about, launchers included, because it returns before the
// descriptor is read. Kind 1 needs a descriptor and is refused for both launcher classes and for
// the one equip id set in the game settings.
bool CActorPlayer::AcceptsAmmoDrop(const CBaseWeapon& weapon, int32_t kind) {
  if (kind == kDropAnyAmmo) return true;
  if (kind != kDropHeldAmmo) return false;
  const SBaseWeaponDesc* desc = weapon.GetWeaponDesc();
  if (desc == nullptr) return false;
  for (int32_t launcher : kLauncherClasses) {
    if (desc->m_nItemType == launcher) return false;
  }
  return desc->m_nEquipId != g_GameSettings.n_FilterWeaponPickupAmmo_M134;
}

int CActorPlayer::PositionForGun(const SGunInit& gun) {
  int32_t gunClass = gun.m_nGunType;
  // A negative class means the init does not carry one, so the gun table is asked by equip id.
  if (gunClass < 0) gunClass = GetGunType(RecordTables(), static_cast<int32_t>(gun.m_dwEquipID));
  return PositionForGunClass(gunClass);
}

bool CActorPlayer::CanPickUp(const SPickUpDrop& drop) {
  if (!IsLocalPlayer()) return false;
  switch (drop.m_nKind) {
    case kDropCoins:
      return drop.m_nCount > 0;
    case kDropHeldAmmo:
    case kDropAnyAmmo:
      // The weapon in hand decides here; PickUpAmmo makes the same tests again for each of
      // positions 0 and 1.
      return m_pCurrentWeapon != nullptr && AcceptsAmmoDrop(*m_pCurrentWeapon, drop.m_nKind) &&
             m_pCurrentWeapon->CanTakeAmmo();
    case kDropWeapon: {
      if (!drop.m_bHasGun) return false;
      const int position = PositionOfWeapon(m_nPack, drop.m_Gun.m_dwEquipID);
      // The -2 test must come first, since the weapon is used without a null check. A gun already
      // carried counts as ammunition only, so it is refused when it has no room.
      return position == -2 || GetWeapon(m_nPack, position)->CanTakeAmmo();
    }
    default:
      // Battle items come with the item bag.
      return false;
  }
}

int CActorPlayer::GetPickUpKind(const SPickUpDrop* drop) {
  if (drop == nullptr || drop->m_nKind == kDropNone) return IPlayerControl::kPickNone;
  if (drop->m_nKind != kDropWeapon || !drop->m_bHasGun) return IPlayerControl::kPickItem;
  const int held = PositionOfWeapon(m_nPack, drop->m_Gun.m_dwEquipID);
  // Asked before the position, or a carried gun that still takes ammunition would be reported as a
  // swap with itself.
  if (held != -2 && GetWeapon(m_nPack, held)->CanTakeAmmo()) return IPlayerControl::kPickAmmo;
  const int position = PositionForGun(drop->m_Gun);
  if (position >= 0 && GetWeapon(m_nPack, position) != nullptr) return IPlayerControl::kPickWeaponSwap;
  return IPlayerControl::kPickWeaponFree;
}

// A weapon drop matches neither branch and returns 0. The result is 0 or 1, however many guns were
// filled.
int CActorPlayer::PickUp(const SPickUpDrop& drop) {
  if (!IsLocalPlayer()) return 0;
  int taken = 0;
  if (drop.m_nKind == kDropHeldAmmo || drop.m_nKind == kDropAnyAmmo) {
    taken = PickUpAmmo(drop) > 0 ? 1 : 0;
    RefreshHudCache();
  } else if (drop.m_nKind == kDropCoins && drop.m_nCount >= 1) {
    m_nBattleCoins += drop.m_nCount;
    taken = 1;
  }
  if (taken != 0 && g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->PlaySound2D("ui_pickup.ogg");
  return taken;
}

// Fills each accepting gun by its own clip size: a count of 2 gives 60 rounds to a gun with
// 30-round clips and 10 to one with 5. It returns the number of guns filled, not of rounds.
int CActorPlayer::PickUpAmmo(const SPickUpDrop& drop) {
  int took = 0;
  for (int position = 0; position < 2; ++position) {
    CBaseWeapon* weapon = GetWeapon(m_nPack, position);
    if (weapon == nullptr || !weapon->CanTakeAmmo() || !AcceptsAmmoDrop(*weapon, drop.m_nKind)) continue;
    // Multiplied in 64 bits so that a large count cannot overflow before it is capped at
    // INT32_MAX.
    const int64_t amount = static_cast<int64_t>(drop.m_nCount) * weapon->GetClipCapacity();
    if (amount <= 0) continue;
    const int32_t added = amount > INT32_MAX ? INT32_MAX : static_cast<int32_t>(amount);
    weapon->AddReserveAmmo(added);
    SendFillBullet(static_cast<uint8_t>(m_nPack), position, added);
    StoreAmmo(m_nPack, position, weapon);
    ++took;
  }
  return took;
}

// Offers the drop's count as it stands, without the clip multiplication of PickUpAmmo: a count of
// 30 means 30 rounds.
int CActorPlayer::PickUpAmmoForHeldWeapon(const SPickUpDrop& drop) {
  if (!IsLocalPlayer() || !drop.m_bHasGun) return 0;
  const int position = PositionOfWeapon(m_nPack, drop.m_Gun.m_dwEquipID);
  if (position == -2) return 0;
  CBaseWeapon* weapon = GetWeapon(m_nPack, position);
  // The addition happens inside the condition, and a result of 0 or less ends the call before
  // anything is sent or stored.
  if (!weapon->CanTakeAmmo() || weapon->AddReserveAmmo(drop.m_nCount) <= 0) return 0;
  SendFillBullet(static_cast<uint8_t>(m_nPack), position, drop.m_nCount);
  StoreAmmo(m_nPack, position, weapon);
  RefreshHudCache();
  return 1;
}

int CActorPlayer::PickUpWeapon(const SPickUpDrop& drop) {
  if (!IsLocalPlayer() || !drop.m_bHasGun) return 0;
  if (HoldsEquipId(drop.m_Gun.m_dwEquipID)) return 0;
  const int position = PositionForGun(drop.m_Gun);
  if (position < 0) {
    GameLog("The picking weapon[%d] is neither primary nor secondary!!!\n", static_cast<int>(drop.m_Gun.m_dwEquipID));
    return 0;
  }
  SActorDropItemInit replaced;
  // The old gun's clip and reserve have to be read before BuildPickedWeapon fills its position. An
  // empty position gives false, and then nothing is laid down.
  const bool dropsReplaced = PrepareWeaponDrop(GetWeapon(m_nPack, position), &replaced);
  // A failed build leaves before the hand-over, so no copy of the old gun reaches the level.
  if (BuildPickedWeapon(m_nPack, position, &drop.m_Gun) < 0) return 0;
  SelectPosition(position);
  SwitchWeapon(m_nPack, m_nPosition);
  if (dropsReplaced) HandOverDrop(replaced);
  return 1;
}

// Only the drop host spawns the item itself; any other device sends it to the host.
void CActorPlayer::HandOverDrop(const SActorDropItemInit& drop) {
  if (!IsDropHost()) {
    SendHostDropItem(drop);
  } else if (CDropItemSystem* drops = CDropItemSystem::GetSingleton()) {
    drops->Spawn(drop, kNoCRID);
  }
}

// On false, out is left untouched, so the caller must look at the result before using it.
bool CActorPlayer::PrepareWeaponDrop(const CBaseWeapon* weapon, SActorDropItemInit* out) {
  if (weapon == nullptr) return false;
  const int32_t gunId = static_cast<int32_t>(weapon->GetEquipId());
  const int32_t dropId = FindWeaponDropId(RecordTables(), gunId);
  // A gun without a dropped form is simply gone.
  if (dropId < 0) return false;
  out->Reset();
  out->m_nDropID = dropId;
  const float* position = GetPositionRef();
  out->m_vPos[0] = position[0];
  out->m_vPos[1] = position[1] + g_GameSettings.f_Default_PlayerDropItem_DeltaHeight;
  out->m_vPos[2] = position[2];
  out->SetVanishTime(0, g_GameSettings.f_Default_PlayerDropWeapon_KeepTime);
  out->m_fYaw = Engine::RandomRange(0.0f, 360.0f);
  SGunInit& gun = out->m_GunInit;
  gun.m_dwEquipID = weapon->GetEquipId();
  gun.m_nGunId = gunId;
  // With -1 here, PositionForGun looks the class up by equip id when the gun is picked up again.
  gun.m_nGunType = weapon->GetWeaponDesc() != nullptr ? weapon->GetWeaponDesc()->m_nItemType : -1;
  // The ammunition goes with the gun: one dropped with 7 rounds in the clip and 40 in reserve is
  // described with just those.
  gun.m_nClipAmmo = weapon->GetClip();
  gun.m_nReserveAmmo = weapon->GetReserve();
  return true;
}
