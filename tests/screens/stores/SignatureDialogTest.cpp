// The kill-signature dialog against zorvo-server in this process, a guest
// logged in owning two kill texts: opened by its jump mark, the price list
// asked once, choosing owned, free and priced texts and sounds, the buy box
// at the discounted price the server charges, a half-scrolled cell's button
// and the player bar's boxes answered in the dialog.
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/scene/CCDirector.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/stores/CGameUI_Dialog_Signature.h"
#include "screens/stores/CGameUI_popSign.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace signature_test {

namespace Record = ApiNames::Record;
using Dialog = CGameUI_Dialog_Signature;

// Texts: free, 300 coins, 20 credits at half price, 500 coins. Sounds: free,
// 400 coins, 30 credits at 80 per cent, 600 coins.
constexpr int32_t kFreeText = 100550;
constexpr int32_t kCoinText = 100551;
constexpr int32_t kCreditText = 100552;
constexpr int32_t kSecondCoinText = 100553;
constexpr int32_t kFreeSound = 100555;
constexpr int32_t kCreditSound = 100557;
// Not part of the shop's sound list, so looking it up there gives no index and the dialog falls
// back to the first sound.
constexpr int32_t kDefaultSound = 80021;
// Enough for the sound at 24 credits, which leaves 76.
constexpr int kCredits = 100;

class SignatureDialogTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    InstallStoreBuyer();
    RegisterStoreScreens();
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Signature];
    // The first-visit hint is marked as seen. Otherwise it would open a message box in the dialog,
    // and BoxIn would find that one where a test looks for the buy box. The hint's own test sets
    // the flag back to 0.
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Signature] = 1;
    m_kit->texts["GAME_MSG_CONTENT_BUY"] = "Buy %s?";
    // The price cache is shared by the process. Emptying it makes the first Open() of a test ask
    // the server, whatever ran before.
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
  void TearDown() override {
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Signature] = m_nKeptHint;
    // Takes back the builder that RegisterStoreScreens put in for this screen.
    RegisterScreenBuilder(kScreenSignature, nullptr);
    ArmoryServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }

  // My record owning the coin texts, the coin text chosen, the sound the
  // default, with the credits.
  void EnterOwningTexts() {
    EnterEdited([](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      armory_test::SetJsonInt(role, Record::kGold, 1000);
      armory_test::SetJsonInt(role, Record::kPoint, kCredits);
      json_object* texts = json_object_new_array();
      // Each list entry is an object with only its id. json_object_array_add takes over the entry,
      // and the finished array passes to the record in the same way.
      for (int32_t rid : {kCoinText, kSecondCoinText}) {
        json_object* text = json_object_new_object();
        armory_test::SetJsonInt(text, Record::kRid, rid);
        json_object_array_add(texts, text);
      }
      json_object_object_add(record, Record::kSpecialTextList, texts);
      armory_test::SetJsonInt(record, Record::kSpfTxtRid, kCoinText);
    });
  }
  // The dialog by its jump mark, its price list answered.
  Dialog* Open() {
    // The first run covers the change of scene, then the price list is answered, and the last run
    // lets the dialog show it. The result is null when the dialog is not the running layer.
    Com_JumpToUI(Dialog::kNodeTag, -1);
    Run(0.7);
    SettleRequests();
    Run(0.2);
    return RunningLayer<Dialog>();
  }
  void Close() {
    // The director swaps scenes at its next frame, so the dialog is gone only after the run below.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.2);
  }
  // Reads the record as the server holds it, parsed anew at each call. Comparing it with Mine()
  // shows whether a choice was really saved or only changed in the client. The parsed tree lives
  // until the number has been read out.
  int64_t Stored(const char* key) {
    const auto parsed = m_pStored->Parsed();
    return json_object_get_int64(json_object_object_get(parsed.get(), key));
  }
  int64_t StoredCredits() {
    const auto parsed = m_pStored->Parsed();
    return json_object_get_int64(
        json_object_object_get(json_object_object_get(parsed.get(), Record::kRoleInfo), Record::kPoint));
  }
  // The position in the price list is also the index of the cell in the picker, so the result can
  // be passed straight to the dialog. An id that is not listed gives -1.
  static int IndexOf(const std::vector<SMSvrInfo>& list, int32_t rid) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].m_nMerchandiseId == rid) return static_cast<int>(i);
    }
    return -1;
  }
  static std::vector<SMSvrInfo> ClassList(int32_t merchClass) {
    std::vector<SMSvrInfo> list;
    CMSvrInfoMng::GetSharedInstance()->GetMerchList(merchClass, list);
    return list;
  }
  // The button of the list's cell, or null when the cell shows none.
  static cocos2d::CCNode* CellButton(GameUI_picker* picker, int index) {
    cocos2d::CCNode* cell = picker != nullptr ? picker->GetCellNode(index) : nullptr;
    // A cell's button carries the cell's index as its tag. Null means either that the cell is not
    // there or that its entry is the chosen one, which shows no button.
    return cell != nullptr ? cell->getChildByTag(index) : nullptr;
  }
  bool Played(const std::string& name) const {
    return std::find(m_kit->sounds.begin(), m_kit->sounds.end(), name) != m_kit->sounds.end();
  }

  int m_nKeptHint = 0;
};

