// The assistant dialog through jump mark 504 on the real director with a
// controller attached, over the built content's tables and my record: the
// mail shortcut and its badge, the gun shortcuts, the version, the social
// links by language and channel, the held-key pages, a battle, and no
// network.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/EStoreChannel.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/social/guide/AssistantScreens.h"
#include "screens/social/guide/CGameUI_Dialog_Assistant.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/OpenedScreens.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/support/Quietly.h"
#include "tests/support/TempFolder.h"

namespace assistant_dialog_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using screens_test::OpenedScreenNames;
using screens_test::OpenedScreens;
using screens_test::RecordOpenedScreen;
using Dialog = CGameUI_Dialog_Assistant;

// The build's channel: the partner platform's, store B's Android one, or
// neither; the cover page and the support mail recorded.
class CAssistantDialogPlatform : public shell_test::CShellPlatform {
 public:
  // One value drives both channel getters, so a test picks a build by a single assignment and the
  // partner and store B names are not given together.
  enum EChannel { kPlainChannel, kPartnerChannel, kStoreBChannel };
  const char* GetPartnerChannelName() override { return channel == kPartnerChannel ? "channel-7" : ""; }
  // Two conditions must hold: the build is store B's and the caller asks about that very store. A
  // question about another store does not get the name.
  const char* GetStoreChannelName(EStoreChannel store) override {
    return channel == kStoreBChannel && store == EStoreChannel::kStoreBAndroid ? "channel-7" : "";
  }
  const char* GetCoverPageUrl() override { return "http://cover.test/zorvo"; }
  const char* GetBundleShortVersion() override { return "1.25.3"; }
  const char* GetBundleVersion() override { return "417"; }
  // Read on every call, so a test can change it between two openings of the dialog without
  // installing another platform.
  EChannel channel = kPlainChannel;
};

