// The help book pushed by its screen name over the real director, with the
// built content's English label tables behind the UI kit's texts: it opens
// on the fourth page in the catalogue and on the right, the d-pad steps the
// pages and stops at both ends, a tap on a catalogue row shows its page, a
// missing or mismatching key format shows the key as written, and the home
// page button opens the cover page (plain web addresses only) except on a
// partner store's build, where it is hidden and key A goes to the dialog
// base.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/guide/CGameUI_Dialog_Help.h"
#include "screens/social/guide/HelpScreens.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"

namespace help_dialog_test {

using Help = CGameUI_Dialog_Help;

constexpr unsigned char kHelpButtonOrange[3] = {220, 130, 10};
constexpr const char* kHelpCoverPage = "http://cover.test/cover.php?appid=zorvo&channelid=channel-7";
constexpr const char* kHelpRefusedWarning =
    "Warning: CGameUI_Dialog_Help: the home page address is not plain http or https; not opened";

// The test's texts first, then the game's label tables, then the key.
class CHelpTextKit : public CTestUIKit {
 public:
  using CTestUIKit::CTestUIKit;
  std::string GetUIText(const char* key) override {
    if (texts.count(key) != 0) return texts[key];
    const std::string text = GetLabelText(key);
    return text.empty() ? std::string(key) : text;
  }
};

// A build whose channel is the partner platform's when asked, with a cover
// page address of the test's.
class CHelpPlatform : public shell_test::CShellPlatform {
 public:
  const char* GetPartnerChannelName() override { return partner ? "channel-7" : ""; }
  const char* GetCoverPageUrl() override { return coverPage.c_str(); }
  bool partner = false;
  std::string coverPage = kHelpCoverPage;
};

class HelpDialogTest : public screens_test::ScreensTest {
 protected:
  HelpDialogTest() {
    m_wide = 960;
    m_high = 640;
  }
  void SetUp() override {
    ScreensTest::SetUp();
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    ASSERT_TRUE(m_pSystem->LoadEnglishTexts());
    m_kit = std::make_unique<CHelpTextKit>(m_folder.path());
    SetUIKit(m_kit.get());
    WriteSolid("GameUI_components_normalBtn_0.png", kHelpButtonOrange);
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Platform;
    m_pKeptConsole = IDebugConsole::Get();
    IDebugConsole::Install(&m_Log);
    RegisterHelpScreens();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    ClearScreenBuilders();
    IDebugConsole::Install(m_pKeptConsole);
    g_GameNeighbours.platform = m_pKeptPlatform;
    m_pSystem.reset();
  }

