// The social-network boxes through the real director and their buttons: the
// switch is off, so the user centre lists no networks and nothing is found
// bound; the boxes themselves, reached with the platform double's bound
// states, carry their network, act only on their own tags and keep
// translated formats from reading past their values.
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/rooms/SnsSwitch.h"
#include "screens/shell/SnsAccountDialogs.h"
#include "tests/screens/support/UserCenterTestBed.h"

namespace sns_boxes_test {

using cocos2d::CCDirector;
using shell_test::ChildrenOfKind;
using shell_test::ShowsText;

// Routes a result to the post choice, as the screens that share do.
class CPostDelegate : public CMsgBoxDelegate {
 public:
  // Every result is offered to the post choice function, and its answer, whether it took the
  // result, is kept for the test to compare.
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int) override {
    taken.push_back(OnSnsPostChoiceBoxResult(box, button, tag));
  }
  std::vector<bool> taken;
};

// Counts the cancel notification.
class CCancelObserver : public cocos2d::CCObject {
 public:
  void OnCancel(cocos2d::CCObject*) { ++cancels; }
  int cancels = 0;
};

class SnsBoxesTest : public shell_test::UserCenterTest {
 protected:
  void SetUp() override {
    UserCenterTest::SetUp();
    // Button captions of a button's size, as the language tables give them.
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"GAME_UI_BIND_SNS_LAB_USE_PORTRAIT", "Use"},
             {"GAME_UI_BIND_SNS_LAB_NO_USE_PORTRAIT", "Keep"},
             {"GAME_UI_GLOBAL_LAB_CANCEL", "Cancel"},
             {"GAME_UI_GLOBAL_SINA_WEIBO", "Sina"},
             {"GAME_UI_GLOBAL_TENCENT_WEIBO", "Tencent Weibo"},
             {"GAME_UI_WEIXIN_SESSION", "Chat"},
             {"GAME_UI_WEIXIN_TIMELINE", "Moments"}}) {
      m_kit->texts[key] = text;
    }
  }
  void TearDown() override {
    // These three are process-wide and changed by box buttons. The post scene goes back to 1, the
    // value the foreign-tag test expects to find untouched.
    g_bSnsUseSinaPortrait = false;
    g_bSnsUseTencentPortrait = false;
    g_nWeChatPostScene = 1;
    UserCenterTest::TearDown();
  }
  // The new-binding marker as the account-binding file holds it.
  static void MarkNewlyBound(std::initializer_list<int32_t> types) {
    // The key is written in plain near the start, and the values after it go through the writer
    // that was made with it. Then come a byte, the number of networks and their types, so {1, 2}
    // is stored as 2, 1, 2. The order has to match what the save system's reader expects.
    const int32_t key = 0x2F1D;
    CSaveDataWriter out(key);
    out.WritePlainByte(0);
    out.WritePlainInt(key);
    out.WriteByte(0);
    out.WriteInt(static_cast<int32_t>(types.size()));
    for (int32_t type : types) out.WriteInt(type);
    ASSERT_EQ(Saves()->LoadFromBytes(CSaveFileSystem::kTypeAccountSns, out.GetBytes()), 1);
  }
  static CSaveFileSystem* Saves() { return ActiveGameSystem()->GetSaveFileSystem(); }
  void PressBox(CGameUI_messagebox* box, int result) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(box, nullptr);
    TapNode(box->GetButton(result));
  }
  // Gives the box when exactly one is open. With none or several the test is marked failed and the
  // result is null, so callers check it before use.
  static CGameUI_messagebox* OnlyBox() {
    std::vector<CGameUI_messagebox*> boxes = OpenBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.size() == 1 ? boxes[0] : nullptr;
  }
};

