/*
 * Computes prices, level-up previews and the killer's card from the player's record, the formula
 * constants and the merchandise rows. Finish-now and energy prices first go through DailyRole,
 * which rolls the daily counters over before they are read, and then price the purchase after
 * those already made today. The level-up previews look up target and materials by user item id and
 * pass over materials that are not owned. A killer's card is reset, then given its gun, then its
 * offers.
 */
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"

#include <cstdlib>
#include <iterator>

#include "GameSystem/src/config/CFormulaScope.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveBagInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "GameSystem/src/weapons/SGunAttribute.h"

namespace {

enum ERepairKind { kRepairGun = 0, kRepairArmor = 1 };

// Offers whose item has this column-7 value or more are not sold on the card.
constexpr int32_t kCardItemColumn7Limit = 2;

// Every reader of a daily counter takes the role from here, so that a new day's first price does
// not still count yesterday's purchases.
SWebSaveRoleInfo* DailyRole() {
  SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  if (role != nullptr) role->ResetDailyCountersIfNewDay();
  return role;
}

// Prices the next purchase, not the last one: with 2 bought today the cost is asked for number 3.
int32_t FinishNowPrice(int64_t endTime, int32_t boughtToday) {
  const SFormulaConstants& c = CFormulaScope::Constants();
  return CalcFinishNowCost(endTime, boughtToday + 1, c.n_SendMerchandiseBaseCredit, c.f_SendMerchandisePowerParam);
}

// Guns, armour and licences all come through here and so share one daily counter; each finish
// bought for one kind raises the price of the others.
int32_t PieceFinishNowPrice(const SWebSaveEquipBaseInfo* piece) {
  SWebSaveRoleInfo* role = DailyRole();
  if (role == nullptr || piece == nullptr) return -1;
  return FinishNowPrice(piece->m_nEffectiveTime, role->m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys]);
}

// The two upgrade values depend on the kind: damage and rate of fire for a gun, defence and move
// speed for armour. The row is filled inside the condition, after the null checks, and its columns
// may be read only once that condition has failed.
int32_t RepairPrice(const SWebSaveEquipBaseInfo* piece, int kind, int32_t upgrades1, int32_t upgrades2) {
  SMerchandiseDesc row;
  if (GLI_GetPlayerSave() == nullptr || piece == nullptr ||
      FillMerchandiseDesc(RecordTables(), piece->m_nMerchandiseId, &row) != kTableOk || row.m_nColumn14 < 1) {
    return -1;
  }
  return GetRepairPrice(row.m_nColumn7, row.m_nColumn14, piece->m_nDurability, kind, upgrades1, upgrades2);
}

// Adds onto the caller's sums, so these must be set to 0 before the first material.
void AddGains(int32_t materialA, int32_t materialB, int32_t targetA, int32_t targetB, int32_t* gainA,
              int32_t* gainB) {
  *gainA += GetUpgradeResourceHeight(materialA, targetA);
  *gainB += GetUpgradeResourceHeight(materialB, targetB);
}

// Card offers: ids of merchandise types 4 and 5 the server sells for
// points, whose item is not of column 7 two or above, ascending by id.
std::map<int32_t, int32_t> CardOfferCandidates() {
  std::map<int32_t, int32_t> offers;
  IGameServerRequests* requests = RecordRequests();
  if (requests == nullptr) return offers;
  for (int32_t type : {static_cast<int32_t>(kMerchTimedProp), static_cast<int32_t>(kMerchCountedProp)}) {
    std::vector<int32_t> ids;
    CollectMerchandiseIdsOfType(RecordTables(), &ids, type);
    for (int32_t id : ids) {
      SMSvrInfo info;
      SItemDesc item;
      // The server's answer decides first: an id it does not know, or one without a point price,
      // is dropped before its item row is read.
      if (!requests->GetMerchInfo(&info, type, id) || info.GetPointPrice() <= 0) continue;
      if (FillItemDesc(RecordTables(), GetMerchandiseItemID(RecordTables(), id), &item) != kTableOk) continue;
      if (item.m_nPassiveSkillGrantMode >= kCardItemColumn7Limit) continue;
      offers[id] = info.GetPointPrice();
    }
  }
  return offers;
}

// An index in 0..count-1 from the game's own draw, so seeded runs repeat.
int CardRandomIndex(int count) { return PickUniformIndex(0, count - 1); }

