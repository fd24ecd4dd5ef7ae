/*
 * Picks the passport that opens a wanted level with the least excess, and books uses on a prop.
 * Both searches walk the record's props in order.
 */
#include "GameSystem/src/records/functions/PlayerRecordPassports.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"

int32_t FindPassportForLevel(const SWebSavePlayerData* record, int32_t neededLevel, int32_t* iconId) {
  const SWebSaveItemInfo* best = nullptr;
  if (record != nullptr) {
    for (const SWebSaveItemInfo& prop : record->m_Props) {
      if (prop.GetClass() != kPassportItemClass || prop.GetEffectType() != kPassportEffect) continue;
      if (prop.GetAvailable() <= 0) continue;
      const int32_t level = prop.m_Item.m_nPassiveSkillValue1;
      if (level < neededLevel) continue;
      // Strictly lower, so the first prop wins a tie: for level 10, passports of 20, 12 and 12
      // give the first 12.
      if (best == nullptr || level < best->m_Item.m_nPassiveSkillValue1) best = &prop;
    }
  }
  if (iconId != nullptr) *iconId = best != nullptr ? best->m_Item.m_nIconId : -1;
  return best != nullptr ? best->m_nMerchandiseId : -1;
}

void UsePlayerItemCount(SWebSavePlayerData* record, int32_t merchandiseId, int32_t count) {
  if (record == nullptr) return;
  for (SWebSaveItemInfo& prop : record->m_Props) {
    if (prop.m_nMerchandiseId != merchandiseId) continue;
    prop.AddUsed(count);
    // Only the first prop of the merchandise is charged, even if a later entry shares its id.
    return;
  }
}