  // Pushed by name as the pause dialog and the assistant push it.
  Help* Open() {
    if (!PushScreen(kScreenHelp, SScreenArgs(), 0.5f)) return nullptr;
    Run(0.8);
    return RunningLayer<Help>();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.5);
  }
  int Clicks() const { return static_cast<int>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg")); }
  std::vector<std::string> Opened() const {
    std::vector<std::string> opened;
    for (const std::string& call : m_Platform.calls) {
      if (call.rfind("open ", 0) == 0) opened.push_back(call.substr(5));
    }
    return opened;
  }
  // The table's text of the key the table's format gives with the number.
  static std::string TablePageText(const char* format, int number) {
    std::string key;
    EXPECT_TRUE(CheckedFormat(&key, GetLabelText(format).c_str(), {number}));
    return GetLabelText(key.c_str());
  }
  SPixel PixelOf(cocos2d::CCNode* node, float fx, float fy) {
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // The page shown everywhere: the dialog's record, the catalogue and the
  // two labels.
  void ExpectPage(Help* dialog, int page) {
    EXPECT_EQ(dialog->GetShownPage(), page);
    EXPECT_EQ(dialog->GetCatalog()->GetChosenIndex(), page);
    EXPECT_EQ(shell_test::LabelText(dialog->GetPageTitleLabel()), TablePageText("GAME_UI_HELP_TITLE_FMT", page + 1));
    EXPECT_EQ(shell_test::LabelText(dialog->GetPageContentLabel()),
              TablePageText("GAME_UI_HELP_CONTENT_FMT", page + 1));
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : m_Log.lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder m_save{"help-dialog"};
  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  CHelpPlatform m_Platform;
  screens_test::LineConsole m_Log;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  IDebugConsole* m_pKeptConsole = nullptr;
};

TEST_F(HelpDialogTest, ItOpensOnTheFourthPageInTheCatalogueAndOnTheRight) {
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::string fourth = TablePageText("GAME_UI_HELP_TITLE_FMT", 4);
  ASSERT_FALSE(fourth.empty()) << "the content has the fourth page";
  EXPECT_EQ(shell_test::LabelText(dialog->GetTitleLabel()), GetLabelText("GAME_UI_GLOBAL_LAB_HELP"));
  ExpectPage(dialog, 3);
  GameUI_picker* catalogue = dialog->GetCatalog();
  EXPECT_EQ(catalogue->GetTotalCells() - catalogue->GetLeadingSpacers() - catalogue->GetTrailingSpacers(), 49);
  // The fourth row reads the fourth title in yellow and sits at the list's middle.
  cocos2d::CCLabelTTF* row = shell_test::LabelUnder(catalogue->GetCellNode(3), fourth);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ((std::vector<int>{row->getColor().r, row->getColor().g, row->getColor().b}),
            (std::vector<int>{255, 255, 0}));
  const float rowMiddle = MiddleOf(row).y;
  const float listMiddle = catalogue->convertToWorldSpace(cocos2d::CCPoint(0, catalogue->getContentSize().height / 2)).y;
  EXPECT_NEAR(rowMiddle, listMiddle, catalogue->GetFittedCellSize().height / 2);
  // Every page has a title of its own and a text in the content.
  std::set<std::string> titles;
  for (int page = 0; page < Help::kPageCount; ++page) {
    SCOPED_TRACE(page);
    titles.insert(TablePageText("GAME_UI_HELP_TITLE_FMT", page + 1));
    EXPECT_FALSE(TablePageText("GAME_UI_HELP_CONTENT_FMT", page + 1).empty());
  }
  titles.erase("");
  EXPECT_EQ(titles.size(), 49u);
}

TEST_F(HelpDialogTest, TheDirectionKeysStepThePagesAndStopAtBothEnds) {
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const struct {
    int from;
    int key;
    int to;
  } steps[] = {{3, 9006, 4}, {3, 9002, 2}, {0, 9002, 0}, {0, 9006, 1}, {48, 9006, 48}, {48, 9002, 47}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + " key " + std::to_string(step.key));
    dialog->SetPage(step.from);
    Run(0.5);
    const int clicks = Clicks();
    Press(step.key);
    ExpectPage(dialog, step.to);
    EXPECT_EQ(Clicks(), clicks + 1) << "the key is taken, at an end too";
  }
  dialog->SetPage(49);
  dialog->SetPage(-1);
  ExpectPage(dialog, 47);
}

TEST_F(HelpDialogTest, ATapOnACatalogueRowShowsItsPage) {
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // At the row's middle: a cell has no size of its own.
  GameUI_picker* catalogue = dialog->GetCatalog();
  cocos2d::CCNode* cell = catalogue->GetCellNode(4);
  ASSERT_NE(cell, nullptr);
  const cocos2d::CCSize size = catalogue->GetFittedCellSize();
  const cocos2d::CCPoint middle = cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  Tap(middle.x, middle.y);
  Run(0.5);
  ExpectPage(dialog, 4);
}

TEST_F(HelpDialogTest, AMissingOrMismatchingPageKeyShowsTheKeyAsWritten) {
  m_kit->texts["GAME_UI_HELP_TITLE_FMT"] = "GAME_UI_HELP_NO_SUCH_TITLE_%d";
  m_kit->texts["GAME_UI_HELP_CONTENT_FMT"] = "GAME_UI_HELP_CONTENT_%s";
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(shell_test::LabelText(dialog->GetPageTitleLabel()), "GAME_UI_HELP_NO_SUCH_TITLE_4");
  EXPECT_EQ(shell_test::LabelText(dialog->GetPageContentLabel()), "GAME_UI_HELP_CONTENT_%s");
  EXPECT_NE(shell_test::LabelUnder(dialog->GetCatalog()->GetCellNode(3), "GAME_UI_HELP_NO_SUCH_TITLE_4"), nullptr);
}

TEST_F(HelpDialogTest, OffThePartnerStoresKeyAAndTheButtonOpenTheCoverPage) {
  DrawWholeFrames();
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  GameUI_customBtn* button = dialog->GetHomePageButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(shell_test::Shown(button));
  EXPECT_TRUE(button->isEnabled());
  std::string caption;
  CheckedFormat(&caption, GetLabelText("GAME_UI_HELP_JUMP_LAB").c_str(),
                {GetLabelText("GAME_UI_GLOBAL_PRODUCT_HOMEPAGE_NAME")});
  EXPECT_TRUE(shell_test::ShowsText(button, caption)) << caption;
  const SPixel edge = PixelOf(button, 0.02f, 0.5f);
  EXPECT_EQ((std::vector<int>{edge.r, edge.g, edge.b}),
            (std::vector<int>{kHelpButtonOrange[0], kHelpButtonOrange[1], kHelpButtonOrange[2]}));
  Press(9010);
  EXPECT_EQ(Opened(), std::vector<std::string>{kHelpCoverPage});
  EXPECT_EQ(Clicks(), 1);
  TapNode(button);
  Run(0.1);
  EXPECT_EQ(Opened(), (std::vector<std::string>{kHelpCoverPage, kHelpCoverPage}));
  EXPECT_EQ(RunningLayer<Help>(), dialog) << "the browser opens beside the game";
}

TEST_F(HelpDialogTest, OnAPartnerStoresBuildTheButtonIsHiddenAndKeyAGoesToTheDialogBase) {
  DrawWholeFrames();
  m_Platform.partner = true;
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  GameUI_customBtn* button = dialog->GetHomePageButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());
  std::string caption;
  CheckedFormat(&caption, GetLabelText("GAME_UI_HELP_JUMP_LAB").c_str(), {"..."});
  EXPECT_TRUE(shell_test::ShowsText(button, caption)) << caption;
  const SPixel edge = PixelOf(button, 0.02f, 0.5f);
  EXPECT_NE((std::vector<int>{edge.r, edge.g, edge.b}),
            (std::vector<int>{kHelpButtonOrange[0], kHelpButtonOrange[1], kHelpButtonOrange[2]}));
  // The base takes A for nothing: no click, no address, the same page and dialog.
  Press(9010);
  TapNode(button);
  Run(0.1);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(RunningLayer<Help>(), dialog);
  ExpectPage(dialog, 3);
  // The base's own keys still work: back leaves the book.
  Press(9061);
  Run(0.6);
  EXPECT_EQ(RunningLayer<Help>(), nullptr);
}

TEST_F(HelpDialogTest, ACoverPageAddressThatIsNotPlainHttpOrHttpsOpensNothing) {
  const char* const refused[] = {"javascript:alert(1)", "file:///etc/passwd", "", "https://", "http://a b/"};
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  for (const char* address : refused) {
    SCOPED_TRACE(address);
    m_Platform.coverPage = address;
    m_Log.lines.clear();
    const int clicks = Clicks();
    Press(9010);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Clicks(), clicks + 1) << "the key still sounds";
    EXPECT_TRUE(Logged(kHelpRefusedWarning));
  }
}

