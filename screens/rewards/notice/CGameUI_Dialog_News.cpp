/*
 * Runs the tabbed news dialog: a list of tabs on the left and, beside it, the pages, of which
 * SwitchTab shows one at a time. init builds the pages hidden; UpdateFrame waits for the privilege
 * page's list, then lets BuildTabs decide which tabs exist and SelectTabById open the requested
 * one. A tab id names a page, while an index is a row of m_vecTabOrder, and the picker works with
 * indexes only. Keys go to the open page where it uses them, otherwise to the base dialog. Three
 * pages are also reachable through static pointers, claimed and released as the dialog enters and
 * exits.
 */
#include "screens/rewards/notice/CGameUI_Dialog_News.h"

#include <algorithm>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/gift/CRewardsMenuNeighbours.h"
#include "screens/rewards/notice/CBoardLayer.h"
#include "screens/rewards/notice/CContinueLoginRewardLayer.h"
#include "screens/rewards/notice/CExchangeLayer.h"
#include "screens/rewards/notice/COnlineGiftLayer.h"
#include "screens/rewards/notice/CPrivilegeLayer.h"
#include "screens/rewards/notice/CSignLayer.h"
#include "screens/rewards/notice/CUpdatePackageLayer.h"
#include "screens/rewards/notice/CVipLayer.h"

using namespace cocos2d;

namespace {

// The name goes to the analytics, the key to the visible title.
struct SNewsTabRow {
  const char* name;
  const char* titleKey;
};

// Indexed by tab id, so the rows must stay in the order of the kTab constants. The order on screen
// is set in BuildTabs.
constexpr SNewsTabRow kNewsTabRows[CGameUI_Dialog_News::kTabCount] = {
    {"News", "GAME_UI_NOTICE_BOARD"},
    {"Download", "GAME_UI_NOTICE_UPDATEPACKAGE"},
    {"Sign", "GAME_UI_NOTICE_SIGN"},
    {"Privilege", "GAME_UI_NOTICE_PRIVILEGE"},
    {"Exchg", "GAME_UI_NOTICE_EXCHANGE"},
    {"VIP", "GAME_UI_NOTICE_VIP"},
    {"Online", "GAME_UI_NOTICE_ONLINEGIFT"},
    {"ContinueLogin", "GAME_UI_NOTICE_CONTINUE_LOGIN_REWARD"},
};

constexpr const char* kNewsClick = "ui_click.ogg";
constexpr const char* kNewsAnalyticsEvent = "ui_news";
constexpr ccColor3B kNewsTitleColour = {255, 153, 0};
constexpr int kNewsListZ = 4;
constexpr int kNewsLayerZ = 2;
constexpr int kNewsCloseZ = 3;
constexpr int kNewsCloseKey = 9063;
// The stored hints, in the order of m_apKeyHints.
constexpr int kNewsHintKeys[4] = {9004, 9051, 9053, 9052};
constexpr const char* kNewsHintTexts[4] = {
    "GAMEU_GAMEPAD_LAB_DIRECTION_SELECT_CONTINUE_LOGIN", "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_UPPAGE",
    "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_DOWNPAGE", "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_SECONDGIFT"};
constexpr int kNewsBarHintKey = 9002;
constexpr const char* kNewsBarHintText = "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_BAR";

// My record with its download gift untaken, or null.
const SWebSavePlayerData* NewsRecordWithDownloadGift(bool taken) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return nullptr;
  // Any nonzero value counts as taken. The record comes back only when this agrees with the
  // argument, so null means either no record or the opposite state; callers cannot tell the two
  // apart.
  const bool isTaken = mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] != 0;
  return isTaken == taken ? mine : nullptr;
}

}  // namespace

// These pointers own nothing. They refer to pages that belong to a dialog's node tree and must be
// cleared before that dialog goes away.
CSignLayer* CGameUI_Dialog_News::s_pSignLayer = nullptr;
CVipLayer* CGameUI_Dialog_News::s_pVipLayer = nullptr;
COnlineGiftLayer* CGameUI_Dialog_News::s_pOnlineLayer = nullptr;