// Each entry of picks is an index into the offers for the card slot at the same position; -1
// leaves that slot as the card's reset set it. One offer goes to the middle slot, two go to the
// outer slots, and three fill the slots in id order.
void FillCardOffers(SKillerCardInfo* card) {
  const std::map<int32_t, int32_t> offers = CardOfferCandidates();
  const int count = static_cast<int>(offers.size());
  std::vector<int> picks;
  if (count == 1) {
    picks = {-1, 0, -1};
  } else if (count == 2) {
    picks = {0, -1, 1};
  } else if (count == 3) {
    picks = {0, 1, 2};
  } else if (count > 3) {
    // A repeated index is thrown away and drawn again, so no offer shows twice: after 4 and 1,
    // another 4 is dropped. The loop can end only because there are more offers than are picked.
    while (picks.size() < static_cast<size_t>(SKillerCardInfo::kOfferCount)) {
      const int index = CardRandomIndex(count);
      bool repeated = false;
      for (int taken : picks) repeated = repeated || taken == index;
      if (!repeated) picks.push_back(index);
    }
  }
  for (size_t slot = 0; slot < picks.size(); ++slot) {
    if (picks[slot] < 0) continue;
    // A map has no access by position, so the iterator is stepped forward; the index is below
    // count and never reaches the end.
    auto entry = std::next(offers.begin(), picks[slot]);
    card->m_anOfferIds[slot] = entry->first;
    card->m_anOfferPrices[slot] = entry->second;
  }
}

// A current part of -1 marks an empty slot. Parts that are owned but not fitted do not count here,
// unlike in GLI_GetPartsRefund.
bool GunHasParts(const SWebSaveGunInfo& gun) {
  for (const SGunPartSlot& slot : gun.m_aSlots) {
    if (slot.m_nCurrentPart != -1) return true;
  }
  return false;
}

// The id comes from the caller because the two card functions differ: my own gun is shown by
// merchandise id, another player's by the item id behind it.
void FillCardGun(SKillerCardInfo* card, const SWebSaveGunInfo& gun, int32_t gunId) {
  SGunAttribute rating;
  BuildGunAttributeFromSave(&rating, &gun, 0, RecordTables());
  card->m_nGunId = gunId;
  card->m_anGunValues[0] = gun.m_nDamageUpgrades;
  card->m_anGunValues[1] = gun.m_nROFUpgrades;
  // The order here is the index order on the card, so index 2 is recoil. The list has to grow with
  // kAttributeCount, or the added entries would be 0.
  const int32_t attributes[SKillerCardInfo::kAttributeCount] = {
      rating.m_nDamagePve,  rating.m_nDamagePvp,    rating.m_nRecoil,       rating.m_nAccuracy,
      rating.m_nRateOfFire, rating.m_nTableValue9, rating.m_nTableValue71};
  for (int i = 0; i < SKillerCardInfo::kAttributeCount; ++i) card->m_anGunAttributes[i] = attributes[i];
  card->m_bGunHasParts = GunHasParts(gun);
}

// Tries the bag's master gun, then its slave gun, then draws one of all owned guns. A bag id that
// finds no gun just moves on to the next choice. The drawn gun is a pointer into m_Guns, so use it
// before that list changes.
const SWebSaveGunInfo* MyCardGun(SWebSavePlayerData* mine) {
  const SWebSaveBagInfo* bag = mine->GetBag(mine->m_nCurrentBagKey);
  if (bag != nullptr) {
    for (int32_t id : {bag->m_nMasterGun, bag->m_nSlaveGun}) {
      const SWebSaveGunInfo* gun = mine->FindGun(id);
      if (gun != nullptr) return gun;
    }
  }
  if (mine->m_Guns.empty()) return nullptr;
  // The empty list is ruled out above, since a draw needs at least one index.
  return &mine->m_Guns[CardRandomIndex(static_cast<int>(mine->m_Guns.size()))];
}

}  // namespace

int32_t GLI_GetGunImmediatelyPrice(int32_t userItemId) { return PieceFinishNowPrice(GLI_FindPlayerGun(userItemId)); }

int32_t GLI_GetArmorImmediatelyPrice(int32_t userItemId) {
  return PieceFinishNowPrice(GLI_FindPlayerArmor(userItemId));
}

int32_t GLI_GetLicenceImmediatelyPrice(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return PieceFinishNowPrice(mine != nullptr ? mine->FindLicenceRecord(merchandiseId) : nullptr);
}

