// The shared player bar in real menu screens: where it goes when screens
// attach it, what back does in each state, what the record shows online
// and offline, when the rank icon is loaded, its pictures read back, its
// controller keys, and the program's menu neighbours around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/support/TableTestFiles.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/social/friends/CGameUI_friend_layer.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace screens_test {
namespace player_bar_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// The network answer handed to the menu through BarNetworkStatus. It is process-wide and one test
// sets it to 0, so SetUp puts it back to 1 before each test.
int g_nBarNetwork = 1;
int BarNetworkStatus() { return g_nBarNetwork; }

// The object a screen names as its back target.
class CBarBackCounter : public cocos2d::CCObject {
 public:
  void Back() { ++backs; }
  int backs = 0;
};

// A picture of the bar and the window point (480 x 320, scale 0.5) where
// it alone shows.
struct SBarPicture {
  const char* name;
  // The solid colour written to the file, compared exactly when the pixel is read back.
  unsigned char rgb[3];
  // Both coordinates are -1 for a picture that is written but not looked for;
  // ThePicturesStandWhereTheBarPutsThem skips it.
  int x;
  int y;
};
// No two rows share a colour. Numbered siblings often differ by just 1 in each channel, such as
// 200,120,0 against 201,121,1, which is still enough for the exact comparison to tell which of the
// two is drawn.
const SBarPicture kBarPictures[] = {
    {"GameUI_frame_playerBar_2.png", {10, 60, 30}, 232, 290},
    {"GameUI_frame_playerBar_0.png", {70, 10, 10}, -1, -1},
    {"GameUI_components_usercenter_0.png", {110, 30, 160}, 200, 315},
    {"GameUI_components_usercenter_1.png", {111, 31, 161}, -1, -1},
    {"GameUI_frame_playerBar_1.png", {30, 30, 120}, 470, 290},
    {"GameUI_components_playerBarBack_0.png", {200, 120, 0}, 31, 303},
    {"GameUI_components_playerBarBack_1.png", {201, 121, 1}, -1, -1},
    {"GameUI_icon_portrait_default.png", {0, 160, 160}, 77, 303},
    {"GameUI_icon_rank_1.png", {160, 160, 0}, 99, 308},
    {"GameUI_icon_rank_2.png", {161, 161, 1}, -1, -1},
    {"GameUI_icon_rank_3.png", {162, 162, 2}, -1, -1},
    {"GameUI_components_progress_0.png", {50, 50, 50}, 180, 291},
    {"GameUI_components_progress_1.png", {90, 220, 250}, -1, -1},
    {"GameUI_icon_coin.png", {220, 180, 0}, 411, 295},
    {"GameUI_icon_credit.png", {240, 90, 170}, 411, 310},
    {"GameUI_icon_hostAgent.png", {255, 0, 90}, -1, -1},
    {"GameUI_components_jumpBtn_friends_bar_0.png", {0, 130, 60}, -1, -1},
    {"GameUI_components_jumpBtn_friends_bar_1.png", {1, 131, 61}, -1, -1},
    {"GameUI_components_gamepad_0.png", {150, 90, 30}, -1, -1},
    {"GameUI_components_gamepad_1.png", {151, 91, 31}, -1, -1},
};

