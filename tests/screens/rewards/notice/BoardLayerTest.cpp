// The news board in a plain dialog against zorvo-server in this process: the
// zone's list on entering, one detail at a time from drawing, pages once the
// second is asked, bodies with breaks, plain picture names only, the links'
// screens over the root, and loading that survives a lost detail.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/system/functions/CConsole.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"
#include "net/requests/news/CGameHttp_Msg_NewsList.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/notice/BoardRules.h"
#include "screens/rewards/notice/CBoardLayer.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"

namespace board_layer_test {

using namespace shell_test;
using notice_test::CNoticeLayerHost;

// The values lie well inside the limits the picture test checks, red and blue above 150 and green
// below 80, so a small drawing difference does not fail it.
constexpr unsigned char kBoardMagenta[3] = {220, 0, 220};

// What a link's screen was built with, and a scene of its own to show.
struct SBoardOpened {
  // Copied from the constant the builder was instantiated with, so a test can tell which screen
  // was asked for.
  std::string name;
  SScreenArgs args;
  // Only compared with the director's running scene. No reference is taken here, so the pointer
  // must not be used once that scene is gone.
  cocos2d::CCScene* scene = nullptr;
};
// The builders are plain functions with no way to reach the fixture, so they record here. The list
// outlives a test, which is why both SetUp and TearDown clear it.
std::vector<SBoardOpened>& BoardOpened() {
  static std::vector<SBoardOpened> opened;
  return opened;
}
// The parameter is the address of a screen's name constant. Each name therefore makes a separate
// function with the plain builder signature, and the function still knows which screen it stands
// for.
template <const char* const* Name>
cocos2d::CCScene* BuildBoardTarget(const SScreenArgs& args) {
  SBoardOpened entry;
  entry.name = *Name;
  entry.args = args;
  entry.scene = cocos2d::CCScene::create();
  BoardOpened().push_back(entry);
  return entry.scene;
}

// Holds one board per Open, with its bar and host, and the console lines written meanwhile. A
// derived fixture fills m_strNews in its constructor, because SetUp writes it into the server's
// content before the server is started. The tests then drive the list and detail requests through
// their shared instances and compare the board with what the server logged.
class BoardLayerTest : public shell_test::GuestServerTest {
 protected:
  // The zone's news as these rows ({"news_id", ...}), before SetUp; the
  // game's seeds when empty.
  void ServeNews(const std::string& rows) {
    // Everything from the news array up to the "seed_players" key is replaced as one piece, so the
    // two keys must stay in this order in the server's content.
    const std::string text = BuiltServerContent();
    const size_t at = text.find("\"news\": [");
    const size_t end = text.find("\"seed_players\"", at);
    // Covers both searches: if the news key is missing, the second search starts at npos and finds
    // nothing either.
    ASSERT_NE(end, std::string::npos);
    // The new text ends with the bracket, comma and indent that stood before "seed_players",
    // because the slice cut them away too.
    ServerContentWith(text.substr(at, end - at), "\"news\": [" + rows + "],\n  ");
  }
  void SetUp() override {
    if (!m_strNews.empty()) ServeNews(m_strNews);
    GuestServerTest::SetUp();
    // A fatal assertion inside a called function only leaves that function. This check stops the
    // set-up after a failure in ServeNews as well as in the base class.
    if (HasFatalFailure()) return;
    g_AccountInfo.m_nZoneId = kZone;
    WriteSolid("x.png", kBoardMagenta);
    WriteSolid("news_arena.png", kBoardMagenta);
    // The link tests read this pattern filled in: "Arena" gives "Go to Arena", and a type without
    // a name leaves "Go to " with its trailing space.
    m_kit->texts["GAME_UI_QUEST_BTN_GOTO"] = "Go to %s";
    m_kit->texts["GAME_UI_LOBBY_ARENA"] = "Arena";
    m_kit->texts["GAME_UI_ITEM_BOOST"] = "Boosts";
    m_kit->texts["GAME_UI_NOTICE_BOARD_LOADING"] = "loading...";
    m_kit->texts["GAMEHTTP_COMMON_TIMEOUT"] = "Timed out";
    // The two screens that links can open are replaced by recording builders, so a tap leaves an
    // entry and an empty scene instead of the real screen.
    RegisterScreenBuilder(kScreenLobbyArena, &BuildBoardTarget<&kScreenLobbyArena>);
    RegisterScreenBuilder(kScreenItemShop, &BuildBoardTarget<&kScreenItemShop>);
    BoardOpened().clear();
    m_Console.lines.clear();
    GetConsole()->SetListener(&m_Console);
  }
  void TearDown() override {
    // The listener is a member of this fixture, so the console must let go of it before the
    // fixture is destroyed.
    GetConsole()->SetListener(nullptr);
    g_AccountInfo.m_nZoneId = 0;
    BoardOpened().clear();
    // Null when the test ended before Open was reached.
    if (m_pBar != nullptr) m_pBar->release();
    GuestServerTest::TearDown();
  }

