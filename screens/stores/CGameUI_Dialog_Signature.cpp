/*
 * Lets the player pick, buy and preview a kill sign text and a kill sign sound from two pickers
 * side by side. Once the screen is in, the two merchandise classes come from the shared cache or
 * are requested first, and FillLists then hands them to the pickers. Both lists run through the
 * same methods with a `sound` flag that selects picker, list and current index. Touches, cell
 * buttons and the gamepad all end in Choose, which selects an owned or free entry at once and
 * otherwise opens a purchase box, whose result arrives in OnBuyDone.
 */
#include "screens/stores/CGameUI_Dialog_Signature.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/KillSignNames.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/stores/CGameUI_popSign.h"

using namespace cocos2d;

namespace {

constexpr int kSignKeyRight = 9000;
constexpr int kSignKeyUp = 9002;
constexpr int kSignKeyLeft = 9004;
constexpr int kSignKeyDown = 9006;
constexpr int kSignKeyA = 9010;
constexpr int kSignKeyB = 9011;
constexpr float kSignCellHeight = 64.0f;
// The pay type of entries that cost nothing: BuildCell treats them as owned and Choose adds them
// to the save.
constexpr int kSignFreePayType = -1;
constexpr int kSignTextType = 7;
constexpr int kSignSoundType = 8;
constexpr float kSignPreviewSeconds = 2.0f;
const char* const kSignClick = "ui_click.ogg";

// A list's merchandise row; false when the table has none.
bool ReadSignRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk;
}

// The text a row stands for; a sound row's name column names its sound
// file, so its description key, when it has one, gives the name.
std::string SignNameText(const SMerchandiseDesc& row) {
  if (row.m_nType == kSignSoundType && row.m_szDesc != nullptr) return GetUITextByKey(row.m_szDesc);
  return row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
}

// Without a save the count is 0, so callers see every entry as not held.
int32_t SignOwnedCount(const SWebSavePlayerData* mine, int32_t merchandiseId) {
  return mine != nullptr ? mine->GetItemCount(merchandiseId) : 0;
}

// Indices come from picker callbacks and button tags, and a list pointer may be null or its list
// empty, so an index is checked here before it is used.
bool IsSignIndexIn(const std::vector<SMSvrInfo>* list, int index) {
  return list != nullptr && index >= 0 && index < static_cast<int>(list->size());
}

}  // namespace

