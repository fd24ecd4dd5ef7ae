// The controller lobby's assistant page: the row the held shoulder keys
// choose and its pulsing hints, the server's switches and the partner store
// channel taking shortcuts away, the unread-mail badge, and every shortcut
// opening its screen through the registry once (the weapon modification
// only with a gun, rate opening the cover page).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_Gamepad_Lobby.h"
#include "screens/lobby/gamepad/CLobbyAssistantLayer.h"
#include "screens/lobby/gamepad/LobbyAssistantPage.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/OpenedScreens.h"
#include "tests/screens/support/ShellDoubles.h"

namespace assistant_page_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using screens_test::OpenedScreenNames;
using screens_test::OpenedScreens;
using screens_test::RecordOpenedScreen;
using Page = CLobbyAssistantLayer;

// The platform: the channel the test makes a partner's or not, a cover page
// and the support mail recorded.
class CAssistantPlatform : public shell_test::CShellPlatform {
 public:
  // The name is worked out at each call from the flag, so a test can change the channel between
  // two pages without installing another platform.
  const char* GetPartnerChannelName() override { return partner ? "channel-7" : ""; }
  const char* GetCoverPageUrl() override { return "http://cover.test/cover.php?appid=zorvo&channelid=channel-7"; }
  // Only the address is kept; subject and body are dropped. The entry goes into the same list as
  // the base platform's "open ..." entries, so one comparison can check both what was asked of the
  // platform and in which order.
  void SendMail(const char* address, const char*, const char*) override {
    calls.push_back(std::string("mail ") + address);
  }
  bool partner = false;
};

// Puts a recorder in place of each screen's builder: opening a screen then adds its name and
// argument values to OpenedScreens() instead of building the real one. The template argument is
// the address of the name constant, which gives each screen its own recorder. A test that also
// registers the real lobby screens calls this again afterwards, so that the recorders are the
// builders in force.
void RegisterAssistantScreens() {
  RegisterScreenBuilder(kScreenLuckyHouse, &RecordOpenedScreen<&kScreenLuckyHouse>);
  RegisterScreenBuilder(kScreenWeaponModify, &RecordOpenedScreen<&kScreenWeaponModify>);
  RegisterScreenBuilder(kScreenWeaponUpgrade, &RecordOpenedScreen<&kScreenWeaponUpgrade>);
  RegisterScreenBuilder(kScreenArmorUpgrade, &RecordOpenedScreen<&kScreenArmorUpgrade>);
  RegisterScreenBuilder(kScreenGashapon, &RecordOpenedScreen<&kScreenGashapon>);
  RegisterScreenBuilder(kScreenOptions, &RecordOpenedScreen<&kScreenOptions>);
  RegisterScreenBuilder(kScreenMailSystem, &RecordOpenedScreen<&kScreenMailSystem>);
  RegisterScreenBuilder(kScreenMailApply, &RecordOpenedScreen<&kScreenMailApply>);
  RegisterScreenBuilder(kScreenHelp, &RecordOpenedScreen<&kScreenHelp>);
  RegisterScreenBuilder(kScreenMoreGames, &RecordOpenedScreen<&kScreenMoreGames>);
}

// Gives each test a platform double, a record store with one logged-in player and recorders for
// the screens. Most tests hand keys straight to a page that stands alone in a scene; the last one
// goes through the whole lobby dialog.
class AssistantPageTest : public screens_test::GamepadScreensTest {
 protected:
  void SetUp() override {
    GamepadScreensTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before anything is built on it.
    if (HasFatalFailure()) return;
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_platform;
    m_store.Init();
    m_store.AddPlayerData(kUid, true);
    // This points into the store's own record, so it is only good while that player stays logged
    // in. The badge test logs out and therefore fetches the record anew each time.
    m_pMine = m_store.GetPlayerDataPtr(kUid);
    OpenedScreens().clear();
    RegisterAssistantScreens();
  }
  // Undoes the global state the tests touch. The keys are released first, while the pad still
  // exists, because the controller input is one shared object and a held shoulder would choose the
  // row in the next test. The platform pointer must be put back before the fixture goes, since it
  // points at a member of it.
  void TearDown() override {
    Hold(0);
    SetLobbyAssistantPageFactory(nullptr);
    GamepadScreensTest::TearDown();
    ClearScreenBuilders();
    g_RecordServerConfig = SRecordServerConfig();
    g_GameNeighbours.platform = m_pKeptPlatform;
  }