  // The board in the plain dialog pushed over the root, its bar along the
  // window's bottom; the list answered.
  CBoardLayer* Open(bool answerList = true) {
    m_pBar = cocos2d::CCLayer::create();
    // Nothing owns the bar until it is added to the host below, and TearDown still needs the
    // pointer after the scene has gone.
    m_pBar->retain();
    m_pBar->setContentSize(cocos2d::CCSize(kWide, 60));
    CBoardLayer* board = nullptr;
    // The host works out the size and calls the lambda with it. The board is captured by
    // reference, so it is set once SceneWith returns.
    cocos2d::CCScene* scene = CNoticeLayerHost::SceneWith(
        [&](const cocos2d::CCSize& size) {
          board = CBoardLayer::create(size, m_pBar);
          return board;
        },
        &m_pHost);
    m_pHost->addChild(m_pBar, 10);
    m_pBar->setPosition(cocos2d::CCPoint(-m_pHost->GetContentLayer()->getContentSize().width, 0));
    // Pushed, not replaced, so the root stays underneath. The link tests count on that when they
    // check the number of scenes.
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // The director switches scenes on its next frame. Only then is the board entered and its list
    // asked for.
    Frame(1.0 / 60);
    // With false the caller gets the board while its list is still on the way. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    if (answerList) {
      EXPECT_TRUE(Answered(List()));
    }
    return board;
  }
  static CGameHttp_Msg_NewsList* List() { return CGameHttp_Msg_NewsList::GetSharedInstance(); }
  static CGameHttp_Msg_NewsContent* Content() { return CGameHttp_Msg_NewsContent::GetSharedInstance(); }
  // Frames with replies delivered until every item has its body.
  bool Loaded(CBoardLayer* board) { return PumpUntil([board] { return board->IsAllLoaded(); }); }
  // The server's log lines of the path.
  std::vector<std::string> ServerLines(const std::string& path) {
    // Built from the current log on each call, so a result does not grow with later requests. The
    // " uid=" after the path keeps a longer path with the same beginning from matching.
    std::vector<std::string> lines;
    std::istringstream log(m_Server.Log());
    for (std::string line; std::getline(log, line);) {
      if (line.find(path + " uid=") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  std::string m_strNews;
  cocos2d::CCLayer* m_pBar = nullptr;
  CNoticeLayerHost* m_pHost = nullptr;
  screens_test::LineConsole m_Console;
};

TEST_F(BoardLayerTest, TheListComesOnEnteringAndDetailsOneAtATimeFromDrawing) {
  CBoardLayer* board = Open(false);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Answered(List()));
  ASSERT_EQ(ServerLines("news/list").size(), 1u);
  EXPECT_NE(ServerLines("news/list")[0].find("code=0"), std::string::npos) << "the zone was named";
  ASSERT_EQ(board->GetItems().size(), 3u);
  // The list reply alone must not start a detail. Drawing does that, and no frame has been drawn
  // since the reply.
  EXPECT_FALSE(Content()->IsPending()) << "nothing asked before a frame is drawn";

  Frame(1.0 / 60);
  // Either is accepted, because the request may still be running or may already have reached the
  // server's log when the frame ends.
  EXPECT_TRUE(Content()->IsPending() || !ServerLines("news/detail").empty())
      << "the first detail on the first drawn frame";
  EXPECT_FALSE(board->IsFirstPageShown());
  ASSERT_TRUE(Answered(Content()));
  Frame(1.0 / 60);
  EXPECT_TRUE(board->IsFirstPageShown()) << "pages once the second is asked";
  // The list counts its leading and trailing spacers as cells, so they are taken off to leave the
  // three pages.
  EXPECT_EQ(board->GetPageList()->GetTotalCells() - board->GetPageList()->GetLeadingSpacers() -
                board->GetPageList()->GetTrailingSpacers(),
            3);
  ASSERT_TRUE(Loaded(board));
  EXPECT_EQ(ServerLines("news/detail").size(), 3u) << "one each, never two at once";
  for (const SNewsItem& item : board->GetItems()) EXPECT_STRNE(item.m_szBody, "") << item.m_nNewsId;
  EXPECT_NE(std::string(board->GetItems()[0].m_szBody).find('\n'), std::string::npos) << "backslash-n is a break";
  EXPECT_FALSE(Shown(board->GetPreviousMarker()));
  EXPECT_EQ(board->GetNextMarker()->numberOfRunningActions(), 1u) << "page 0 pulses the next marker";

  // 9043 and 9053 step forward, 9041 and 9051 step back. From page 0 the index goes 1, 2 and stays
  // at 2, then 1, 0 and stays at 0.
  KeyDown(9043);
  EXPECT_EQ(board->GetCurrentIndex(), 1);
  EXPECT_TRUE(Shown(board->GetPreviousMarker()));
  EXPECT_EQ(board->GetNextMarker()->numberOfRunningActions(), 0u);
  KeyDown(9053);
  KeyDown(9053);
  EXPECT_EQ(board->GetCurrentIndex(), 2) << "kept on the last page";
  EXPECT_FALSE(Shown(board->GetNextMarker()));
  KeyDown(9041);
  KeyDown(9051);
  KeyDown(9051);
  EXPECT_EQ(board->GetCurrentIndex(), 0) << "kept on the first page";
}

TEST_F(BoardLayerTest, AHiddenBoardAsksNothingAndLoadsWhenShownAgain) {
  CBoardLayer* board = Open();
  ASSERT_NE(board, nullptr);
  // Open has answered the list without drawing another frame, so the board is hidden before it
  // could ask for its first detail.
  board->Hide();
  Run(0.5);
  EXPECT_TRUE(ServerLines("news/detail").empty());
  board->Show();
  ASSERT_TRUE(Loaded(board));
  EXPECT_EQ(ServerLines("news/detail").size(), 3u);
}

TEST_F(BoardLayerTest, ALostDetailStopsNothingAndANewBoardLoadsEveryItem) {
  CBoardLayer* first = Open();
  ASSERT_NE(first, nullptr);
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  // Changed only after the list has arrived, so the board has its items and just the details are
  // lost.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  // Every item asked once and lost; the board is not stuck on the first.
  ASSERT_TRUE(PumpUntil([first] {
    // The wait looks at the asked flag and not at IsAllLoaded, since lost details never bring a
    // body. The pending check after the loop waits for the last request to fail too.
    for (const SNewsItem& item : first->GetItems()) {
      if (!item.m_bDetailRequested) return false;
    }
    return !Content()->IsPending();
  }));
  EXPECT_EQ(Boxes().size(), 1u) << "one time-out box for the board";
  // The size check above does not stop the test, so an empty list is handled here before back() is
  // called.
  EXPECT_EQ(LabelText(Boxes().empty() ? nullptr : Boxes().back()->GetTextLabel()), "Timed out");
  g_AccountInfo.m_strGameServerUrl = zone;
  // The first board goes with its scene, so its pointer is not used from here on.
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);

  CBoardLayer* second = Open();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(Loaded(second));
  for (const SNewsItem& item : second->GetItems()) EXPECT_STRNE(item.m_szBody, "") << item.m_nNewsId;
  // The first board's requests never reached this server, so these lines all come from the second
  // board.
  for (const std::string& line : ServerLines("news/detail")) {
    EXPECT_NE(line.find("code=0"), std::string::npos) << "no id -1 asked: " << line;
  }
}

TEST_F(BoardLayerTest, AListNoBoardTookIsTakenOnEntering) {
  // Sent with no board open, so the three items wait in the shared request.
  ASSERT_EQ(SendNow(List()), 0);
  ASSERT_EQ(List()->GetItems().size(), 3u);
  CBoardLayer* board = Open(false);
  ASSERT_NE(board, nullptr);
  // The board moves the items out of the shared request, so a later board cannot take the same
  // reply again.
  EXPECT_TRUE(List()->GetItems().empty());
  EXPECT_EQ(board->GetItems().size(), 3u);
  ASSERT_TRUE(Loaded(board));
  EXPECT_EQ(ServerLines("news/list").size(), 1u) << "not asked again";
  for (const std::string& line : ServerLines("news/detail")) EXPECT_NE(line.find("code=0"), std::string::npos);
}

struct SBoardPictureCase {
  const char* picture;
  bool shown;
};

class BoardPictureTest : public BoardLayerTest, public ::testing::WithParamInterface<SBoardPictureCase> {
 protected:
  // Set in the constructor because SetUp reads m_strNews. The test's parameter is already
  // available here.
  BoardPictureTest() {
    // The escapes are undone in two steps: the JSON text holds two backslashes and an n, and
    // parsing leaves one backslash and an n. The board turns that pair into the line break the
    // test looks for.
    m_strNews = std::string("{\"news_id\": 7, \"zone_id\": 0, \"subject\": \"One\", \"body\": \"a\\\\nb\", ") +
                "\"redirect\": 0, \"img_tag\": \"" + GetParam().picture + "\"}";
  }
};

TEST_P(BoardPictureTest, OnlyAPlainPngNameShowsItsPicture) {
  DrawWholeFrames();
  CBoardLayer* board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Loaded(board));
  ASSERT_TRUE(board->IsFirstPageShown()) << "one item: shown with its reply";
  EXPECT_FALSE(Shown(board->GetNextMarker()));
  Run(0.2);
  cocos2d::CCNode* page = board->GetPageList()->GetCellNode(0);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(LabelUnder(page, "a\nb"), nullptr) << "the body in two lines";
  std::vector<cocos2d::CCSprite*> all;
  CollectOfKind(page, &all);
  std::vector<cocos2d::CCSprite*> sprites;
  // A CCLabelTTF is itself a CCSprite, so the page's texts are collected too and must be left out
  // of the count.
  for (cocos2d::CCSprite* sprite : all) {
    if (dynamic_cast<cocos2d::CCLabelTTF*>(sprite) == nullptr) sprites.push_back(sprite);
  }
  // The page's background, and the picture when it is shown.
  EXPECT_EQ(sprites.size(), GetParam().shown ? 2u : 1u) << GetParam().picture;
  if (!GetParam().shown || sprites.size() < 2) return;
  // The last sprite is taken as the picture, which relies on the background being collected before
  // it.
  const cocos2d::CCPoint middle = MiddleOf(sprites.back());
  const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_GT(pixel.r, 150);
  EXPECT_LT(pixel.g, 80);
  EXPECT_GT(pixel.b, 150);
}