// The program's menu neighbours installed, a logged-in player, a rank
// table whose third rank lies past 2^31 experience, and the bar's
// pictures each in its own colour.
template <class Base>
class PlayerBarTestOf : public Base {
 protected:
  // Nothing here opens a screen, so the pictures, the player and the rank table are all in place
  // before PushMenu lets a frame attach the bar.
  void SetUp() override {
    Base::SetUp();
    for (const SBarPicture& picture : kBarPictures) this->WriteSolid(picture.name, picture.rgb);
    g_nBarNetwork = 1;
    GameUI_normalScene::SetNetworkStatusSource(&BarNetworkStatus);
    CLobbyMenuNeighbours::Install();
    // The mode is global to the process: the old one is kept for TearDown, and tests start in -1,
    // a mode that shows the online elements.
    m_nOldMode = GLI_GetGameMode();
    GLI_SetGameMode(-1);
    m_store.Init();
    m_store.AddPlayerData(kUid, true);
    // Tests write the role through this pointer and expect the bar's labels to follow at the next
    // refresh. The store owns the data, so the pointer is only good while m_store lives.
    m_pMine = m_store.GetPlayerDataPtr(kUid);
    // Each Exp cell is the step from the rank before, not a total. Rank 2 starts at 100 and rank 3
    // at 100 + 2147483647 = 2147483747, which no longer fits a signed 32-bit integer although each
    // cell does.
    const std::string path = m_files.WriteRows("RankExp.txt", {{"Rank", "", "", "", "Exp"},
                                                               {"1", "", "", "", "0"},
                                                               {"2", "", "", "", "100"},
                                                               {"3", "", "", "", "2147483647"}});
    ASSERT_EQ(m_tables.AddTable("RankExp.txt", new CExcelRankExp(0, path.c_str(), nullptr)), 1);
    SetRecordTables(&m_tables);
    // Both formats take two integers, the value and its limit: a power of 150 gives "Stamina
    // 150/200".
    this->m_kit->texts["GAME_UI_PLAYERBAR_STAMINA"] = "Stamina %d/%d";
    this->m_kit->texts["GAME_UI_PLAYERBAR_SPIRIT"] = "Spirit %d/%d";
    // The help screen is replaced by a builder that only counts its calls, so the gamepad test can
    // tell whether the key opened it. The count outlives a test and is therefore zeroed here.
    RegisterScreenBuilder(kScreenGamepadHelp, &HelpOpened);
    HelpOpenings() = 0;
  }
  // The shared bar goes first, while the record and the tables it reads still exist. The globals
  // cleared afterwards would otherwise keep pointing at members of this fixture, which is
  // destroyed right after TearDown.
  void TearDown() override {
    GameUI_playerBar::PurgeSharedPlayerBar();
    Base::TearDown();
    ClearScreenBuilders();
    CLobbyMenuNeighbours::SetToolsBarFactory(nullptr);
    SetRecordTables(nullptr);
    GLI_SetGameMode(m_nOldMode);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
  }

  // A static inside a member of a class template exists once for each instantiation, so the plain
  // and the gamepad fixture each count their own openings.
  static int& HelpOpenings() {
    static int openings = 0;
    return openings;
  }
  static CCScene* HelpOpened(const SScreenArgs&) {
    ++HelpOpenings();
    return CCScene::create();
  }

  // A menu screen pushed in a scene of its own and entered: the frame
  // attaches the bar.
  CTestMenuScreen* PushMenu() {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns a pointer.
    CTestMenuScreen* screen = CTestMenuScreen::create(GameUI_normalScene::kFullFrame, false, false);
    EXPECT_NE(screen, nullptr);
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    // pushScene only queues the scene. The director switches to it in the next frame, and that is
    // when the screen enters and the bar is attached, so callers can look at the bar as soon as
    // PushMenu returns.
    CCDirector::sharedDirector()->pushScene(scene);
    this->Frame(1.0 / 60);
    return screen;
  }
  static GameUI_playerBar* Bar() { return GameUI_playerBar::sharedPlayerBar(); }
  // A missing label reads as "(none)", so the comparison fails with a readable message instead of
  // crashing on null.
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }

  // This is 2^32 + 11. Cut to 32 bits it would be 11, a player the store does not hold.
  static constexpr int64_t kUid = 4294967307LL;
  int m_nOldMode = -1;
  CWebSaveSystem m_store;
  SWebSavePlayerData* m_pMine = nullptr;
  TableTestFiles m_files;
  CTableMng m_tables;
};

using PlayerBarTest = PlayerBarTestOf<ScreensTest>;
using PlayerBarGamepadTest = PlayerBarTestOf<GamepadScreensTest>;

TEST_F(PlayerBarTest, EachMenuScreenGetsTheOneBarAtItsOwnZOrderAndASecondAttachAddsNothing) {
  CTestMenuScreen* first = PushMenu();
  GameUI_playerBar* bar = Bar();
  ASSERT_EQ(bar->getParent(), first) << "the frame attaches it as the screen enters";
  EXPECT_EQ(bar->getZOrder(), 150);
  // Counted with the bar already attached. A second attach must leave this number alone, and
  // moving the bar to another screen must lower it by one.
  const unsigned children = first->getChildrenCount();
  // Three settings are moved off the values a fresh attach gives. Attaching to the same parent
  // again keeps the first two and only enables the bar; the move to the second screen further down
  // resets the keys and the controller button as well.
  bar->SetKeysActive(false);
  bar->GetGamepadButton()->SetActive(true);
  bar->SetEnabled(false);
  CBarBackCounter counter;
  bar->AttachToScene(first, &counter, callfunc_selector(CBarBackCounter::Back));
  EXPECT_EQ(first->getChildrenCount(), children);
  EXPECT_FALSE(bar->AreKeysActive()) << "the same scene: only the flags and the back target change";
  EXPECT_TRUE(bar->GetGamepadButton()->isVisible());
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_FALSE(bar->IsLocked());
  EXPECT_EQ(bar->GetBackTarget(), &counter);

  CTestMenuScreen* second = PushMenu();
  EXPECT_EQ(bar->getParent(), second);
  EXPECT_EQ(bar->getZOrder(), 150);
  EXPECT_EQ(first->getChildrenCount(), children - 1) << "moved, not copied";
  EXPECT_TRUE(bar->AreKeysActive());
  EXPECT_FALSE(bar->GetGamepadButton()->isVisible()) << "no controller";
  EXPECT_EQ(Bar(), bar) << "one bar for the process";
}

