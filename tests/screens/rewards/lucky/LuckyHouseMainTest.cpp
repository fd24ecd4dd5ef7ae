// The lucky house's entry screen against zorvo-server: every entry (and
// every return from the draw screen) asks the primary house's state and
// stops the matchmaking agent; free draws left show the day's allowance,
// used-up ones the countdown to the next in red with the entry disabled;
// the login run from two days; taps and keys open the draw screen on their
// house; the guide's message and pointer lead into the primary house; a
// refused or failed answer shows its box and keeps the labels;
// the tool bar's lucky-house button reaches the screen.
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Main.h"
#include "tests/screens/rewards/lucky/LuckyHouseMainBed.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace lucky_main_test {

using Main = CGameUI_Scene_Lottery_Luck_Main;

constexpr unsigned char kLuckMainGreen[3] = {30, 160, 60};
constexpr unsigned char kLuckMainGrey[3] = {90, 90, 90};
constexpr unsigned char kLuckMainPurple[3] = {120, 40, 160};

class LuckyHouseMainTest : public LuckyHouseMainBed {
 protected:
  void SetUp() override {
    LuckyHouseMainBed::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_components_primaryButton_0.png", kLuckMainGreen);
    WriteSolid("GameUI_components_primaryButton_2.png", kLuckMainGrey);
    WriteSolid("GameUI_components_advanceButton_0.png", kLuckMainPurple);
  }

  static CGameHttp_Event_LuckyHouseInfo* Info() { return CGameHttp_Event_LuckyHouseInfo::GetSharedInstance(); }
  size_t InfoAsked() { return LogCount("event/lucky_house_info uid="); }

  // The screen entered and its first answer delivered.
  Main* Open() {
    Main* screen = ShowScreen<Main>(kScreenLuckyHouse);
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    EXPECT_TRUE(Answered(Info()));
    Run(0.3);
    return screen;
  }
  // The colour drawn near the left edge of a button, clear of its labels.
  SPixel ButtonPixel(cocos2d::CCNode* button) {
    Frame(1.0 / 60);
    const cocos2d::CCSize size = button->getContentSize();
    const cocos2d::CCPoint at = button->convertToWorldSpace(cocos2d::CCPoint(0.08f * size.width, 0.55f * size.height));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static SPixel Solid(const unsigned char* rgb) { return SPixel{rgb[0], rgb[1], rgb[2], 255}; }
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "?"; }
  static bool IsRed(cocos2d::CCLabelTTF* label) {
    const cocos2d::ccColor3B colour = label->getColor();
    return colour.r == 255 && colour.g == 0 && colour.b == 0;
  }
};

TEST_F(LuckyHouseMainTest, FreeDrawsLeftShowTheDaysAllowanceAndEveryEntryAsksAgainAndStopsTheAgent) {
  DrawWholeFrames();
  SetHouseState(1, kLuckyNow - 600, 1);
  const size_t before = InfoAsked();
  Main* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(InfoAsked(), before + 1);
  EXPECT_EQ(Info()->GetGiftLevel(), Event::kJunior);
  EXPECT_EQ(m_Flow.stops, std::vector<int>{1}) << "the agent stopped, its room left";
  EXPECT_EQ(Text(screen->GetFreeLabel()), "Free 3 today") << "the allowance, not the rest";
  EXPECT_EQ(Text(screen->GetLoginLabel()), "") << "a run of one day says nothing";
  EXPECT_FALSE(screen->IsCountingDown());
  EXPECT_TRUE(screen->GetPrimaryButton()->isEnabled());
  EXPECT_EQ(ButtonPixel(screen->GetPrimaryButton()), Solid(kLuckMainGreen));
  EXPECT_EQ(ButtonPixel(screen->GetAdvanceButton()), Solid(kLuckMainPurple));
  std::vector<std::string> luck;
  for (const std::string& event : m_Reporting.events) {
    if (event.rfind("ui_luck|", 0) == 0) luck.push_back(event);
  }
  EXPECT_EQ(luck, (std::vector<std::string>{"ui_luck|", "ui_luck|enter"}));

  TapNode(screen->GetPrimaryButton());
  Run(0.7);
  EXPECT_EQ(LuckyDrawsOpened(), std::vector<int>{0});
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  ASSERT_EQ(RunningLayer<Main>(), screen);
  EXPECT_TRUE(Answered(Info()));
  EXPECT_EQ(InfoAsked(), before + 2) << "back from the draw screen";
  EXPECT_EQ(m_Flow.stops, (std::vector<int>{1, 1}));

  // The controller's keys, once the screen takes input again.
  Run(0.3);
  KeyDown(Main::kAdvanceKey);
  KeyUp(Main::kAdvanceKey);
  Run(0.7);
  EXPECT_EQ(LuckyDrawsOpened(), (std::vector<int>{0, 1}));
}