// Puts the dialog on a real game system and a real player record, while its surroundings are
// doubles: the platform records calls, the network status is a function and the target screens are
// recorders. A test edits the record, flags, language or channel, calls Open, then taps buttons or
// sends keys and reads OpenedScreens, the platform's calls or the kit's sounds. What SetUp changes
// in globals, TearDown puts back or resets, so tests do not influence each other.
class AssistantDialogTest : public screens_test::GamepadScreensTest {
 protected:
  AssistantDialogTest() {
    m_wide = 960;
    m_high = 640;
  }
  void SetUp() override {
    GamepadScreensTest::SetUp();
    if (HasFatalFailure()) return;
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    // The bridge and the language index are globals. Their present values are kept here, before
    // they are replaced, so that TearDown can restore them.
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_platform;
    m_nKeptLanguage = GameBase_language::GetInstance()->GetLanguageIndex();
    SetLanguage("en_US");
    // The game system's store is the one the screens read.
    m_pStore = m_pSystem->System().GetWebSaveSystem();
    ASSERT_NE(m_pStore, nullptr);
    // The tests change the record through m_pStore. If the screens read another store, those
    // changes would not reach the dialog, so the two must be the same object.
    ASSERT_EQ(GetWebSaveSystem(), m_pStore);
    // The record has to exist before its pointer is fetched. m_pMine then refers to the store's
    // own record, and the tests edit it in place.
    m_pStore->AddPlayerData(kAssistantUid, true);
    m_pMine = m_pStore->GetPlayerDataPtr(kAssistantUid);
    ASSERT_NE(m_pMine, nullptr);
    GameUI_normalScene::SetNetworkStatusSource(&NetworkUp);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // Both features start open, so a test about a closed one has to clear its flag before calling
    // Open.
    g_RecordServerConfig.m_nLuckyHouseOpen = 1;
    g_RecordServerConfig.m_nCapsuleToyOpen = 1;
    RegisterAssistantScreens();
    // The screens the dialog leads to get recording builders: opening one leaves its name and
    // arguments in OpenedScreens, which is what the tests compare.
    RegisterScreenBuilder(kScreenLuckyHouse, &RecordOpenedScreen<&kScreenLuckyHouse>);
    RegisterScreenBuilder(kScreenWeaponModify, &RecordOpenedScreen<&kScreenWeaponModify>);
    RegisterScreenBuilder(kScreenWeaponUpgrade, &RecordOpenedScreen<&kScreenWeaponUpgrade>);
    RegisterScreenBuilder(kScreenArmorUpgrade, &RecordOpenedScreen<&kScreenArmorUpgrade>);
    RegisterScreenBuilder(kScreenGashapon, &RecordOpenedScreen<&kScreenGashapon>);
    RegisterScreenBuilder(kScreenOptions, &RecordOpenedScreen<&kScreenOptions>);
    RegisterScreenBuilder(kScreenHelp, &RecordOpenedScreen<&kScreenHelp>);
    RegisterScreenBuilder(kScreenMoreGames, &RecordOpenedScreen<&kScreenMoreGames>);
    RegisterScreenBuilder(kScreenMailSystem, &RecordOpenedScreen<&kScreenMailSystem>);
    RegisterScreenBuilder(kScreenMailPlayer, &RecordOpenedScreen<&kScreenMailPlayer>);
    RegisterScreenBuilder(kScreenMailApply, &RecordOpenedScreen<&kScreenMailApply>);
    OpenedScreens().clear();
    // Each network has an address of its own, so the recorded calls tell which link was tapped and
    // in what order.
    m_kit->texts["GAME_UI_GLOBAL_SNS_URL_FACEBOOK"] = "https://facebook.test/zorvo";
    m_kit->texts["GAME_UI_GLOBAL_SNS_URL_TWITTER"] = "https://twitter.test/zorvo";
    m_kit->texts["GAME_UI_GLOBAL_SNS_URL_WEIBO"] = "https://weibo.test/zorvo";
    m_kit->texts["GAME_UI_GLOBAL_SNS_URL_TXWEIBO"] = "https://txweibo.test/zorvo";
    m_kit->texts["GAME_UI_GLOBAL_SNS_URL_STOREB"] = "https://storeb.test/zorvo";
    m_kit->texts["GAME_UI_ASSISTANT_NO_WEAPON_CAN_MODIFY"] = "No gun to modify";
    // Captions of our tables' length: a button grows to its caption.
    m_kit->texts["GAME_UI_ASSISTANT_BTN_MORE_GAME"] = "More games";
    m_kit->texts["GAMEUI_SHELL_UCENTER_LBL_TITLE"] = "User centre";
    m_kit->texts["GAME_UI_GLOBAL_LAB_GRADE_US"] = "Rate us";
    m_kit->texts["GAME_UI_GLOBAL_LAB_FEEDBACK"] = "Feedback";
    m_kit->texts["GAME_UI_ASSISTANT_NO_WEAPON_CAN_UPGRADE"] = "No gun to upgrade";
  }
  void TearDown() override {
    // Hold drives the base fixture's pad and the shared controller input, so the keys are released
    // before the base is torn down and no held key reaches the next test.
    Hold(0);
    // The scenes go first, while the platform, the language and the game system they may use are
    // still in place. The rest is undone below.
    GamepadScreensTest::TearDown();
    ClearScreenBuilders();
    OpenedScreens().clear();
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    g_RecordServerConfig = SRecordServerConfig();
    // The battle's system was created on top of the content system, so it is destroyed before
    // m_pSystem.
    if (m_pBattle != nullptr) Quietly([&] { m_pBattle.reset(); });
    GameBase_language::GetInstance()->SetLanguage(m_nKeptLanguage);
    g_GameNeighbours.platform = m_pKeptPlatform;
    m_pSystem.reset();
  }

  static int NetworkUp() { return 1; }
  static int NetworkDown() { return 0; }

  // Finds the index by comparing codes. An unknown code would leave the former language set
  // without a word, which the final check on the current code catches.
  static void SetLanguage(const char* code) {
    for (int i = 0; i < CTableMng::kLanguageCount; ++i) {
      if (std::string(CTableMng::kLanguageCodes[i]) == code) GameBase_language::GetInstance()->SetLanguage(i);
    }
    ASSERT_STREQ(GameBase_language::GetInstance()->GetLanguageCode(), code);
  }

  // Mark 504 pushed it in a fade; the dialog once the fade is over.
  Dialog* Open() {
    // Emptied before the jump, so after Open the list holds just what the test itself makes the
    // dialog open.
    OpenedScreens().clear();
    EXPECT_TRUE(Com_JumpToUI(504, -1));
    Run(0.7);
    return RunningLayer<Dialog>();
  }
  // Back from what it pushed, the dialog entered again.
  void Back() {
    // The pushed screen's transition has to finish before the pop. The second wait gives the
    // dialog time to be entered again before the caller goes on.
    Run(0.7);
    CCDirector::sharedDirector()->popScene();
    Run(0.2);
  }