class HelpDialogPadTest : public HelpDialogTest {
 protected:
  void SetUp() override {
    m_Pad.Attach();
    if (HasFatalFailure()) return;
    HelpDialogTest::SetUp();
  }
  void TearDown() override {
    HelpDialogTest::TearDown();
    m_Pad.Detach();
  }
  // The key picture among the node's own children at that place.
  static bool HasKeyIconAt(cocos2d::CCNode* node, const cocos2d::CCPoint& at) {
    for (cocos2d::CCSprite* icon : shell_test::ChildrenOfKind<cocos2d::CCSprite>(node)) {
      if (icon->getPosition().equals(at) && icon->getZOrder() == 49) return true;
    }
    return false;
  }
  screens_test::OptionalGamepad m_Pad{true};
};

TEST_F(HelpDialogPadTest, AControllerShowsKeyAOnTheButtonAndTheUpKeyOnTheTopBar) {
  Help* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // After the dialog base's own back key.
  ASSERT_GE(m_kit->keyIcons.size(), 2u);
  EXPECT_EQ(std::vector<int>(m_kit->keyIcons.end() - 2, m_kit->keyIcons.end()), (std::vector<int>{9010, 9002}));
  EXPECT_TRUE(HasKeyIconAt(dialog->GetHomePageButton(), cocos2d::CCPoint(4, 20)));
  cocos2d::CCNode* bar = dialog->GetTopBar();
  EXPECT_TRUE(HasKeyIconAt(bar, cocos2d::CCPoint(140, bar->getContentSize().height / 2)));
}

}  // namespace help_dialog_test
