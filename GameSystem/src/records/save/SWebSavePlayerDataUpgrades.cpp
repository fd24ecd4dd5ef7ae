// SWebSavePlayerData: the replies of upgrade and unfreeze requests.
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

namespace {

// Types 1 and 2 apply to guns, 3 and 4 to armour. The same numbers are kept in
// m_Role.m_nUpgradeType, so they must stay in step with the server's.
enum EUpgradeType { kUpgradeDamage = 1, kUpgradeROF = 2, kUpgradeDefence = 3, kUpgradeMoveSpeed = 4 };

// Adds in 64 bits and clamps after, so the sum cannot wrap. Callers subtract by passing a negated
// amount.
int32_t Plus(int32_t base, int32_t increment) { return ClampToInt32(static_cast<int64_t>(base) + increment); }

// The gun's values of the upgrade type: new current values and count, the
// last values taken from what is in force when keepLast is set.
void UpgradeGun(SWebSaveGunInfo* gun, int32_t type, bool keepLast, int32_t newCount, int32_t increment1,
                int32_t increment2) {
  // Every type other than damage lands in the rate-of-fire branch, so the caller has to filter the
  // type first.
  if (type == kUpgradeDamage) {
    if (keepLast) {
      // The values in force have to be read before the current ones are overwritten below, or the
      // last values would already be the new ones.
      int32_t pve = 0;
      int32_t pvp = 0;
      gun->GetDamage(&pve, &pvp);
      gun->m_LastDamagePVE.Set(pve);
      gun->m_LastDamagePVP.Set(pvp);
    }
    // The increment counts from the base value, not from the current one: base 100 with increment
    // 30 gives 130, whatever earlier upgrades had reached.
    gun->m_DamagePVE.Set(Plus(gun->m_BaseDamagePVE.Get(), increment1));
    gun->m_DamagePVP.Set(Plus(gun->m_BaseDamagePVP.Get(), increment2));
    gun->m_nDamageUpgrades = newCount;
  } else {
    // Rate of fire has a single value, so increment2 plays no part here.
    if (keepLast) gun->m_LastROF.Set(gun->GetROF());
    gun->m_ROF.Set(Plus(gun->m_BaseROF.Get(), increment1));
    gun->m_nROFUpgrades = newCount;
  }
}

// The same for armour. The last value keeps the value in force before the
// level factor, which GetDefence and GetMoveSpeed apply.
void UpgradeArmor(SWebSaveArmorInfo* armor, int32_t type, bool keepLast, int32_t newCount, int32_t increment1) {
  if (type == kUpgradeDefence) {
    // As for guns, the old value has to be saved before m_Defence changes.
    if (keepLast) armor->m_LastDefence.Set(armor->GetDefenceInForce());
    armor->m_Defence.Set(Plus(armor->m_BaseDefence.Get(), increment1));
    armor->m_nDefenceUpgrades = newCount;
  } else {
    if (keepLast) armor->m_LastMoveSpeed.Set(armor->GetMoveSpeedInForce());
    armor->m_MoveSpeed.Set(Plus(armor->m_BaseMoveSpeed.Get(), increment1));
    armor->m_nMoveSpeedUpgrades = newCount;
  }
}

// The upgrade of the type ends now or freezes until freezeEnd.
void FreezeOrConfirm(SWebSaveEquipBaseInfo* item, int32_t type, bool freeze, int32_t freezeEnd) {
  // A null item makes both casts null, so each case returns early; callers may therefore pass the
  // result of a failed lookup. The casts also stop a gun type from touching armour and the
  // reverse.
  auto* gun = dynamic_cast<SWebSaveGunInfo*>(item);
  auto* armor = dynamic_cast<SWebSaveArmorInfo*>(item);
  switch (type) {
    case kUpgradeDamage:
      if (gun == nullptr) return;
      if (!freeze) return gun->ConfirmDamageUpgrade(true);
      gun->m_nDamageFreezeEnd = freezeEnd;
      // A new freeze puts the notice back to 0 along with the new end time.
      gun->m_nDamageFreezeNotice = 0;
      return;
    case kUpgradeROF:
      if (gun == nullptr) return;
      if (!freeze) return gun->ConfirmRofUpgrade(true);
      gun->m_nROFFreezeEnd = freezeEnd;
      gun->m_nROFFreezeNotice = 0;
      return;
    case kUpgradeDefence:
      if (armor == nullptr) return;
      if (!freeze) return armor->ConfirmDefenceUpgrade(true);
      armor->m_nDefenceFreezeEnd = freezeEnd;
      armor->m_nDefenceFreezeNotice = 0;
      return;
    case kUpgradeMoveSpeed:
      if (armor == nullptr) return;
      if (!freeze) return armor->ConfirmMoveSpeedUpgrade(true);
      armor->m_nMoveSpeedFreezeEnd = freezeEnd;
      armor->m_nMoveSpeedFreezeNotice = 0;
      return;
    default:
      return;
  }
}

}  // namespace