  // The page shown in a scene of its own, pushed and drawn once.
  Page* ShowPage() {
    Page* page = Page::create(cocos2d::CCSize(440, 280));
    CCScene* scene = CCScene::create();
    scene->addChild(page);
    CCDirector::sharedDirector()->pushScene(scene);
    page->HideMenu();
    page->ShowMenu();
    // One frame lets the page choose its row and set its hints, which callers read straight after
    // this returns. Each call leaves one more scene on the stack, so tests that show several pages
    // pop them between rounds.
    Frame(1.0 / 60);
    return page;
  }
  // Hands the key to the page without the scene's key dispatch, so it works even when another
  // scene is on top. The result tells whether the page found an active button for the key in the
  // row now chosen.
  static bool Press(Page* page, int key) {
    CUIKeyEvent event(key);
    return page->OnKeyDown(&event);
  }
  // Back from a pushed screen: popped, and the page shown again as the
  // dialog does.
  void Back(Page* page) {
    Run(0.7);
    CCDirector::sharedDirector()->popScene();
    Frame(1.0 / 60);
    // No lobby dialog stands around the page here, so the test has to show it again itself; in the
    // lobby test the dialog does this.
    page->ShowMenu();
    Frame(1.0 / 60);
  }

  // Bits of the mask Hold() takes, so both keys together are 1 | 2 = 3.
  static constexpr int kLeftShoulder = 1;
  static constexpr int kLeftTrigger = 2;
  // Sets both keys on every call, so a key missing from the mask is released and Hold(0) lets go
  // of both. The shoulder is a button but the trigger is an axis, hence the full pull of 1.0. The
  // poll makes the new state readable at once: Page::ChooseRow() may follow without a frame
  // between.
  void Hold(int held) {
    m_pad.SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, (held & kLeftShoulder) != 0);
    m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, (held & kLeftTrigger) != 0 ? 1.0f : 0.0f);
    platform::CGameControllerInput::Shared().Poll();
  }

  // A shortcut counts as active only when it is both shown and enabled, so this is false for a
  // button taken away either way, and also for null or a node of another type.
  static bool Active(cocos2d::CCNode* button) {
    auto* picture = dynamic_cast<CPictureButton*>(button);
    return picture != nullptr && picture->isVisible() && picture->isEnabled();
  }

  // This is 2^32 + 15, so an id cut to 32 bits anywhere on the way would become 15 and miss the
  // record.
  static constexpr int64_t kUid = 4294967311LL;
  CAssistantPlatform m_platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  CWebSaveSystem m_store;
  SWebSavePlayerData* m_pMine = nullptr;
};