TEST_F(PlayerBarTest, AScreenThatLeftTheStageIsNoLongerCalledOnBack) {
  CTestMenuScreen* owner = PushMenu();
  CBarBackCounter counter;
  Bar()->AttachToScene(owner, &counter, callfunc_selector(CBarBackCounter::Back));
  // A plain scene over the owner: the bar leaves the stage with it.
  CCDirector::sharedDirector()->pushScene(CCScene::create());
  // The switch happens in this frame: the owner's scene leaves the stage, the bar leaves with it
  // and drops its back target.
  Frame(1.0 / 60);
  EXPECT_EQ(Bar()->GetBackTarget(), nullptr);
  // An enabled bar without a target would answer back by popping a scene. Disabling it leaves
  // nothing that could handle the call, so the result must be false.
  Bar()->SetEnabled(false);
  EXPECT_FALSE(GetMenuNeighbours()->PlayerBarBack()) << "no target, a disabled bar ignores back";
  EXPECT_EQ(counter.backs, 0);
}

// Back by the back key in each state, with and without a stored handler.
struct SBackCase {
  bool handler;
  int state;  // 0 normal, 1 back button hidden (locked), 2 disabled
  // Expected calls of the counter's Back. No case has both this and popped set: a stored handler
  // replaces the pop.
  int handled;
  int popped;
};

TEST_F(PlayerBarTest, AStoredHandlerTakesBackInEveryStateWithoutOneALockedOrDisabledBarIgnoresIt) {
  const SBackCase cases[] = {{true, 0, 1, 0},  {true, 1, 1, 0},  {true, 2, 1, 0},
                             {false, 0, 0, 1}, {false, 1, 0, 0}, {false, 2, 0, 0}};
  for (const SBackCase& c : cases) {
    SCOPED_TRACE("handler " + std::to_string(c.handler) + " state " + std::to_string(c.state));
    CTestMenuScreen* screen = PushMenu();
    CBarBackCounter counter;
    // The frame has already attached the bar to this screen. Attaching again stores the case's own
    // target, and a null pair clears whatever was stored.
    Bar()->AttachToScene(screen, c.handler ? &counter : nullptr,
                         c.handler ? callfunc_selector(CBarBackCounter::Back) : nullptr);
    if (c.state == 1) Bar()->HideBackButton();
    if (c.state == 2) Bar()->SetEnabled(false);
    // Taken after the case's own scene was pushed, so the difference below is 1 if back removed
    // that scene and 0 if it stayed. The counts are unsigned: a stack that grew would wrap to a
    // huge number and fail too.
    const unsigned scenes = CCDirector::sharedDirector()->getSceneCount();
    KeyDown(9063);
    Frame(1.0 / 60);
    Frame(1.0 / 60);
    EXPECT_EQ(counter.backs, c.handled);
    EXPECT_EQ(scenes - CCDirector::sharedDirector()->getSceneCount(), static_cast<unsigned>(c.popped));
    // Where back popped nothing, the test removes the scene itself, so each case starts at the
    // same depth. The frame after it carries out the switch while the counter still lives, and the
    // bar lets go of its target before that object is gone.
    if (c.popped == 0) CCDirector::sharedDirector()->popScene();
    Frame(1.0 / 60);
  }
}

TEST_F(PlayerBarTest, TappingBackRunsTheHandlerOrElsePopsTheScreen) {
  CTestMenuScreen* screen = PushMenu();
  CBarBackCounter counter;
  Bar()->AttachToScene(screen, &counter, callfunc_selector(CBarBackCounter::Back));
  // The point at which the picture table expects the back button's picture.
  Tap(31, 303);
  Frame(1.0 / 60);
  EXPECT_EQ(counter.backs, 1);
  const unsigned scenes = CCDirector::sharedDirector()->getSceneCount();
  // A null target on the same screen removes the handler, so the same tap now takes the other path
  // and pops the scene.
  Bar()->AttachToScene(screen, nullptr, nullptr);
  Tap(31, 303);
  Frame(1.0 / 60);
  EXPECT_EQ(counter.backs, 1);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), scenes - 1);
}

