/*
 * Reports the progress of the chosen quests and merges the server's answer back into my record.
 * FillFields walks the main and then the daily quests, letting IsWanted pick by the two filter
 * sets. ApplyResponse finds each listed quest by id and only ever raises its total. The filters
 * stay set after a send, so a caller sets both before each one.
 */
#include "net/requests/task/CGameHttp_Task_UpdateTarget.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

bool CGameHttp_Task_UpdateTarget::IsWanted(const SWebSaveQuestInfo& quest) const {
  if (m_TaskIds.empty() && m_GoalTypes.empty()) return true;
  // Either set is enough: with task 7 and goal type 3 set, quest 7 goes whatever its type, and so
  // does each quest of type 3.
  return m_TaskIds.count(quest.m_nQuestId) != 0 || m_GoalTypes.count(quest.GetGoalType()) != 0;
}

void CGameHttp_Task_UpdateTarget::FillFields(CWireWriter& fields) {
  CWireWriter list = CWireWriter::Array();
  SWebSavePlayerData* mine = MyRecord();
  unsigned int count = 0;
  if (mine != nullptr) {
    for (const auto* quests : {&mine->m_Quests.m_Main, &mine->m_Quests.m_Daily}) {
      for (const auto& entry : *quests) {
        const SWebSaveQuestInfo& quest = entry.second;
        if (!IsWanted(quest)) continue;
        // The cap covers both lists together: this break leaves only the inner loop, but count
        // stays at the limit, so the daily list stops at its first wanted quest too.
        if (count == ApiNames::Task::kMaxTasks) break;
        ++count;
        list.AppendValue(std::move(
            CWireWriter()
                .SetInt(ApiNames::Task::kTaskId, quest.m_nQuestId)
                .SetInt(ApiNames::Task::kTargetA, quest.GetProgress())
                .SetInt(ApiNames::Task::kTaskStatus,
                        quest.IsFinished() ? ApiNames::Task::kStatusDone : ApiNames::Task::kStatusOpen)));
      }
    }
  }
  // Written even when nothing was picked or there is no record, so the request then carries an
  // empty list.
  fields.SetValue(ApiNames::Task::kTaskList, std::move(list));
}

void CGameHttp_Task_UpdateTarget::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader top(reply, GetPath());
  CReplyFieldReader::ForEachEntry(top.Array(ApiNames::Task::kTaskList), ApiNames::Task::kTaskList,
                                  ApiNames::Task::kMaxTasks, [mine](const CReplyFieldReader& entry) {
                                    int32_t id = 0;
                                    int32_t progress = 0;
                                    if (!entry.Int32(ApiNames::Task::kTaskId, &id) ||
                                        !entry.Int32(ApiNames::Task::kTargetA, &progress)) {
                                      return;
                                    }
                                    SWebSaveQuestInfo* quest = mine->m_Quests.FindQuest(id);
                                    // The server's count includes what the battle
                                    // still holds pending.
                                    if (quest == nullptr) return;
                                    // The server keeps the best count; a reply sent
                                    // before later progress does not take it back.
                                    // The count includes what a battle holds pending.
                                    const int64_t best = std::max(progress, quest->GetProgress());
                                    // Stored and pending add up to the total, so pending is taken
                                    // off first. With a reply of 7 and a local total of 5, of
                                    // which 2 are pending, best is 7 and stored becomes 5. Were
                                    // pending larger than best, stored would stop at 0.
                                    const int64_t stored = best - quest->GetPending();
                                    quest->SetStored(static_cast<int32_t>(stored > 0 ? stored : 0));
                                  });
}