CGameUI_Dialog_Signature::~CGameUI_Dialog_Signature() {
  // The buyer keeps a plain pointer to its delegate.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

// When the dialog cannot be built the scene is still returned, only empty; null means that the
// scene itself could not be made.
CCScene* CGameUI_Dialog_Signature::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_Signature* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_Signature* CGameUI_Dialog_Signature::create() {
  auto* dialog = new CGameUI_Dialog_Signature();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

bool CGameUI_Dialog_Signature::init() {
  // Has to come first: the title label, bottom strip and content layer used below belong to the
  // base dialog.
  if (!CGameUI_Dialog_normalDialog::BuildDialog(2)) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_MAINMENU_SIGNATURE").c_str());
  m_bTextListFocused = true;
  const float s = GetUIScale();
  if (m_pBottomStrip != nullptr) {
    const float y = m_pBottomStrip->getContentSize().height / 2;
    AddGamepadKeyHint(kSignKeyUp, m_pBottomStrip, CCPoint(20 * s, y), 0.8f * s, "GAMEU_GAMEPAD_LAB_CHOOSE_SIGN");
    AddGamepadKeyHint(kSignKeyA, m_pBottomStrip, CCPoint(20 * s + 260 * s, y), 0.8f * s, "GAMEU_GAMEPAD_LAB_BUY_SIGN");
  }
  BuildPicker(false, s);
  BuildPicker(true, s);
  BuildTestButton(s);
  return true;
}

// Makes one of the two pickers, without cells as yet; FillList sets their number once the
// merchandise is known. The callbacks point at this dialog, which is why onExit clears the
// picker's target.
void CGameUI_Dialog_Signature::BuildPicker(bool sound, float s) {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const CCSize size = content->getContentSize();
  // Half the width after three gaps of 20 scaled units. At scale 1 and a width of 1060 each picker
  // is 500 wide, the text list from 20 to 520 and the sound list from 540 to 1040.
  const CCSize view((size.width - 60 * s) / 2, size.height - 24 * s);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = sound ? picker_builder_selector(CGameUI_Dialog_Signature::BuildSoundCell)
                            : picker_builder_selector(CGameUI_Dialog_Signature::BuildTextCell);
  callbacks.chosen = sound ? picker_index_selector(CGameUI_Dialog_Signature::OnSoundCellCentred)
                           : picker_index_selector(CGameUI_Dialog_Signature::OnTextCellCentred);
  callbacks.touched = sound ? picker_index_selector(CGameUI_Dialog_Signature::OnChooseSound)
                            : picker_index_selector(CGameUI_Dialog_Signature::OnChooseText);
  GameUI_picker* picker =
      GameUI_picker::create(false, view, CCSize(view.width, kSignCellHeight), 1, 0, static_cast<int>(2 * s), 0, false,
                            GameUI_picker::kMenuListPriority, callbacks);
  if (picker == nullptr) return;
  picker->setAnchorPoint(CCPoint(0, 0));
  const float left = 20 * s + (sound ? view.width + 20 * s : 0);
  picker->setPosition(CCPoint(left, 4 * s));
  content->addChild(picker, sound ? 56 : 55);
  (sound ? m_pSoundPicker : m_pTextPicker) = picker;
}

void CGameUI_Dialog_Signature::BuildTestButton(float s) {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const CCSize size = content->getContentSize();
  const std::string caption = GetUITextByKey("GAME_UI_KILLER_TEST");
  m_pTestButton = GameUI_customBtn::create(
      caption.c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
      cccontrol_selector(CGameUI_Dialog_Signature::OnTestButton), CCSize(200 * s, 60 * s));
  if (m_pTestButton == nullptr) return;
  m_pTestButton->setAnchorPoint(CCPoint(0.5f, 0));
  // Below the content layer: the button is 60 scaled units high and its foot is at -76, so its top
  // stays 16 under the layer's lower edge.
  m_pTestButton->setPosition(CCPoint(size.width / 2, -76 * s));
  content->addChild(m_pTestButton, 3);
  const CCSize own = m_pTestButton->getContentSize();
  AddGamepadKeyHint(kSignKeyB, m_pTestButton, CCPoint(4 * s, own.height / 2), s);
}

// Fills the lists straight away when both classes are cached. Otherwise it shows the waiting box,
// begins the wait with its two handlers and tries the first send; UpdateFrame carries the wait on
// from there.
void CGameUI_Dialog_Signature::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_signature", nullptr);
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  const bool texts = cache->IsReady(kTextClass);
  const bool sounds = cache->IsReady(kSoundClass);
  if (texts && sounds) {
    FillLists();
    return;
  }
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(CGameUI_Dialog_Signature::OnShopListReply),
                 callfuncO_selector(CGameUI_Dialog_Signature::OnShopListFailed));
  SendShopList();
}

// Asks for the classes that are lacking: only sounds when the texts are cached, only texts when
// the sounds are, else both. Returning while another request is pending leaves the wait unsent, so
// UpdateFrame calls this again. A send that is turned down ends the wait, or the waiting box would
// stay up.
void CGameUI_Dialog_Signature::SendShopList() {
  // Another screen's send keeps its own classes; the frame step asks once it is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  const bool texts = cache->IsReady(kTextClass);
  const bool sounds = cache->IsReady(kSoundClass);
  const bool sent = texts    ? m_Prices.Send({kSoundClass})
                    : sounds ? m_Prices.Send({kTextClass})
                             : m_Prices.Send({kTextClass, kSoundClass});
  if (!sent) StopShopListWait();
}