TEST_F(PlayerBarTest, TheRecordShowsWithVipAtLeastZeroAndLanguageFormatsChecked) {
  // A level below zero must be shown as 0. The other values are all different, so a label filled
  // from the wrong field would not match.
  m_pMine->m_Role.m_nVIPLevel = -1;
  m_pMine->m_Role.m_nPower = 150;
  m_pMine->m_Role.m_nEnergy = 7;
  m_pMine->m_Role.SetCoins(1200);
  m_pMine->m_Role.SetCredits(35);
  m_pMine->m_Role.m_sTitle = "Major";
  m_pMine->m_Role.m_sNickname = "Rook";
  PushMenu();
  GameUI_playerBar* bar = Bar();
  EXPECT_EQ(Text(bar->GetVipLabel()), "VIP 0");
  EXPECT_EQ(Text(bar->GetStaminaLabel()), "Stamina 150/200");
  EXPECT_EQ(Text(bar->GetSpiritLabel()), "Spirit 7/50");
  EXPECT_EQ(Text(bar->GetCoinsLabel()), "1200");
  EXPECT_EQ(Text(bar->GetCreditsLabel()), "35");
  EXPECT_EQ(Text(bar->GetNicknameLabel()), "Major Rook");

  // The format no longer fits the two integers. Given to a printf-style call, %s would read an
  // integer as a pointer and %n would write through one, so the label must show the text
  // unformatted.
  m_kit->texts["GAME_UI_PLAYERBAR_SPIRIT"] = "Spirit %s%n";
  m_pMine->m_Role.m_nVIPLevel = 4;
  // This refresh goes through the installed neighbours, the route menu code takes, and not through
  // the bar directly.
  GetMenuNeighbours()->RefreshPlayerInfo();
  EXPECT_EQ(Text(bar->GetSpiritLabel()), "Spirit %s%n") << "a damaged format shows as written";
  EXPECT_EQ(Text(bar->GetVipLabel()), "VIP 4");
}

TEST_F(PlayerBarTest, ExperiencePast2To31FillsTheBarByItsShareOfTheRank) {
  PushMenu();
  GameUI_playerBar* bar = Bar();
  // Rank 2 starts at 100; rank 3 needs 2147483647 more.
  bar->ShowRankProgress(100 + (int64_t{1} << 30), 9);
  EXPECT_EQ(Text(bar->GetRankLabel()), "2");
  EXPECT_EQ(Text(bar->GetCoinsLabel()), "9");
  // The share is counted from the start of the rank: (100 + 1073741824 - 100) / 2147483647, which
  // is 0.5 within the tolerance.
  EXPECT_NEAR(bar->GetExpProgress()->getValue(), 0.5f, 0.001f);
  // Exactly the first total of rank 3. Squeezed into 32 bits it would turn negative and could not
  // reach the rank.
  bar->ShowRankProgress(100 + 2147483647LL, 9);
  EXPECT_EQ(Text(bar->GetRankLabel()), "3");
}

// Game mode, whether the online elements show.
struct SModeCase {
  int mode;
  bool online;
};

