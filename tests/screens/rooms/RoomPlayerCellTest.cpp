// The room player cell headless through the real director: assignments,
// the state texts, the one tap button, the portrait fetched once from the
// fixture HTTP server, and taps that open another player's card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/SRoomViewEntry.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/CHttpFixtureServer.h"

namespace room_cell_test {

using cocos2d::CCSize;

// Checks one player cell that is assigned again and again, as a room redraw would do. Player
// builds the record, SetPlayer hands it to the cell, and the results are read from the labels, the
// child nodes, the picture server's request list and the cards opened. Portraits download in the
// background, so Settle has to run before requests are counted.
constexpr uint64_t kMyUid = 8589934593ull;
// Both uids lie above 32 bits: this one is 2^32 + 5 and would turn into 5 if it were cut to 32
// bits on its way to the card. The comparison in the tap test would then fail.
constexpr uint64_t kOtherUid = 4294967301ull;

// Filled by the card builder, a plain function without access to the fixture, with the id each
// card was opened for.
std::vector<int64_t> g_CardsOpened;
cocos2d::CCScene* BuildCard(const SScreenArgs& args) {
  g_CardsOpened.push_back(args.id);
  return cocos2d::CCScene::create();
}

// Each text is copied up to one byte less than its field, so a longer one is cut instead of
// running into the next field.
SRoomViewEntry Player(const char* nickname, uint64_t uid, int32_t state, int32_t level, const std::string& url) {
  SRoomViewEntry entry;
  std::strncpy(entry.m_szNickname, nickname, sizeof entry.m_szNickname - 1);
  std::strncpy(entry.m_szUserTitle, "Iron Wolves", sizeof entry.m_szUserTitle - 1);
  std::strncpy(entry.m_szAvatarUrl, url.c_str(), sizeof entry.m_szAvatarUrl - 1);
  entry.m_uUid = uid;
  entry.m_nDisplayState = state;
  entry.m_nLevel = level;
  return entry;
}

class RoomPlayerCellTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    // Set before the cell is created, so its portrait finds the downloader from the start.
    cocos2d::CCSpriteUrl::SetDownloader(&m_Downloader);
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_OWNER"] = "Owner";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_READY"] = "Ready";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_NO_READY"] = "Not ready";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_PLAYING"] = "Playing";
    picture_fixture::WritePicture(m_folder / "avatar.png", "size 16 16\nrect 0 0 16 16 200 0 200 255\n");
    // Reads the picture back in binary mode and serves those exact bytes; text mode could alter
    // them on some platforms.
    std::ifstream in(m_folder / "avatar.png", std::ios::binary);
    CHttpFixtureServer::SAnswer answer;
    answer.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_Avatars.Answer("/avatar.png", answer);
    RegisterScreenBuilder(kScreenUserInfo, &BuildCard);
    g_CardsOpened.clear();
    m_pCell = GameUI_roomPlayerCell::create(CCSize(300, 50));
    ASSERT_NE(m_pCell, nullptr);
    m_pCell->setPosition(cocos2d::CCPoint(90, 135));
    m_menu->addChild(m_pCell);
  }
  void TearDown() override {
    RegisterScreenBuilder(kScreenUserInfo, nullptr);
    // Downloads are shut down while the picture server still runs, and before the sprites lose
    // their pointer to the downloader.
    m_Downloader.Shutdown();
    cocos2d::CCSpriteUrl::SetDownloader(nullptr);
    m_Avatars.Stop();
    ScreensTest::TearDown();
  }
  void TapCell() {
    const cocos2d::CCPoint middle = MiddleOf(m_pCell);
    Tap(middle.x, middle.y);
    // Gives the tap time to open a card and any scene change time to finish.
    Run(0.6);
  }
  // Frames until the portrait has nothing in flight.
  void Settle() {
    // At most 600 turns of 5 ms, so a stuck download gives up after roughly three seconds and the
    // test's own checks report it.
    for (int i = 0; i < 600 && m_pCell->GetPortrait()->IsDownloading(); ++i) {
      Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frame(1.0 / 60);
  }
  // Counts tap buttons among the cell's direct children; a button left behind by an earlier
  // assignment would raise it above one.
  int TapButtons() const {
    int count = 0;
    for (unsigned i = 0; i < m_pCell->getChildren()->count(); ++i) {
      count += dynamic_cast<GameUI_imgBtn*>(m_pCell->getChildren()->objectAtIndex(i)) != nullptr ? 1 : 0;
    }
    return count;
  }

  CHttpFixtureServer m_Avatars;
  platform::CUrlDownloader m_Downloader{2};
  GameUI_roomPlayerCell* m_pCell = nullptr;
};