// Drives the wait frame by frame: first until the request could be sent, then until it is no
// longer pending. This also ends a wait for which neither handler was called.
void CGameUI_Dialog_Signature::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  if (!m_Prices.IsWaiting()) return;
  if (!m_Prices.WasSent()) {
    SendShopList();
    return;
  }
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // Delivered without a word to this dialog: a refusal shows its own box.
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  // Both classes in the cache count as a reply, whoever was told of it; anything less ends the
  // wait with the lists unfilled.
  if (cache->IsReady(kTextClass) && cache->IsReady(kSoundClass)) {
    OnShopListReply(nullptr);
  } else {
    StopShopListWait();
  }
}

// Reached from the request's callback and from UpdateFrame. A reply that comes before this dialog
// has sent its own request, or that TakeReply turns down, changes nothing.
void CGameUI_Dialog_Signature::OnShopListReply(CCObject*) {
  if (!m_Prices.WasSent() || !m_Prices.TakeReply()) return;
  FillLists();
  ShowHttpWaiting(0);
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_Signature, "UI1stHint_Signature", this);
}

void CGameUI_Dialog_Signature::OnShopListFailed(CCObject*) {
  // A failure that arrives before this dialog's own send belongs to another request and must not
  // end the wait.
  if (m_Prices.IsWaiting() && m_Prices.WasSent()) StopShopListWait();
}

void CGameUI_Dialog_Signature::StopShopListWait() {
  // The lists stay empty; the dialog can still be closed.
  m_Prices.Stop();
  ShowHttpWaiting(0);
}

