#pragma once
// Task-list replies as the quest screen takes them: the text read by
// "task/refresh_list" as the frame's dispatch does, onto a fresh record of
// mine, then by "task/get_gift" claiming one listed quest; after each, the
// quest ids the screen would list. Whatever the reply: every listed id is a
// quest of that tab with its content row, listed once, finished quests
// before the others, and the lists no longer than the server's cap.
#include <map>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/task/CGameHttp_Task_GetGift.h"
#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/quest/QuestListRules.h"

inline void CheckGiftNoticesQuestTab(const std::map<int32_t, SWebSaveQuestInfo>& quests) {
  const std::vector<int32_t> order = QuestDisplayOrder(quests);
  fuzz::FuzzCheck(order.size() == quests.size(), "a quest listed twice or left out");
  fuzz::FuzzCheck(order.size() <= static_cast<size_t>(ApiNames::Task::kMaxTasks), "more quests than the server's cap");
  bool unfinishedSeen = false;
  for (int32_t id : order) {
    const auto found = quests.find(id);
    fuzz::FuzzCheck(found != quests.end(), "a listed id that is no quest of the tab");
    if (found == quests.end()) return;
    fuzz::FuzzCheck(found->second.m_Desc.m_nQuestId == id, "a quest without its content row");
    const bool finished = found->second.IsFinished();
    fuzz::FuzzCheck(!(finished && unfinishedSeen), "a finished quest after an unfinished one");
    unfinishedSeen = unfinishedSeen || !finished;
    fuzz::FuzzCheck(found->second.GetProgress() >= 0, "a quest with a negative progress");
  }
}

inline void FuzzGiftNoticesQuests(const std::string& replyText) {
  constexpr int64_t kGiftNoticesQuestUid = 4294967303LL;
  if (!CWireReader::Parse(replyText)) return;
  SetRecordTables(&fuzz::ContentTables());
  CWebSaveSystem store;
  store.Init();
  g_AccountInfo.m_nUid = kGiftNoticesQuestUid;
  store.AddPlayerData(kGiftNoticesQuestUid, true);
  SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr, "no record of mine to list quests in");
  if (mine == nullptr) return;

  CGameHttp_Task_RefreshList* refresh = CGameHttp_Task_RefreshList::GetSharedInstance();
  fuzz::DeliverReplyText(refresh, replyText);
  mine = store.GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) return;
  CheckGiftNoticesQuestTab(mine->m_Quests.m_Main);
  CheckGiftNoticesQuestTab(mine->m_Quests.m_Daily);

  // Claim the first quest listed, as the screen's claim button would.
  const std::vector<int32_t> main = QuestDisplayOrder(mine->m_Quests.m_Main);
  if (main.empty()) return;
  CGameHttp_Task_GetGift* claim = CGameHttp_Task_GetGift::GetSharedInstance();
  claim->SetTaskId(main.front());
  fuzz::DeliverReplyText(claim, replyText);
  mine = store.GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) return;
  CheckGiftNoticesQuestTab(mine->m_Quests.m_Main);
  CheckGiftNoticesQuestTab(mine->m_Quests.m_Daily);
  claim->ClearCache();
}