// Needs both an untaken gift and a client level version above 1; version 1 gives false even when
// the gift is untaken.
bool IsDownloadGiftWaiting() { return NewsRecordWithDownloadGift(false) != nullptr && ClientLevelVersion() > 1; }

const char* CGameUI_Dialog_News::TabName(int32_t id) {
  return id >= 0 && id < kTabCount ? kNewsTabRows[id].name : nullptr;
}

const char* CGameUI_Dialog_News::TabTitleKey(int32_t id) {
  return id >= 0 && id < kTabCount ? kNewsTabRows[id].titleKey : nullptr;
}

CCScene* CGameUI_Dialog_News::scene() { return scene(kDefaultTab); }

CCScene* CGameUI_Dialog_News::scene(int tab) {
  CGameUI_Dialog_News* dialog = create(tab);
  // A dialog that cannot be made gives no scene at all, so the caller never gets an empty one.
  if (dialog == nullptr) return nullptr;
  CCScene* scene = CCScene::create();
  if (scene != nullptr) scene->addChild(dialog);
  return scene;
}

// The first screen argument is the id of the tab to open.
CCScene* CGameUI_Dialog_News::BuildFromScreenArgs(const SScreenArgs& args) { return scene(args.values[0]); }

CGameUI_Dialog_News* CGameUI_Dialog_News::create(int tab) {
  auto* dialog = new CGameUI_Dialog_News(tab);
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

// Only remembers the requested tab. It is opened later from UpdateFrame, once the tabs exist.
CGameUI_Dialog_News::CGameUI_Dialog_News(int tab) : m_nCurrentTab(tab) { setTag(kNodeTag); }

CGameUI_Dialog_News::~CGameUI_Dialog_News() {
  // onExit releases them too, but init has already claimed them, and a dialog destroyed without
  // ever entering gets no onExit.
  ReleaseSharedLayers();
  // The picker holds this dialog as its callback target, so the target is cleared in case the
  // picker lives on longer.
  if (m_pTabList != nullptr) m_pTabList->ClearTarget();
}

bool CGameUI_Dialog_News::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  // The base's title ornament is already "GameUI_frame_dialogTitle_0.png".
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString("");
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;

  const float s = GetUIScale();
  const CCSize F = content->getContentSize();
  const CCSize listSize(s * (180 + 5 * s), F.height);
  // A sixth of the height per cell, so six tabs fit at once: with a content height of 600 each is
  // 100 high.
  const CCSize cellSize(180 * s, listSize.height / 6);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_News::BuildTabCell);
  // The two callbacks differ: OnTabSelected switches the page and logs it, while SelectTabByIndex
  // scrolls the list to the row and switches without logging.
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_News::OnTabSelected);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_News::SelectTabByIndex);
  m_pTabList = GameUI_picker::create(false, listSize, cellSize, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority,
                                     callbacks);
  if (m_pTabList != nullptr) {
    m_pTabList->setAnchorPoint(CCPoint(0, 0));
    m_pTabList->setPosition(CCPoint(5 * s, 0));
    content->addChild(m_pTabList, kNewsListZ);
  }

  // With s = 1, a content width of 1000 and a list 185 wide, the page is 795 wide and starts at x
  // = 1185 / 2 - 397.5 = 195. That leaves 10 on either side of it.
  const CCSize page(F.width - listSize.width - 20 * s, F.height - 10 * s);
  const float x = (F.width + listSize.width) / 2 - page.width / 2;
  if (!BuildLayers(page, x, 7 * s)) return false;
  BuildCloseButton(s);
  BuildKeyHints(s);
  // Done after BuildLayers, since it copies the page pointers made there.
  ClaimSharedLayers();
  CRewardsMenuNeighbours::SetNewsDialogOpen(true);
  return true;
}