TEST_F(SnsBoxesTest, WithTheSwitchOffTheCentreListsNoNetworksAndFindsNothingBound) {
  // The rest of the test holds for the switch being off, so that is made sure of first.
  ASSERT_TRUE(IsSnsDisabled());
  // A marker for two networks is put in place on purpose: even so, opening the centre must not
  // offer a portrait.
  MarkNewlyBound({1, 2});
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->GetSnsPicker(), nullptr);
  EXPECT_FALSE(ShowsText(centre->GetContentLayer(), "GAME_UI_SHARE_SNS_LAB_BINDING_REWARDS"));
  EXPECT_FALSE(ShowsText(centre->GetContentLayer(), "GAME_UI_SHARE_SNS_LAB_POST_REWARDS"));
  EXPECT_TRUE(OpenBoxes().empty()) << "entering offers no portrait: nothing is bound";
  EXPECT_FALSE(ShowSnsPortraitBox(m_menu, m_menu));
  // The networks' notifications find no list.
  for (const char* name : {"GAME_EVENT_UI_SNS_AUTHORIZE_SUCCESS", "GAME_EVENT_UI_SNS_CANCLE_AUTHORIZE",
                           "GAME_EVENT_UI_SNS_UPDATE_USERINFO", "GAME_EVENT_UI_SNS_UPDATE_PORTRAIT"}) {
    // With the switch off there is no network list to update, so these posts must pass without
    // creating one or calling the platform.
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
  }
  Run(0.05);
  EXPECT_EQ(centre->GetSnsPicker(), nullptr);
  EXPECT_TRUE(m_Platform.calls.empty());
}

TEST_F(SnsBoxesTest, BindAndUnbindBoxesShowOnlyForTheThreeNetworks) {
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  // The networks are numbered 1 to 3, so these values lie just below, just above and well outside
  // the range, and neither box may open for them.
  for (int type : {0, 4, -1}) {
    ShowSnsBindBox(centre, centre, type);
    ShowSnsUnbindBox(centre, centre, type);
  }
  Run(0.05);
  EXPECT_TRUE(OpenBoxes().empty());
  // With a null first argument the box still opens, and it carries the network it was asked for.
  ShowSnsUnbindBox(nullptr, centre, 3);
  Run(0.05);
  CGameUI_messagebox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), kSnsUnbindBoxTag);
  EXPECT_EQ(box->GetNetworkKind(), 3);
}

// The user centre as delegate hands every result to the three box
// functions: each acts on its own button only.
TEST_F(SnsBoxesTest, BindBoxButtonsAuthoriseAsChosen) {
  // An expected call reads as network, then button. Button 1 authorises and asks for the portrait,
  // which sets a flag for networks 1 and 2 but for neither with 3; button 0 authorises without it;
  // -1 does nothing.
  const struct {
    int type;
    int button;
    std::vector<std::string> calls;
    bool sina;
    bool tencent;
  } cases[] = {{1, 1, {"authorize 1 1"}, true, false},
               {2, 1, {"authorize 2 1"}, false, true},
               {3, 1, {"authorize 3 1"}, false, false},
               {2, 0, {"authorize 2 0"}, false, false},
               {1, -1, {}, false, false}};
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.button));
    // Flags and calls are cleared for each case, so one row's outcome cannot satisfy the next.
    g_bSnsUseSinaPortrait = g_bSnsUseTencentPortrait = false;
    m_Platform.calls.clear();
    ShowSnsBindBox(centre, centre, c.type);
    Run(0.05);
    CGameUI_messagebox* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), kSnsBindBoxTag);
    EXPECT_EQ(box->GetNetworkKind(), c.type);
    PressBox(box, c.button);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(m_Platform.calls, c.calls);
    EXPECT_EQ(g_bSnsUseSinaPortrait, c.sina);
    EXPECT_EQ(g_bSnsUseTencentPortrait, c.tencent);
  }
}

