// The write-mail dialog with a guest logged in to zorvo-server in this
// process: opened from a player's card through its mail button, written
// through the focus keys and the window's text input, sent by key or tap,
// and the mail the server stored read back. The friend panel is a double,
// but for the lobby's own neighbours' real one at the end; the player bar's
// boxes go through the real kit's forwarding to the lobby's player bar.
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/mail/CGameHttp_Mail_SendMessage.h"
#include "net_requests/CStoredRecord.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/lobby/player/CGameUI_Dialog_WriteEMail.h"
#include "screens/social/friends/CGameUI_friend_layer.h"
#include "server/store/CMailStore.h"
#include "tests/screens/lobby/PlayerCardBed.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace write_mail_test {

using player_card_test::kCardZone;
using player_card_test::kSeedUid;
namespace Mail = ApiNames::Mail;

// Another seed player, who has a record in the zone.
constexpr int64_t kBobUid = 8589934594LL;
// SetUp gives these nicknames to kSeedUid and kBobUid. The mail tests depend on the pairing, since
// a receiver may go out either as a uid or as a name.
constexpr const char* kAnn = "Ann";
constexpr const char* kBob = "Bob";

// The lobby's neighbours with the friend panel's double in place.
class CMailNeighbours : public CLobbyMenuNeighbours {
 public:
  // The parent's child list holds the panel, so the pointer kept here is good only as long as the
  // dialog is. The mode and size asked for are ignored by the double.
  CMenuFriendPanel* CreateFriendPanel(cocos2d::CCNode* parent, int, const cocos2d::CCSize&) override {
    panel = screens_test::CTestFriendPanel::create();
    parent->addChild(panel, 350);
    return panel;
  }
  screens_test::CTestFriendPanel* panel = nullptr;
};

// The test kit whose player-bar results take the game's own way on.
class CMailKit : public CTestUIKit {
 public:
  explicit CMailKit(const std::string& folder) : CTestUIKit(folder), m_Real(folder) {}
  // The test kit handles the result first, then the real one acts on it. Without the second call a
  // press in the stamina box would not lead on to the purchase box.
  void OnPlayerBarMessageBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override {
    CTestUIKit::OnPlayerBarMessageBoxResult(box, button, tag, jump);
    m_Real.OnPlayerBarMessageBoxResult(box, button, tag, jump);
  }

 private:
  // Never installed as the kit itself; it serves only to forward the player bar's results.
  CUIKit m_Real;
};

class WriteMailTest : public player_card_test::PlayerCardBed {
 protected:
  void SetUp() override {
    PlayerCardBed::SetUp();
    if (HasFatalFailure()) return;
    auto kit = std::make_unique<CMailKit>(m_folder.path());
    // Copied before the assignment below, which destroys the old kit together with its texts.
    kit->texts = m_kit->texts;
    m_kit = std::move(kit);
    // The installed kit is a plain pointer and still names the old object after the move, so it is
    // set again before anything is drawn or opened.
    SetUIKit(m_kit.get());
    SetMenuNeighbours(&m_Menus);
    // The names go straight into the server's database, so that mails addressed by nickname find
    // their owner.
    Write([](CDatabase& db) {
      CAccountStore accounts(db);
      accounts.SetProfile(kSeedUid, kAnn, "Anns");
      accounts.SetProfile(kBobUid, kBob, "Bobs");
      return true;
    });
  }
  void TearDown() override {
    // The dispatcher is shared by all tests, so a text field still attached is let go before the
    // base takes its dialog down.
    cocos2d::CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(
        cocos2d::CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate());
    PlayerCardBed::TearDown();
    SetMenuNeighbours(nullptr);
  }