INSTANTIATE_TEST_SUITE_P(Names, BoardPictureTest,
                         ::testing::Values(SBoardPictureCase{"x.png", true}, SBoardPictureCase{"../x.png", false},
                                           SBoardPictureCase{"a/x.png", false}, SBoardPictureCase{"x.jpg", false},
                                           SBoardPictureCase{"", false}));

// Letters, digits, "_" and "-" pass before ".png". Any path separator is refused, the last
// extension decides ("x.png.jpg" fails), a name with nothing or only a dot before ".png" fails,
// and null gives an empty string.
TEST(BoardRulesTest, PictureNamesArePlainPngFileNames) {
  const struct {
    const char* name;
    const char* kept;
  } cases[] = {{"x.png", "x.png"},     {"news_arena-2.png", "news_arena-2.png"}, {"../x.png", ""}, {"a/x.png", ""},
               {"x.jpg", ""},          {".png", ""},  {"..png", ""},  {"x.png.jpg", ""},
               {"a\\x.png", ""},       {"", ""},      {nullptr, ""}};
  for (const auto& c : cases) EXPECT_EQ(PlainNewsPicture(c.name), c.kept) << (c.name ? c.name : "(null)");
}

struct SBoardLinkCase {
  int32_t type;
  std::string title;
  const char* opened;  // null: nothing opens
  // True when the screen takes the root's place, leaving one scene; false when it is pushed on the
  // root, leaving two.
  bool replaced;
};