TEST_F(AssistantPageTest, HeldKeysChooseTheRowWhoseHintsPulseAndAReleaseReturnsToTheMiddle) {
  struct SCase {
    int held;
    int row;
    const char* screenOfA;
  };
  // With both keys held the shoulder wins: mask 3 gives the upper row, not the lower one. The last
  // case holds nothing and so covers the middle row as a choice of its own.
  const SCase cases[] = {
      {kLeftShoulder, Page::kUpperRow, kScreenLuckyHouse},
      {kLeftShoulder | kLeftTrigger, Page::kUpperRow, kScreenLuckyHouse},
      {kLeftTrigger, Page::kLowerRow, kScreenMoreGames},
      {0, Page::kMiddleRow, kScreenGashapon},
  };
  Page* page = ShowPage();
  for (int row = 0; row < Page::kRowCount; ++row) {
    // Fatal, because the checks below index the hints up to 3 without looking at the size.
    ASSERT_EQ(page->GetKeyHints(row).size(), 4u) << row;
    for (cocos2d::CCNode* hint : page->GetKeyHints(row)) ASSERT_NE(hint, nullptr) << row;
  }
  // First frame: the middle row stays shown and still, the others go.
  EXPECT_TRUE(page->GetKeyHints(Page::kMiddleRow)[0]->isVisible());
  EXPECT_FALSE(page->GetKeyHints(Page::kUpperRow)[0]->isVisible());
  EXPECT_FALSE(page->GetKeyHints(Page::kLowerRow)[3]->isVisible());
  for (const SCase& c : cases) {
    Hold(c.held);
    Frame(1.0 / 60);
    EXPECT_EQ(Page::ChooseRow(), c.row) << c.held;
    for (int row = 0; row < Page::kRowCount; ++row) {
      for (cocos2d::CCNode* hint : page->GetKeyHints(row)) {
        EXPECT_EQ(hint->isVisible(), row == c.row) << "held " << c.held << " row " << row;
        // Hiding a hint is not enough: the pulse of a row that was left must be stopped too, or it
        // would go on running on a hidden node. The case order shows this, as the upper row pulses
        // before the lower one is chosen.
        if (row != c.row) {
          EXPECT_EQ(hint->numberOfRunningActions(), 0u) << "held " << c.held << " row " << row;
        }
      }
    }
    // The middle row is the resting state and its hints stay still, so a pulse is asked only of
    // the two rows chosen by a held key.
    if (c.row != Page::kMiddleRow) {
      EXPECT_EQ(page->GetKeyHints(c.row)[0]->numberOfRunningActions(), 1u) << "pulsing, held " << c.held;
    }
    m_kit->sounds.clear();
    OpenedScreens().clear();
    // The same key opens a different screen in each row, which proves that the press follows the
    // row the hints show.
    EXPECT_TRUE(Press(page, 9010)) << c.held;
    EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"})) << c.held;
    ASSERT_EQ(OpenedScreens().size(), 1u) << c.held;
    EXPECT_EQ(OpenedScreens()[0].name, c.screenOfA) << c.held;
    // The keys are still held while the screen closes, so the release below is seen by a page that
    // is already back.
    Back(page);
    // Released: the middle row is back within one frame.
    Hold(0);
    Frame(1.0 / 60);
    EXPECT_TRUE(page->GetKeyHints(Page::kMiddleRow)[2]->isVisible()) << c.held;
    EXPECT_EQ(page->GetKeyHints(Page::kUpperRow)[2]->isVisible(), false) << c.held;
    EXPECT_EQ(page->GetKeyHints(Page::kLowerRow)[2]->isVisible(), false) << c.held;
  }
}

TEST_F(AssistantPageTest, EveryShortcutOpensItsScreenOnceAndIsActiveAgainWhenShown) {
  struct SCase {
    int held;
    int key;
    const char* screen;
    int value0;
    int value1;
  };
  // The two values are the arguments each screen is expected to be opened with. The lower row's
  // rate and mail keys are missing here because they go to the platform and not to the registry.
  const SCase cases[] = {
      {kLeftShoulder, 9010, kScreenLuckyHouse, 0, 0},     {kLeftShoulder, 9011, kScreenWeaponModify, 11, -1},
      {kLeftShoulder, 9020, kScreenWeaponUpgrade, -1, 0}, {kLeftShoulder, 9021, kScreenArmorUpgrade, -1, 0},
      {0, 9010, kScreenGashapon, 0, 0},                   {0, 9011, kScreenOptions, -1, 0},
      {0, 9020, kScreenMailSystem, -1, 0},                {0, 9021, kScreenHelp, 0, 0},
      {kLeftTrigger, 9010, kScreenMoreGames, 0, 0},
  };
  // Gives the player a gun in bag 0, and the next line makes that bag the current one. The 11 set
  // here is the first value the weapon modification screen must be opened with; without a gun that
  // shortcut opens nothing.
  m_pMine->SetBag(0, 50, 900, 0, 11, 0, 0, 0, 0);
  m_pMine->m_nCurrentBagKey = 0;
  Page* page = ShowPage();
  for (const SCase& c : cases) {
    const std::string where = std::string(c.screen) + " " + std::to_string(c.key);
    Hold(c.held);
    // Read while the keys are held and kept, because they are released before the button is
    // checked for the last time; asking again then would give the middle row.
    const int row = Page::ChooseRow();
    // The slot a key stands for is the same in each row: 9020 with the shoulder held is slot 2 of
    // the upper row, and with nothing held slot 2 of the middle one.
    const int slot = c.key == 9010 ? 0 : c.key == 9011 ? 1 : c.key == 9020 ? 2 : 3;
    OpenedScreens().clear();
    m_kit->sounds.clear();
    // Twice in one frame: the second finds its button gone.
    EXPECT_TRUE(Press(page, c.key)) << where;
    EXPECT_FALSE(Press(page, c.key)) << where;
    // A press that finds no active button still makes its sound, so two presses leave two sounds
    // but only one opened screen.
    EXPECT_EQ(m_kit->sounds.size(), 2u) << where;
    ASSERT_EQ(OpenedScreens().size(), 1u) << where;
    EXPECT_EQ(OpenedScreens()[0].name, c.screen) << where;
    EXPECT_EQ(OpenedScreens()[0].value0, c.value0) << where;
    EXPECT_EQ(OpenedScreens()[0].value1, c.value1) << where;
    EXPECT_FALSE(Active(page->GetButton(row, slot))) << where;
    Hold(0);
    Back(page);
    EXPECT_TRUE(Active(page->GetButton(row, slot))) << where;
  }
  // Unread requests call for the request box.
  m_pMine->SetUnreadMailCounts(0, 0, 1);
  OpenedScreens().clear();
  EXPECT_TRUE(Press(page, 9020));
  ASSERT_EQ(OpenedScreens().size(), 1u);
  EXPECT_EQ(OpenedScreens()[0].name, kScreenMailApply);
}