  // Looks for the dialog by tag in the running scene. It gives null when no scene runs, when the
  // tag is absent and when the node is of another type; during a fade the transition is the
  // running scene, so callers wait first.
  static CGameUI_Dialog_WriteEMail* RunningDialog() {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running == nullptr ? nullptr
                              : dynamic_cast<CGameUI_Dialog_WriteEMail*>(
                                    running->getChildByTag(CGameUI_Dialog_WriteEMail::kNodeTag));
  }
  // The dialog opened by the mail button of Ann's card.
  CGameUI_Dialog_WriteEMail* OpenFromAnnsCard() {
    // A plain card for Ann. Its mail button hands over both her uid and her name, which is what
    // sets this way in apart from OpenBlank.
    CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
    if (card == nullptr) return nullptr;
    TapNode(card->GetMailButton());
    Run(2.0);  // the fade
    return RunningDialog();
  }
  // The dialog of the generic entry, on stage.
  CGameUI_Dialog_WriteEMail* OpenBlank() {
    // The scene without arguments: no preset uid and no texts.
    cocos2d::CCScene* scene = CGameUI_Dialog_WriteEMail::scene();
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.2);
    return RunningDialog();
  }
  static std::string Text(GameUI_New_TextBox* box) { return box->GetTextField()->getString(); }
  // The focus key until the box edits, then the text typed into it.
  void TypeAtFocus(GameUI_New_TextBox* box, const std::string& text) {
    // Three presses are enough to reach any of the three boxes, and none is made if the box
    // already edits. From the receiver, for example, the body takes two.
    for (int i = 0; i < 3 && !box->IsEditing(); ++i) Press(9002);
    ASSERT_TRUE(box->IsEditing());
    Type(text);
  }
  // Sends with the confirm key and waits for the answer.
  void SendAndWait() {
    Press(9010);
    // Fails only when no answer comes; a refusal by the server still counts as answered, so
    // callers check the code or the stored mails. The short run afterwards lets the result box
    // appear.
    ASSERT_TRUE(Answered(CGameHttp_Mail_SendMessage::GetSharedInstance())) << m_Server.Log();
    Run(0.1);
  }
  std::vector<CMailStore::SMail> Mails(int64_t owner) {
    // Reads the server's own store instead of trusting the reply, limited to ten mails of the user
    // channel in the card's zone.
    return CMailStore(m_Server.Server().Store().Connection()).Box(owner, kCardZone, Mail::kChannelUser, 10);
  }
  static CGameHttp_Mail_SendMessage* Sent() { return CGameHttp_Mail_SendMessage::GetSharedInstance(); }
  void CloseBox(CGameUI_Dialog_WriteEMail* dialog) {
    // The box covers the dialog, so it is closed before the next keys are sent.
    CGameUI_messagebox* box = BoxIn(dialog);
    ASSERT_NE(box, nullptr);
    PressBox(box, 1);
    Run(0.2);
  }

  CMailNeighbours m_Menus;
};

TEST_F(WriteMailTest, FromTheCardTheWholeUidGoesUntilAnotherReceiverIsChosen) {
  CGameUI_Dialog_WriteEMail* dialog = OpenFromAnnsCard();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetPresetUid(), kSeedUid);
  // The box shows the name while the uid is kept beside it; the name alone does not tell how the
  // mail will be addressed.
  EXPECT_EQ(Text(dialog->GetReceiverBox()), kAnn);
  ASSERT_NE(m_Menus.panel, nullptr);
  EXPECT_FALSE(m_Menus.panel->isVisible()) << "hidden whenever the dialog comes on stage";

  TypeAtFocus(dialog->GetSubjectBox(), "an aimbot");
  TypeAtFocus(dialog->GetBodyBox(), "Hello");
  SendAndWait();
  EXPECT_EQ(Sent()->GetDestUid(), kSeedUid) << "above 2^31, whole";
  EXPECT_EQ(Sent()->GetDestNickname(), "");
  // The word is masked on the client before sending: "an aimbot" becomes "an ***" in the request,
  // in the box and so in the stored mail.
  EXPECT_EQ(Sent()->GetSubject(), "an ***");
  EXPECT_EQ(Text(dialog->GetSubjectBox()), "an ***");
  std::vector<CMailStore::SMail> anns = Mails(kSeedUid);
  ASSERT_EQ(anns.size(), 1u);
  EXPECT_EQ(anns[0].subject, "an ***");
  EXPECT_EQ(anns[0].body, "Hello");
  CGameUI_messagebox* done = BoxIn(dialog);
  ASSERT_NE(done, nullptr);
  EXPECT_STREQ(done->GetTextLabel()->getString(), "GAME_UI_MAIL_MSG_SEND_SUCCESS_CONTENT");
  CloseBox(dialog);
  EXPECT_EQ(RunningDialog(), dialog) << "sending keeps the dialog";

  // The friend panel's key works on release, unlike the confirm and focus keys, which are pressed
  // in full here.
  KeyUp(9051);
  Run(0.1);
  ASSERT_TRUE(m_Menus.panel->IsOpen());
  m_Menus.panel->Choose(kBob);
  EXPECT_EQ(Text(dialog->GetReceiverBox()), kBob);
  SendAndWait();
  // The receiver's text no longer matches the preset name, so the uid goes as 0 and the nickname
  // takes its place.
  EXPECT_EQ(Sent()->GetDestUid(), 0);
  EXPECT_EQ(Sent()->GetDestNickname(), kBob);
  EXPECT_EQ(Mails(kBobUid).size(), 1u);
  CloseBox(dialog);

  // Ann retyped: by uid again.
  dialog->GetReceiverBox()->setString("");
  // Typing adds to what the box holds, so it was emptied first. Once the text is "Ann" again the
  // preset uid is used again: it was set aside, not forgotten.
  TypeAtFocus(dialog->GetReceiverBox(), kAnn);
  SendAndWait();
  EXPECT_EQ(Sent()->GetDestUid(), kSeedUid);
  EXPECT_EQ(Sent()->GetDestNickname(), "");
  EXPECT_EQ(Mails(kSeedUid).size(), 2u);
}