// Applies the reply in three steps: the charges, the role's note of a running freeze, then the
// item's values. An unknown type or an item that is not found skips only the last step; the
// charges still stand.
void SWebSavePlayerData::ApplyUpgradeReply(int32_t userItemId, int32_t type, bool success, int32_t paidCoins,
                                           int32_t paidCredits, int32_t newCount, int32_t increment1,
                                           int32_t increment2, int32_t heldCredits) {
  // This charge does not depend on success. Amounts of 0 or less change nothing.
  if (paidCoins >= 1) m_Role.SetCoins(Plus(m_Role.GetCoins(), -paidCoins));
  if (paidCredits >= 1) m_Role.SetCredits(Plus(m_Role.GetCredits(), -paidCredits));
  // The keep-level charge is taken only when the attempt failed.
  if (!success && heldCredits >= 1) m_Role.SetCredits(Plus(m_Role.GetCredits(), -heldCredits));
  // Only a successful upgrade paid with coins freezes; a success without coins is confirmed at
  // once.
  const bool freeze = success && paidCoins >= 1;
  // With a server time of 1000 and a freeze time of 600 the upgrade ends at 1600.
  const int32_t freezeEnd =
      ClampToInt32(RecordServerTime() + static_cast<int64_t>(g_RecordServerConfig.m_nUpgradeFreezeTime));
  if (success) {
    int32_t& unfreezes = m_Role.m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys];
    unfreezes = Plus(unfreezes, 1);
    if (freeze) {
      // The role remembers one frozen upgrade at a time, and the next one overwrites it.
      // ApplyUnfreezeReply finds its item through this id and type.
      m_Role.m_nUpgradeUserItemId = userItemId;
      m_Role.m_nUpgradeEndTime = freezeEnd;
      m_Role.m_nUpgradeType = type;
      m_Role.m_nUpgradeNotice = 0;
    }
  }
  SWebSaveEquipBaseInfo* item = nullptr;
  if (type == kUpgradeDamage || type == kUpgradeROF) {
    SWebSaveGunInfo* gun = FindGun(userItemId);
    // Success doubles as keepLast: a failed attempt still takes over the count and increments of
    // the reply, but leaves the last values alone.
    if (gun != nullptr) UpgradeGun(gun, type, success, newCount, increment1, increment2);
    item = gun;
  } else if (type == kUpgradeDefence || type == kUpgradeMoveSpeed) {
    SWebSaveArmorInfo* armor = FindArmor(userItemId);
    if (armor != nullptr) UpgradeArmor(armor, type, success, newCount, increment1);
    item = armor;
  }
  // A failed attempt starts no freeze and confirms nothing.
  if (item != nullptr && success) FreezeOrConfirm(item, type, freeze, freezeEnd);
}

// Ends the freeze early. The reply names no item, so the one noted by ApplyUpgradeReply is used.
void SWebSavePlayerData::ApplyUnfreezeReply(int32_t paidCredits) {
  if (paidCredits >= 1) m_Role.SetCredits(Plus(m_Role.GetCredits(), -paidCredits));
  m_Role.m_nUpgradeEndTime = 0;
  m_Role.m_nUpgradeNotice = 1;
  // Only the end time and the notice were changed above; the type and item id are still there to
  // be read.
  const int32_t type = m_Role.m_nUpgradeType;
  SWebSaveEquipBaseInfo* item = nullptr;
  if (type == kUpgradeDamage || type == kUpgradeROF) item = FindGun(m_Role.m_nUpgradeUserItemId);
  if (type == kUpgradeDefence || type == kUpgradeMoveSpeed) item = FindArmor(m_Role.m_nUpgradeUserItemId);
  // With freeze false the upgrade is confirmed, and the end time of 0 is not used.
  FreezeOrConfirm(item, type, false, 0);
}