TEST_F(AssistantPageTest, ServerSwitchesTakeTheLotteryAndCapsuleShortcutsAway) {
  struct SCase {
    int luckyHouse;
    int capsuleToy;
  };
  for (const SCase c : {SCase{0, 1}, SCase{1, 0}, SCase{0, 0}, SCase{1, 1}}) {
    // The switches are set before the page is made, so each combination gets a page built under
    // it.
    g_RecordServerConfig.m_nLuckyHouseOpen = c.luckyHouse;
    g_RecordServerConfig.m_nCapsuleToyOpen = c.capsuleToy;
    Page* page = ShowPage();
    const std::string where = std::to_string(c.luckyHouse) + " " + std::to_string(c.capsuleToy);
    // Hiding and showing once more checks that showing a page does not bring back a shortcut the
    // server has switched off.
    page->HideMenu();
    page->ShowMenu();
    EXPECT_EQ(Active(page->GetButton(Page::kUpperRow, 0)), c.luckyHouse != 0) << where;
    EXPECT_EQ(Active(page->GetButton(Page::kMiddleRow, 0)), c.capsuleToy != 0) << where;
    // The neighbour in the same row has no switch and must stay whatever the two values are.
    EXPECT_TRUE(Active(page->GetButton(Page::kUpperRow, 1))) << where;
    OpenedScreens().clear();
    Hold(kLeftShoulder);
    EXPECT_EQ(Press(page, 9010), c.luckyHouse != 0) << where;
    Hold(0);
    EXPECT_EQ(Press(page, 9010), c.capsuleToy != 0) << where;
    // Each open switch adds one screen: 0 and 1 give one, 1 and 1 give two. The second press
    // reaches the page although the first may have put a screen over it.
    EXPECT_EQ(OpenedScreens().size(), static_cast<size_t>(c.luckyHouse + c.capsuleToy)) << where;
    Run(0.7);
    while (CCDirector::sharedDirector()->getSceneCount() > 1) CCDirector::sharedDirector()->popScene();
    // Popping only names the next scene; the frame makes the change. The loop above stops at one
    // scene because popping the last would end the director.
    Frame(1.0 / 60);
  }
}

TEST_F(AssistantPageTest, OnAPartnerChannelMoreGamesAndRateGoAndTheOthersKeepTheirSlots) {
  // Horizontal positions by channel and slot. The bool serves as the first index: 0 for the plain
  // channel, 1 for the partner's.
  float slots[2][4] = {};
  for (const bool partner : {false, true}) {
    m_platform.partner = partner;
    Page* page = ShowPage();
    for (int slot = 0; slot < 4; ++slot) {
      CPictureButton* button = page->GetButton(Page::kLowerRow, slot);
      ASSERT_NE(button, nullptr) << slot;
      slots[partner][slot] = button->getPositionX();
      // Slots 0 and 2 are more games and rate, the two shortcuts a partner channel loses.
      const bool linksOut = slot == 0 || slot == 2;
      EXPECT_EQ(Active(button), !(partner && linksOut)) << "partner " << partner << " slot " << slot;
    }
    OpenedScreens().clear();
    m_platform.calls.clear();
    Hold(kLeftTrigger);
    EXPECT_EQ(Press(page, 9010), !partner);
    EXPECT_EQ(Press(page, 9020), !partner);
    Hold(0);
    // More games is recorded as an opened screen and rate as a platform call, so a plain channel
    // leaves one entry in each list and a partner channel none.
    EXPECT_EQ(OpenedScreens().size(), partner ? 0u : 1u);
    EXPECT_EQ(m_platform.calls.size(), partner ? 0u : 1u);
    Run(0.7);
    while (CCDirector::sharedDirector()->getSceneCount() > 1) CCDirector::sharedDirector()->popScene();
    Frame(1.0 / 60);
  }
  // The remaining buttons must not move up into the gaps. The two checks after this rule out a
  // pass with all buttons at one position.
  for (int slot = 0; slot < 4; ++slot) EXPECT_FLOAT_EQ(slots[0][slot], slots[1][slot]) << slot;
  EXPECT_LT(slots[0][0], slots[0][1]);
  EXPECT_LT(slots[0][2], slots[0][3]);
}

