/*
 * Answers battle-item queries straight from the props of the local player's record, looked up anew
 * on each call. One item id may be spread over several props, so both queries add up the matching
 * ones, while marking a use touches a single prop.
 */
#include "GameSystem/src/player/fighter/CRecordBattleItems.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

namespace {

constexpr int32_t kSpecialClass = 2;

SWebSavePlayerData* MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
}

// The one filter shared by all three methods, so what is listed, counted and marked stays the same
// set.
bool IsBattleItem(const SWebSaveItemInfo& prop) {
  return prop.GetClass() == kSpecialClass && prop.m_Item.m_eType >= 0 && prop.m_Item.m_eType <= 3 && prop.IsUsable();
}

}  // namespace

void CRecordBattleItems::GetBattleItems(std::vector<std::pair<int32_t, int32_t>>* out) {
  SWebSavePlayerData* record = MyRecord();
  if (record == nullptr) return;
  for (const SWebSaveItemInfo& prop : record->m_Props) {
    if (!IsBattleItem(prop)) continue;
    const int32_t id = prop.m_Item.m_nItemId;
    bool listed = false;
    // Props of one id merge into its first pair: two with 2 and 3 left give (id, 5). The list is
    // not emptied first.
    for (auto& entry : *out) {
      if (entry.first == id) {
        entry.second += prop.GetAvailable();
        listed = true;
      }
    }
    if (!listed) out->push_back({id, prop.GetAvailable()});
  }
}

int32_t CRecordBattleItems::GetAvailable(int32_t itemId) {
  SWebSavePlayerData* record = MyRecord();
  int32_t available = 0;
  if (record == nullptr) return available;
  for (const SWebSaveItemInfo& prop : record->m_Props) {
    if (prop.m_Item.m_nItemId == itemId && IsBattleItem(prop)) available += prop.GetAvailable();
  }
  return available;
}

// The use goes to the first matching prop with some left; with none left, nothing changes.
void CRecordBattleItems::MarkUsed(int32_t itemId) {
  SWebSavePlayerData* record = MyRecord();
  if (record == nullptr) return;
  for (SWebSaveItemInfo& prop : record->m_Props) {
    if (prop.m_Item.m_nItemId == itemId && IsBattleItem(prop) && prop.GetAvailable() > 0) {
      prop.AddUsed(1);
      return;
    }
  }
}