TEST_F(LuckyHouseMainTest, UsedUpDrawsCountDownInRedWithThePrimaryEntryDisabled) {
  DrawWholeFrames();
  SetHouseState(kLuckyFreePerDay, kLuckyNow - 3600, 2);
  Main* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsCountingDown());
  // An hour after the last draw 23 hours are left; the test's own time
  // since the entry (and a second of skew) comes off.
  EXPECT_LE(screen->GetCountdown(), 82800.0);
  EXPECT_GE(screen->GetCountdown(), 82800.0 - 30);
  EXPECT_EQ(Text(screen->GetFreeLabel()).rfind("Next 22:59:", 0), 0u) << Text(screen->GetFreeLabel());
  EXPECT_TRUE(IsRed(screen->GetFreeLabel()));
  EXPECT_TRUE(IsRed(screen->GetPrimaryTitle()));
  EXPECT_EQ(Text(screen->GetLoginLabel()), "2 days in a row");
  EXPECT_FALSE(screen->GetPrimaryButton()->isEnabled());
  EXPECT_EQ(ButtonPixel(screen->GetPrimaryButton()), Solid(kLuckMainGrey));

  TapNode(screen->GetPrimaryButton());
  KeyDown(Main::kPrimaryKey);
  KeyUp(Main::kPrimaryKey);
  Run(0.7);
  EXPECT_TRUE(LuckyDrawsOpened().empty()) << "neither the tap nor the key opens the primary house";
  TapNode(screen->GetAdvanceButton());
  Run(0.7);
  EXPECT_EQ(LuckyDrawsOpened(), std::vector<int>{1});
}

TEST_F(LuckyHouseMainTest, ACountdownRunOutEnablesThePrimaryEntry) {
  SetHouseState(kLuckyFreePerDay, kLuckyNow - 86400 + 1, 1);
  Main* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(PumpUntil([screen] { return screen->GetPrimaryButton()->isEnabled(); }));
  EXPECT_LT(screen->GetCountdown(), Main::kCountdownTick);
  EXPECT_TRUE(IsRed(screen->GetFreeLabel())) << "the label keeps its last look";
}

TEST_F(LuckyHouseMainTest, TheGuidesMessageHoldsInputAndItsPointerLeadsIntoThePrimaryHouse) {
  m_kit->texts["GAME_UI_GUIDE_MSG_2002"] = "Try the lucky house";
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  guide->SetGuideStep(Main::kGuideMessageStep);
  SetHouseState(0, 0, 1);
  Main* screen = Open();
  ASSERT_NE(screen, nullptr);
  CGameUI_messagebox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box, false), "Try the lucky house");
  // The answer's free draws enable the primary entry; the rest waits.
  EXPECT_FALSE(screen->GetAdvanceButton()->isEnabled()) << "input held while the message shows";
  Run(0.1);
  Tap(kWide / 2.0f, kHigh / 2.0f);  // a guide box closes on any touch
  Run(0.1);
  EXPECT_EQ(guide->GetGuideStep(), Main::kGuidePointerStep);
  ASSERT_NE(guide->GetPointer(), nullptr);
  EXPECT_TRUE(screen->GetAdvanceButton()->isEnabled());
  TapNode(screen->GetPrimaryButton());
  Run(0.7);
  EXPECT_EQ(guide->GetGuideStep(), Main::kGuideDoneStep);
  EXPECT_EQ(LuckyDrawsOpened(), std::vector<int>{0});
  SettleRequests();
}