  // The two constants are separate bits, so Hold can take either, both joined, or 0 to release
  // both.
  static constexpr int kLeftShoulder = 1;
  static constexpr int kLeftTrigger = 2;
  void Hold(int held) {
    m_pad.SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, (held & kLeftShoulder) != 0);
    m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, (held & kLeftTrigger) != 0 ? 1.0f : 0.0f);
    // Polling at once makes the new state visible to the shared input, so a Press straight after
    // Hold already sees the key as held, without a frame between them.
    platform::CGameControllerInput::Shared().Poll();
  }
  // Hands the event straight to the dialog. The result tells whether the key was taken, which is
  // how the tests tell a handled key from one left over.
  static bool Press(Dialog* dialog, int key) {
    CUIKeyEvent event(key);
    return dialog->OnKeyDown(&event);
  }
  // A button that was not built and one that is hidden both count as inactive, so callers need not
  // tell them apart.
  static bool Active(cocos2d::CCNode* button) { return button != nullptr && shell_test::Shown(button); }
  static bool HasToast(const std::string& text) {
    return shell_test::ShowsText(CCDirector::sharedDirector()->getRunningScene(), text);
  }
  void EnterBattle(int mode) {
    // A second game system besides the content one, sharing its save folder. The mode is set after
    // the game state is created, and the final check makes sure that the game counts as in battle
    // before a dialog is opened.
    m_pBattle = std::make_unique<CGameSystem>();
    Quietly([&] {
      m_pBattle->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, m_wide - 1, m_high - 1, 0, m_save.path().c_str());
      m_pBattle->CreateGameState();
    });
    m_pBattle->SetGameMode(mode);
    ASSERT_TRUE(IsInBattle());
  }
  // A gun of the merchandise under the user prop id in my record.
  void GiveGun(int32_t merchandiseId, int32_t userPropId) {
    SWebSaveGunInfo gun;
    gun.m_nMerchandiseId = merchandiseId;
    // This id, not the merchandise id, is what a bag's master and slave entries refer to.
    gun.m_nUserItemId = userPropId;
    gun.m_Count.Set(1);
    m_pMine->AddGun(gun);
  }

  // This is 2^32 + 33: cut to 32 bits it would become 33 and no longer match the record, so the
  // tests also need the full 64-bit id to be carried through.
  static constexpr int64_t kAssistantUid = 4294967329LL;
  // Declared before the systems that use its path, so it is destroyed after them.
  TempFolder m_save{"assistant-dialog"};
  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  std::unique_ptr<CGameSystem> m_pBattle;
  CAssistantDialogPlatform m_platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  int m_nKeptLanguage = 0;
  CWebSaveSystem* m_pStore = nullptr;
  // Borrowed from the store, not owned. The case that logs out comes last in its table, and the
  // record is not touched through this pointer afterwards.
  SWebSavePlayerData* m_pMine = nullptr;
};

TEST_F(AssistantDialogTest, TheMailShortcutOpensTheBoxHoldingUnreadMailAndTheBadgeShowsTheTotal) {
  // A null box means that the tap must open nothing, and a null badge that both the badge and its
  // label are hidden.
  struct SCase {
    bool record;
    int system, user, requests;
    const char* box;
    const char* badge;
  };
  // Requests go before player mail, and player mail before system mail: 0/5/1 opens the requests
  // although five player mails wait, and its badge reads 0 + 5 + 1 = 6. With nothing unread the
  // system box opens. Without a record no box opens at all.
  const SCase cases[] = {
      {true, 3, 0, 0, kScreenMailSystem, "3"},
      {true, 0, 5, 1, kScreenMailApply, "6"},
      {true, 3, 1, 0, kScreenMailPlayer, "4"},
      {true, 0, 0, 0, kScreenMailSystem, nullptr},
      {false, 0, 0, 0, nullptr, nullptr},
  };
  // One dialog serves the whole table, so the badge has to follow counts that change while it is
  // open, not just those found at opening.
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getTag(), 512);
  GameUI_imgBtn* mail = dialog->GetPictureButton(6);
  ASSERT_NE(mail, nullptr);
  ASSERT_NE(dialog->GetMailBadge(), nullptr);
  for (const SCase& c : cases) {
    const std::string where = std::to_string(c.system) + "/" + std::to_string(c.user) + "/" +
                              std::to_string(c.requests) + (c.record ? "" : " no record");
    if (c.record) {
      m_pMine->SetUnreadMailCounts(c.system, c.user, c.requests);
    } else {
      m_pStore->LogOut();
    }
    // The dialog picks up the new counts within one frame.
    Frame(1.0 / 60);
    EXPECT_EQ(dialog->GetMailBadge()->isVisible(), c.badge != nullptr) << where;
    EXPECT_EQ(dialog->GetMailBadgeLabel()->isVisible(), c.badge != nullptr) << where;
    if (c.badge != nullptr) {
      EXPECT_STREQ(dialog->GetMailBadgeLabel()->getString(), c.badge) << where;
    }
    // No record is -1 and an empty mailbox is 0. Both hide the badge, so this value is what
    // separates the two cases.
    EXPECT_EQ(dialog->GetShownUnreadCount(), c.record ? c.system + c.user + c.requests : -1) << where;
    OpenedScreens().clear();
    TapNode(mail);
    Run(0.1);
    if (c.box == nullptr) {
      EXPECT_TRUE(OpenedScreens().empty()) << where;
      // Nothing was pushed in this case. Calling Back here would pop the dialog itself.
      continue;
    }
    ASSERT_EQ(OpenedScreenNames(), std::vector<std::string>{c.box}) << where;
    EXPECT_EQ(OpenedScreens()[0].value0, -1) << where;
    Back();
    ASSERT_EQ(RunningLayer<Dialog>(), dialog) << where;
  }
}

