// The chat replies as the chat dialog takes them: the new-list reply read
// as the frame's dispatch does, its private rows merged into a
// conversation twice (the second merge adds nothing), their senders met as
// partners, and every name and body made the text a row shows. Whatever
// the reply: the conversation's chat ids unique and at most the history's
// bound, partners real players (uid 1 and above) met once each, shown
// texts valid UTF-8 within their bound.
#include <set>
#include <string>

#include "CleanText.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/chat/CChatDialogView.h"
#include "GameSystem/src/records/chat/SChatCache.h"
#include "net/requests/chat/CGameHttp_Chat_NewList.h"
#include "net/wire/CWireReader.h"
#include "screens/social/chat/CChatPartners.h"
#include "screens/social/chat/CChatRows.h"

namespace {

void CheckChatFuzzShown(const std::string& text) {
  const std::string shown = CChatRows::ShownText(text);
  fuzz::FuzzCheck(shown.size() <= CChatRows::kMaxShownBytes, "a shown text past its bound");
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(shown), "a shown text not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  CGameHttp_Chat_NewList* request = CGameHttp_Chat_NewList::GetSharedInstance();
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();

  CChatDialogView view;
  CChatPartners partners;
  view.MergePrivateMessages(request->GetPrivates());
  const size_t merged = view.GetPrivateList().size();
  fuzz::FuzzCheck(view.MergePrivateMessages(request->GetPrivates()).empty(), "a row merged twice");
  fuzz::FuzzCheck(view.GetPrivateList().size() == merged, "the second merge grew the conversation");
  fuzz::FuzzCheck(merged <= SChatCache::kMaxHistory, "the conversation past its bound");
  std::set<int32_t> ids;
  for (const SChatMessage& message : view.GetPrivateList()) {
    fuzz::FuzzCheck(ids.insert(message.m_nChatId).second, "a chat id twice");
    partners.Meet(message);
  }
  std::set<int64_t> uids;
  for (const SChatPartner& partner : partners.GetList()) {
    fuzz::FuzzCheck(partner.m_nUid >= 1, "a partner who is no player");
    fuzz::FuzzCheck(uids.insert(partner.m_nUid).second, "a partner twice");
    CheckChatFuzzShown(partner.m_sNickname);
  }
  for (const std::vector<SChatMessage>* rows : {&request->GetGlobals(), &request->GetPrivates()}) {
    for (const SChatMessage& message : *rows) {
      CheckChatFuzzShown(message.m_sNickname);
      CheckChatFuzzShown(message.m_sBody);
    }
  }
  return 0;
}
