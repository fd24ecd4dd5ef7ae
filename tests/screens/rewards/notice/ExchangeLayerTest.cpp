// The exchange tab against zorvo-server in this process: a guest entered,
// the tab held in a plain dialog; my invite code asked on entry and passed
// on through the clipboard and a real outbox, gift codes typed into the
// real text box and judged by the server's own codes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/system/functions/ProductNames.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/wire/ApiNames.h"
#include "platform/services/CClipboard.h"
#include "platform/services/COutbox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/notice/CExchangeCode.h"
#include "screens/rewards/notice/CExchangeLayer.h"
#include "screens/rewards/notice/CInvateCode.h"
#include "screens/rewards/notice/InviteTexts.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/CSnsShellPlatform.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace {

using cocos2d::CCDirector;

// The text looked for in the server's content. Its replacement in SetUp begins with this same text
// and ends in a comma, so the added codes go in front of the shipped ones, which stay in the list.
constexpr const char* kExchangeShippedCodes = "\"gift_codes\": [";
// A code with a format directive, a quote and a backslash.
const std::string kExchangeOddCode = "A%sB\"\\C";

// The shell's platform whose mail and messages go into a real outbox.
class CExchangeOutboxPlatform : public shell_test::CSnsShellPlatform {
 public:
  explicit CExchangeOutboxPlatform(std::string folder) : m_Outbox(std::move(folder)) {}
  // The outbox writes the path of the saved mail to its last argument. The path is dropped here,
  // as the tests read the outbox folder itself.
  void SendMail(const char* address, const char* subject, const char* body) override {
    std::string path;
    m_Outbox.SaveMail(address, subject, body, &path);
  }
  void SendTextMessage(const char* body) override {
    std::string path;
    m_Outbox.SaveMessage(body, &path);
  }
  // The real clipboard, so a test can read the copied code back through CClipboard::GetText.
  bool CopyToPasteboard(const char* text) override { return platform::CClipboard::SetText(text); }
  int GetClientType() override { return clientType; }
  // The invitation test sets m_Mail.channel to these two names to get each store's mail body, so
  // the strings must stay the same in both places. A store other than these two has an empty name.
  const char* GetStoreChannelName(EStoreChannel store) override {
    return store == EStoreChannel::kStoreAAndroid ? "CHANNEL_StoreA_Android"
           : store == EStoreChannel::kStoreAIos   ? "CHANNEL_StoreA_iOS"
                                                  : "";
  }
  const char* GetCoverPageUrl() override { return "https://zorvo.example/cover?app=1"; }
  const char* GetTVBoxChannelName() override { return "CHANNEL_TVBox"; }

  // Set before the tab is opened: the television test puts 3 here and then expects the tab to be
  // built without its message button.
  int clientType = 0;

 private:
  platform::COutbox m_Outbox;
};

