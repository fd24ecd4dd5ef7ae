/*
 * Copies the reply's rows and passes portrait address, clan name and nickname through
 * CleanPlayerText; the input rows and the other fields stay untouched.
 */
#include "screens/social/ranking/RankingRows.h"

#include "screens/framework/util/labels/PlayerTexts.h"

std::vector<SRankListRow> CleanRankingRows(const std::vector<SRankListRow>& rows) {
  std::vector<SRankListRow> shown = rows;
  for (SRankListRow& row : shown) {
    row.m_PortraitUrl = CleanPlayerText(row.m_PortraitUrl, kRankingRowTextBytes);
    row.m_ClanName = CleanPlayerText(row.m_ClanName, kRankingRowTextBytes);
    row.m_NickName = CleanPlayerText(row.m_NickName, kRankingRowTextBytes);
  }
  return shown;
}
