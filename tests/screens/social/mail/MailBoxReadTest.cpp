// The mail boxes' list and reading against zorvo-server: full boxes warn
// and still load whole; the first mail's body is asked for once (the
// server hears my whole uid) and marks it read; badges and the record's
// counters follow what is read, never below 0; a body chosen again comes
// from the cache; bodies asked for while the user moves on land on their
// own rows; the selection is remembered between visits; the first visit
// shows its hint once and saves it; every entry is logged.
#include <string>
#include <vector>

#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Apply.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"
#include "screens/social/mail/CGameUI_Scene_EMail_System.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace mail_box_test {

using Player = CGameUI_Scene_EMail_Player;

constexpr unsigned char kMailRowGrey[3] = {70, 70, 70};
constexpr unsigned char kMailMarkRed[3] = {220, 30, 30};

class MailBoxReadTest : public MailBoxBed {
 protected:
  // The colour at the middle of a row's unread mark.
  SPixel UnreadMarkPixel(CMailBoxScene* box, int row) {
    Frame(1.0 / 60);
    cocos2d::CCNode* cell = box->GetList()->GetCellNode(row);
    if (cell == nullptr) return SPixel{};
    const cocos2d::CCSize size = box->GetList()->GetFittedCellSize();
    const float s = GetUIScale();
    const cocos2d::CCPoint at = cell->convertToWorldSpace(cocos2d::CCPoint(size.width - 10 * s, size.height / 2 + 15 * s));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static SPixel Solid(const unsigned char* rgb) { return SPixel{rgb[0], rgb[1], rgb[2], 255}; }
};

class MailBoxFullTest : public MailBoxBed, public ::testing::WithParamInterface<int> {};

TEST_P(MailBoxFullTest, AFullBoxWarnsAndStillLoadsEveryMailAndShowsTheFirst) {
  const int count = GetParam();
  const std::vector<int64_t> ids = AddNumberedMails(Mail::kChannelUser, count);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  const std::vector<std::string> expected = count >= 256   ? std::vector<std::string>{"Box full"}
                                            : count >= 192 ? std::vector<std::string>{"Box almost full"}
                                                           : std::vector<std::string>{};
  EXPECT_EQ(BoxTitles(), expected);
  EXPECT_EQ(box->GetMails().size(), static_cast<size_t>(count));
  EXPECT_EQ(box->GetList()->GetTotalCells() - box->GetList()->GetLeadingSpacers() -
                box->GetList()->GetTrailingSpacers(),
            count);
  // The newest first: its body alone was asked for, under my whole uid.
  EXPECT_EQ(box->GetMails()[0].m_nMailId, ids.back());
  EXPECT_EQ(DetailsAsked(), 1u);
  EXPECT_TRUE(StoredMail(ids.back()).read);
  EXPECT_FALSE(StoredMail(ids.front()).read);
  EXPECT_EQ(box->GetBodyText(), "Body " + std::to_string(count - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MailBoxFullTest, ::testing::Values(191, 192, 255, 256));

TEST_F(MailBoxReadTest, ReadingLowersTheOwnBadgeAndTheRecordAndRereadsComeFromTheCache) {
  DrawWholeFrames();
  WriteSolid("GameUI_bg_shell_0.png", kMailRowGrey);
  WriteSolid("GameUI_superscript_exclamation.png", kMailMarkRed);
  AddNumberedMails(Mail::kChannelSystem, 3);
  const std::vector<int64_t> mine = AddNumberedMails(Mail::kChannelUser, 2);
  AddMails({SSeedMail{Mail::kChannelRequest, "Hi", "Let us team up", false, 1, 0}});
  Player* box = ShowScreen<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Answered(CGameHttp_Mail_ListGet::GetSharedInstance()));
  Frame(1.0 / 60);
  EXPECT_EQ(UnreadMarkPixel(box, 0), Solid(kMailMarkRed)) << "unread until its body is in";
  SettleRequests();
  Run(0.2);

  EXPECT_EQ(Text(box->GetBadgeLabel(CMailBoxScene::kPlayerBox)), "1");
  EXPECT_EQ(Text(box->GetBadgeLabel(CMailBoxScene::kSystemBox)), "3");
  EXPECT_EQ(Text(box->GetBadgeLabel(CMailBoxScene::kApplyBox)), "1");
  EXPECT_EQ(Text(box->GetUnreadLine()), "Unread 1");
  const SUnreadMail& unread = Mine()->GetUnreadMailCounts();
  EXPECT_EQ(std::vector<int>({unread.m_nSystem, unread.m_nUser, unread.m_nRequest}), std::vector<int>({3, 1, 1}));
  EXPECT_EQ(UnreadMarkPixel(box, 0), Solid(kMailRowGrey)) << "the mark goes with the body's reply";
  EXPECT_EQ(UnreadMarkPixel(box, 1), Solid(kMailMarkRed));
  EXPECT_EQ(Text(box->GetSenderLine()), kMailSeedName);
  EXPECT_EQ(Text(box->GetTitleLine()), "Title: Subject 1");
  EXPECT_EQ(Text(box->GetDateLine()), "Date: 2013-5-7 9:5");
  EXPECT_EQ(box->GetBodyText(), "Body 1");

  // The second mail read; its counter already at 0 in the record stays there.
  Mine()->SetUnreadMailCounts(3, 0, 1);
  TapRow(box, 1);
  EXPECT_EQ(box->GetSelectedIndex(), 1);
  EXPECT_EQ(box->GetBodyText(), "Body 0");
  EXPECT_FALSE(box->GetBadge(CMailBoxScene::kPlayerBox)->isVisible());
  EXPECT_FALSE(box->GetBadgeLabel(CMailBoxScene::kPlayerBox)->isVisible());
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nUser, 0);
  EXPECT_TRUE(StoredMail(mine[0]).read);

  // Back to the first: nothing is asked, the body comes from the cache.
  const size_t asked = DetailsAsked();
  TapRow(box, 0);
  EXPECT_EQ(DetailsAsked(), asked);
  EXPECT_EQ(box->GetBodyText(), "Body 1");
}

TEST_F(MailBoxReadTest, BodiesAskedWhileTheUserMovesOnLandOnTheirOwnRows) {
  const std::vector<int64_t> ids = AddNumberedMails(Mail::kChannelUser, 4);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  // A row touched and the key down in one frame, before any body is in.
  TapRowOnly(box, 1);
  KeyDown(9006);
  KeyUp(9006);
  Frame(1.0 / 60);
  SettleRequests();
  Run(0.6);
  SettleRequests();
  EXPECT_GE(box->GetSelectedIndex(), 1);
  auto bodyOf = [&](int64_t id) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return "Body " + std::to_string(i);
    }
    return std::string("?");
  };
  const int32_t shown = box->GetMails()[box->GetSelectedIndex()].m_nMailId;
  EXPECT_EQ(box->GetBodyText(), bodyOf(shown)) << "the selected row shows its own body";
  EXPECT_GE(box->GetBodyCache().size(), 2u);
  for (const auto& entry : box->GetBodyCache()) EXPECT_EQ(entry.second, bodyOf(entry.first)) << entry.first;
  for (int step : {-1, 1, 1}) {
    PressKey(step < 0 ? 9002 : 9006);
    SettleRequests();
    const int32_t now = box->GetMails()[box->GetSelectedIndex()].m_nMailId;
    EXPECT_EQ(box->GetBodyText(), bodyOf(now));
  }
}

