/*
 * Copies the record's first notice for the menus, confirms notices singly or by shop tab, and
 * reports the first unreported achievement. Each call fetches the player's record afresh and
 * changes nothing in it when there is none.
 */
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"

#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"

namespace {

constexpr int32_t kFriendRequestsNotice = 11;
constexpr int32_t kFirstCountingAchievement = 44;
constexpr int32_t kLastCountingAchievement = 46;

}  // namespace

int GLI_GetFirstNotice(SPendingNotice* out) {
  if (out == nullptr) return 0;
  *out = SPendingNotice();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || mine->m_Notices.empty()) return 0;
  const SNoticeEntry& first = mine->m_Notices.front();
  out->m_nId = first.m_nId;
  out->m_nKind = first.m_nKind;
  out->m_nMerchandiseId = first.m_nMerchandiseId;
  out->m_nParameter = first.m_nUserItemId;
  out->m_nValueA = first.m_nValueA;
  out->m_nValueB = first.m_nValueB;
  // Only this kind gets a text: a value B of 3 becomes "3", and the others keep the empty text set
  // by the reset above.
  if (first.m_nKind == kFriendRequestsNotice) out->m_sText = std::to_string(first.m_nValueB);
  return 1;
}

void GLI_ConfirmNotice(int32_t noticeId) {
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->ConfirmNoticeGroup(noticeId, true);
}

void GLI_ConfirmNoticesOfShopTab(int tab) {
  struct STabKinds {
    int tab;
    std::vector<int32_t> kinds;
  };
  static const STabKinds kTabs[] = {{201, {6}}, {202, {7}}, {206, {8, 9}}, {207, {1}}, {208, {2}}, {302, {10}}};
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  for (const STabKinds& entry : kTabs) {
    if (entry.tab == tab) mine->ConfirmNoticesOfKinds(entry.kinds);
  }
}

int32_t GLI_RefreshProgressAchievements() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || mine->m_Achievements.m_Unreported.empty()) return 0;
  SWebSaveAchievementList& list = mine->m_Achievements;
  const int32_t id = list.m_Unreported.front();
  if (id > 0) {
    // Passing false sends an achievement even when it is already reached; the counted form would
    // hold it back.
    SendAchievementUpdate(list, id, false);
    for (int32_t counting = kFirstCountingAchievement; counting <= kLastCountingAchievement; ++counting) {
      SendAchievementUpdate(list, counting, false);
    }
  }
  // Marking comes last and ignores whether the sends went out. An id of 0 or below is marked as
  // well, though nothing was sent for it.
  GLI_TakePendingAchievement(id);
  return id;
}
