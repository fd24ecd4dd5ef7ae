#include "net/requests/fight/CGameHttpFightStart.h"

#include "GameSystem/src/config/CFormulaReplyHooks.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/boxes/GameUI_waitting.h"

void CGameHttpFightStart::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Fight::kMapId, m_nMapId);
  FillStartFields(fields);
}

void CGameHttpFightStart::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  int64_t id = 0;
  // A fight the server did not name cannot be ended or drawn from.
  m_nUserFightId = CReplyFieldReader(reply, GetPath()).Int64(ApiNames::Fight::kUserFightId, &id) && id > 0 ? id : 0;
}

void CGameHttpFightStart::ApplyResponse(cocos2d::CCDictionary* reply) {
  CFormulaReplyHooks::ApplyFightStartReply(reply);
  // The arena challenge's count of the day comes in "role_info".
  CPlayerRecordReader::Read(reply, MyRecord());
  ApplyLevelInfo(reply);
}

void CGameHttpFightStart::ShowErrorMessage() {
  // A login the server no longer knows still goes through the common box,
  // which forgets the token and returns to the cover.
  if (GetCode() == ApiNames::kCodeBadToken || !HasFailCallback()) {
    CGameHttpFightRequest::ShowErrorMessage();
    return;
  }
  ShowHttpWaiting(0);
  OnFail();
}