TEST_F(AssistantDialogTest, TheGunShortcutsOpenTheBarsUsableGunOrToastWithoutOne) {
  // 10002 has part slots of its own row, 100003 none open.
  GiveGun(10002, 71);
  GiveGun(100003, 72);
  struct SCase {
    int32_t master, slave;
    int button;
    const char* screen;
    int value0, value1;
    const char* toast;
  };
  // The master gun is tried first, then the slave. 72 has no open part slot, so alone it gives the
  // toast, and with 71 as slave the modify screen gets 71. For the upgrade the slots do not
  // matter: 99 is no gun in the record, so the slave 72 is used.
  const SCase cases[] = {
      {72, 0, 1, nullptr, 0, 0, "No gun to modify"},
      {72, 71, 1, kScreenWeaponModify, 71, -1, nullptr},
      {0, 0, 2, nullptr, 0, 0, "No gun to upgrade"},
      {99, 72, 2, kScreenWeaponUpgrade, 72, 0, nullptr},
  };
  for (const SCase& c : cases) {
    const std::string where = std::to_string(c.master) + "," + std::to_string(c.slave) + " button " +
                              std::to_string(c.button);
    // The bag is filled and made the current one before the dialog opens, so each case starts with
    // its own pair of guns.
    m_pMine->SetBag(0, 50, 900, 0, c.master, c.slave, 0, 0, 0);
    m_pMine->m_nCurrentBagKey = 0;
    Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << where;
    TapNode(dialog->GetPictureButton(c.button));
    Run(0.1);
    if (c.screen == nullptr) {
      EXPECT_TRUE(OpenedScreens().empty()) << where;
      EXPECT_TRUE(HasToast(c.toast)) << where;
      EXPECT_EQ(RunningLayer<Dialog>(), dialog) << where << ": no scene change";
    } else {
      ASSERT_EQ(OpenedScreenNames(), std::vector<std::string>{c.screen}) << where;
      EXPECT_EQ(OpenedScreens()[0].value0, c.value0) << where;
      EXPECT_EQ(OpenedScreens()[0].value1, c.value1) << where;
    }
    // A case leaves one or two scenes above the first, depending on whether a screen opened. The
    // wait lets what is running finish, then the loop pops down to the first scene whatever the
    // number.
    Run(4.5);
    while (CCDirector::sharedDirector()->getSceneCount() > 1) CCDirector::sharedDirector()->popScene();
    // A pop takes effect on the director's next frame, so one is drawn before the next case opens
    // its dialog.
    Frame(1.0 / 60);
  }
}

TEST_F(AssistantDialogTest, TheVersionButtonReadsTheShortVersionASpaceAndTheBuild) {
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetVersionButton(), nullptr);
  EXPECT_EQ(shell_test::Title(dialog->GetVersionButton()), "1.25.3 417");
  TapNode(dialog->GetVersionButton());
  Run(0.1);
  // The version button is a plain display: a tap opens no screen and asks nothing of the platform.
  EXPECT_TRUE(OpenedScreens().empty());
  EXPECT_TRUE(m_platform.calls.empty());
  // No cover registered: the user centre opens nothing.
  TapNode(dialog->GetTextButton(1));
  Run(0.1);
  EXPECT_EQ(RunningLayer<Dialog>(), dialog);
}