class BoardLinkTest : public BoardLayerTest, public ::testing::WithParamInterface<SBoardLinkCase> {
 protected:
  BoardLinkTest() {
    m_strNews = "{\"news_id\": 7, \"zone_id\": 0, \"subject\": \"One\", \"body\": \"b\", \"redirect\": " +
                std::to_string(GetParam().type) + ", \"img_tag\": \"\"}";
  }
};

TEST_P(BoardLinkTest, TheLinkButtonOpensItsScreenOverTheRoot) {
  const SBoardLinkCase& c = GetParam();
  // An extra scene between root and board makes the pop visible. The stack is three deep before
  // the tap, so pushing without popping would give four scenes and replacing only the board would
  // give three, not the expected two or one.
  cocos2d::CCScene* middle = cocos2d::CCScene::create();
  cocos2d::CCDirector::sharedDirector()->pushScene(middle);
  Frame(1.0 / 60);
  CBoardLayer* board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Loaded(board));
  Run(0.1);
  GameUI_customBtn* button = board->GetLinkButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(IsControlUsable(button));
  EXPECT_EQ(Title(button), c.title);
  TapNode(button);
  Run(0.8);
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  if (c.opened == nullptr) {
    EXPECT_TRUE(BoardOpened().empty());
    // Root, middle and board are all still there.
    EXPECT_EQ(director->getSceneCount(), 3u) << "the board stays";
  } else {
    ASSERT_EQ(BoardOpened().size(), 1u);
    EXPECT_EQ(BoardOpened()[0].name, c.opened);
    EXPECT_EQ(BoardOpened()[0].args.values[0], -1);
    EXPECT_EQ(BoardOpened()[0].args.values[1], -1);
    EXPECT_EQ(director->getRunningScene(), BoardOpened()[0].scene);
    EXPECT_EQ(director->getSceneCount(), c.replaced ? 1u : 2u) << "popped to the root first";
  }
  // Type 9 opens nothing either, but the console line is checked for type 11 only.
  if (c.type == 11) {
    ASSERT_FALSE(m_Console.lines.empty());
    EXPECT_NE(m_Console.lines.back().find("JumpToUi(eType=11) , doesn't found!!"), std::string::npos);
  }
}

// Type 2 replaces the root, type 4 is pushed over it, and types 9 and 11 have neither a name for
// the button nor a screen to open.
INSTANTIATE_TEST_SUITE_P(Types, BoardLinkTest,
                         ::testing::Values(SBoardLinkCase{2, "Go to Arena", kScreenLobbyArena, true},
                                           SBoardLinkCase{4, "Go to Boosts", kScreenItemShop, false},
                                           SBoardLinkCase{9, "Go to ", nullptr, false},
                                           SBoardLinkCase{11, "Go to ", nullptr, false}));

}  // namespace board_layer_test