TEST_F(SnsBoxesTest, UnbindOkRevokesAndPostsTheCancelWhileCancelDoesNothing) {
  CCancelObserver observer;
  cocos2d::extension::CCNotificationCenter* centreOfNews =
      cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The observer listens for the same notification the unbind box posts, so its count shows
  // whether OK sent it.
  centreOfNews->addObserver(&observer, callfuncO_selector(CCancelObserver::OnCancel),
                            "GAME_EVENT_UI_SNS_CANCLE_AUTHORIZE", nullptr);
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  ShowSnsUnbindBox(centre, centre, 2);
  Run(0.05);
  // Cancel goes first, while both the call list and the count are still empty, so that doing
  // nothing can be told apart from OK below.
  PressBox(OnlyBox(), -1);
  EXPECT_TRUE(m_Platform.calls.empty());
  EXPECT_EQ(observer.cancels, 0);
  ShowSnsUnbindBox(centre, centre, 2);
  Run(0.05);
  PressBox(OnlyBox(), 1);
  EXPECT_EQ(m_Platform.calls, std::vector<std::string>{"revoke 2"});
  EXPECT_EQ(observer.cancels, 1);
  // The observer is a local object, so the notification centre has to let go of it before the test
  // ends.
  centreOfNews->removeObserver(&observer, "GAME_EVENT_UI_SNS_CANCLE_AUTHORIZE");
}

// One delegate may offer a result to every function: each ignores the
// others' tags.
TEST_F(SnsBoxesTest, EveryResultFunctionIgnoresForeignTags) {
  // Network 2 is bound and marked as new, so the portrait function would have something to act on
  // if it wrongly accepted a tag.
  m_Platform.bound[2] = 1;
  MarkNewlyBound({2});
  ShowSnsUnbindBox(m_menu, m_menu, 2);
  Run(0.05);
  CGameUI_messagebox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  // None of these tags belongs to the four functions, so every button, the cancel value -1
  // included, must be ignored by all of them.
  for (int tag : {0, 1, 3099, 3104}) {
    for (int button : {-1, 0, 1, 2}) {
      OnSnsBindBoxResult(box, button, tag);
      OnSnsUnbindBoxResult(box, button, tag);
      OnSnsPortraitBoxResult(box, button, tag);
      EXPECT_FALSE(OnSnsPostChoiceBoxResult(box, button, tag));
    }
  }
  const int tags[] = {kSnsBindBoxTag, kSnsUnbindBoxTag, kSnsPortraitBoxTag, kSnsPostChoiceBoxTag};
  // Now each function gets the tags of the other three, with button 1, the one that acts in the
  // bind, unbind and portrait boxes. Its own tag is skipped because there it would rightly react.
  for (int tag : tags) {
    if (tag != kSnsBindBoxTag) OnSnsBindBoxResult(box, 1, tag);
    if (tag != kSnsUnbindBoxTag) OnSnsUnbindBoxResult(box, 1, tag);
    if (tag != kSnsPortraitBoxTag) OnSnsPortraitBoxResult(box, 1, tag);
    if (tag != kSnsPostChoiceBoxTag) {
      EXPECT_FALSE(OnSnsPostChoiceBoxResult(box, 1, tag));
    }
  }
  EXPECT_TRUE(m_Platform.calls.empty());
  EXPECT_FALSE(g_bSnsUseSinaPortrait || g_bSnsUseTencentPortrait);
  EXPECT_EQ(Saves()->GetNewlyBoundSns(), 2) << "the marker stays";
  EXPECT_EQ(g_nWeChatPostScene, 1);
}