TEST_F(AssistantPageTest, MailBadgeStartsHiddenAndFollowsTheUnreadTotal) {
  DrawWholeFrames();
  struct SCase {
    bool record;
    int system, user, requests;
    bool shown;
    const char* text;
  };
  // The rows are steps of one story, not separate cases: logged out, logged in without mail, 5 + 4
  // + 3 = 12 unread, one left, none left, logged out again. Each step starts from the state the
  // step before it left.
  const SCase cases[] = {
      {false, 0, 0, 0, false, nullptr},
      {true, 0, 0, 0, false, nullptr},
      {true, 5, 4, 3, true, "12"},
      {true, 1, 0, 0, true, "1"},
      {true, 0, 0, 0, false, nullptr},
      {false, 0, 0, 0, false, nullptr},
  };
  // The two colours differ in red, 200 against 150, so one pixel tells whether the badge or the
  // mail button beneath it was drawn last. The images are written before the page is made, so that
  // it loads these.
  const unsigned char badgePink[3] = {200, 160, 200};
  const unsigned char mailViolet[3] = {150, 60, 190};
  WriteSolid("GameUI_superscript_background.png", badgePink);
  WriteSolid("GameUI_components_jumpBtn_EMail_0.png", mailViolet);
  // SetUp logged a player in, while the first step needs no record.
  m_store.LogOut();
  int64_t logins = 0;
  Page* page = ShowPage();
  ASSERT_NE(page->GetMailBadge(), nullptr);
  ASSERT_NE(page->GetMailBadgeLabel(), nullptr);
  // Below the number's baseline, inside the badge's lower left corner.
  const cocos2d::CCPoint badge = MiddleOf(page->GetMailBadge());
  const int x = static_cast<int>(badge.x - 4);
  const int y = static_cast<int>(badge.y - 5);
  for (const SCase& c : cases) {
    // A log-in is a record of its own.
    if (c.record && m_store.GetMyOnlinePlayerDataPtr() == nullptr) m_store.AddPlayerData(kUid + ++logins, true);
    if (!c.record) m_store.LogOut();
    if (SWebSavePlayerData* mine = m_store.GetMyOnlinePlayerDataPtr()) {
      mine->SetUnreadMailCounts(c.system, c.user, c.requests);
    }
    // Nothing tells the page about the new counts; it has to pick them up within this one frame.
    Frame(1.0 / 60);
    const std::string where = std::to_string(c.system + c.user + c.requests) + (c.record ? "" : " no record");
    EXPECT_EQ(page->GetMailBadge()->isVisible(), c.shown) << where;
    EXPECT_EQ(page->GetMailBadgeLabel()->isVisible(), c.shown) << where;
    const SPixel pixel = Pixel(x, y);
    EXPECT_EQ(pixel.r == 200 && pixel.g == 160 && pixel.b == 200, c.shown)
        << where << " " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    if (!c.shown) {
      EXPECT_EQ(pixel.r, 150) << where << ": the mail button under the badge";
    }
    if (c.text != nullptr) {
      // The text matters only while the badge is shown, so hidden steps leave it unchecked.
      EXPECT_EQ(std::string(page->GetMailBadgeLabel()->getString()), c.text) << where;
    }
  }
}

