/*
 * Carries each send's completion from SendWith to the end of its reply's delivery. Every override
 * that can run during the delivery raises m_bDelivering, and OnDelivered lowers it again before it
 * runs the completions. A callback inside the delivery is therefore refused, while a completion
 * may send again. The two static helpers merge a reply's quests into my record and ask for a sync
 * when that added something.
 */
#include "net/requests/task/CGameHttpTaskRequest.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

bool CGameHttpTaskRequest::SendWith(Completion done) {
  if (m_bDelivering) return false;
  // A reply waiting for the frame goes first, with its own send's callbacks.
  Dispatch();
  if (IsInFlight()) return false;
  m_Waiting.push_back(std::move(done));
  return Send();
}

void CGameHttpTaskRequest::ParseResponse(cocos2d::CCDictionary* reply) {
  m_bDelivering = true;
  ParseReply(reply);
}

void CGameHttpTaskRequest::OnSuccess() {
  m_bDelivering = true;
  CGameHttpBase::OnSuccess();
}

void CGameHttpTaskRequest::OnFail() {
  m_bDelivering = true;
  CGameHttpBase::OnFail();
}

void CGameHttpTaskRequest::ShowErrorMessage() {
  m_bDelivering = true;
  CGameHttpBase::ShowErrorMessage();
}

void CGameHttpTaskRequest::OnDelivered() {
  m_bDelivering = false;
  std::vector<Completion> waiting;
  // Swapped out before the loop: a completion that calls SendWith pushes into the emptied
  // m_Waiting, not into the vector being walked.
  waiting.swap(m_Waiting);
  const bool success = GetCode() == ApiNames::kCodeOk;
  for (Completion& done : waiting) {
    if (done) done(success);
  }
}

int CGameHttpTaskRequest::AddListedQuests(cocos2d::CCDictionary* reply, const char* where) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return 0;
  int added = 0;
  const CReplyFieldReader top(reply, where);
  CReplyFieldReader::ForEachEntry(top.Array(ApiNames::Task::kTaskList), ApiNames::Task::kTaskList,
                                  ApiNames::Task::kMaxTasks, [mine, &added](const CReplyFieldReader& entry) {
                                    int32_t id = 0;
                                    int32_t progress = 0;
                                    // Only the id is required; the result of reading the progress
                                    // is ignored, with 0 as its starting value.
                                    if (!entry.Int32(ApiNames::Task::kTaskId, &id)) return;
                                    entry.Int32(ApiNames::Task::kTargetA, &progress);
                                    if (mine->m_Quests.AddQuest(id, progress)) ++added;
                                  });
  return added;
}

void CGameHttpTaskRequest::SyncAddedQuests(int added) {
  IGameServerRequests* requests = RecordRequests();
  if (added > 0 && requests != nullptr) requests->UpdateTaskTarget(IGameServerRequests::kAllGoals, nullptr);
}