TEST_F(MailBoxReadTest, TheSelectionIsRememberedBetweenVisitsAndTheHintShowsOnce) {
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_EMailPlayer] = 0;
  const std::vector<int64_t> ids = AddNumberedMails(Mail::kChannelUser, 5);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(shell_test::ShowsText(Boxes()[0], "Player mail hint"));
  EXPECT_EQ(ReadOptionFile().m_abFirstVisit[SGameOption::kUI1stHint_EMailPlayer], 1);
  Boxes()[0]->Close(1);
  Run(0.5);
  for (int i = 0; i < 3; ++i) PressKey(9006);
  SettleRequests();
  ASSERT_EQ(box->GetSelectedIndex(), 3);
  const int32_t fourth = box->GetMails()[3].m_nMailId;
  EXPECT_EQ(fourth, ids[1]);

  // Away and back: the fourth mail again, asked for by its id; no hint.
  ASSERT_NE(OpenBox<CGameUI_Scene_EMail_System>(kScreenMailSystem), nullptr);
  EXPECT_EQ(CMailBoxScene::GetRememberedMail(CMailBoxScene::kPlayerBox), fourth);
  box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(box->GetSelectedIndex(), 3);
  EXPECT_EQ(CGameHttp_Mail_Get::GetSharedInstance()->GetMailId(), fourth);
  EXPECT_EQ(box->GetBodyText(), "Body 1");

  // Deleted elsewhere meanwhile: the first mail on the next visit.
  Write([&](CDatabase& db) {
    CMailStore(db).Delete(fourth);
    return true;
  });
  ASSERT_NE(OpenBox<CGameUI_Scene_EMail_System>(kScreenMailSystem), nullptr);
  box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetSelectedIndex(), 0);
  EXPECT_EQ(box->GetBodyText(), "Body 4");

  std::vector<std::string> mail;
  for (const std::string& event : m_Reporting.events) {
    if (event.rfind("ui_mail|", 0) == 0) mail.push_back(event);
  }
  EXPECT_EQ(mail, std::vector<std::string>(5, "ui_mail|system")) << "every entry, in every box";
}

}  // namespace mail_box_test