// A refusal code or a failed transfer on a later entry: the box, and the
// labels of the last good answer.
struct SLuckyMainFailure {
  const char* name;
  bool refused;
};

TEST_F(LuckyHouseMainTest, ARefusedOrFailedAnswerShowsItsBoxAndKeepsTheLabels) {
  for (const SLuckyMainFailure& c : {SLuckyMainFailure{"refused", true}, SLuckyMainFailure{"unreachable", false}}) {
    SCOPED_TRACE(c.name);
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
    SetHouseState(1, kLuckyNow - 600, 3);
    Main* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Text(screen->GetFreeLabel()), "Free 3 today");
    // Every draw used now, and the request holds that answer (the draw
    // screen asks the same request of its house): a refused answer must
    // not pass it off as this one.
    SetHouseState(kLuckyFreePerDay, kLuckyNow - 600, 3);
    Info()->SetGiftLevel(Event::kSenior);
    ASSERT_EQ(SendNow(Info()), ApiNames::kCodeOk);
    if (c.refused) {
      AnswerFromFixture("event/lucky_house_info", ApiNames::kCodeInvalidArgument);
    } else {
      g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
    }
    TapNode(screen->GetAdvanceButton());
    Run(0.7);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
    ASSERT_TRUE(Answered(Info()));
    Run(0.1);
    EXPECT_EQ(Info()->GetCode(), c.refused ? ApiNames::kCodeInvalidArgument : ApiNames::kCodeNoReply);
    CGameUI_messagebox* box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box, true), "Login error");
    EXPECT_EQ(BoxText(box, false), CodeText(Info()->GetCode()));
    EXPECT_EQ(Text(screen->GetFreeLabel()), "Free 3 today");
    EXPECT_EQ(Text(screen->GetLoginLabel()), "3 days in a row");
    EXPECT_FALSE(screen->IsCountingDown());
    if (c.refused) {
      ASSERT_EQ(FixtureSent().size(), 1u);
      EXPECT_NE(FixtureSent()[0].find("\"gift_lvl\":\"0\""), std::string::npos) << FixtureSent()[0];
    }
    box->removeFromParentAndCleanup(true);
  }
}

TEST_F(LuckyHouseMainTest, TheToolBarsLuckyHouseButtonOpensTheScreen) {
  screens_test::CToolsBarMenuNeighbours neighbours;
  SetMenuNeighbours(&neighbours);
  screens_test::CTestMenuScreen* menu =
      screens_test::CTestMenuScreen::create(GameUI_normalScene::kFullFrame, false, true);
  ASSERT_NE(menu, nullptr);
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  scene->addChild(menu);
  cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  Run(0.1);
  auto* bar = dynamic_cast<CGameUI_toolsBar*>(menu->GetToolsBar());
  ASSERT_NE(bar, nullptr);
  cocos2d::extension::CCControl* button = bar->GetButton(CGameUI_toolsBar::kLuckyHouseButton);
  ASSERT_NE(button, nullptr);
  TapNode(button);
  Run(0.7);
  Main* screen = RunningLayer<Main>();
  EXPECT_NE(screen, nullptr) << "the tool bar opens the screen by its class name";
  if (screen != nullptr) {
    EXPECT_TRUE(Answered(Info()));
  }
  SetMenuNeighbours(nullptr);
}

}  // namespace lucky_main_test