// Cuts the ways back into this dialog when it leaves the screen: the price wait, the buyer's
// delegate and the pickers' callbacks. Dropping the box entry means that a box answered afterwards
// buys nothing.
void CGameUI_Dialog_Signature::onExit() {
  m_Prices.Stop();
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  for (GameUI_picker* picker : {m_pTextPicker, m_pSoundPicker}) {
    if (picker != nullptr) picker->ClearTarget();
  }
  m_bHasBoxEntry = false;
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_Signature::FillLists() {
  // Both pickers or none: with one missing, neither list is filled.
  if (m_pTextPicker == nullptr || m_pSoundPicker == nullptr) return;
  FillList(false);
  FillList(true);
}

// Connects one cached class to its picker and starts at the entry chosen in the save, or at the
// first when there is no save or the choice is not listed. List pointer and current index are set
// before SetCellCount because BuildCell reads both.
void CGameUI_Dialog_Signature::FillList(bool sound) {
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  const int32_t merchClass = sound ? kSoundClass : kTextClass;
  if (!cache->IsReady(merchClass)) return;
  // The dialog keeps a plain pointer to the cache's own vector and no copy, so ListOf is good only
  // while the cache keeps that vector in place.
  const std::vector<SMSvrInfo>* list = cache->GetClassEntries(merchClass);
  (sound ? m_pSoundList : m_pTextList) = list;
  if (list == nullptr || list->empty()) return;
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int32_t chosen = mine == nullptr ? -1 : sound ? mine->m_nSpecialSound : mine->m_nSpecialText;
  auto found = std::find_if(list->begin(), list->end(),
                            [chosen](const SMSvrInfo& entry) { return entry.m_nMerchandiseId == chosen; });
  int& current = CurrentOf(sound);
  current = found == list->end() ? 0 : static_cast<int>(found - list->begin());
  GameUI_picker* picker = PickerOf(sound);
  picker->SetCellCount(static_cast<int>(list->size()));
  picker->ScrollToIndex(current, false);
}

// Setting the same cell count again is how this dialog has its cells rebuilt after a change of
// choice, focus or ownership. Before the list is known it does nothing.
void CGameUI_Dialog_Signature::RedrawPicker(bool sound) {
  GameUI_picker* picker = PickerOf(sound);
  const std::vector<SMSvrInfo>* list = ListOf(sound);
  if (picker != nullptr && list != nullptr) picker->SetCellCount(static_cast<int>(list->size()));
}

void CGameUI_Dialog_Signature::RefreshPickers() {
  RedrawPicker(false);
  RedrawPicker(true);
}

void CGameUI_Dialog_Signature::BuildTextCell(GameUI_picker*, extension::CCTableViewCell* cell, int index) {
  BuildCell(false, cell, index);
}

void CGameUI_Dialog_Signature::BuildSoundCell(GameUI_picker*, extension::CCTableViewCell* cell, int index) {
  BuildCell(true, cell, index);
}

// Rebuilds one cell from the save and the table each time it is asked for, so no state of an entry
// is kept in the cell. An index outside the list leaves the cell blank.
void CGameUI_Dialog_Signature::BuildCell(bool sound, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr) return;
  // A cell may come back with the children of an earlier build, which would otherwise pile up
  // under the new ones.
  cell->removeAllChildrenWithCleanup(true);
  const std::vector<SMSvrInfo>* list = ListOf(sound);
  if (!IsSignIndexIn(list, index)) return;
  const SMSvrInfo& entry = (*list)[index];
  SMerchandiseDesc row;
  ReadSignRow(entry.m_nMerchandiseId, &row);
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Free entries count as owned even before Choose has put them in the save. Without a save
  // nothing is owned or chosen, so even a free entry gets the blank button.
  const bool owned =
      mine != nullptr && (entry.m_nPayType == kSignFreePayType || SignOwnedCount(mine, entry.m_nMerchandiseId) > 0);
  const int32_t chosenId = mine == nullptr ? -1 : sound ? mine->m_nSpecialSound : mine->m_nSpecialText;
  const bool chosen = mine != nullptr && entry.m_nMerchandiseId == chosenId;
  GameUI_picker* picker = PickerOf(sound);
  // The key hint goes on the current cell of the focused list only: the text list when
  // m_bTextListFocused is true, the sound list when it is false.
  const bool highlighted = index == CurrentOf(sound) && m_bTextListFocused != sound;
  const float s = GetUIScale();
  // Keeps the button of 44 scaled units at least 2 units off the left edge. At scale 1 that needs
  // 24, so half the cell height, 32, wins; at scale 2 it needs 46, which wins.
  const float centre = std::max(kSignCellHeight / 2, 22 * s + 2);
  BuildCellContent(chosen, owned, row, picker, cell, highlighted, centre);
  // The entry in use needs no button, as there is nothing left to choose or buy.
  if (owned && chosen) return;
  // An entry not owned gets a blank caption because BuildCellContent lays the currency icon over
  // the same spot, at z 7 above the button's 5.
  const std::string caption = owned ? GetUITextByKey("GAME_DLG_OPTION_TITLE") : std::string(" ");
  GameUI_customBtn* button = GameUI_customBtn::create(
      caption.c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
      sound ? cccontrol_selector(CGameUI_Dialog_Signature::OnSoundCellButton)
            : cccontrol_selector(CGameUI_Dialog_Signature::OnTextCellButton),
      CCSize(44 * s, 44 * s));
  if (button == nullptr) return;
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(CCPoint(centre, kSignCellHeight / 2));
  // The index travels as the button's tag; the cell button handlers read it back from there.
  cell->addChild(button, 5, index);
}

