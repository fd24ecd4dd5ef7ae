#pragma once
// The exchange tab's replies as its panels take them: the invite code's and
// the gift code's, read by their requests as the frame's dispatch does (no
// player record: nothing is applied). Whatever the reply: an invite code
// the panel may show, gift merchandise ids the panels look up as they come
// (an unknown or negative one finds no row), and the invitation built from
// the code valid UTF-8 text.
#include <string>

#include "CleanText.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/notice/InviteTexts.h"

inline void FuzzExchangeCode(const std::string& replyText) {
  CGameHttp_Account_GetInviteCode* invite = CGameHttp_Account_GetInviteCode::GetSharedInstance();
  CWireReader::JsonPtr reply = CWireReader::Parse(replyText);
  if (!reply) return;
  invite->StoreReply(0, "", std::move(reply), "");
  invite->Dispatch();
  const std::string& code = invite->GetInviteCode();
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(code), "an invite code not UTF-8");
  SMerchandiseDesc row;
  FillMerchandiseDesc(RecordTables(), invite->GetSenderResId(), &row);
  const SInviteTexts texts = MakeInviteTexts(code, "");
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(texts.body) && fuzz::IsCleanUtf8(texts.subject), "an invitation not UTF-8");

  CGameHttp_Prop_GroupExchange* exchange = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  CWireReader::JsonPtr again = CWireReader::Parse(replyText);
  if (!again) return;
  exchange->StoreReply(0, "", std::move(again), "");
  exchange->Dispatch();
  FillMerchandiseDesc(RecordTables(), exchange->GetResId(), &row);
}