TEST_F(SignatureDialogTest, AnEmptyCacheAsksOnceForBothClassesAndHintsOnceACachedOneAsksNothing) {
  EnterOwningTexts();
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Signature] = 0;
  const size_t lists = LogCount("prop/shop_list ");
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(LogCount("prop/shop_list "), lists + 1);
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), (std::vector<int32_t>{7, 8}));
  CGameUI_messagebox* hint = BoxIn(dialog);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(shell_test::ShowsText(hint, "UI1stHint_Signature"));
  // Read back from the option file, so the hint is known to be saved and not just marked in
  // memory.
  EXPECT_EQ(ReadOptionFile().m_abFirstVisit[SGameOption::kUI1stHint_Signature], 1);
  // The chosen text is current; the sound, missing from the list, shows the
  // first.
  EXPECT_EQ(dialog->GetCurrentText(), IndexOf(ClassList(7), kCoinText));
  EXPECT_EQ(dialog->GetCurrentSound(), 0);
  EXPECT_EQ(dialog->GetTextPicker()->GetChosenIndex(), dialog->GetCurrentText());
  hint->Close(1);
  Close();

  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The count is still the one from the first opening: the second one is served from the cache,
  // and no hint appears.
  EXPECT_EQ(LogCount("prop/shop_list "), lists + 1);
  EXPECT_EQ(BoxIn(dialog), nullptr);
  // Showing the first sound in place of the unlisted default is display only; the record keeps the
  // default.
  EXPECT_EQ(Mine()->m_nSpecialSound, kDefaultSound);
}

TEST_F(SignatureDialogTest, ChoosingSavesOnlyAChangeAndAFreeEntryIsAddedAndChosen) {
  EnterOwningTexts();
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::vector<SMSvrInfo> texts = ClassList(7);
  const size_t saves = LogCount("player/save_state uid=");
  // The chosen one shows no button and choosing it sends nothing.
  EXPECT_EQ(CellButton(dialog->GetTextPicker(), IndexOf(texts, kCoinText)), nullptr);
  dialog->OnChooseText(IndexOf(texts, kCoinText));
  SettleRequests();
  EXPECT_EQ(LogCount("player/save_state uid="), saves);

  // {merchandise chosen by its cell's button, saves sent in all}.
  const struct {
    // The save counts run on from the start of the test, so the second step expects 2 and not 1.
    int32_t rid;
    size_t saves;
  } steps[] = {{kSecondCoinText, 1}, {kFreeText, 2}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.rid);
    const int index = IndexOf(texts, step.rid);
    Run(0.5);  // the last choice's scroll ends
    // The cell is brought fully into view first, because a button that is partly outside the
    // picker does not take taps.
    dialog->GetTextPicker()->ScrollToIndex(index, false);
    Run(0.1);
    TapNode(CellButton(dialog->GetTextPicker(), index));
    SettleRequests();
    EXPECT_EQ(LogCount("player/save_state uid="), saves + step.saves);
    EXPECT_EQ(Mine()->m_nSpecialText, step.rid);
    EXPECT_EQ(Stored(Record::kSpfTxtRid), step.rid);
    // Saving a text must leave the stored sound as it was.
    EXPECT_EQ(Stored(Record::kSpfSoundRid), kDefaultSound);
    EXPECT_EQ(BoxIn(dialog), nullptr);
  }
  // The free text was not in the record at login; choosing it added it to my items.
  EXPECT_EQ(Mine()->GetItemCount(kFreeText), 1);
  // The free sound by key A on the sound list: no price, chosen at once.
  KeyDown(9000);
  KeyUp(9000);
  Run(0.1);
  EXPECT_FALSE(dialog->IsTextListFocused());
  const int freeSound = IndexOf(ClassList(8), kFreeSound);
  // Centring is reported by a direct call in place of a scroll, so the key below acts on this
  // entry.
  dialog->OnSoundCellCentred(freeSound);
  KeyDown(9010);
  KeyUp(9010);
  SettleRequests();
  EXPECT_TRUE(Played("kill_whistle.ogg"));
  EXPECT_EQ(Stored(Record::kSpfSoundRid), kFreeSound);
  EXPECT_EQ(Stored(Record::kSpfTxtRid), kFreeText);
}