// A page that cannot be made stays null and is skipped, and the dialog opens without it. That is
// why GetTabLayer and its callers deal with null.
bool CGameUI_Dialog_News::BuildLayers(const CCSize& page, float x, float y) {
  CCLayer* content = GetContentLayer();
  m_pBoardLayer = CBoardLayer::create(page, m_pBottomStrip);
  m_pDownloadLayer = CUpdatePackageLayer::create(page);
  m_pPrivilegeLayer = CPrivilegeLayer::create(page);
  m_pSignLayer = CSignLayer::create(page);
  m_pExchangeLayer = CExchangeLayer::create(page);
  m_pVipLayer = CVipLayer::create(page);
  m_pOnlineLayer = COnlineGiftLayer::create(page);
  m_pContinueLoginLayer = CContinueLoginRewardLayer::create(page);
  for (int32_t id = 0; id < kTabCount; ++id) {
    CNoticBaseLayer* layer = GetTabLayer(id);
    if (layer == nullptr) continue;
    layer->setAnchorPoint(CCPoint(0, 0));
    layer->setPosition(CCPoint(x, y));
    content->addChild(layer, kNewsLayerZ);
    // Pages start hidden, because they share one position and would otherwise be drawn over each
    // other until the first tab is selected.
    layer->Hide();
  }
  if (m_pContinueLoginLayer != nullptr) m_pContinueLoginLayer->SetBoxParent(this);
  return true;
}

void CGameUI_Dialog_News::BuildCloseButton(float s) {
  // The strip carries both the button and the key hints; without it the dialog has neither.
  if (m_pBottomStrip == nullptr) return;
  const CCSize bar = m_pBottomStrip->getContentSize();
  m_pCloseButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LAB_CLOSE").c_str(),
                                            "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                            this, cccontrol_selector(CGameUI_Dialog_News::OnClosePressed),
                                            CCSize(140 * s, bar.height - 6 * s), GetUIFontName(5), GetUIFontSize(5));
  if (m_pCloseButton == nullptr) return;
  m_pCloseButton->setAnchorPoint(CCPoint(1, 0.5f));
  m_pCloseButton->setPosition(CCPoint(bar.width - 5 * s, bar.height / 2));
  m_pBottomStrip->addChild(m_pCloseButton, kNewsCloseZ);
  if (IUIKit* kit = GetUIKit()) {
    const CCSize own = m_pCloseButton->getContentSize();
    // The icon is a child of the button and anchored at its right middle, so it sits just inside
    // the button's right edge.
    kit->CreateGamepadKeyIcon(kNewsCloseKey, m_pCloseButton, CCPoint(own.width - 2 * s, own.height / 2),
                              CCPoint(1, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Dialog_News::BuildKeyHints(float s) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || m_pBottomStrip == nullptr) return;
  const float y = m_pBottomStrip->getContentSize().height / 2;
  const float step = 150 * s;
  const CCSize side(32 * s, 32 * s);
  float x = 140 * s;
  kit->CreateGamepadKeyIcon(kNewsBarHintKey, m_pBottomStrip, CCPoint(x, y), CCPoint(0, 0.5f), side, 0,
                            GetUITextByKey(kNewsBarHintText).c_str());
  // Only one of the tab hints shows at a time but 9051 and 9053, side by side.
  x += step;
  // Slots 0, 1 and 3 share one place and slot 2 is a step further right. With s = 1 the bar hint
  // stands at 140, the shared place is 290 and slot 2 is at 440.
  const float at[4] = {x, x, x + step, x};
  for (int i = 0; i < 4; ++i) {
    m_apKeyHints[i] = kit->CreateGamepadKeyIcon(kNewsHintKeys[i], m_pBottomStrip, CCPoint(at[i], y),
                                                CCPoint(0, 0.5f), side, 0, GetUITextByKey(kNewsHintTexts[i]).c_str());
    // Created hidden; UpdateKeyHints makes visible those that belong to the open tab.
    if (m_apKeyHints[i] != nullptr) m_apKeyHints[i]->setVisible(false);
  }
}

// Overwrites whatever another dialog had claimed, so the pointers follow the dialog that claimed
// last.
void CGameUI_Dialog_News::ClaimSharedLayers() {
  s_pSignLayer = m_pSignLayer;
  s_pVipLayer = m_pVipLayer;
  s_pOnlineLayer = m_pOnlineLayer;
}

void CGameUI_Dialog_News::ReleaseSharedLayers() {
  // Another dialog's layers stay its own.
  if (s_pSignLayer == m_pSignLayer) s_pSignLayer = nullptr;
  if (s_pVipLayer == m_pVipLayer) s_pVipLayer = nullptr;
  if (s_pOnlineLayer == m_pOnlineLayer) s_pOnlineLayer = nullptr;
}

// The one place that links ids to pages. Null means an unknown id or a page that could not be
// made.
CNoticBaseLayer* CGameUI_Dialog_News::GetTabLayer(int32_t id) const {
  switch (id) {
    case kTabBoard:
      return m_pBoardLayer;
    case kTabDownload:
      return m_pDownloadLayer;
    case kTabSign:
      return m_pSignLayer;
    case kTabPrivilege:
      return m_pPrivilegeLayer;
    case kTabExchange:
      return m_pExchangeLayer;
    case kTabVip:
      return m_pVipLayer;
    case kTabOnline:
      return m_pOnlineLayer;
    case kTabContinueLogin:
      return m_pContinueLoginLayer;
    default:
      return nullptr;
  }
}

void CGameUI_Dialog_News::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Back from a screen pushed over it: the dialog is open again.
  ClaimSharedLayers();
  // Repeats what init did, because onExit closes the flag and drops the pointers each time the
  // dialog leaves the stage.
  CRewardsMenuNeighbours::SetNewsDialogOpen(true);
  if (m_pCloseButton != nullptr) m_pCloseButton->SetTouchPriority(kCloseButtonPriority);
}