TEST_F(PlayerBarTest, OfflineHidesTheOnlineElementsAndLeavesTheRecordUnread) {
  // Set before the menu opens, so the coins label already reads 77 when the first, offline case
  // begins.
  m_pMine->m_Role.SetCoins(77);
  PushMenu();
  GameUI_playerBar* bar = Bar();
  // Offline comes first and two online modes follow, so the loop also proves that the hidden
  // elements come back.
  for (const SModeCase& c : {SModeCase{0, false}, SModeCase{101, true}, SModeCase{-1, true}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    GLI_SetGameMode(c.mode);
    // Offline the record holds 88 while the label still shows 77. Had the refresh read the record,
    // the label would change and the check at the end of the loop would fail.
    m_pMine->m_Role.SetCoins(c.online ? 77 : 88);
    bar->RefreshPlayerInfo();
    const cocos2d::CCNode* elements[] = {bar->GetStaminaArea(),  bar->GetVipLabel(),    bar->GetRankIcon(),
                                         bar->GetRankLabel(),    bar->GetExpProgress(), bar->GetCoinsLabel(),
                                         bar->GetCreditsLabel(), bar->GetCoinIcon(),    bar->GetCreditIcon(),
                                         bar->GetStaminaLabel(), bar->GetSpiritLabel()};
    // isVisible is a node's own flag and says nothing of its parents, so each element has to be
    // switched by itself.
    for (const cocos2d::CCNode* node : elements) EXPECT_EQ(node->isVisible(), c.online);
    EXPECT_EQ(bar->GetUserCenterButton()->isEnabled(), c.online);
    EXPECT_EQ(Text(bar->GetCoinsLabel()), "77") << "offline the record is not read";
  }
}

TEST_F(PlayerBarTest, TheRankIconIsLoadedOnlyWhenTheRankChanges) {
  PushMenu();
  GameUI_playerBar* bar = Bar();
  cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
  // Rank 1's icon was loaded when the menu opened and is part of this number, so each further load
  // shows as one more texture.
  const unsigned before = cache->getTextureCount();
  bar->RefreshPlayerInfo();
  EXPECT_EQ(cache->getTextureCount(), before) << "rank 1 is shown already";
  m_pMine->m_Role.SetLevel(2);
  bar->RefreshPlayerInfo();
  EXPECT_EQ(cache->getTextureCount(), before + 1);
  EXPECT_EQ(bar->GetShownRank(), 2);
  // Out of the cache: a second load would put it back.
  cache->removeTexture(bar->GetRankIcon()->getTexture());
  // The sprite holds its own reference, so the icon survives its removal from the cache. Neither
  // call changes the rank, as 150 experience lies 50 into rank 2, and the count must stay at its
  // first value until rank 3 brings a new picture.
  bar->RefreshPlayerInfo();
  bar->ShowRankProgress(150, 0);
  EXPECT_EQ(cache->getTextureCount(), before);
  bar->ShowRankProgress(100 + 2147483647LL, 0);
  EXPECT_EQ(cache->getTextureCount(), before + 1);
  EXPECT_EQ(bar->GetShownRank(), 3);
}

TEST_F(PlayerBarTest, ThePicturesStandWhereTheBarPutsThem) {
  DrawWholeFrames();
  PushMenu();
  Frame(1.0 / 60);
  for (const SBarPicture& picture : kBarPictures) {
    if (picture.x < 0) continue;
    SCOPED_TRACE(picture.name);
    const SPixel pixel = Pixel(picture.x, picture.y);
    // Equality without tolerance works because the colours are solid and only this picture covers
    // the point. A blend or a shifted neighbour gives other numbers.
    EXPECT_EQ(pixel.r, picture.rgb[0]);
    EXPECT_EQ(pixel.g, picture.rgb[1]);
    EXPECT_EQ(pixel.b, picture.rgb[2]);
  }
}

TEST_F(PlayerBarTest, TheFriendsButtonNeedsAPanelAndTheNetworkAskedOnceASecond) {
  CTestMenuScreen* screen = PushMenu();
  GameUI_playerBar* bar = Bar();
  // Takes away the panel the menu set, leaving the network as the only condition that is met.
  GetMenuNeighbours()->SetPlayerBarFriendPanel(nullptr);
  Frame(1.0 / 60);
  EXPECT_FALSE(bar->GetFriendsButton()->isVisible()) << "no friend panel";
  cocos2d::CCNode* panel = cocos2d::CCNode::create();
  // A plain node is enough as a panel here. The screen, as its parent, keeps it alive.
  screen->addChild(panel);
  GetMenuNeighbours()->SetPlayerBarFriendPanel(panel);
  Frame(1.0 / 60);
  EXPECT_TRUE(bar->GetFriendsButton()->isVisible());
  EXPECT_TRUE(bar->GetFriendsButton()->isEnabled());
  g_nBarNetwork = 0;
  // Half a second is inside the time the old answer holds; with the 0.6 that follow, 1.1 seconds
  // have passed and the bar must have asked again and got 0.
  Run(0.5);
  EXPECT_TRUE(bar->GetFriendsButton()->isVisible()) << "the last answer holds for a second";
  Run(0.6);
  EXPECT_FALSE(bar->GetFriendsButton()->isVisible());
  EXPECT_FALSE(bar->GetFriendsButton()->isEnabled());
}

TEST_F(PlayerBarTest, TheFriendsButtonOpensTheMenusRealPanelAndClosesIt) {
  CTestMenuScreen* screen = PushMenu();
  GameUI_playerBar* bar = Bar();
  Frame(1.0 / 60);
  auto* panel = dynamic_cast<CGameUI_friend_layer*>(screen->GetFriendPanel());
  ASSERT_NE(panel, nullptr) << "the lobby's neighbours build the real panel";
  EXPECT_FALSE(panel->isVisible());
  ASSERT_TRUE(bar->GetFriendsButton()->isVisible());
  TapNode(bar->GetFriendsButton());
  Frame(1.0 / 60);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->isVisible());
  Run(2.4);
  TapNode(bar->GetFriendsButton());
  Frame(1.0 / 60);
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PlayerBarTest, TheToolBarComesFromTheRegisteredFactoryOnly) {
  std::vector<std::string> calls;
  CLobbyMenuNeighbours neighbours;
  // SetUp registers no factory, and without one the result is null rather than a default tool bar.
  EXPECT_EQ(neighbours.CreateToolsBar(cocos2d::CCSize(100, 40), 0), nullptr);
  // The factory is a plain function pointer, so its lambda cannot capture the local list and
  // reaches it through a static pointer. The pointer is set on each run because the list is new
  // each time, and TearDown takes the factory out again.
  static std::vector<std::string>* s_pCalls = nullptr;
  s_pCalls = &calls;
  CLobbyMenuNeighbours::SetToolsBarFactory(
      [](const cocos2d::CCSize&, int) -> CMenuToolsBar* { return CTestToolsBar::create(s_pCalls); });
  EXPECT_NE(dynamic_cast<CTestToolsBar*>(neighbours.CreateToolsBar(cocos2d::CCSize(100, 40), 0)), nullptr);
}