TEST_F(SignatureDialogTest, AnUnownedSoundPlaysThenItsBoxAsksTheDiscountedPriceTheServerCharges) {
  EnterOwningTexts();
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::vector<SMSvrInfo> sounds = ClassList(8);
  const int index = IndexOf(sounds, kCreditSound);
  ASSERT_GE(index, 0);
  // 30 credits at 80 per cent are 24. The box and the server's charge are checked against this
  // number further down.
  ASSERT_EQ(sounds[index].GetPointPrice(), 24);
  dialog->GetSoundPicker()->ScrollToIndex(index, false);
  Run(0.1);
  // Clears what opening and scrolling may have played, so the first sound in the list comes from
  // the tap.
  m_kit->sounds.clear();
  TapNode(CellButton(dialog->GetSoundPicker(), index));
  Run(0.1);
  ASSERT_FALSE(m_kit->sounds.empty());
  EXPECT_EQ(m_kit->sounds.front(), "kill_horn.ogg");
  CGameUI_messagebox* box = BoxIn(dialog);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Dialog::kBuyBoxTag);
  EXPECT_TRUE(shell_test::ShowsText(box, "24"));
  EXPECT_FALSE(shell_test::ShowsText(box, "30"));
  // Only the question has a text in the kit, so the category and the sound's name appear as their
  // bare keys in place of %s.
  EXPECT_TRUE(shell_test::ShowsText(box, "Buy GAME_UI_MAINMENU_SIGNATURE_SOUND: GAME_KILLSOUND_HORN?"));
  const size_t buys = LogCount("prop/buy uid=");
  PressBox(box, 1);
  SettleRequests();
  // The purchase is followed by further steps, among them saving the bought sound as the chosen
  // one, so time is run and requests are settled a second time.
  Run(3.0);
  SettleRequests();
  EXPECT_EQ(LogCount("prop/buy uid="), buys + 1);
  EXPECT_EQ(dialog->GetBoxEntry(), nullptr);
  EXPECT_EQ(StoredCredits(), kCredits - 24);
  EXPECT_EQ(Mine()->m_nSpecialSound, kCreditSound);
  EXPECT_EQ(Stored(Record::kSpfSoundRid), kCreditSound);
  // Chosen now: its cell shows no button.
  EXPECT_EQ(CellButton(dialog->GetSoundPicker(), index), nullptr);
}

TEST_F(SignatureDialogTest, AHalfScrolledCellsButtonIgnoresTaps) {
  EnterOwningTexts();
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  GameUI_picker* picker = dialog->GetTextPicker();
  const int index = IndexOf(ClassList(7), kSecondCoinText);
  cocos2d::CCNode* button = CellButton(picker, index);
  ASSERT_NE(button, nullptr);
  // The button's middle moved onto the picker's top edge.
  const float pickerTop = picker->convertToWorldSpace(cocos2d::CCPoint(0, picker->getContentSize().height)).y;
  cocos2d::extension::CCTableView* table = picker->GetTableView();
  const cocos2d::CCPoint offset = table->getContentOffset();
  // Moves the content by the distance from the button's middle to the picker's top edge. With the
  // middle at 300 and the edge at 360 the offset grows by 60 and the button ends up half outside.
  table->setContentOffset(cocos2d::CCPoint(offset.x, offset.y + pickerTop - MiddleOf(button).y), false);
  Run(0.1);
  // Looked up again because a table view can rebuild or reuse its cells when it scrolls.
  button = CellButton(picker, index);
  ASSERT_NE(button, nullptr);
  const cocos2d::CCPoint middle = MiddleOf(button);
  ASSERT_NEAR(middle.y, pickerTop, 1.0f);
  const size_t saves = LogCount("player/save_state uid=");
  // A quarter of the drawn height above the middle is still inside the button but already above
  // the picker's edge, so only the picker's bounds can turn the tap away.
  Tap(middle.x, middle.y + button->getContentSize().height * button->getScaleY() / 4);
  SettleRequests();
  EXPECT_EQ(LogCount("player/save_state uid="), saves);
  EXPECT_EQ(Mine()->m_nSpecialText, kCoinText);
}