TEST_F(WriteMailTest, EmptyFieldsAreRefusedAndAnEmptyBodyGoesOnlyOnOk) {
  CGameUI_Dialog_WriteEMail* dialog = OpenBlank();
  ASSERT_NE(dialog, nullptr);
  // -1 stands for no preset, so from this dialog the receiver can go only by nickname.
  EXPECT_EQ(dialog->GetPresetUid(), -1);
  const struct {
    const char* receiver;
    const char* subject;
    const char* notice;
  } refusals[] = {{"", "Hi", "GAME_UI_MAIL_MSG_SENDER_NAME_EMPTY_CONTENT"},
                  {kBob, "", "GAME_UI_MAIL_MSG_TITLE_EMPTY_CONTENT"}};
  // Each row leaves out one field and fills the other, so the notice shown belongs to that field.
  // The last row leaves Bob as the receiver, which the part after the loop builds on.
  for (const auto& c : refusals) {
    dialog->GetReceiverBox()->setString(c.receiver);
    dialog->GetSubjectBox()->setString(c.subject);
    Press(9010);
    Run(0.1);
    CGameUI_messagebox* box = BoxIn(dialog);
    ASSERT_NE(box, nullptr) << c.notice;
    EXPECT_EQ(box->GetTag(), CGameUI_Dialog_WriteEMail::kBoxNotice);
    EXPECT_STREQ(box->GetTextLabel()->getString(), c.notice);
    // The refusal comes before anything is sent.
    EXPECT_FALSE(Sent()->IsPending());
    CloseBox(dialog);
  }
  dialog->GetSubjectBox()->setString("Hi");
  // Refusal first, consent second: mails add up in Bob's box, so the count must be 0 after -1 and
  // 1 after 1.
  for (int button : {-1, 1}) {
    TapNode(dialog->GetSendButton());
    Run(0.1);
    CGameUI_messagebox* ask = BoxIn(dialog);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetTag(), CGameUI_Dialog_WriteEMail::kBoxEmptyBody);
    EXPECT_STREQ(ask->GetTextLabel()->getString(), "GAME_UI_MAIL_MSG_TEXTBOX_EMPTY");
    PressBox(ask, button);
    // Only consent sends a request; waiting for an answer after the refusal would fail.
    if (button == 1) {
      ASSERT_TRUE(Answered(Sent()));
    }
    Run(0.1);
    EXPECT_EQ(Mails(kBobUid).size(), button == 1 ? 1u : 0u) << button;
    if (button == -1) {
      EXPECT_EQ(BoxIn(dialog), nullptr);
    }
  }
  const std::vector<CMailStore::SMail> bobs = Mails(kBobUid);
  ASSERT_EQ(bobs.size(), 1u);
  EXPECT_EQ(bobs[0].body, "");
}

