/*
 * Forwards game logic's calls to the shared request objects. A method usually takes the request's
 * single instance, sets its parameters and then calls SendWith with the caller's completion, so
 * parameters must be in place before the send. Quest and achievement calls go to the sync queue
 * instead, together with the battle state where it matters. Calls that cannot be started are
 * answered with a failure through the same completion, before the method returns.
 */
#include "net/requests/CGameServerRequests.h"

#include <utility>

#include "GameSystem/src/records/RecordServices.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/chat/CGameHttp_Chat_FullList.h"
#include "net/requests/chat/CGameHttp_Chat_NewList.h"
#include "net/requests/chat/CGameHttp_Chat_Send.h"
#include "net/requests/player/CGameHttp_ConfirmNotice.h"
#include "net/requests/player/CGameHttp_SaveBag.h"
#include "net/requests/player/CGameHttp_SavePlayerState.h"
#include "net/requests/player/CGameHttp_SaveSetting.h"
#include "net/requests/player/CGameHttp_SaveUAVList.h"
#include "net/requests/player/CGameHttp_SendAdsGetReward.h"
#include "net/requests/player/CGameHttp_UseGameTiredValue.h"
#include "net/requests/player/CGameHttp_freshGuide.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeEnd.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchEnd.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchStart.h"
#include "net/requests/fight/CGameHttp_MultiFightEnd.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/requests/fight/CGameHttp_SingleFightEnd.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"

// Completions are optional, so an empty one is tested before the call. The answer comes
// synchronously: the caller's code runs inside its own request call.
void CGameServerRequests::Refuse(const Completion& done) {
  if (done) done(false);
}

void CGameServerRequests::UseFatigue(int32_t fightType, int32_t percent, Completion done) {
  CGameHttp_UseGameTiredValue* request = CGameHttp_UseGameTiredValue::GetSharedInstance();
  // The instance is shared, so these values stay in it until the next Set; set them before
  // SendWith.
  request->Set(fightType, percent);
  request->SendWith(std::move(done));
}

// Dispatches the fatigue request right here, so a caller need not wait for its usual turn. The
// result is true whatever Dispatch found, so it does not tell whether an answer had arrived.
bool CGameServerRequests::DeliverFatigueAnswer() {
  CGameHttp_UseGameTiredValue::GetSharedInstance()->Dispatch();
  return true;
}

void CGameServerRequests::ConfirmNotices(const std::vector<SConfirmNoticeItem>& items, Completion done) {
  CGameHttp_ConfirmNotice* request = CGameHttp_ConfirmNotice::GetSharedInstance();
  // Items are added to what the request already holds. An empty vector adds nothing, yet the send
  // still takes place.
  for (const SConfirmNoticeItem& item : items) request->Add(item.m_nKind, item.m_nValue, item.m_nFlag);
  request->SendWith(std::move(done));
}

void CGameServerRequests::SaveSupportUnits(const std::vector<SSupportUnitSave>& units, Completion done) {
  CGameHttp_SaveUAVList* request = CGameHttp_SaveUAVList::GetSharedInstance();
  // As with the notices, units join the request's own queue and one send follows for the whole
  // vector.
  for (const SSupportUnitSave& unit : units) request->Add(unit);
  request->SendWith(std::move(done));
}

void CGameServerRequests::BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) {
  CGameHttp_BuyUAV::GetSharedInstance()->RequestBuy(info, count, std::move(done));
}

void CGameServerRequests::UpdateTaskTarget(int32_t goalType, Completion done) {
  // The battle state is read at the moment of the call and passed along; the queue uses it to
  // decide between sending and waiting.
  m_TaskSyncs.Sync(goalType, std::move(done), IsBattleRunning());
}

void CGameServerRequests::UpdateOneTaskTarget(int32_t taskId, Completion done) {
  m_TaskSyncs.SyncTask(taskId, std::move(done), IsBattleRunning());
}

void CGameServerRequests::RefreshTaskList(Completion done) { m_TaskSyncs.Refresh(std::move(done), IsBattleRunning()); }

namespace {

// The start and the end of a fight kind.
struct SFightRequests {
  // Both pointers are null for a kind without requests, and the callers test for that before use.
  CGameHttpFightStart* start = nullptr;
  CGameHttpFightEnd* end = nullptr;
};

// Keeps the pairing of start and end in one place, so a new fight kind needs one more case here
// and no change in FightStart or FightEnd.
SFightRequests FightRequestsOf(IGameServerRequests::EFight kind) {
  switch (kind) {
    case IGameServerRequests::kFightSingle:
      return {CGameHttp_SingleFightStart::GetSharedInstance(), CGameHttp_SingleFightEnd::GetSharedInstance()};
    case IGameServerRequests::kFightMulti:
      return {CGameHttp_MultiFightStart::GetSharedInstance(), CGameHttp_MultiFightEnd::GetSharedInstance()};
    case IGameServerRequests::kFightArenaChallenge:
      // The defender was set by the arena's preparation.
      return {CGameHttp_ArenaChallengeStart::GetSharedInstance(), CGameHttp_ArenaChallengeEnd::GetSharedInstance()};
    case IGameServerRequests::kFightArenaDeathMatch:
      return {CGameHttp_ArenaDeathMatchStart::GetSharedInstance(), CGameHttp_ArenaDeathMatchEnd::GetSharedInstance()};
  }
  // Reached by a kind outside the cases above; the null pair makes the callers refuse.
  return {};
}

}  // namespace