void CGameUI_Dialog_Signature::BuildCellContent(bool chosen, bool owned, const SMerchandiseDesc& row,
                                                GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                bool highlighted, float centre) {
  const float s = GetUIScale();
  const float width = picker != nullptr ? picker->GetFittedCellSize().width : 0;
  const CCSize size(width, kSignCellHeight);
  const CCPoint middle(width / 2, kSignCellHeight / 2);
  PlaceUIPicture(cell, "components", "GameUI_components_userBtn_0.png", size, CCPoint(0.5f, 0.5f), middle, 2);
  if (chosen) {
    // Same z as the cell picture, so it has to be added after it to show on top; being 4 units
    // smaller, it leaves a rim of 2 on each side.
    PlaceUIPicture(cell, "components", "GameUI_components_shellBtn_2.png", CCSize(width - 4, kSignCellHeight - 4),
                   CCPoint(0.5f, 0.5f), middle, 2);
  }
  if (CCLabelTTF* name = CreateUILabel(SignNameText(row).c_str(), 0, GetUIFontSize(0))) {
    name->setAnchorPoint(CCPoint(0, 0.5f));
    // The button reaches 22 scaled units right of its centre, so the name starts 10 after it. The
    // same offset is kept when the cell has no button, so the names stay in line.
    name->setPosition(CCPoint(10 * s + 22 * s + centre, kSignCellHeight / 2));
    cell->addChild(name, 5);
  }
  const CCSize icon(44 * s, 44 * s);
  if (!owned) {
    // The icon follows the table row's column, while AskToBuy goes by the pay type of the server
    // entry. Other column values show no icon.
    const char* price = row.m_nColumn17 == 1   ? "GameUI_icon_coin.png"
                        : row.m_nColumn17 == 2 ? "GameUI_icon_credit.png"
                                               : nullptr;
    if (price != nullptr) {
      PlaceUIPicture(cell, "icon", price, icon, CCPoint(0.5f, 0.5f), CCPoint(centre, kSignCellHeight / 2), 7);
    }
  }
  if (row.m_nType == kSignSoundType) {
    PlaceUIPicture(cell, "icon", "GameUI_icon_sound.png", icon, CCPoint(1.0f, 0.5f),
                   CCPoint(width - 10 * s, kSignCellHeight / 2), 7);
  }
  if (highlighted) {
    if (CCNode* hint = AddGamepadKeyHint(kSignKeyA, cell, CCPoint(width / 2, kSignCellHeight / 2), 1.2f * s)) {
      hint->runAction(PulseActionLarge());
    }
  }
}

// Tells whether the button lies fully inside the picker's view, so that a tap on one scrolled
// partly out of it chooses nothing.
bool CGameUI_Dialog_Signature::IsWhollyInPicker(CCNode* button, GameUI_picker* picker) const {
  return picker != nullptr && picker->HoldsWholly(button);
}

void CGameUI_Dialog_Signature::OnTextCellButton(CCObject* sender, unsigned int) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (IsWhollyInPicker(button, m_pTextPicker)) OnChooseText(button->getTag());
}

void CGameUI_Dialog_Signature::OnSoundCellButton(CCObject* sender, unsigned int) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (IsWhollyInPicker(button, m_pSoundPicker)) OnChooseSound(button->getTag());
}

void CGameUI_Dialog_Signature::OnTextCellCentred(int index) { OnCellCentred(false, index); }

void CGameUI_Dialog_Signature::OnSoundCellCentred(int index) { OnCellCentred(true, index); }

// Makes the centred cell the current one, which is what the test button previews and the keys
// start from. Both pickers are redrawn to move the key hint.
void CGameUI_Dialog_Signature::OnCellCentred(bool sound, int index) {
  if (!IsSignIndexIn(ListOf(sound), index)) return;
  CurrentOf(sound) = index;
  RefreshPickers();
}

void CGameUI_Dialog_Signature::OnChooseText(int index) { Choose(false, index); }

void CGameUI_Dialog_Signature::OnChooseSound(int index) { Choose(true, index); }