// Every frame asks the record, the network, the mail and the tool bar's
// states again: with nothing changed no label draws its text anew (the
// clock's turn of the minute aside).
TEST_F(PlayerBarTest, ASteadyMainMenuWithTheBarAndTheToolBarRendersNoLabelAgain) {
  CLobbyMenuNeighbours::SetToolsBarFactory(&CGameUI_toolsBar::CreateForMenu);
  // The guide step and the menu's flags belong to the process. They are set here so the menu
  // starts alike whichever tests ran before, and both are reset at the end for those that follow.
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
  CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
  m_pMine->SetUnreadMailCounts(1, 2, 0);
  CCScene* scene = CGameUI_Scene_Mainmenu_Chart::scene();
  ASSERT_NE(scene, nullptr);
  CCDirector::sharedDirector()->replaceScene(scene);
  // Two seconds for the labels' first drawing, which must not be counted; the count starts only
  // after this.
  Run(2.0);
  auto* menu =
      dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(scene->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetToolsBar(), nullptr);
  ASSERT_NE(menu->GetClockLabel(), nullptr);
  ASSERT_TRUE(Bar()->isRunning());
  const std::string clock = menu->GetClockLabel()->getString();
  const unsigned long renders = cocos2d::CCLabelTTF::getRenderCount();
  Run(2.0);
  // Two seconds can hold at most one turn of the minute, and that turn redraws one label, so the
  // allowance is 0 or 1.
  const unsigned long clockTurns = clock != menu->GetClockLabel()->getString() ? 1 : 0;
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount() - renders, clockTurns);
  CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
  GameUI_freshGuide::GetSharedInstance()->ResetStep();
}

TEST_F(PlayerBarGamepadTest, TheHelpKeyOpensHelpAndInactiveKeysHideTheHints) {
  PushMenu();
  GameUI_playerBar* bar = Bar();
  ASSERT_TRUE(bar->GetGamepadButton()->isVisible()) << "a controller at attach";
  ASSERT_NE(bar->GetBackKeyIcon(), nullptr);
  bar->SetKeysActive(false);
  // The frame after the key gives a wrongly opened help screen time to be built, so a count of 0
  // means the key was ignored.
  KeyDown(9064);
  Frame(1.0 / 60);
  EXPECT_EQ(HelpOpenings(), 0);
  EXPECT_FALSE(bar->GetBackKeyIcon()->isVisible()) << "the hints follow the keys' switch each frame";
  bar->SetKeysActive(true);
  // The same key again, with only the switch changed, so the one opening is owed to SetKeysActive.
  KeyDown(9064);
  Frame(1.0 / 60);
  EXPECT_EQ(HelpOpenings(), 1);
  EXPECT_TRUE(bar->GetBackKeyIcon()->isVisible());
  EXPECT_NE(std::find(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg"), m_kit->sounds.end());
}

}  // namespace player_bar_test
}  // namespace screens_test