TEST_F(AssistantPageTest, WeaponModifyWithoutAGunToastsAndRateOpensTheCoverPageBothStayingActive) {
  Page* page = ShowPage();
  Hold(kLeftShoulder);
  // No bag was filled in this test, so there is no gun. The page still takes the key, which is why
  // the press is true although no screen opens.
  EXPECT_TRUE(Press(page, 9011));
  Hold(0);
  EXPECT_TRUE(OpenedScreens().empty());
  EXPECT_TRUE(Active(page->GetButton(Page::kUpperRow, 1)));
  // The toast hangs directly on the running scene and not on the page, so the scene's children are
  // searched.
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  bool toast = false;
  for (unsigned int i = 0; i < running->getChildrenCount(); ++i) {
    toast = toast || dynamic_cast<CGameUI_popMessage*>(running->getChildren()->objectAtIndex(i)) != nullptr;
  }
  EXPECT_TRUE(toast);
  Run(4.5);

  Hold(kLeftTrigger);
  // Neither key opens a screen of the game, so no button is put out of use and both presses are
  // taken one after the other.
  EXPECT_TRUE(Press(page, 9020));
  EXPECT_TRUE(Press(page, 9021));
  Hold(0);
  EXPECT_EQ(m_platform.calls,
            (std::vector<std::string>{"open http://cover.test/cover.php?appid=zorvo&channelid=channel-7",
                                      "mail " + GetUITextByKey("GAME_UI_GLOBAL_SUPPORT_EMAIL_URL")}));
  EXPECT_TRUE(Active(page->GetButton(Page::kLowerRow, 2)));
  EXPECT_TRUE(Active(page->GetButton(Page::kLowerRow, 3)));
}

TEST_F(AssistantPageTest, InTheControllerLobbyAHeldShoulderAndAFaceKeyActOnceAndTheShortcutComesBack) {
  // The order matters: the lobby's own builders go in first and the recorders after them, so the
  // shortcuts reach the recorders while the lobby itself is real.
  RegisterLobbyScreens();
  RegisterAssistantScreens();
  CCScene* scene = BuildScreen(kScreenGamepadLobby, SScreenArgs());
  ASSERT_NE(scene, nullptr);
  CCDirector::sharedDirector()->replaceScene(scene);
  Run(0.2);
  CGameUI_Dialog_Gamepad_Lobby* lobby = nullptr;
  for (unsigned int i = 0; i < scene->getChildrenCount(); ++i) {
    if (auto* found = dynamic_cast<CGameUI_Dialog_Gamepad_Lobby*>(scene->getChildren()->objectAtIndex(i))) {
      lobby = found;
    }
  }
  ASSERT_NE(lobby, nullptr);
  auto* page = dynamic_cast<Page*>(lobby->GetPage(ENUM_LOBBY_MENU_ASSISTANT));
  ASSERT_NE(page, nullptr);
  // Moves from page to page until the assistant page is current. The limit of four steps ends the
  // loop if the key does nothing, and the assertion after it then reports that.
  for (int walk = 0; walk < 4 && lobby->GetCurPageType() != ENUM_LOBBY_MENU_ASSISTANT; ++walk) {
    KeyDown(9002);
    KeyUp(9002);
    Run(1.0 / 60);
  }
  ASSERT_EQ(lobby->GetCurPageType(), ENUM_LOBBY_MENU_ASSISTANT);
  EXPECT_TRUE(page->isVisible());
  m_kit->sounds.clear();
  Hold(kLeftShoulder);
  Frame(1.0 / 60);
  // These go through the full key dispatch and not straight to the page. One sound and one opened
  // screen show that the dialog and its page do not both act on the same press.
  KeyDown(9010);
  KeyUp(9010);
  Run(1.0 / 60);
  Hold(0);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  ASSERT_EQ(OpenedScreens().size(), 1u);
  EXPECT_EQ(OpenedScreens()[0].name, kScreenLuckyHouse);
  EXPECT_FALSE(Active(page->GetButton(Page::kUpperRow, 0)));
  Run(0.7);
  CCDirector::sharedDirector()->popScene();
  // No ShowMenu() call here: the lobby must show its page again by itself once its scene runs, and
  // that makes the shortcut active.
  Run(0.2);
  EXPECT_EQ(lobby->GetCurPageType(), ENUM_LOBBY_MENU_ASSISTANT);
  EXPECT_TRUE(Active(page->GetButton(Page::kUpperRow, 0)));
}

}  // namespace assistant_page_test