TEST_F(AssistantDialogTest, TheSocialLinksAndTheLinksOutFollowTheLanguageAndTheChannel) {
  using Platform = CAssistantDialogPlatform;
  struct SCase {
    const char* language;
    Platform::EChannel channel;
    std::vector<std::string> opened;
    bool linksOut;
  };
  // In Chinese the channel decides the links: none for the partner, one for store B, two
  // otherwise. English keeps its two links even on the partner's channel. More games and rating
  // show on the plain channel and are gone in the partner and store B cases.
  const SCase cases[] = {
      {"zh_CN", Platform::kPartnerChannel, {}, false},
      {"zh_CN", Platform::kStoreBChannel, {"open https://storeb.test/zorvo"}, false},
      {"zh_CN", Platform::kPlainChannel, {"open https://txweibo.test/zorvo", "open https://weibo.test/zorvo"}, true},
      {"en_US", Platform::kPartnerChannel, {"open https://facebook.test/zorvo", "open https://twitter.test/zorvo"},
       false},
      {"ja_JP", Platform::kPlainChannel, {"open https://facebook.test/zorvo", "open https://twitter.test/zorvo"},
       true},
  };
  for (const SCase& c : cases) {
    const std::string where = std::string(c.language) + " channel " + std::to_string(c.channel);
    // Language and channel are set before Open because the number of social buttons is checked
    // right after it, before anything could rebuild them.
    SetLanguage(c.language);
    m_platform.channel = c.channel;
    Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << where;
    ASSERT_EQ(dialog->GetSocialButtons().size(), c.opened.size()) << where;
    // Cleared after opening, so the list holds just the taps. It is compared in order, which also
    // fixes the order of the buttons.
    m_platform.calls.clear();
    for (CPictureButton* button : dialog->GetSocialButtons()) {
      TapNode(button);
      Frame(1.0 / 60);
    }
    EXPECT_EQ(m_platform.calls, c.opened) << where;
    EXPECT_EQ(Active(dialog->GetTextButton(0)), c.linksOut) << where << ": more games";
    EXPECT_EQ(Active(dialog->GetTextButton(2)), c.linksOut) << where << ": rate";
    EXPECT_TRUE(Active(dialog->GetTextButton(3))) << where << ": feedback";
    CCDirector::sharedDirector()->popScene();
    Frame(1.0 / 60);
  }
}

TEST_F(AssistantDialogTest, ALinkTextThatIsNoWebAddressIsNotOpened) {
  m_kit->texts["GAME_UI_GLOBAL_SNS_URL_FACEBOOK"] = "javascript:alert(1)";
  m_kit->texts["GAME_UI_GLOBAL_SNS_URL_TWITTER"] = "file:///etc/passwd";
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Both buttons are still built. The address is turned down at the tap, not by leaving the button
  // out.
  ASSERT_EQ(dialog->GetSocialButtons().size(), 2u);
  for (CPictureButton* button : dialog->GetSocialButtons()) {
    TapNode(button);
    Frame(1.0 / 60);
  }
  EXPECT_TRUE(m_platform.calls.empty());
  // The rate button goes out through the same platform call with a web address. That this one is
  // recorded shows that the empty list above comes from the addresses and not from a deaf
  // recorder.
  TapNode(dialog->GetTextButton(2));
  Frame(1.0 / 60);
  EXPECT_EQ(m_platform.calls, std::vector<std::string>{"open http://cover.test/zorvo"}) << "rate: the cover page";
}