void CGameServerRequests::FightStart(EFight kind, int32_t levelId, Completion done) {
  CGameHttpFightStart* start = FightRequestsOf(kind).start;
  if (start == nullptr) {
    Refuse(done);
    return;
  }
  // The level id travels as the request's map id and must be set before the send.
  start->SetMapId(levelId);
  start->SendWith(std::move(done));
}

// Takes no level: the kind alone picks the request. It has to be the kind given to FightStart, as
// nothing here links the two calls.
void CGameServerRequests::FightEnd(EFight kind, Completion done) {
  CGameHttpFightEnd* end = FightRequestsOf(kind).end;
  if (end == nullptr) {
    Refuse(done);
    return;
  }
  // The settlement is read from my record now, before it commits.
  end->SendWith(std::move(done));
}

void CGameServerRequests::SaveSetting(Completion done) {
  CGameHttp_SaveSetting::GetSharedInstance()->SendWith(std::move(done));
}

void CGameServerRequests::SaveBag(int32_t bagKey, Completion done) {
  CGameHttp_SaveBag* request = CGameHttp_SaveBag::GetSharedInstance();
  request->SetBagKey(bagKey);
  request->SendWith(std::move(done));
}

void CGameServerRequests::SavePlayerState(Completion done) {
  CGameHttp_SavePlayerState::GetSharedInstance()->SendWith(std::move(done));
}

void CGameServerRequests::ShareGift(Completion done) {
  CGameHttp_SendAdsGetReward::GetSharedInstance()->SendWith(std::move(done));
}

void CGameServerRequests::UpdateGuide(int32_t step, Completion done) {
  CGameHttp_freshGuide* request = CGameHttp_freshGuide::GetSharedInstance();
  request->SetGuideStep(step);
  request->SendWith(std::move(done));
}

// One full-list request can run at a time. The in-flight test comes before Set, so a second call
// cannot change the parameters of the one still running; it gets a failure and an empty list at
// once.
void CGameServerRequests::ChatFullList(int32_t chatType, int64_t sendUid, ChatListDone done) {
  CGameHttp_Chat_FullList* request = CGameHttp_Chat_FullList::GetSharedInstance();
  if (request->IsInFlight()) {
    if (done) done(false, {});
    return;
  }
  request->Set(chatType, sendUid);
  // The raw pointer is captured because the rows live in the shared request and are fetched once
  // the reply has been read. On failure an empty vector goes out, so rows from an earlier reply
  // are not taken for new ones.
  request->SendWith([request, done](bool success) {
    if (done) done(success, success ? request->GetMessages() : std::vector<SChatMessage>());
  });
}

// Follows ChatFullList, but the rows come in two lists, global and private; both are empty on
// refusal or failure.
void CGameServerRequests::ChatNewList(int32_t mode, ChatNewListDone done) {
  CGameHttp_Chat_NewList* request = CGameHttp_Chat_NewList::GetSharedInstance();
  if (request->IsInFlight()) {
    if (done) done(false, {}, {});
    return;
  }
  request->SetMode(mode);
  request->SendWith([request, done](bool success) {
    if (!done) return;
    if (success) {
      done(true, request->GetGlobals(), request->GetPrivates());
    } else {
      done(false, {}, {});
    }
  });
}

void CGameServerRequests::ChatSend(int32_t chatType, int64_t targetUid, const std::string& body, Completion done) {
  CGameHttp_Chat_Send* request = CGameHttp_Chat_Send::GetSharedInstance();
  // Refused before Set, so the line being sent keeps its type, target and body.
  if (request->IsInFlight()) {
    Refuse(done);
    return;
  }
  request->Set(chatType, targetUid, body);
  request->SendWith(std::move(done));
}

bool CGameServerRequests::GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) {
  // The cache answers with a number; 1 alone counts as found, and other results become false.
  return CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(info, merchClass, merchandiseId) == 1;
}

// Passing null for url just asks whether an address is held. When there is none, *url keeps its
// old content.
bool CGameServerRequests::GetClientDownloadUrl(std::string* url) {
  const std::string kept = CGameHttp_Device_Init::GetSharedInstance()->GetClientDownUrl();
  if (kept.empty()) return false;
  if (url) *url = kept;
  return true;
}

void CGameServerRequests::UpdateAchievement(int32_t id, int32_t value, int32_t alert, Completion done) {
  // No battle state is passed, unlike the quest syncs, so a running battle does not hold these
  // reports back here.
  m_TaskSyncs.ReportAchievement(id, value, alert, std::move(done));
}

// The one source of the battle state for quest syncs and the heartbeat; being virtual, it lets a
// subclass supply its own answer.
bool CGameServerRequests::IsBattleRunning() const { return IsRecordBattleRunning(); }