void CGameUI_Dialog_News::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Only the dialog's own close button and keys close it.
  if (auto* back = dynamic_cast<CPictureButton*>(m_pBackButton)) {
    back->SetActive(false);
  } else if (m_pBackButton != nullptr) {
    m_pBackButton->setEnabled(false);
  }
}

void CGameUI_Dialog_News::onExit() {
  CRewardsMenuNeighbours::SetNewsDialogOpen(false);
  // Runs before the base's onExit, so the shared pointers are gone before the dialog is taken off
  // the stage.
  ReleaseSharedLayers();
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_News::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  // Whether there is a privilege tab depends on HasPrivileges, so the tabs wait for that page to
  // finish its list. The flag makes this happen once, and m_nCurrentTab still holds the tab given
  // to the constructor.
  if (!m_bTabsBuilt && m_pPrivilegeLayer != nullptr && m_pPrivilegeLayer->IsListBuilt()) {
    BuildTabs();
    SelectTabById(m_nCurrentTab);
    m_bTabsBuilt = true;
  }
  // Checked on each frame while a download tab is listed, so the tab goes away once the record
  // shows the gift as taken, without a call from the page.
  if (m_bDownloadTab) RemoveDownloadTab();
}

// The order of the calls to add is the order on screen, and a tab's index depends on which ones
// before it are present: continue-login is at index 3 without privileges and at 4 with them.
void CGameUI_Dialog_News::BuildTabs() {
  m_mapTabTitles.clear();
  m_vecTabOrder.clear();
  auto add = [this](int32_t id) {
    m_vecTabOrder.push_back(id);
    m_mapTabTitles[id] = GetUITextByKey(TabTitleKey(id));
  };
  add(kTabOnline);
  add(kTabSign);
  add(kTabVip);
  if (m_pPrivilegeLayer != nullptr && m_pPrivilegeLayer->HasPrivileges()) add(kTabPrivilege);
  add(kTabContinueLogin);
  add(kTabBoard);
  if (IsUpdatedInstall()) {
    // An updated install gets no download tab, even with the gift untaken.
    m_bDownloadTab = false;
  } else if (NewsRecordWithDownloadGift(false) != nullptr) {
    add(kTabDownload);
    m_bDownloadTab = true;
  }
  // The exchange tab appears only when the account has invite codes open, and comes last.
  if (g_AccountInfo.m_nInviteCodeOpen > 0) add(kTabExchange);
}