// The one way to pick an entry, for touches, cell buttons and the A key. An owned or free entry is
// chosen at once. A priced one that is not owned only opens the box here and is chosen later in
// OnBuyDone.
void CGameUI_Dialog_Signature::Choose(bool sound, int index) {
  const std::vector<SMSvrInfo>* list = ListOf(sound);
  if (!IsSignIndexIn(list, index)) return;
  const SMSvrInfo entry = (*list)[index];
  SMerchandiseDesc row;
  ReadSignRow(entry.m_nMerchandiseId, &row);
  // Played before the save and the ownership are looked at, so a sound can be heard before it is
  // bought.
  if (sound) PlayKillSignSound(GetKillSignSoundName(entry.m_nMerchandiseId));
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  // The save field and the setter are picked together here, so that the steps below serve both
  // lists and cannot mix them up.
  int32_t SWebSavePlayerData::*const chosenField =
      sound ? &SWebSavePlayerData::m_nSpecialSound : &SWebSavePlayerData::m_nSpecialText;
  void (*const choose)(int32_t) = sound ? &GLI_SetKillSignSound : &GLI_SetKillSignText;
  const int32_t before = mine->*chosenField;
  if (SignOwnedCount(mine, entry.m_nMerchandiseId) < 1) {
    if (entry.m_nPayType == kSignFreePayType) {
      // Free entries are everyone's: held before they are chosen.
      mine->AddGoods(entry.m_nMerchandiseId, 1);
    } else {
      AskToBuy(sound, entry, row);
    }
  }
  // Counted afresh: a free entry has just been added above, while a priced one still has none
  // because the box has only been opened.
  const int32_t count = SignOwnedCount(mine, entry.m_nMerchandiseId);
  if (count >= 1) choose(entry.m_nMerchandiseId);
  // Choosing the entry already in use changes no cell, so the redraw is left out.
  if (mine->*chosenField != before) RedrawPicker(sound);
  if (count >= 1) {
    if (GameUI_picker* picker = PickerOf(sound)) picker->ScrollToIndex(sound ? m_nCurrentSound : index, true);
  }
}

void CGameUI_Dialog_Signature::AskToBuy(bool sound, const SMSvrInfo& entry, const SMerchandiseDesc& row) {
  // Only coins and credits have a box; with another pay type the tap ends here and no entry is
  // stored.
  if (entry.m_nPayType != SMSvrInfo::kPayCoins && entry.m_nPayType != SMSvrInfo::kPayCredits) return;
  const std::string item =
      GetUITextByKey(sound ? "GAME_UI_MAINMENU_SIGNATURE_SOUND" : "GAME_UI_MAINMENU_SIGNATURE_TITLE") + ": " +
      SignNameText(row);
  const std::string message = FormatUIText("GAME_MSG_CONTENT_BUY", {CFormatArg(item)});
  const std::string title = GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE");
  // The answer comes later through OnMsgBoxResult, so the entry is kept by value rather than as a
  // pointer into the cache's list.
  m_BoxEntry = entry;
  m_bHasBoxEntry = true;
  // The price charged, after the discount.
  if (entry.m_nPayType == SMSvrInfo::kPayCoins) {
    CGameUI_messagebox::MessageBoxBuy(this, kBuyBoxTag, this, title.c_str(), message.c_str(), entry.GetGoldPrice(),
                                      true, nullptr, 0);
  } else {
    CGameUI_messagebox::MessageBoxBuyWithIcon(this, kBuyBoxTag, this, title.c_str(), message.c_str(),
                                              entry.GetPointPrice(), true, nullptr, 0, nullptr);
  }
}

void CGameUI_Dialog_Signature::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
  if (tag != kBuyBoxTag || !m_bHasBoxEntry) return;
  const SMSvrInfo entry = m_BoxEntry;
  // Cleared before the button is looked at, so that either answer uses the entry up and a repeated
  // result cannot buy twice.
  m_bHasBoxEntry = false;
  // Button 1 is the one that buys; any other result just drops the entry.
  if (button != 1) return;
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->TryBuyMerchandise(this, &entry, 1, this, 0, 1, -1);
}

// Puts a bought entry to use at once. The player bar is refreshed first, whatever was bought, but
// choosing needs a save and a readable table row, whose type decides between sound and text. Goods
// of another type are left unchosen.
void CGameUI_Dialog_Signature::OnBuyDone(int, const SMSvrInfo* merchandise, int, int, int) {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  if (merchandise == nullptr || GLI_GetPlayerSave() == nullptr) return;
  SMerchandiseDesc row;
  if (!ReadSignRow(merchandise->m_nMerchandiseId, &row)) return;
  if (row.m_nType == kSignSoundType) {
    GLI_SetKillSignSound(merchandise->m_nMerchandiseId);
    // The bought cell loses its price icon and button and gets the chosen frame.
    RedrawPicker(true);
  } else if (row.m_nType == kSignTextType) {
    GLI_SetKillSignText(merchandise->m_nMerchandiseId);
    RedrawPicker(false);
  }
}

