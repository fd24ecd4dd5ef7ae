#include "net/requests/fight/CGameHttpFightRequest.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

void CGameHttpFightRequest::ApplyLevelInfo(cocos2d::CCDictionary* reply) const {
  SWebSavePlayerData* mine = MyRecord();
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
