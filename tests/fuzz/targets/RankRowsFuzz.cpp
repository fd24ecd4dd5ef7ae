// Ranking replies as the ranking screens take them: the rank-list reply
// read as the frame's dispatch does and its rows made the ranking list's
// row records, and what the reply does to the page asked. Whatever the
// reply: at most the server's span of rows, every shown text valid UTF-8
// within its bound, and a page effect that keeps the page four places long
// on places from 1 (the page before the first is never asked).
#include <string>
#include <vector>

#include "CleanText.h"
#include "FuzzTarget.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/social/CRankPaging.h"
#include "screens/social/RankingRows.h"

namespace {

void CheckRankFuzzText(const std::string& text) {
  fuzz::FuzzCheck(text.size() <= kRankingRowTextBytes, "a row text past its bound");
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(text), "a row text not UTF-8");
}

// The ranking list's part: the reply into its rows and page effect.
void FuzzRankListReply(CWireReader::JsonPtr reply) {
  CGameHttp_Server_RankList* request = CGameHttp_Server_RankList::GetSharedInstance();
  request->SetRankStart(5);
  request->SetRankEnd(8);
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();
  const std::vector<SRankListRow> replied = request->GetRows();
  fuzz::FuzzCheck(replied.size() <= static_cast<size_t>(ApiNames::Lobby::kMaxRankSpan), "rows past the span");
  const std::vector<SRankListRow> rows = CleanRankingRows(replied);
  fuzz::FuzzCheck(rows.size() == replied.size(), "a row lost");
  for (size_t i = 0; i < rows.size(); ++i) {
    fuzz::FuzzCheck(rows[i].m_nUid == replied[i].m_nUid, "a uid changed");
    CheckRankFuzzText(rows[i].m_PortraitUrl);
    CheckRankFuzzText(rows[i].m_ClanName);
    CheckRankFuzzText(rows[i].m_NickName);
  }
  const SRankPage asked{request->GetRankStart(), request->GetRankEnd()};
  for (bool newQuery : {false, true}) {
    for (bool keep : {false, true}) {
      const CRankPaging::SReplyEffect effect =
          CRankPaging::ReadReply(request->HasList(), rows.size(), newQuery, keep, asked);
      if (effect.step != CRankPaging::kReplyShown && effect.step != CRankPaging::kReplyPastTheEnd) continue;
      fuzz::FuzzCheck(effect.page.first >= 1, "a page before the first place");
      fuzz::FuzzCheck(effect.page.last - effect.page.first == CRankPaging::kRowsPerPage - 1, "a page not four long");
      fuzz::FuzzCheck(!effect.pageDown || rows.size() >= static_cast<size_t>(CRankPaging::kRowsPerPage),
                      "page down after a short page");
    }
  }
  SRankPage own;
  if (CRankPaging::PageOfPlace(request->GetMyRank(), &own)) {
    fuzz::FuzzCheck(own.first <= request->GetMyRank() && request->GetMyRank() <= own.last, "own place off its page");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  FuzzRankListReply(std::move(reply));
  return 0;
}