// Tests open the tab with Open to look at it before the invite code arrives, or with OpenAnswered
// to start after it. Gift codes then go through Redeem, and what was sent out is read back with
// Outbox, the clipboard or the server's log.
class ExchangeLayerTest : public shell_test::GuestServerTest {
 protected:
  // The content is edited before the base SetUp, and m_nInviterGift is read here, so a derived
  // fixture must set it first. The odd code is escaped twice: the C++ literal yields A%sB\"\\C in
  // the JSON, which parses to A%sB"\C, the value of kExchangeOddCode.
  void SetUp() override {
    // The odd code given the medkits too, a credits code without a merchandise row, and my inviter gift.
    ServerContentWith({{kExchangeShippedCodes,
                        std::string(kExchangeShippedCodes) + "{\"code_num\": \"A%sB\\\"\\\\C\", \"res_id\": 100530}, " +
                            "{\"code_num\": \"NO-ROW\", \"res_id\": 999990, \"gift_type\": 4, \"gift_cnt\": 7}, "},
                       {"\"owner_res_id\": 100020", "\"owner_res_id\": " + std::to_string(m_nInviterGift)}});
    // The pasteboard lives in SDL's video system (the offscreen driver here).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    GuestServerTest::SetUp();
    // A fatal failure inside the base SetUp returns only from that call, so it has to be checked
    // before the platform is exchanged.
    if (HasFatalFailure()) return;
    // Kept after the base SetUp has run, so that TearDown puts back the platform the base left in
    // place.
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Mail;
    m_kit->realTextBoxes = true;
  }
  // Undone in reverse: the text box lets go of the keyboard, the kept platform returns before the
  // base TearDown runs, and the video system, started before the base, is quit last.
  void TearDown() override {
    GameUI_TextBox::DetachAllIME(0);
    g_GameNeighbours.platform = m_pKeptPlatform;
    GuestServerTest::TearDown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Entered, the tab shown in its dialog; the invite request not yet answered.
  CExchangeLayer* Open() {
    Enter();
    // Requests left from entering are finished first, so they do not mix with the one the tab
    // sends.
    SettleRequests();
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return CExchangeLayer::create(size); }, &host);
    if (scene == nullptr) return nullptr;
    // The director changes scenes on its next frame, so the tab is entered during the Run below
    // and not in this call.
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.1);
    return host != nullptr ? dynamic_cast<CExchangeLayer*>(host->GetLayer()) : nullptr;
  }
  // EXPECT is used because gtest's ASSERT macros cannot return from a function with a result. The
  // layer may be null, and the callers check it.
  CExchangeLayer* OpenAnswered() {
    CExchangeLayer* layer = Open();
    EXPECT_TRUE(Answered(CGameHttp_Account_GetInviteCode::GetSharedInstance()));
    Run(0.3);
    return layer;
  }
  // Frames run between down and up, so the key is seen as held before it is let go.
  void Press(int key) {
    KeyDown(key);
    Run(0.1);
    KeyUp(key);
    Run(0.1);
  }
  // Reads each file in the folder whole. Directory order is unspecified, so the last entry is the
  // newest only when the folder holds a single file.
  std::vector<std::string> Outbox() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(m_OutboxFolder.path())) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      entries.push_back(text.str());
    }
    return entries;
  }
  // Gives an empty string when no box is open or the box has no label, so a comparison fails with
  // a message instead of a crash.
  static std::string LastBoxText() {
    const std::vector<CGameUI_messagebox*> boxes = Boxes();
    if (boxes.empty() || boxes.back()->GetTextLabel() == nullptr) return std::string();
    return boxes.back()->GetTextLabel()->getString();
  }
  static std::string CodeText(int32_t code) {
    char text[CUITexts::kBufferSize] = {};
    GetUITextById(text, sizeof text, code);
    return text;
  }
  // Typed into the gift-code box and sent with the submit key; answered.
  void Redeem(CExchangeCode* panel, const std::string& code) {
    // Text from an earlier code may still be in the box when it was not hidden in between, and
    // typing would add to it.
    panel->GetTextBox()->setString("");
    TypeInto(panel->GetTextBox(), code);
    GameUI_TextBox::DetachAllIME(0);
    Run(0.1);
    Press(CExchangeCode::kSubmitKey);
    // Answered means a reply came, whether a grant or a refusal; the caller judges the result. A
    // failure here leaves only this helper, and the test goes on.
    ASSERT_TRUE(Answered(CGameHttp_Prop_GroupExchange::GetSharedInstance()));
    Run(0.3);
  }

  // Declared before m_Mail, which takes its path on construction; members are built in order of
  // declaration.
  TempFolder m_OutboxFolder{"exchange-outbox"};
  CExchangeOutboxPlatform m_Mail{m_OutboxFolder.path()};
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  // The merchandise id written over the shipped owner_res_id.
  int32_t m_nInviterGift = 100020;
};

// Uses Open, not OpenAnswered, to catch the tab between sending its request and getting the reply.
TEST_F(ExchangeLayerTest, TheInviteCodeArrivesWithMyIdAndOnlyThenCanBeCopied) {
  CExchangeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  CInvateCode* invite = layer->GetInvitePanel();
  // Before the reply there is nothing to pass on.
  for (GameUI_customBtn* button : {invite->GetMailButton(), invite->GetMessageButton(), invite->GetCopyButton()}) {
    EXPECT_FALSE(IsControlUsable(button));
  }
  // The key is tried as well as the buttons, as it must be blocked on its own while there is no
  // code.
  Press(CInvateCode::kMailKey);
  EXPECT_TRUE(Outbox().empty());
  ASSERT_TRUE(Answered(CGameHttp_Account_GetInviteCode::GetSharedInstance()));
  Run(0.3);
  EXPECT_EQ(LogCount("account/get_invite_code uid=" + std::to_string(g_AccountInfo.m_nUid)), 1u);
  const std::string code = CGameHttp_Account_GetInviteCode::GetSharedInstance()->GetInviteCode();
  ASSERT_FALSE(code.empty());
  // The id is above 4294967296, so an id cut to 32 bits would not have matched the log line
  // checked above.
  EXPECT_GT(g_AccountInfo.m_nUid, int64_t(1) << 32);
  EXPECT_EQ(invite->GetCodeLabel()->getString(), code);
  EXPECT_TRUE(IsControlUsable(invite->GetCopyButton()));

  TapNode(invite->GetCopyButton());
  Run(0.1);
  EXPECT_EQ(platform::CClipboard::GetText(), code);
  std::vector<CGameUI_popMessage*> toasts;
  shell_test::CollectOfKind(CCDirector::sharedDirector()->getRunningScene(), &toasts);
  ASSERT_EQ(toasts.size(), 1u);
  std::vector<std::string> shown;
  shell_test::CollectLabelTexts(toasts[0], &shown);
  EXPECT_EQ(shown, std::vector<std::string>{GetUITextByKey("GAME_UI_NOTICE_COPY_SUCCEED")});
  // The toast is let run out, so that it is not left for a later test.
  SettleToasts();
}

