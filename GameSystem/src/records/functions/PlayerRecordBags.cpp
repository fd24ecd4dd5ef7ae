/*
 * Reads and changes the bags in the player's record: what each slot holds, which bag is current
 * and how much combat power a bag has. Slots hold user item ids, which most queries look up among
 * the owned pieces before they use them. The queries for the current bag return the first piece
 * that fits, or -1. The setters change the record first and then send it through RecordRequests
 * with no completion callback, so a failed save is not noticed here. No record pointer is kept
 * between calls.
 */
#include "GameSystem/src/records/functions/PlayerRecordBags.h"

#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/EquipAttributes.h"

namespace {

constexpr int32_t kMaxBagId = SWebSavePlayerData::kMaxBags - 1;
constexpr int32_t kGunSlots = 2;
constexpr int32_t kArmorSlots = 3;
constexpr int32_t kMaxCombatPower = 9999;

SWebSaveBagInfo* MyBag(int32_t bagId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->GetBag(bagId) : nullptr;
}

// A bag that isn't null also proves that the record exists, so callers test only the bag and then
// use the record freely.
SWebSaveBagInfo* MyCurrentBag() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->GetBag(mine->m_nCurrentBagKey) : nullptr;
}

// An owned piece that can be taken out of its bag now: no expiry time
// running and no timed upgrade.
bool IsIdle(const SWebSaveEquipBaseInfo* piece) {
  // A null piece is not idle, so a find result can be passed in directly. A remaining time of 0
  // passes as well as a negative one.
  return piece != nullptr && piece->GetExpireRemain() <= 0 && !piece->IsUpgrading();
}

// The gun's share of the combat power: the score value of its description
// times its installed parts' multipliers; kNoFactor when the description is
// missing.
constexpr float kNoFactor = -1.0f;

float GunFactor(const SWebSaveGunInfo& gun) {
  SGunDesc desc;
  // A missing row gives the marker kNoFactor instead of 0, which would wipe out the whole product.
  if (GetGunDescById(RecordTables(), gun.GetItemID(), &desc) != kTableOk) return kNoFactor;
  return desc.m_fMoveSpeedFactor * gun.GetPartsFactor();
}

// The gun's pieces of the summary; its factor, or kNoFactor without the gun.
float FillGun(const SWebSavePlayerData& mine, int32_t userItemId, int slot, int32_t* values, SBagSummary* out) {
  // A gun that is owned but has no description still fills its ids and damage values; only its
  // factor is kNoFactor.
  const SWebSaveGunInfo* gun = mine.FindGun(userItemId);
  if (gun == nullptr) return kNoFactor;
  out->m_anMerchandiseId[slot] = gun->m_nMerchandiseId;
  out->m_anUserItemId[slot] = gun->m_nUserItemId;
  SGunAttribute rating;
  BuildGunAttributeFromSave(&rating, gun, 0);
  values[0] = rating.m_nDamagePve;
  values[1] = rating.m_nDamagePvp;
  return GunFactor(*gun);
}

// The armour piece's pieces of the summary; its factor, 1 without it.
float FillArmor(const SWebSavePlayerData& mine, int32_t userItemId, int index, SBagSummary* out) {
  const SWebSaveArmorInfo* armor = mine.FindArmor(userItemId);
  if (armor == nullptr) return 1.0f;
  // Armour follows the two guns in the id arrays, so helmet, vest and shoes land at 2, 3 and 4.
  out->m_anMerchandiseId[kGunSlots + index] = armor->m_nMerchandiseId;
  out->m_anUserItemId[kGunSlots + index] = armor->m_nUserItemId;
  out->m_anArmorDefence[index] = armor->GetDefence();
  SArmorDesc desc;
  if (FillArmorDesc(RecordTables(), armor->GetItemID(), &desc) == kTableOk) {
    out->m_anArmorTableValue[index] = desc.m_nAttributeValue;
  }
  // The move speed counts as a percentage: 5 gives 1.05 and -10 gives 0.9.
  return 1.0f + 0.01f * static_cast<float>(armor->GetMoveSpeed());
}

int32_t CombatPower(double product) {
  // Adding 0.5 before truncating rounds a positive power to the nearest whole number. A product of
  // 1.5 with a GunScore_fMoveK of 102 gives 229.5, then 230.
  const double power = std::trunc(product * product * g_FormulaConstants.GunScore_fMoveK + 0.5);
  if (power < 0.0) return 0;
  // The limit is applied before the cast, because converting a double outside the int32_t range is
  // undefined.
  return power > kMaxCombatPower ? kMaxCombatPower : static_cast<int32_t>(power);
}

