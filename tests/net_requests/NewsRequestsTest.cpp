// The news board's requests against the real server: the zone's items
// from the settings, one item's detail by id, unknown ids refused, and the
// client's fixed copies bounded at a character boundary.
#include <cstring>
#include <string>

#include "RecordRequestBed.h"
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"
#include "net/requests/news/CGameHttp_Msg_NewsList.h"
#include "net/requests/news/CNewsText.h"

class NewsRequestsTest : public RecordRequestBed {
 protected:
  // The news requests take no zone from the tests; the answer follows the zone in the global
  // account, so it has to be set before the first send.
  void SetUp() override {
    RecordRequestBed::SetUp();
    g_AccountInfo.m_nZoneId = kZone;
  }
  // The account outlives the test, so the zone is put back to 0 for the tests that follow.
  void TearDown() override {
    g_AccountInfo.m_nZoneId = 0;
    RecordRequestBed::TearDown();
  }
  static CGameHttp_Msg_NewsContent* Detail() { return CGameHttp_Msg_NewsContent::GetSharedInstance(); }
  // Asking clears the ready state at once and the delivered reply sets it again, whether it was
  // accepted or refused. The check between the two steps would fail after the delivery.
  int AskDetail(int32_t id) {
    Detail()->SetNewsId(id);
    EXPECT_TRUE(Detail()->Request());
    EXPECT_FALSE(Detail()->IsReady()) << "not ready while asked";
    EXPECT_TRUE(Deliver(Detail()));
    return Detail()->GetCode();
  }
};

TEST_F(NewsRequestsTest, TheZonesItemsComeInOrderAndTheBoardTakesThem) {
  CGameHttp_Msg_NewsList* list = CGameHttp_Msg_NewsList::GetSharedInstance();
  ASSERT_EQ(Send(list), 0);
  // Taking the items moves them out of the request, so its own list is empty afterwards.
  const std::vector<SNewsItem> items = list->TakeItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].m_nNewsId, 1);
  EXPECT_STREQ(items[0].m_szSubject, "Welcome to the front");
  EXPECT_EQ(items[1].m_nNewsId, 2);
  EXPECT_STREQ(items[1].m_szBody, "") << "bodies come with the detail";
  EXPECT_EQ(items[1].m_nLinkType, -1);
  EXPECT_TRUE(list->GetItems().empty());

  g_AccountInfo.m_nZoneId = 2;
  ASSERT_EQ(Send(list), 0);
  ASSERT_EQ(list->GetItems().size(), 2u) << "the arena item is zone 1's";
  g_AccountInfo.m_nZoneId = 99;
  EXPECT_EQ(Send(list), ApiNames::kCodeInvalidArgument);
}

TEST_F(NewsRequestsTest, ADetailGivesBodyLinkAndPictureAndAnUnknownIdIsRefused) {
  ASSERT_EQ(AskDetail(2), 0);
  EXPECT_TRUE(Detail()->IsReady());
  EXPECT_STREQ(Detail()->GetBody(), "Climb the hero ranks this week: the top ten share a crate of credits.");
  EXPECT_EQ(Detail()->GetLinkType(), 2);
  EXPECT_STREQ(Detail()->GetPicture(), "news_arena.png");
  ASSERT_EQ(AskDetail(1), 0);
  EXPECT_NE(std::strchr(Detail()->GetBody(), '\n'), nullptr) << "the escaped break is a break";

  // The detail of item 1 is still held at this point, so an empty body shows that the refusal
  // cleared it.
  EXPECT_EQ(AskDetail(99), ApiNames::kCodeNotFound);
  EXPECT_TRUE(Detail()->IsReady()) << "a refusal makes it ready again";
  EXPECT_STREQ(Detail()->GetBody(), "") << "nothing of the last reply is kept";
}

TEST(NewsTextTest, CopiesAreCutToTheArrayAtACharacterBoundary) {
  // Eight bytes hold seven of text and the closing zero. "abcde" with a two-byte letter is exactly
  // seven and stays whole; "abcdef" with the same letter needs eight, so the whole letter is
  // dropped rather than its second byte.
  char target[8];
  const struct {
    std::string text;
    const char* kept;
  } cases[] = {
      {"short", "short"},
      {"exactly", "exactly"},
      {"too long a text", "too lon"},
      {"abcde\xC3\xA9xyz", "abcde\xC3\xA9"},
      {"abcdef\xC3\xA9", "abcdef"},
  };
  for (const auto& c : cases) {
    // Filled with a letter first, so that a copy without its closing zero cannot pass by luck.
    std::memset(target, 'z', sizeof target);
    CNewsText::Copy(c.text, target);
    EXPECT_STREQ(target, c.kept) << c.text;
  }
}