// Uses the role's own end time and the unfreeze counter, so these purchases do not raise the price
// of finishing a gun or armour.
int32_t GLI_GetUpgradeImmediatelyPrice() {
  SWebSaveRoleInfo* role = DailyRole();
  if (role == nullptr) return -1;
  return FinishNowPrice(role->m_nUpgradeEndTime, role->m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys]);
}

bool GLI_CanBuyStamina() { return GLI_GetStaminaBuysLeft() > 0; }

int32_t GLI_GetStaminaBuysLeft() {
  SWebSaveRoleInfo* role = DailyRole();
  return role != nullptr ? role->GetStaminaPurchasesLeft() : 0;
}

int32_t GLI_GetStaminaPrice() {
  SWebSaveRoleInfo* role = DailyRole();
  if (role == nullptr || role->GetStaminaPurchasesLeft() < 1) return -1;
  // The counter holds purchases already made, so after 1 today the second is priced.
  return CalcBuyStaminaCost(role->m_anDaily[SWebSaveRoleInfo::kPowerBuys] + 1);
}

int32_t GLI_GetGunRepairPrice(int32_t userItemId) {
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(userItemId);
  // The null test must stand here as well as in RepairPrice, because the upgrade values are read
  // from the gun before that call.
  return gun == nullptr ? -1 : RepairPrice(gun, kRepairGun, gun->m_nDamageUpgrades, gun->m_nROFUpgrades);
}

int32_t GLI_GetArmorRepairPrice(int32_t userItemId) {
  const SWebSaveArmorInfo* armor = GLI_FindPlayerArmor(userItemId);
  return armor == nullptr
             ? -1
             : RepairPrice(armor, kRepairArmor, armor->m_nDefenceUpgrades, armor->m_nMoveSpeedUpgrades);
}

int32_t GLI_GetBrokeragePrice(int32_t a, int32_t b) {
  return GLI_GetPlayerSave() != nullptr ? GetBrokeragePrice(a, b) : 0;
}

int32_t GLI_GetAddLevelPrice(int32_t userItemId, int32_t count) {
  const SWebSaveEquipBaseInfo* piece = GLI_FindPlayerEquip(userItemId);
  if (piece == nullptr || count < 1) return 0;
  return GetEquipmentAddLvlPrice(piece->GetLevel(), count);
}