// The test receives the merchandise id, but the answer is the user item id. The master gun is
// tried first, so it wins when both fit.
int32_t FirstCurrentGunWhere(bool (*test)(int32_t merchandiseId)) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const SWebSaveBagInfo* bag = MyCurrentBag();
  if (bag == nullptr) return -1;
  for (int32_t userItemId : {bag->m_nMasterGun, bag->m_nSlaveGun}) {
    const SWebSaveGunInfo* gun = mine->FindGun(userItemId);
    if (gun != nullptr && test(gun->m_nMerchandiseId)) return userItemId;
  }
  return -1;
}

void SendPlayerState() {
  if (IGameServerRequests* requests = RecordRequests()) requests->SavePlayerState(nullptr);
}

void SetKillSign(int32_t SWebSavePlayerData::*field, int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // An unchanged id returns here, which saves a request to the server.
  if (mine == nullptr || mine->*field == merchandiseId) return;
  mine->*field = merchandiseId;
  SendPlayerState();
}

// The slot takes the piece found under the user item id, else becomes
// empty; both the new and the old piece's bag marks follow.
int SetBagSlot(int32_t bagId, int32_t SWebSaveBagInfo::*slot, int32_t userItemId,
               bool (*owned)(const SWebSavePlayerData&, int32_t)) {
  // `mine` is used only after the bag has been found, which covers a missing record. An id that
  // isn't owned empties the slot, and the call still saves the bag and returns 1.
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  SWebSaveBagInfo* bag = MyBag(bagId);
  if (bag == nullptr) return 0;
  int32_t* place = &(bag->*slot);
  // The old id is kept before the slot is overwritten, because the piece that leaves needs its bag
  // marks refreshed too.
  const int32_t old = *place;
  *place = owned(*mine, userItemId) ? userItemId : 0;
  if (*place > 0) mine->RefreshBagFlags(*place);
  mine->RefreshBagFlags(old);
  GLI_SaveBag(bagId);
  return 1;
}

}  // namespace

int GLI_GetBagCount() { return SWebSavePlayerData::kMaxBags; }

void GLI_ResetBagInfo(SBagSummary* summary) {
  if (summary != nullptr) summary->Reset();
}

// Empty slots leave their fields as they were, so a summary that was used before needs
// GLI_ResetBagInfo first. An id out of range changes nothing.
void GLI_GetBagInfo(int32_t bagId, SBagSummary* summary) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (summary == nullptr || bagId < 0 || bagId > kMaxBagId) return;
  const SWebSaveBagInfo* bag = MyBag(bagId);
  if (bag == nullptr) {
    // Not mine: only the merchandise that sells it.
    summary->m_nBagMerchandiseId = FindMerchandiseByColumn13(RecordTables(), bagId);
    return;
  }
  summary->m_nBagMerchandiseId = bag->m_nMerchandiseId;
  summary->m_nState = bagId == mine->m_nCurrentBagKey ? SBagSummary::kCurrentBag : SBagSummary::kOtherBag;
  float gunFactor = FillGun(*mine, bag->m_nMasterGun, 0, summary->m_anMasterGunValue, summary);
  const float slaveFactor = FillGun(*mine, bag->m_nSlaveGun, 1, summary->m_anSlaveGunValue, summary);
  // A bag without a rated master gun is rated by its slave gun.
  if (gunFactor == kNoFactor) gunFactor = slaveFactor;
  // The exact comparison works because the marker is passed on unchanged. The neutral 1 lets a bag
  // without a rated gun be rated by its armour alone.
  if (gunFactor == kNoFactor) gunFactor = 1.0f;
  double product = gunFactor;
  const int32_t armor[kArmorSlots] = {bag->m_nHelmet, bag->m_nVest, bag->m_nShoes};
  // The factors multiply: a gun factor of 2 with a vest of move speed 5 and no other armour gives
  // 2 * 1.05 = 2.1. The order of this array fixes the summary's armour indices.
  for (int index = 0; index < kArmorSlots; ++index) product *= FillArmor(*mine, armor[index], index, summary);
  summary->m_nCombatPower = CombatPower(product);
}

// The ids come straight from the slots, without the lookup that GLI_GetBagGunForUpgrade makes
// among the owned guns.
int32_t GLI_GetCurrentBagGun() {
  const SWebSaveBagInfo* bag = MyCurrentBag();
  if (bag == nullptr) return -1;
  if (bag->m_nMasterGun > 0) return bag->m_nMasterGun;
  return bag->m_nSlaveGun > 0 ? bag->m_nSlaveGun : -1;
}

