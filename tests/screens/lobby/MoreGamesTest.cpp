// The more-games dialog through the lobby's screen registry against
// zorvo-server as the resource host: its tiles show the server's three
// pictures left to right, touches and controller keys open the addresses
// of the language texts through the platform (plain web addresses only),
// and a screen pushed over it leaves its tiles as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_MoreGames.h"
#include "screens/lobby/LobbyScreens.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ShellServerTest.h"

namespace shell_test {
namespace more_games_test {

using cocos2d::CCDirector;
using MoreGames = CGameUI_Dialog_MoreGames;

// The index is the tile's number from the left, here and in the list of addresses below.
const char* const kRecommendKeys[3] = {"GAME_UI_MOREGAMES_RECOMMEND_1_URL", "GAME_UI_MOREGAMES_RECOMMEND_2_URL",
                                       "GAME_UI_MOREGAMES_RECOMMEND_3_URL"};
// Both schemes and an address with a query are covered, so each must reach the platform unchanged.
const char* const kRecommendUrls[3] = {"https://games.test/left", "http://games.test/centre",
                                       "https://games.test/right?from=zorvo"};

// Fixture that opens the dialog by its registered name and reads the results from two logs: the
// platform's calls and the kit's sounds. Both keep growing, so tests clear the calls or compare
// counts before and after.
class MoreGamesTest : public ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    // The %d takes the tile's index, so the tiles ask the test server for moregame0.jpg to
    // moregame2.jpg.
    m_Platform.moreGamesFormat = m_Server.BaseUrl() + "/down/moregame/moregame%d.jpg";
    for (int i = 0; i < 3; ++i) m_kit->texts[kRecommendKeys[i]] = kRecommendUrls[i];
    RegisterLobbyScreens();
  }
  // The dialog as the assistant opens it: pushed by name.
  MoreGames* Open() {
    // A push that fails gives null, which each test asserts on. The run afterwards is longer than
    // the 0.5 passed to the push.
    if (!PushScreen(kScreenMoreGames, SScreenArgs(), 0.5f)) return nullptr;
    Run(0.8);
    return RunningLayer<MoreGames>();
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> opened;
    for (const std::string& call : m_Platform.calls) {
      if (call.rfind("open ", 0) == 0) opened.push_back(call.substr(5));
    }
    return opened;
  }
  int Clicks() const {
    return static_cast<int>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg"));
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
};

TEST_F(MoreGamesTest, TheTilesShowTheServersThreePicturesLeftToRight) {
  DrawWholeFrames();
  MoreGames* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Each picture in its own colour, painted over its tile's centre.
  const int colours[3][3] = {{230, 150, 20}, {30, 170, 90}, {50, 80, 210}};
  for (int i = 0; i < MoreGames::kTileCount; ++i) {
    cocos2d::CCSpriteUrl* picture = dialog->GetTilePicture(i);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetUrl(), m_Server.BaseUrl() + "/down/moregame/moregame" + std::to_string(i) + ".jpg");
  }
  // The pictures load while frames run, so the pixels can be read only after all three downloads
  // have ended. A download that failed has ended as well; the colours below tell the difference.
  ASSERT_TRUE(PumpUntil([dialog] {
    for (int i = 0; i < MoreGames::kTileCount; ++i) {
      if (dialog->GetTilePicture(i)->IsDownloading()) return false;
    }
    return true;
  }));
  Run(0.1);
  float lastX = -1;
  for (int i = 0; i < MoreGames::kTileCount; ++i) {
    SCOPED_TRACE(i);
    const cocos2d::CCPoint centre = MiddleOf(dialog->GetTile(i));
    // Each centre must lie strictly to the right of the one before; -1 lets the first tile pass.
    EXPECT_GT(centre.x, lastX);
    lastX = centre.x;
    const SPixel pixel = Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // JPEG is lossy, so each channel may be off by up to 12, far less than the colours differ from
    // one another.
    EXPECT_NEAR(pixel.r, colours[i][0], 12);
    EXPECT_NEAR(pixel.g, colours[i][1], 12);
    EXPECT_NEAR(pixel.b, colours[i][2], 12);
  }
}

// Key 9010 opens the middle tile, 9020 the left and 9011 the right one. Comparing the whole list
// also catches an address opened twice.
TEST_F(MoreGamesTest, KeysAndTouchesOpenTheirTilesAddressesWithOneClickEach) {
  MoreGames* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  struct {
    int key;
    int tile;
  } const keys[] = {{9010, 1}, {9020, 0}, {9011, 2}};
  for (const auto& c : keys) {
    SCOPED_TRACE(c.key);
    m_Platform.calls.clear();
    const int clicks = Clicks();
    Press(c.key);
    EXPECT_EQ(Opened(), std::vector<std::string>{kRecommendUrls[c.tile]});
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(RunningLayer<MoreGames>(), dialog) << "opening an address leaves the dialog as it is";
  }
  // Without a controller there are no key hints; touches still work.
  EXPECT_TRUE(m_kit->keyIcons.empty());
  for (int i = 0; i < MoreGames::kTileCount; ++i) {
    SCOPED_TRACE(i);
    m_Platform.calls.clear();
    TapNode(dialog->GetTile(i));
    Run(0.05);
    EXPECT_EQ(Opened(), std::vector<std::string>{kRecommendUrls[i]});
  }
}

TEST_F(MoreGamesTest, AnAddressThatIsNotPlainHttpOrHttpsOpensNothing) {
  // Two other schemes, a text key left in place of its address, an empty text, a scheme without a
  // host and an address with a blank in it.
  const char* const refused[] = {"file:///etc/passwd", "javascript:alert(1)", "GAME_UI_MOREGAMES_RECOMMEND_2_URL",
                                 "", "http://", "https://games.test/a b"};
  MoreGames* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    // The text is changed while the dialog is already open, so the address has to be looked up at
    // the press. One remembered from the opening would still be valid and would open.
    m_kit->texts[kRecommendKeys[1]] = url;
    m_Platform.calls.clear();
    const int clicks = Clicks();
    Press(9010);
    TapNode(dialog->GetTile(1));
    Run(0.05);
    EXPECT_TRUE(Opened().empty());
    // The sound does not depend on the address: one click for the key and one for the touch.
    EXPECT_EQ(Clicks(), clicks + 2) << "the key and the touch still sound";
  }
}

// Pushing a scene makes the dialog leave the stage and popping it makes it enter again. Two rounds
// would show tiles that are added again on each entry.
TEST_F(MoreGamesTest, AScreenPushedOverTheDialogAndPoppedLeavesExactlyThreeTiles) {
  MoreGames* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  for (int round = 0; round < 2; ++round) {
    CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    Run(0.1);
    CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  // The same pointer shows that the dialog itself came back and was not built anew.
  ASSERT_EQ(RunningLayer<MoreGames>(), dialog);
  // Buttons and pictures are counted separately, since either could be doubled or lost without the
  // other.
  EXPECT_EQ(ChildrenOfKind<GameUI_customBtn>(dialog->GetContentLayer()).size(), 3u);
  std::vector<cocos2d::CCSpriteUrl*> pictures;
  CollectOfKind(dialog->GetContentLayer(), &pictures);
  EXPECT_EQ(pictures.size(), 3u);
}

}  // namespace more_games_test
}  // namespace shell_test