// Sums in 64 bits and caps the result: a total of 3,000,000,000 answers 2,147,483,647 instead of
// wrapping to a negative number.
int32_t GLI_GetAddLevelExp(const std::vector<int32_t>& values) {
  int64_t sum = 0;
  for (int32_t value : values) sum += GetEquipmentAddLvlExp(value);
  return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

// Each material is measured against the target's stored upgrades, not against the gains so far, so
// the order of the materials does not matter. Gain A is damage, gain B rate of fire; both pointers
// must be valid.
void GLI_GetGunAddLevelGains(int32_t targetUserItemId, const std::vector<int32_t>& materials, int32_t* gainA,
                             int32_t* gainB) {
  *gainA = 0;
  *gainB = 0;
  const SWebSaveGunInfo* target = GLI_FindPlayerGun(targetUserItemId);
  if (target == nullptr) return;
  for (int32_t id : materials) {
    const SWebSaveGunInfo* material = GLI_FindPlayerGun(id);
    if (material == nullptr) continue;
    AddGains(material->m_nDamageUpgrades, material->m_nROFUpgrades, target->m_nDamageUpgrades, target->m_nROFUpgrades,
             gainA, gainB);
  }
}

// Works as the gun form does, with defence as gain A and move speed as gain B.
void GLI_GetArmorAddLevelGains(int32_t targetUserItemId, const std::vector<int32_t>& materials, int32_t* gainA,
                               int32_t* gainB) {
  *gainA = 0;
  *gainB = 0;
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(targetUserItemId);
  if (target == nullptr) return;
  for (int32_t id : materials) {
    const SWebSaveArmorInfo* material = GLI_FindPlayerArmor(id);
    if (material == nullptr) continue;
    AddGains(material->m_nDefenceUpgrades, material->m_nMoveSpeedUpgrades, target->m_nDefenceUpgrades,
             target->m_nMoveSpeedUpgrades, gainA, gainB);
  }
}

// True only means that the list was not empty; both sums can still be 0 when no gun is found or no
// part has time left.
bool GLI_GetPartsRefund(const std::vector<int32_t>& materials, int32_t* sum1, int32_t* sum2) {
  *sum1 = 0;
  *sum2 = 0;
  if (materials.empty()) return false;
  for (int32_t id : materials) {
    const SWebSaveGunInfo* gun = GLI_FindPlayerGun(id);
    if (gun == nullptr) continue;
    // Every part the gun owns goes with it, fitted or not, as the server
    // refunds them.
    for (const SGunPartSlot& slot : gun->m_aSlots) {
      for (const auto& part : slot.m_Parts) {
        const int32_t seconds = part.second.GetExpireRemain();
        SMerchandiseDesc row;
        if (seconds < 1 || FillMerchandiseDesc(RecordTables(), part.first, &row) != kTableOk) continue;
        // Column 8 goes first and a part is refunded once: with 5 in column 8 and 100 in column 7,
        // only sum2 grows.
        if (row.m_nColumn8 >= 1) {
          *sum2 += GetRetrieveModifyPrice(row.m_nColumn8, seconds, row.m_nLicenceValue);
        } else if (row.m_nColumn7 >= 1) {
          *sum1 += GetRetrieveModifyPrice(row.m_nColumn7, seconds, row.m_nLicenceValue);
        }
      }
    }
  }
  return true;
}

// Works in two passes: the first gathers the materials' skills by type, the second removes what
// the target has no room for and sets the weights. The weights have to wait, because the counts
// are final only after the last material.
void GLI_GetInheritableSkills(int32_t targetUserItemId, const std::vector<int32_t>& materials,
                              std::map<int32_t, SInheritableSkill>* skills) {
  skills->clear();
  const SWebSaveEquipBaseInfo* target = GLI_FindPlayerEquip(targetUserItemId);
  if (materials.empty() || target == nullptr) return;
  for (int32_t id : materials) {
    const SWebSaveEquipBaseInfo* material = GLI_FindPlayerEquip(id);
    if (material == nullptr) continue;
    for (const SEquipSkill& skill : material->m_Skills) {
      const SEquipSkill* own = target->FindSkill(skill.m_nType);
      // Only a stronger skill of the target blocks the material's: against an own value of 10, an
      // 8 is passed over while another 10 still counts.
      if (own != nullptr && own->m_nValue1 > skill.m_nValue1) continue;
      auto found = skills->find(skill.m_nType);
      if (found == skills->end()) {
        (*skills)[skill.m_nType] = SInheritableSkill{skill.m_nValue1, skill.m_nValue2, 1, 0};
        continue;
      }
      // Weaker copies raise the count too, while the value stays the highest: 5, 8 and 6 give
      // count 3 and value 8. Value 2 is taken along with it so that the pair comes from one skill.
      ++found->second.m_nCount;
      if (skill.m_nValue1 > found->second.m_nValue) {
        found->second.m_nValue = skill.m_nValue1;
        found->second.m_nValue2 = skill.m_nValue2;
      }
    }
  }
  constexpr int kFullSkillCount = 5;
  const SFormulaConstants& c = CFormulaScope::Constants();
  for (auto entry = skills->begin(); entry != skills->end();) {
    const bool owned = target->FindSkill(entry->first) != nullptr;
    // A target with five skills can take no new type, but types it already has stay in the list.
    // Erase returns the next entry, hence the continue without a step forward.
    if (!owned && target->GetSkillCount() >= kFullSkillCount) {
      entry = skills->erase(entry);
      continue;
    }
    entry->second.m_nWeight =
        entry->second.m_nCount * (owned ? c.n_EquipmentAddLvl_ForSkill_Kp1 : c.n_EquipmentAddLvl_ForSkill_Kp2);
    ++entry;
  }
}

void GLI_FillKillerCardFromMyGun(SKillerCardInfo* card) {
  card->Reset();
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  const SWebSaveGunInfo* gun = MyCardGun(mine);
  if (gun != nullptr) FillCardGun(card, *gun, gun->m_nMerchandiseId);
  FillCardOffers(card);
}

void GLI_FillKillerCardFromGun(SKillerCardInfo* card, const SWebSaveGunInfo* gun) {
  card->Reset();
  if (gun != nullptr) FillCardGun(card, *gun, GetMerchandiseItemID(RecordTables(), gun->m_nMerchandiseId));
  FillCardOffers(card);
}

int32_t GLI_GetPromotionPrice(int32_t listPrice, int32_t percent) {
  if (listPrice <= 0 || percent <= 0) return 0;
  // Adding 99 before the division rounds up: 15 at 70 is 1050, then 1149, and gives 11. The
  // product is 64-bit because 50,000,000 at 70 already exceeds 32 bits.
  return static_cast<int32_t>((static_cast<int64_t>(listPrice) * percent + 99) / 100);
}