TEST_F(WriteMailTest, AnErrorCodeKeepsTheTexts) {
  CGameUI_Dialog_WriteEMail* dialog = OpenBlank();
  ASSERT_NE(dialog, nullptr);
  TypeAtFocus(dialog->GetReceiverBox(), "Nobody");
  TypeAtFocus(dialog->GetSubjectBox(), "Hi");
  TypeAtFocus(dialog->GetBodyBox(), "There");
  SendAndWait();
  // No account has this nickname. The request itself succeeds and the failure arrives as a code in
  // the reply.
  EXPECT_EQ(Sent()->GetCode(), ApiNames::kCodeNotFound);
  CGameUI_messagebox* error = BoxIn(dialog);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetTag(), CGameUI_Dialog_WriteEMail::kBoxNotice);
  // The texts stay, so the player can correct the name and send again without retyping the mail.
  EXPECT_EQ(Text(dialog->GetReceiverBox()), "Nobody");
  EXPECT_EQ(Text(dialog->GetSubjectBox()), "Hi");
  EXPECT_EQ(Text(dialog->GetBodyBox()), "There");
  EXPECT_EQ(RunningDialog(), dialog);
}

TEST_F(WriteMailTest, TheFocusKeysCycleTheBoxesAndBackClosesTheKeyboard) {
  // The braces hold the receiver's and the subject's text. The subject is far too long on purpose
  // and must arrive cut to the box's limit.
  cocos2d::CCScene* scene = CGameUI_Dialog_WriteEMail::scene(CGameUI_Dialog_WriteEMail::kKindFixedReceiver,
                                                              {kAnn, std::string(2000, 's')}, kSeedUid);
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  Run(0.2);
  CGameUI_Dialog_WriteEMail* dialog = RunningDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->GetSubjectBox()).size(), static_cast<size_t>(GameUI_New_TextBox::kMaxLength));
  GameUI_New_TextBox* boxes[] = {dialog->GetReceiverBox(), dialog->GetSubjectBox(), dialog->GetBodyBox()};
  // Kind 1: a touch does not edit the receiver.
  TapNode(boxes[0]);
  EXPECT_FALSE(boxes[0]->IsEditing());
  const int keys[] = {9002, 9006, 9000, 9004};
  // Each of the four keys moves the focus one box on: receiver, subject, body, and with i = 3 back
  // to 3 % 3 = 0, the receiver. At every step the other two boxes must have stopped editing.
  for (int i = 0; i < 4; ++i) {
    Press(keys[i]);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(boxes[b]->IsEditing(), b == i % 3) << "press " << i << " box " << b;
  }
  // Ends the editing without closing the dialog, which still answers the next key.
  Press(9011);
  for (GameUI_New_TextBox* box : boxes) EXPECT_FALSE(box->IsEditing());
  Press(9002);
  // The receiver was the last box edited, so a cycle that merely carried on would give the
  // subject.
  EXPECT_TRUE(boxes[0]->IsEditing()) << "the cycle starts again at the receiver";
}

TEST_F(WriteMailTest, RepliesAreHeardOnlyWhileTheDialogIsOnStage) {
  cocos2d::CCScene* scene = CGameUI_Dialog_WriteEMail::scene();
  ASSERT_NE(scene, nullptr);
  // The test's own reference keeps scene and dialog alive after popScene, so the last post can
  // check a dialog that has left the stage. The release at the end balances it.
  scene->retain();
  // The scene is not running yet, so RunningDialog cannot find the dialog and it is fetched from
  // the scene itself.
  auto* dialog = dynamic_cast<CGameUI_Dialog_WriteEMail*>(scene->getChildByTag(CGameUI_Dialog_WriteEMail::kNodeTag));
  ASSERT_NE(dialog, nullptr);
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The event is posted by hand with the request as its object; no mail is sent in this test.
  centre->postNotification(CGameUI_Dialog_WriteEMail::kSendEvent, Sent());
  EXPECT_EQ(BoxIn(dialog), nullptr) << "not before it is shown";
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  Run(0.2);
  centre->postNotification(CGameUI_Dialog_WriteEMail::kSendEvent, Sent());
  ASSERT_NE(BoxIn(dialog), nullptr);
  // The first box is removed, so an empty dialog at the end proves that the last post was not
  // heard.
  dialog->removeChild(BoxIn(dialog), true);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.2);
  centre->postNotification(CGameUI_Dialog_WriteEMail::kSendTimeOutEvent, Sent());
  EXPECT_EQ(BoxIn(dialog), nullptr) << "not after it left";
  scene->release();
}

