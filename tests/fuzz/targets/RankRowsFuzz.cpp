// Ranking replies as the ranking screens take them: the rank-list reply
// read as the frame's dispatch does and its rows made the ranking list's
// row records, and what the reply does to the page asked; the same bytes as
// a hero-ranking reply, each hero made his row's shown texts. Whatever the
// reply: at most the server's span of rows, every shown text valid UTF-8
// within its bound, and a page effect that keeps the page four places long
// on places from 1 (the page before the first is never asked); a hero's
// portrait only an http or https address, his trend one of the three
// pictures.
#include <string>
#include <vector>

#include "CleanText.h"
#include "FuzzTarget.h"
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/social/ranking/CRankPaging.h"
#include "screens/social/ranking/HeroRankRules.h"
#include "screens/social/ranking/RankingRows.h"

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

// The hero ranking's part: the reply's heroes into their rows' texts, with
// the language's win and loss formats and with ones that do not match.
void FuzzHeroRankReply(CWireReader::JsonPtr reply) {
  CGameHttp_HeroRankTopN* request = CGameHttp_HeroRankTopN::GetSharedInstance();
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();
  request->Lock();
  const std::vector<SArenaPlayerInfo> heroes = request->GetHeroes();
  request->Unlock();
  for (const SArenaPlayerInfo& hero : heroes) {
    for (const char* format : {static_cast<const char*>(nullptr), "%d won", "%s%n"}) {
      const SHeroRankCellTexts texts = MakeHeroRankCellTexts(hero, format, format);
      for (const std::string* text : {&texts.nickname, &texts.clanName, &texts.portraitUrl}) {
        fuzz::FuzzCheck(text->size() <= kHeroRankTextBytes, "a hero text past its bound");
        fuzz::FuzzCheck(fuzz::IsCleanUtf8(*text), "a hero text not UTF-8");
      }
      fuzz::FuzzCheck(texts.portraitUrl.empty() || texts.portraitUrl.rfind("http://", 0) == 0 ||
                          texts.portraitUrl.rfind("https://", 0) == 0,
                      "a portrait not on the web");
      fuzz::FuzzCheck(texts.trendPicture != nullptr, "no trend picture");
      fuzz::FuzzCheck(texts.rankLevel >= 1, "a rank level below 1");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CWireReader::JsonPtr reply = CWireReader::Parse(text);
  if (!reply) return 0;
  FuzzRankListReply(std::move(reply));
  FuzzHeroRankReply(CWireReader::Parse(text));
  return 0;
}