TEST_F(AssistantDialogTest, HeldKeysChooseTheHintPageAndAReleaseComesBackWithinAFrame) {
  struct SCase {
    int held;
    int page;
    const char* screenOfA;
  };
  // The same key, 9010, leads to three screens depending on what is held: the lucky house with the
  // shoulder, more games with the trigger, the capsule toys with neither.
  const SCase cases[] = {
      {kLeftShoulder, Dialog::kShoulderPage, kScreenLuckyHouse},
      {kLeftTrigger, Dialog::kTriggerPage, kScreenMoreGames},
      {0, Dialog::kPlainPage, kScreenGashapon},
  };
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Four hints on every page also keep the loops below from passing on empty lists and make index
  // 1 valid.
  for (int page = 0; page < Dialog::kPageCount; ++page) ASSERT_EQ(dialog->GetKeyHints(page).size(), 4u) << page;
  for (const SCase& c : cases) {
    Hold(c.held);
    Frame(1.0 / 60);
    for (int page = 0; page < Dialog::kPageCount; ++page) {
      for (cocos2d::CCNode* hint : dialog->GetKeyHints(page)) {
        EXPECT_EQ(hint->isVisible(), page == c.page) << "held " << c.held << " page " << page;
        // A hidden hint must have its actions stopped too, not just be invisible.
        if (page != c.page) {
          EXPECT_EQ(hint->numberOfRunningActions(), 0u) << "held " << c.held;
        }
      }
    }
    m_kit->sounds.clear();
    EXPECT_TRUE(Press(dialog, 9010)) << c.held;
    EXPECT_EQ(m_kit->sounds, std::vector<std::string>{"ui_click.ogg"}) << c.held;
    EXPECT_EQ(OpenedScreenNames(), std::vector<std::string>{c.screenOfA}) << c.held;
    // The key is still held while the dialog is entered again, so the release that follows is
    // noticed by a dialog that has just come back.
    Back();
    OpenedScreens().clear();
    Hold(0);
    Frame(1.0 / 60);
    EXPECT_TRUE(dialog->GetKeyHints(Dialog::kPlainPage)[1]->isVisible()) << "released after " << c.held;
    EXPECT_FALSE(dialog->GetKeyHints(Dialog::kShoulderPage)[1]->isVisible()) << "released after " << c.held;
    EXPECT_FALSE(dialog->GetKeyHints(Dialog::kTriggerPage)[1]->isVisible()) << "released after " << c.held;
  }
}

TEST_F(AssistantDialogTest, ClosedLuckyHouseHidesItsButtonAndLeavesItsKeyToTheBaseDialog) {
  g_RecordServerConfig.m_nLuckyHouseOpen = 0;
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Active(dialog->GetPictureButton(0)));
  EXPECT_TRUE(Active(dialog->GetPictureButton(4))) << "the capsule toys stay";
  Hold(kLeftShoulder);
  m_kit->sounds.clear();
  // False means that the dialog did not take the key, and the missing click agrees. The next
  // press, with the shoulder still held, shows that the rest of that page keeps working.
  EXPECT_FALSE(Press(dialog, 9010));
  EXPECT_TRUE(m_kit->sounds.empty());
  EXPECT_TRUE(Press(dialog, 9021)) << "armour upgrade";
  EXPECT_EQ(OpenedScreenNames(), std::vector<std::string>{kScreenArmorUpgrade});
}

TEST_F(AssistantDialogTest, InABattleThereIsNoUserCentreAndTheOptionsGetTheGameMode) {
  // The battle must run before Open: the missing user centre button and the options argument are
  // checked on the dialog as it was opened.
  EnterBattle(5);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTextButton(1), nullptr);
  EXPECT_EQ(dialog->GetOptionsArgument(), 5);
  Hold(kLeftTrigger);
  // The key counts as taken although there is nothing to open, and the running scene checked below
  // is still the dialog's own.
  EXPECT_TRUE(Press(dialog, 9011)) << "the user centre's key is taken";
  Hold(0);
  EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), dialog->getParent());
  TapNode(dialog->GetPictureButton(5));
  Run(0.1);
  ASSERT_EQ(OpenedScreenNames(), std::vector<std::string>{kScreenOptions});
  // The mode travels all the way: 5 from EnterBattle becomes the options argument and arrives as
  // the screen's first value.
  EXPECT_EQ(OpenedScreens()[0].value0, 5);
}

TEST_F(AssistantDialogTest, WithoutANetworkNoPictureButtonsAreBuiltButTheirKeysStillOpen) {
  GameUI_normalScene::SetNetworkStatusSource(&NetworkDown);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Buttons are missing altogether here, not hidden, so the getter gives null for each of the
  // eight places. The mail badge is missing with them.
  for (int index = 0; index < 8; ++index) EXPECT_EQ(dialog->GetPictureButton(index), nullptr) << index;
  EXPECT_EQ(dialog->GetMailBadge(), nullptr);
  EXPECT_EQ(dialog->GetOptionsArgument(), -1);
  EXPECT_NE(dialog->GetTextButton(1), nullptr) << "the user centre outside a battle";
  // The two keys differ: 9010 is refused while its button is missing, whereas 9011 opens the
  // options without one. Their argument is -1 because no battle is running.
  EXPECT_FALSE(Press(dialog, 9010)) << "the capsule toys need their button";
  EXPECT_TRUE(Press(dialog, 9011));
  ASSERT_EQ(OpenedScreenNames(), std::vector<std::string>{kScreenOptions});
  EXPECT_EQ(OpenedScreens()[0].value0, -1);
}

}  // namespace assistant_dialog_test