// The inviter gift's picture fills its box: 120 x 90 for armour, 180 x 80
// for the rest (a 120 x 120 shotgun, a 64 x 64 armour kit).
struct SExchangeGiftCase {
  int32_t merchandise;
  float width, height;
};

class ExchangeInviterGiftTest : public ExchangeLayerTest, public ::testing::WithParamInterface<SExchangeGiftCase> {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which writes the id into the server's content.
    m_nInviterGift = GetParam().merchandise;
    ExchangeLayerTest::SetUp();
  }
};

TEST_P(ExchangeInviterGiftTest, TheGiftPictureFillsTheBoxOfItsKind) {
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  cocos2d::CCSprite* picture = layer->GetInvitePanel()->GetGiftPicture();
  ASSERT_NE(picture, nullptr);
  const cocos2d::CCSize size = picture->getContentSize();
  const float scale = GetUIScale();
  // The larger ratio is taken, so the box is covered and the picture may run over on one side. At
  // scale 1 the shotgun gets max(180/120, 80/120) = 1.5 and is drawn 180 x 180; the armour kit
  // gets max(120/64, 90/64) = 1.875 and is drawn 120 x 120.
  EXPECT_FLOAT_EQ(picture->getScaleX(),
                  std::max(GetParam().width * scale / size.width, GetParam().height * scale / size.height));
  EXPECT_FALSE(layer->GetInvitePanel()->GetGiftName().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExchangeInviterGiftTest,
                         ::testing::Values(SExchangeGiftCase{100003, 180, 80}, SExchangeGiftCase{126002, 120, 90}));

// The texts are replaced by bare directives, so the mail shows which values were put in and in
// what order. The body with a link takes four values and the one without takes three.
TEST_F(ExchangeLayerTest, TheInvitationByChannel) {
  m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILSUBJECT"] = "Join %s";
  m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILBODY"] = "%s|%s|%s|%s";
  m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILBODY_NO_LINK"] = "%s|%s|%s";
  m_kit->texts["GAME_UI_ITEM_DOWNLOAD_URL"] = "the home page";
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  CInvateCode* invite = layer->GetInvitePanel();
  const std::string code = invite->GetInviteCode();
  ASSERT_FALSE(code.empty());
  const std::string start = std::string(GetProductFullName()) + "|" + code + "|" + invite->GetGiftName();
  const struct {
    const char* channel;
    std::string body;
  } cases[] = {{"channel-7", start + "|the home page"},
               {"CHANNEL_StoreA_iOS", start},
               {"CHANNEL_StoreA_Android", start + "|https://zorvo.example/cover?app=1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    // Changed while the tab stays open, so the channel has to be read when the mail is sent and
    // not when the tab is built.
    m_Mail.channel = c.channel;
    Press(CInvateCode::kMailKey);
    const std::vector<std::string> outbox = Outbox();
    ASSERT_FALSE(outbox.empty());
    // The address is empty: the player picks the receiver in the mail program.
    EXPECT_EQ(outbox.back(), "To: \nSubject: Join " + std::string(GetProductFullName()) + "\n\n" + c.body + "\n");
    // Emptied after each case, so that back() can only be this channel's mail.
    std::filesystem::remove_all(m_OutboxFolder.path());
    std::filesystem::create_directories(m_OutboxFolder.path());
  }
}

TEST_F(ExchangeLayerTest, ATelevisionHasNoShortMessageButtonAndItsKeyPassesOn) {
  m_Mail.clientType = 3;
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  // The button is not made at all, rather than made and disabled, so code using it must allow for
  // null.
  EXPECT_EQ(layer->GetInvitePanel()->GetMessageButton(), nullptr);
  Press(CInvateCode::kMessageKey);
  EXPECT_TRUE(Outbox().empty());
}

TEST_F(ExchangeLayerTest, GiftCodesAreSentAsTypedJudgedByTheServerAndTheBoxEmptiesWhenHidden) {
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  CExchangeCode* panel = layer->GetCodePanel();
  ASSERT_NE(panel, nullptr);
  // Empty: told so, nothing sent.
  Press(CExchangeCode::kSubmitKey);
  EXPECT_EQ(LastBoxText(), GetUITextByKey("GAME_UI_EXCHANGE_INPUT_MSG_INVALID_LEN"));
  EXPECT_EQ(LogCount("prop/group_exchange"), 0u);
  // Closed before typing, so the box does not stand over the tab in the next steps.
  Boxes().back()->Close(1);
  Run(0.3);

  // A 51st byte is refused by the box.
  TypeInto(panel->GetTextBox(), std::string(50, 'Q'));
  // Goes to the text box that TypeInto has just opened. The 50 bytes before it must stay
  // unchanged, not be cut or replaced.
  Type("Q");
  EXPECT_EQ(std::string(panel->GetTextBox()->getString()), std::string(50, 'Q'));
  layer->Hide();
  layer->Show();
  ASSERT_NE(panel->GetTextBox(), nullptr);
  EXPECT_EQ(std::string(panel->GetTextBox()->getString()), "");

  // Counted beforehand, as the guest may own some already. The odd code's entry names no count,
  // and 5 are granted. Both the client's copy and the stored record must agree.
  const int64_t medkits = Mine()->GetItemCount(100530);
  Redeem(panel, kExchangeOddCode);
  EXPECT_EQ(CGameHttp_Prop_GroupExchange::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->GetItemCount(100530), medkits + 5);
  EXPECT_EQ(StoredItemCount(100530), medkits + 5);
  ASSERT_FALSE(Boxes().empty());
  Boxes().back()->Close(1);
  Run(0.3);

  // Used already: the server's refusal is shown.
  layer->Hide();
  layer->Show();
  Redeem(panel, kExchangeOddCode);
  EXPECT_EQ(LastBoxText(), CodeText(ApiNames::kCodeWrongState));
  // The refusal must leave the count at the one grant from before, not at medkits + 10.
  EXPECT_EQ(Mine()->GetItemCount(100530), medkits + 5);
}

TEST_F(ExchangeLayerTest, ACoinCodeAddsItsCoinsWithABoxAndAGiftWithoutAMerchandiseRowComesWithout) {
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  CExchangeCode* panel = layer->GetCodePanel();
  const int64_t coins = Mine()->m_Role.GetCoins();
  Redeem(panel, "ZORVO-COINS");
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 300);
  EXPECT_EQ(m_pStored->RoleInt(ApiNames::Record::kGold), coins + 300);
  ASSERT_EQ(Boxes().size(), 1u);
  // The text joins the gift's name and the amount, the same 300 that was added to the coins.
  EXPECT_EQ(LastBoxText(), "Coin Pouch x300");
  Boxes().back()->Close(1);
  Run(0.3);

  // The entry has gift_type 4 and gift_cnt 7, so credits rise by 7. The coin box was closed above,
  // because this part ends by checking that no box is open at all.
  const int64_t credits = Mine()->m_Role.GetCredits();
  Redeem(panel, "NO-ROW");
  EXPECT_EQ(CGameHttp_Prop_GroupExchange::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits + 7);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExchangeLayerTest, TheTelevisionBoxHasNoGiftCodePanel) {
  // Set before opening, as the tab decides on the code panel when it is built. The invite panel is
  // there all the same and still gets its code.
  m_Mail.channel = "CHANNEL_TVBox";
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetCodePanel(), nullptr);
  EXPECT_EQ(layer->GetInvitePanel()->GetCodeLabel()->getString(),
            CGameHttp_Account_GetInviteCode::GetSharedInstance()->GetInviteCode());
  // With no panel to take it, the submit key must send no request and raise no box, not even the
  // one for an empty code.
  Press(CExchangeCode::kSubmitKey);
  EXPECT_EQ(LogCount("prop/group_exchange"), 0u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExchangeLayerTest, TheEditKeyOpensTheKeyboardThenClearsAndClosesIt) {
  CExchangeLayer* layer = OpenAnswered();
  ASSERT_NE(layer, nullptr);
  GameUI_TextBox* box = layer->GetCodePanel()->GetTextBox();
  ASSERT_NE(box, nullptr);
  Press(CExchangeCode::kEditKey);
  EXPECT_TRUE(box->IsCursorVisible());
  Type("ZORVO");
  // The same key does the opposite while the keyboard is open: the cursor goes and the typed ZORVO
  // is dropped, not kept for submitting.
  Press(CExchangeCode::kEditKey);
  EXPECT_FALSE(box->IsCursorVisible());
  EXPECT_EQ(std::string(box->getString()), "");
}

}  // namespace