// Also used to refresh the list after the tabs have changed. An id that is not listed leaves the
// open page as it was.
void CGameUI_Dialog_News::SelectTabById(int32_t id) {
  if (m_pTabList == nullptr || m_vecTabOrder.empty()) return;
  // Set before scrolling, so the picker has as many cells as m_vecTabOrder has rows when it is
  // given an index from it.
  m_pTabList->SetCellCount(static_cast<int>(m_vecTabOrder.size()));
  const auto found = std::find(m_vecTabOrder.begin(), m_vecTabOrder.end(), id);
  if (found == m_vecTabOrder.end()) return;
  const int index = static_cast<int>(found - m_vecTabOrder.begin());
  m_pTabList->ScrollToIndex(index, false);
  OnTabSelected(index);
}

void CGameUI_Dialog_News::OnTabSelected(int index) {
  // The picker passes a plain index, which must be checked against the current order before it is
  // used.
  if (index < 0 || index >= static_cast<int>(m_vecTabOrder.size())) return;
  const int32_t id = m_vecTabOrder[static_cast<size_t>(index)];
  SwitchTab(id);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(kNewsAnalyticsEvent, TabName(id));
}

// Serves touches and the up and down keys. It scrolls the list itself and, unlike OnTabSelected,
// sends no analytics event.
void CGameUI_Dialog_News::SelectTabByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecTabOrder.size()) || m_pTabList == nullptr) return;
  m_pTabList->ScrollToIndex(index, false);
  SwitchTab(m_vecTabOrder[static_cast<size_t>(index)]);
}

void CGameUI_Dialog_News::SwitchTab(int32_t id) {
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    // The open page is hidden too, even when it is selected again. On the exchange tab this drops
    // the text box, so a code typed there is lost.
    if (CNoticBaseLayer* layer = GetTabLayer(tab)) layer->Hide();
  }
  UpdateKeyHints(id);
  m_nCurrentTab = id;
  // Shown last, when the other pages are hidden and m_nCurrentTab already names the new one. A tab
  // without a page leaves the area empty.
  if (CNoticBaseLayer* layer = GetTabLayer(id)) layer->Show();
}

void CGameUI_Dialog_News::UpdateKeyHints(int32_t id) {
  for (CCNode* hint : m_apKeyHints) {
    if (hint != nullptr) hint->setVisible(false);
  }
  auto show = [this](int slot) {
    if (m_apKeyHints[slot] != nullptr) m_apKeyHints[slot]->setVisible(true);
  };
  // Board and privilege turn pages and use slots 1 and 2 together; sign uses slot 3 and
  // continue-login slot 0. The other tabs show none of the four.
  if (id == kTabBoard || id == kTabPrivilege) {
    show(1);
    show(2);
  } else if (id == kTabSign) {
    show(3);
  } else if (id == kTabContinueLogin) {
    show(0);
  }
}

void CGameUI_Dialog_News::RemoveDownloadTab() {
  // Nothing happens until the record shows the gift as taken; a missing record counts as not yet.
  if (NewsRecordWithDownloadGift(true) == nullptr || m_pTabList == nullptr || m_mapTabTitles.empty()) return;
  const auto found = std::find(m_vecTabOrder.begin(), m_vecTabOrder.end(), kTabDownload);
  if (found == m_vecTabOrder.end()) return;
  m_vecTabOrder.erase(found);
  // The title goes together with the row, so the map and the order keep naming the same tabs.
  m_mapTabTitles.erase(kTabDownload);
  // Ends the check in UpdateFrame.
  m_bDownloadTab = false;
  // Updates the cell count and moves to the board, whichever tab was open. The board is in every
  // list BuildTabs makes, so the search succeeds.
  SelectTabById(kTabBoard);
}