// A network bound since the marker was cleared is offered once as the user
// centre opens, whatever the answer; its texts are formats checked against
// the one name.
TEST_F(SnsBoxesTest, PortraitBoxAsksOncePerBindingWithCheckedTexts) {
  m_kit->texts["GAME_UI_BIND_SNS_PORTRAIT_TITLE"] = "%s bound";
  // The first content has two places for text and both get the network's name. The second asks for
  // three and a %n, more than the one name can fill, so it is shown as it stands instead of being
  // formatted.
  const struct {
    const char* content;
    int button;
    const char* shown;
    const char* toast;
  } cases[] = {{"Use %s for %s?", -1, "Use Tencent Weibo for Tencent Weibo?", nullptr},
               {"%s %s %s %n", 1, "%s %s %s %n", "GAME_UI_SHARE_SNS_REPLY_BINDING_FAILED"}};
  // Both networks are bound and marked, so the box that opens also shows which of the two is asked
  // about first.
  m_Platform.bound[1] = 1;
  m_Platform.bound[2] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    m_kit->texts["GAME_UI_BIND_SNS_PORTRAIT_CONTENT"] = c.content;
    // The marker is written again for each case, because answering the box clears it.
    MarkNewlyBound({1, 2});
    ASSERT_NE(ShowCentre(), nullptr);
    CGameUI_messagebox* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), kSnsPortraitBoxTag);
    EXPECT_EQ(box->GetNetworkKind(), 2) << "Tencent Weibo before Sina Weibo";
    EXPECT_STREQ(box->GetTitleLabel()->getString(), "Tencent Weibo bound");
    EXPECT_STREQ(box->GetTextLabel()->getString(), c.shown);
    PressBox(box, c.button);
    // The whole marker is cleared by either answer, network 1 included, although just network 2
    // was asked about. The direct call below therefore opens nothing.
    EXPECT_EQ(Saves()->GetNewlyBoundSns(), 0);
    EXPECT_FALSE(ShowSnsPortraitBox(nullptr, m_menu)) << "asked once";
    std::vector<CGameUI_popMessage*> toasts =
        ChildrenOfKind<CGameUI_popMessage>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_EQ(toasts.size(), c.toast != nullptr ? 1u : 0u);
    if (c.toast != nullptr) {
      EXPECT_STREQ(toasts[0]->GetTextLabel()->getString(), c.toast);
    }
    // This removes the user centre, so the next case opens a new one and has its own single box.
    m_menu->removeAllChildrenWithCleanup(true);
    Run(0.05);
  }
}

// Outside the app store's channel the screenshot goes at once to the
// default network; there the choice lists the networks, WeChat's only with
// its client.
TEST_F(SnsBoxesTest, PostChoiceSharesAtOnceOutsideTheAppStoreAndListsTheNetworksThere) {
  CPostDelegate delegate;
  // False means that no box was opened and the choice is already made: the screenshot goes out at
  // once with -1 as its network.
  EXPECT_FALSE(ShowSnsPostChoiceBox(m_menu, &delegate));
  Run(0.05);
  EXPECT_TRUE(OpenBoxes().empty());
  EXPECT_EQ(m_Platform.calls, std::vector<std::string>{"post -1"});

  // From here on the channel is the app store's, which turns the same call into a question with a
  // box.
  m_Platform.channel = "CHANNEL_iOS_Apple";
  const struct {
    bool weChat;
    int button;
    const char* post;
    int scene;
  } cases[] = {{false, -1, "post 1", 1}, {false, 0, "post 2", 1}, {true, 1, "post 3", 1}, {true, 2, "post 3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    m_Platform.weChat = c.weChat;
    m_Platform.calls.clear();
    // The scene starts at the opposite of what the case expects: for an expected 0 it is set to 1.
    // A button that failed to write it would be noticed.
    g_nWeChatPostScene = 1 - c.scene;
    delegate.taken.clear();
    EXPECT_TRUE(ShowSnsPostChoiceBox(m_menu, &delegate));
    Run(0.05);
    CGameUI_messagebox* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), kSnsPostChoiceBoxTag);
    // Buttons 1 and 2 both post to network 3 and differ in the scene they set, 1 or 0. They are
    // there only when the platform reports the WeChat client.
    EXPECT_EQ(box->GetButton(1) != nullptr, c.weChat);
    EXPECT_EQ(box->GetButton(2) != nullptr, c.weChat);
    EXPECT_NE(box->GetButton(-1), nullptr);
    PressBox(box, c.button);
    // A single true means that the delegate was told once and that the post choice function
    // recognised its own box.
    EXPECT_EQ(delegate.taken, std::vector<bool>{true});
    EXPECT_EQ(m_Platform.calls, std::vector<std::string>{c.post});
    // Buttons -1 and 0 post to the other two networks, for which the WeChat scene has no meaning
    // here, so it is not compared.
    if (c.button >= 1) {
      EXPECT_EQ(g_nWeChatPostScene, c.scene);
    }
  }
}

}  // namespace sns_boxes_test