// Shows the sign as a kill would, with the player's own name, level and gun. A current text is
// required; without a current sound, or with one that has no file name, null is passed in its
// place.
void CGameUI_Dialog_Signature::OnTestButton(CCObject*, unsigned int) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || !IsSignIndexIn(m_pTextList, m_nCurrentText)) return;
  // The centred cells, not the chosen ones: what the player is looking at.
  const std::string text = GetKillSignText((*m_pTextList)[m_nCurrentText].m_nMerchandiseId);
  const std::string sound = IsSignIndexIn(m_pSoundList, m_nCurrentSound)
                                ? GetKillSignSoundName((*m_pSoundList)[m_nCurrentSound].m_nMerchandiseId)
                                : std::string();
  SKillerCardInfo killer;
  GLI_FillKillerCardFromMyGun(&killer);
  const SWebSaveRoleInfo& role = mine->m_Role;
  CGameUI_popSign::Show(role.m_sAvatarUrl.c_str(), role.m_sTitle.c_str(), role.m_sNickname.c_str(), role.GetLevel(),
                        text.c_str(), sound.empty() ? nullptr : sound.c_str(), &killer, kSignPreviewSeconds, 1);
}

// Handles up, down and A for the focused list. False hands the key on to the base dialog, which
// happens when the list has fewer than two entries.
bool CGameUI_Dialog_Signature::OnListKey(int key) {
  const bool sound = !m_bTextListFocused;
  GameUI_picker* picker = PickerOf(sound);
  // The picker's total includes the spacer cells at both ends; without them the number matches the
  // list.
  const int cells =
      picker != nullptr ? picker->GetTotalCells() - picker->GetLeadingSpacers() - picker->GetTrailingSpacers() : 0;
  if (cells < 2) return false;
  PlayUISound(kSignClick);
  const int current = CurrentOf(sound);
  if (key == kSignKeyA) {
    Choose(sound, current);
    return true;
  }
  // Stops at the ends instead of wrapping: with 3 entries, down from index 2 gives min(3, 2) = 2.
  const int index = key == kSignKeyUp ? std::max(current - 1, 0) : std::min(current + 1, cells - 1);
  picker->ScrollToIndex(index, false);
  // Called directly so that the current index and the key hint move with the key, without counting
  // on the picker to report the scroll.
  OnCellCentred(sound, index);
  return true;
}

// Left and right move the focus between the lists; the other keys act on the focused list or the
// test button. A key that was not used up, as well as left and right, goes on to the base dialog.
// A null event counts as key 0 and is passed on too.
bool CGameUI_Dialog_Signature::OnKeyDown(CUIKeyEvent* event) {
  const int key = event != nullptr ? event->GetKeyCode() : 0;
  switch (key) {
    case kSignKeyRight:
    case kSignKeyLeft: {
      PlayUISound(kSignClick);
      const bool toSound = key == kSignKeyRight;
      // Equal means that the focus is on the other list: right (true) while the text list is
      // focused (true) switches to sounds, and a second right finds false and true and leaves the
      // focus there.
      if (m_bTextListFocused == toSound) {
        m_bTextListFocused = !toSound;
        RefreshPickers();
      }
      break;
    }
    case kSignKeyUp:
    case kSignKeyDown:
    case kSignKeyA:
      if (OnListKey(key)) return true;
      break;
    case kSignKeyB:
      if (IsControlUsable(m_pTestButton)) {
        PlayUISound(kSignClick);
        OnTestButton(nullptr, 0);
        return true;
      }
      break;
    default:
      break;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