void CGameUI_Dialog_News::BuildTabCell(GameUI_picker* picker, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr) return;
  // Cells are reused, so the old label has to go first. This also leaves a cell empty when its
  // index has no tab.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_vecTabOrder.size())) return;
  const int32_t id = m_vecTabOrder[static_cast<size_t>(index)];
  if (id < 0 || id >= kTabCount) return;
  const auto title = m_mapTabTitles.find(id);
  // Without a picker the size is zero, which puts the label at the cell's origin.
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : CCSize();
  CCLabelTTF* label =
      CCLabelTTF::create(title != m_mapTabTitles.end() ? title->second.c_str() : "", size, kCCTextAlignmentCenter,
                         kCCVerticalTextAlignmentCenter, GetUIFontName(1), GetUIFontSize(1));
  if (label == nullptr) return;
  label->setColor(kNewsTitleColour);
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(CCPoint(size.width / 2, size.height / 2));
  cell->addChild(label);
  bool pulse = false;
  // The pulse is decided when the cell is built, so a gift that becomes ready later shows in the
  // list only after the cell is built again.
  if (id == kTabDownload) pulse = IsDownloadGiftWaiting();
  if (id == kTabSign) pulse = m_pSignLayer != nullptr && m_pSignLayer->HasClaimableDay();
  if (id == kTabVip) pulse = m_pVipLayer != nullptr && m_pVipLayer->IsGiftWaiting();
  if (id == kTabOnline) pulse = m_pOnlineLayer != nullptr && m_pOnlineLayer->IsGiftReady();
  if (pulse) label->runAction(PulseActionLarge());
}

int CGameUI_Dialog_News::ListPosition() const { return m_pTabList != nullptr ? m_pTabList->GetChosenIndex() : 0; }

// The page's answer is returned as it is, so a key the page refuses does not reach the base dialog
// from here. Only a missing page hands it to the base.
bool CGameUI_Dialog_News::Forward(CNoticBaseLayer* layer, CUIKeyEvent* event) {
  if (layer != nullptr) return layer->OnKeyDown(event);
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

void CGameUI_Dialog_News::OnClosePressed(CCObject*, unsigned int) { OnBack(); }

bool CGameUI_Dialog_News::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  const int32_t tab = m_nCurrentTab;
  const int tabs = static_cast<int>(m_vecTabOrder.size());
  switch (key) {
    case 9000:
    case 9004:
      if (tab == kTabContinueLogin) return Forward(m_pContinueLoginLayer, event);
      break;
    case 9002:
    case 9006:
      // With fewer than two tabs there is nowhere to move, and the key goes to the base.
      if (tabs < 2) break;
      PlayUISound(kNewsClick);
      // 9002 moves up and 9006 down, stopping at the ends: with five tabs, down from index 4 stays
      // at 4 and up from 0 stays at 0. The tab is then selected again, so its page is hidden and
      // shown anew.
      SelectTabByIndex(std::clamp(ListPosition() + (key == 9002 ? -1 : 1), 0, tabs - 1));
      return true;
    case 9010:
      // The board and continue-login have no use for this key here, so it passes to the base for
      // them.
      if (tab != kTabBoard && tab != kTabContinueLogin) return Forward(GetTabLayer(tab), event);
      break;
    case 9011:
    case 9020:
    case 9021:
      if (tab == kTabSign || tab == kTabPrivilege || tab == kTabExchange) return Forward(GetTabLayer(tab), event);
      break;
    case 9041:
    case 9051:
      if (tab == kTabBoard || tab == kTabPrivilege) return Forward(GetTabLayer(tab), event);
      break;
    case 9042:
    case 9052:
      if (tab == kTabSign) return Forward(m_pSignLayer, event);
      break;
    case 9043:
    case 9053:
      // The exchange tab joins the paging tabs here because these two keys toggle the editing of
      // its gift code.
      if (tab == kTabBoard || tab == kTabPrivilege || tab == kTabExchange) return Forward(GetTabLayer(tab), event);
      break;
    default:
      // The whole range 9060 to 9065 closes the dialog, 9063 being the one drawn on the close
      // button.
      if (key >= 9060 && key <= 9065) {
        PlayUISound(kNewsClick);
        OnBack();
      }
      break;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