TEST_F(WriteMailTest, TheStaminaBoxOverTheDialogGoesOnToItsPurchase) {
  // The record is changed before the dialog opens, so the player bar's boxes work from these
  // values.
  EnterEdited([](json_object* record) {
    CStoredRecord::SetRole(record, ApiNames::Record::kVip, 4);
    CStoredRecord::SetRole(record, ApiNames::Record::kPoint, 500);
    CStoredRecord::SetRole(record, ApiNames::Record::kPower, 150);
  });
  CGameUI_Dialog_WriteEMail* dialog = OpenBlank();
  ASSERT_NE(dialog, nullptr);
  // The dialog is given as the node to open over, but the box is found in the running scene, not
  // among the dialog's children.
  GameUI_playerBar::ShowReplenishBox(dialog);
  Run(0.1);
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  CGameUI_messagebox* replenish = BoxIn(running);
  ASSERT_NE(replenish, nullptr);
  ASSERT_EQ(replenish->GetTag(), GameUI_playerBar::kReplenishBox);
  // Button 0 leads on to the purchase. The result passes through CMailKit to the real kit, which
  // opens the second box.
  PressBox(replenish, 0);
  Run(0.1);
  CGameUI_messagebox* purchase = BoxIn(running);
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->GetTag(), GameUI_playerBar::kBuyStaminaBox);
}

}  // namespace write_mail_test

namespace write_mail_test {

// The lobby's own neighbours: the real friend panel.
class WriteMailFriendPanelTest : public WriteMailTest {
 protected:
  void SetUp() override {
    WriteMailTest::SetUp();
    if (HasFatalFailure()) return;
    // Takes the place of the neighbours with the double that the base set; it must happen before a
    // dialog is opened, since the dialog creates its panel through them.
    SetMenuNeighbours(&m_Lobby);
  }
  CLobbyMenuNeighbours m_Lobby;
};

TEST_F(WriteMailFriendPanelTest, TheRealPanelsPickBecomesTheReceiverAndAPlainCloseKeepsIt) {
  SWebSaveRelationInfo bob;
  bob.m_nType = ApiNames::Relation::kFriend;
  bob.m_nUid = kBobUid;
  bob.m_sNickname = kBob;
  // Added before the dialog is built. Bob is then the panel's single row, which the confirm key
  // can pick without moving the selection.
  Mine()->AddRelation(bob);
  CGameUI_Dialog_WriteEMail* dialog = OpenBlank();
  ASSERT_NE(dialog, nullptr);
  auto* panel = dynamic_cast<CGameUI_friend_layer*>(dialog->GetFriendPanel());
  ASSERT_NE(panel, nullptr) << "the lobby builds the real panel";
  // In this mode a pick goes back to the dialog that owns the panel.
  EXPECT_EQ(panel->GetMode(), CGameUI_friend_layer::kModeHandToOwner);
  EXPECT_FALSE(panel->isVisible());

  KeyUp(9051);
  Run(2.4);
  ASSERT_TRUE(panel->IsOpen());
  ASSERT_EQ(panel->GetRows().size(), 1u);
  // Picks the row and closes the panel in one step: a single frame later the name is in the
  // receiver's box.
  KeyDown(9010);
  Frame(1.0 / 60);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(Text(dialog->GetReceiverBox()), kBob);
  EXPECT_EQ(panel->GetChosenUid(), kBobUid);
  // Lets the closing finish before the same key opens the panel again.
  Run(1.1);

  // Opened again and closed without a pick: the receiver stays.
  dialog->GetReceiverBox()->setString("Cid");
  KeyUp(9051);
  Run(2.4);
  ASSERT_TRUE(panel->IsOpen());
  // The key that opened the panel also closes it, this time without a pick. "Cid" differs from
  // Bob, so handing over the earlier choice again would show.
  KeyUp(9051);
  Frame(1.0 / 60);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(Text(dialog->GetReceiverBox()), "Cid");
}

}  // namespace write_mail_test
