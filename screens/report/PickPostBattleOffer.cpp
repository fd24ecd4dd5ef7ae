/*
 * Filters the list by pay type and level, then copies one entry out. With no match it draws from
 * the unfiltered list, so the result may have another pay type or a higher level.
 */
#include "screens/report/PickPostBattleOffer.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "screens/report/ReportRandom.h"

bool PickPostBattleOffer(SMSvrInfo* entry, const std::vector<SMSvrInfo>& list) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (entry == nullptr || mine == nullptr || list.empty()) return false;
  const int32_t level = mine->m_Role.GetLevel();
  std::vector<const SMSvrInfo*> candidates;
  for (const SMSvrInfo& info : list) {
    if (info.m_nPayType == SMSvrInfo::kPayCredits && info.m_nLevel <= level) candidates.push_back(&info);
  }
  // A lone candidate is taken without using up a draw.
  if (candidates.size() == 1) {
    *entry = *candidates.front();
  } else if (!candidates.empty()) {
    *entry = *candidates[DrawReportIndex(static_cast<int32_t>(candidates.size()))];
  } else {
    *entry = list[DrawReportIndex(static_cast<int32_t>(list.size()))];
  }
  return true;
}