TEST_F(SignatureDialogTest, APlayerBarBoxAnsweredInTheDialogBuysAndReleasesNothing) {
  EnterOwningTexts();
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // An unowned text with a price opens the buy box and keeps its entry in the dialog until that
  // box is answered.
  dialog->OnChooseText(IndexOf(ClassList(7), kCreditText));
  Run(0.1);
  CGameUI_messagebox* buyBox = BoxIn(dialog);
  ASSERT_NE(buyBox, nullptr);
  ASSERT_NE(dialog->GetBoxEntry(), nullptr);
  const size_t buys = LogCount("prop/buy uid=");
  // The dialog is also the receiver of this box, but its tag is not kBuyBoxTag. Its answer of 1 is
  // the same one that means buy in the dialog's own box, so the tag has to decide.
  CGameUI_messagebox* barBox = CGameUI_messagebox::MessageBox(dialog, 3001, dialog, "bar", "bar", 1);
  ASSERT_NE(barBox, nullptr);
  PressBox(barBox, 1);
  SettleRequests();
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
  ASSERT_NE(dialog->GetBoxEntry(), nullptr);
  EXPECT_EQ(dialog->GetBoxEntry()->m_nMerchandiseId, kCreditText);
  // Its own box's cancel releases the entry and buys nothing.
  PressBox(buyBox, -1);
  SettleRequests();
  EXPECT_EQ(dialog->GetBoxEntry(), nullptr);
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
}

TEST_F(SignatureDialogTest, TheTestButtonPreviewsTheCentredEntriesForTwoSecondsWithNothingForSale) {
  EnterOwningTexts();
  const int keptGore = g_GameOption.IsGoreOn();
  // With gore off the card would show the neutral text and not the centred one.
  g_GameOption.SetGore(1);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Centred, not chosen: the credit text and the free sound.
  dialog->OnTextCellCentred(IndexOf(ClassList(7), kCreditText));
  dialog->OnSoundCellCentred(IndexOf(ClassList(8), kFreeSound));
  TapNode(dialog->GetTestButton());
  Run(0.1);
  CGameUI_popSign* card = CGameUI_popSign::Current();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(g_bPopSignShown);
  EXPECT_FLOAT_EQ(card->GetFadeDuration(), 2.0f);
  EXPECT_TRUE(shell_test::ShowsText(card, "GAME_KILLTEXT_NEXT_TIME"));
  EXPECT_FALSE(card->CanBuyWeapon());
  for (int slot = 1; slot <= CGameUI_popSign::kItemSlots; ++slot) EXPECT_FALSE(card->CanBuyItem(slot)) << slot;
  EXPECT_EQ(Mine()->m_nSpecialText, kCoinText);
  // A second press adds no card.
  KeyDown(9011);
  KeyUp(9011);
  Run(0.1);
  // Current() names a single card and would not reveal a second one, so the whole running scene is
  // searched.
  std::vector<CGameUI_popSign*> cards;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &cards);
  EXPECT_EQ(cards.size(), 1u);
  EXPECT_EQ(CGameUI_popSign::Current(), card);
  Run(2.0);
  EXPECT_EQ(CGameUI_popSign::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);
  g_GameOption.SetGore(keptGore);
}

TEST_F(SignatureDialogTest, AFailedPriceListLeavesEmptyListsAndADialogThatStillCloses) {
  EnterOwningTexts();
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Run(0.2);
  EXPECT_FALSE(IsHttpWaitingShown());
  // The picker pads its list with empty cells at both ends. Only what remains without them counts
  // as entries, and here that is none.
  EXPECT_EQ(dialog->GetTextPicker()->GetTotalCells() - dialog->GetTextPicker()->GetLeadingSpacers() -
                dialog->GetTextPicker()->GetTrailingSpacers(),
            0);
  // With nothing centred in either list the test button has to do nothing.
  TapNode(dialog->GetTestButton());
  Run(0.1);
  EXPECT_EQ(CGameUI_popSign::Current(), nullptr);
  TapNode(dialog->GetBackButton());
  Run(0.7);
  EXPECT_EQ(RunningLayer<Dialog>(), nullptr);
}

}  // namespace signature_test