int32_t GLI_GetIdleBagGun() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const SWebSaveBagInfo* bag = MyCurrentBag();
  if (bag == nullptr) return -1;
  for (int32_t userItemId : {bag->m_nMasterGun, bag->m_nSlaveGun}) {
    if (IsIdle(mine->FindGun(userItemId))) return userItemId;
  }
  return -1;
}

int32_t GLI_GetIdleBagArmor() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const SWebSaveBagInfo* bag = MyCurrentBag();
  if (bag == nullptr) return -1;
  // The vest is preferred here, unlike in the slot order helmet, vest, shoes that GLI_SetBagArmor
  // uses.
  for (int32_t userItemId : {bag->m_nVest, bag->m_nHelmet, bag->m_nShoes}) {
    if (IsIdle(mine->FindArmor(userItemId))) return userItemId;
  }
  return -1;
}

int32_t GLI_GetDefaultAddLvlArmor() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const SWebSaveBagInfo* bag = MyCurrentBag();
  if (bag == nullptr) return -1;
  for (int32_t userItemId : {bag->m_nVest, bag->m_nHelmet, bag->m_nShoes}) {
    // IsIdle below rejects a null piece before its time is read. It admits remaining times of 0
    // and less, so with 0 excluded only negative ones pass.
    const SWebSaveArmorInfo* piece = mine->FindArmor(userItemId);
    // 0 left: rented and over, nothing to raise.
    if (IsIdle(piece) && piece->GetExpireRemain() != 0) return userItemId;
  }
  return -1;
}

int32_t GLI_GetCurrentBagPermanentGun() { return FirstCurrentGunWhere(GLI_IsPermanentGun); }

int32_t GLI_GetCurrentBagModifiableGun() { return FirstCurrentGunWhere(GLI_IsModifiableGun); }

int32_t GLI_GetBagGunForModify() { return FirstCurrentGunWhere(GLI_HasGunModifySlot); }

int32_t GLI_GetBagGunForUpgrade() {
  // The test accepts every gun, so being owned is the only condition.
  return FirstCurrentGunWhere([](int32_t) { return true; });
}

int GLI_SetCurrentBag(int32_t bagId) {
  // A bad id is returned as it came: 7 gives 7 and -1 gives -1. As 0 and 1 are valid ids, neither
  // can be confused with the results 0 (no record) and 1 (done).
  if (bagId < 0 || bagId > kMaxBagId) return bagId;
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  mine->m_nCurrentBagKey = bagId;
  SendPlayerState();
  return 1;
}

int GLI_SetBagGun(int32_t bagId, int32_t slot, int32_t userItemId) {
  if (bagId > kMaxBagId || slot < 0 || slot >= kGunSlots) return bagId;
  // Slot 0 is the master gun and slot 1 the slave gun; the range test above guards the index.
  static int32_t SWebSaveBagInfo::*const kGuns[kGunSlots] = {&SWebSaveBagInfo::m_nMasterGun,
                                                             &SWebSaveBagInfo::m_nSlaveGun};
  return SetBagSlot(bagId, kGuns[slot], userItemId,
                    [](const SWebSavePlayerData& mine, int32_t id) { return mine.FindGun(id) != nullptr; });
}

int GLI_SetBagArmor(int32_t bagId, int32_t slot, int32_t userItemId) {
  if (bagId > kMaxBagId || slot < 0 || slot >= kArmorSlots) return bagId;
  static int32_t SWebSaveBagInfo::*const kArmor[kArmorSlots] = {
      &SWebSaveBagInfo::m_nHelmet, &SWebSaveBagInfo::m_nVest, &SWebSaveBagInfo::m_nShoes};
  // The lookup is for armour, so a gun's user item id does not count as owned here unless an
  // armour piece has the same id.
  return SetBagSlot(bagId, kArmor[slot], userItemId,
                    [](const SWebSavePlayerData& mine, int32_t id) { return mine.FindArmor(id) != nullptr; });
}

void GLI_SaveBag(int32_t bagId) {
  if (GLI_GetPlayerSave() == nullptr) return;
  // The request gets the bag's id and not its contents, so the record has to be changed before
  // this call, as SetBagSlot does.
  if (IGameServerRequests* requests = RecordRequests()) requests->SaveBag(bagId, nullptr);
}

void GLI_SetKillSignText(int32_t merchandiseId) { SetKillSign(&SWebSavePlayerData::m_nSpecialText, merchandiseId); }

void GLI_SetKillSignSound(int32_t merchandiseId) {
  SetKillSign(&SWebSavePlayerData::m_nSpecialSound, merchandiseId);
}
