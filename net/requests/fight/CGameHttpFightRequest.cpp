#include "net/requests/fight/CGameHttpFightRequest.h"

#include <utility>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

bool CGameHttpFightRequest::SendWith(Completion done) {
  if (!CanSend()) {
    if (done) done(false);
    return false;
  }
  // The completion of a send still waiting stays with it.
  Completion waiting = std::move(m_Done);
  m_Done = std::move(done);
  if (Send()) return true;
  Completion refused = std::move(m_Done);
  m_Done = std::move(waiting);
  if (refused) refused(false);
  return false;
}

void CGameHttpFightRequest::OnDelivered() {
  Completion done = std::move(m_Done);
  m_Done = nullptr;
  if (done) done(GetCode() == ApiNames::kCodeOk);
}

SWebSavePlayerData* CGameHttpFightRequest::Mine() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

void CGameHttpFightRequest::ApplyLevelInfo(cocos2d::CCDictionary* reply) const {
  SWebSavePlayerData* mine = Mine();
  const CReplyFieldReader top(reply, GetPath());
  const cocos2d::CCDictionary* level = top.Object(ApiNames::Fight::kLevelInfo);
  if (mine == nullptr || level == nullptr) return;
  const CReplyFieldReader entry(level, ApiNames::Fight::kLevelInfo);
  SLevelRecord record;
  if (!entry.Int32(ApiNames::Record::kMid, &record.m_nLevelId)) return;
  entry.Int32(ApiNames::Record::kLvl, &record.m_nGrade);
  entry.Int32(ApiNames::Record::kCnt, &record.m_nTimesToday);
  // The server's entry as it is: a grade never falls there, and the plays
  // of today may.
  mine->m_LevelRecords[record.m_nLevelId] = record;
}