TEST_F(RoomPlayerCellTest, EachDisplayStateShowsItsTextBesideTheNicknameTitleAndLevel) {
  const struct {
    int32_t state;
    const char* text;
  } cases[] = {{0, "Owner"}, {1, "Ready"}, {2, "Not ready"}, {3, "Playing"}};
  for (const auto& c : cases) {
    const SRoomViewEntry player = Player("Nightjar", kOtherUid, c.state, 14, "");
    m_pCell->SetPlayer(&player);
    EXPECT_TRUE(m_pCell->isVisible());
    EXPECT_STREQ(m_pCell->GetStateLabel()->getString(), c.text);
    EXPECT_STREQ(m_pCell->GetNicknameLabel()->getString(), "Nightjar");
    EXPECT_STREQ(m_pCell->GetTitleLabel()->getString(), "Iron Wolves");
    EXPECT_STREQ(m_pCell->GetLevelLabel()->getString(), "14");
  }
  // A null record stands for an empty place and hides the cell; the next record must make it
  // visible again with the new name.
  m_pCell->SetPlayer(nullptr);
  EXPECT_FALSE(m_pCell->isVisible());
  const SRoomViewEntry again = Player("Kestrel", kOtherUid, 2, 3, "");
  m_pCell->SetPlayer(&again);
  EXPECT_TRUE(m_pCell->isVisible());
  EXPECT_STREQ(m_pCell->GetNicknameLabel()->getString(), "Kestrel");
}

TEST_F(RoomPlayerCellTest, ReassignmentsLeaveOneTapButtonAndUnchangedPortraitsAreFetchedOnce) {
  const std::string url = m_Avatars.Url("/avatar.png");
  const uint64_t uids[] = {11, 12, kOtherUid};
  for (uint64_t uid : uids) {
    const SRoomViewEntry player = Player("Nightjar", uid, 2, 5, url);
    // Three different players in turn, where each could add a button of its own. One may remain,
    // and it must belong to the last player.
    m_pCell->SetPlayer(&player);
  }
  EXPECT_EQ(TapButtons(), 1);
  EXPECT_EQ(m_pCell->GetTapUid(), kOtherUid);
  Settle();
  // Taken once the download has ended. The number is a baseline, not fixed at one, since the three
  // assignments may have led to more than one request.
  const size_t fetched = m_Avatars.Requests().size();
  EXPECT_GE(fetched, 1u);
  const SRoomViewEntry same = Player("Nightjar", kOtherUid, 2, 5, url);
  // The same uid and address a hundred times over must not start a download; any new one would
  // raise the request count above the baseline.
  for (int redraw = 0; redraw < 100; ++redraw) m_pCell->SetPlayer(&same);
  EXPECT_FALSE(m_pCell->GetPortrait()->IsDownloading());
  Settle();
  EXPECT_EQ(m_Avatars.Requests().size(), fetched);
}

TEST_F(RoomPlayerCellTest, ATapOpensAnotherPlayersCardWithTheFullUidButNeverOnesOwnOrWithoutARecord) {
  const SRoomViewEntry other = Player("Nightjar", kOtherUid, 2, 5, "");
  m_pCell->SetPlayer(&other);
  TapCell();
  // There is no save record yet, so the cell cannot tell whose player is logged in, and the tap
  // does nothing.
  EXPECT_TRUE(g_CardsOpened.empty()) << "no logged-in record";

  CWebSaveSystem store;
  store.AddPlayerData(static_cast<int64_t>(kMyUid), true);
  // This is the logged-in player's uid; the same tap on the same cell now opens the card.
  store.GetMyOnlinePlayerDataPtr()->m_Role.m_nUid = static_cast<int64_t>(kMyUid);
  TapCell();
  ASSERT_EQ(g_CardsOpened.size(), 1u);
  EXPECT_EQ(static_cast<uint64_t>(g_CardsOpened[0]), kOtherUid);

  // Leaves the card's scene, so that the next tap reaches the cell again.
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  const SRoomViewEntry mine = Player("Rook", kMyUid, 0, 5, "");
  m_pCell->SetPlayer(&mine);
  TapCell();
  // Still the one card from before: the cell now shows the logged-in player, and that tap opens
  // none.
  EXPECT_EQ(g_CardsOpened.size(), 1u) << "one's own cell";
}

}  // namespace room_cell_test
