/*
 * Shows the recent winners of one lucky house in a scrolling list. The scene function hands over
 * the house and its top prizes; once the transition has finished, the shared history request is
 * sent, and its answer comes back through the notification centre. historyListCallBack turns the
 * reply into m_vecWinners and tells the list its new length, after which the list asks
 * BuildHistoryCell for its rows. Observers live from onEnter to onExit, so answers arriving
 * outside that span do not reach the dialog.
 */
#include "screens/rewards/lucky/CGameUI_Dialog_LuckyHousePassGift.h"

#include <algorithm>

#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/lucky/CHistoryListIcon.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

const char* const kPassGiftClick = "ui_click.ogg";
constexpr int kPassGiftListZ = 4;
// The list's height is divided by this to get the row height, so five rows fill the view.
constexpr int kPassGiftRowsShown = 5;
// Ahead of the dialog's own buttons.
constexpr int kPassGiftListPriority = GameUI_picker::kMenuListPriority;

}  // namespace

CCScene* CGameUI_Dialog_LuckyHousePassGift::scene(int house, const std::vector<SLuckyHouseGift>& passList) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // create() runs init before house and prizes are known, so init must not use them. If the dialog
  // cannot be made, the caller gets an empty scene, not null.
  if (CGameUI_Dialog_LuckyHousePassGift* dialog = create()) {
    dialog->m_nHouse = house;
    dialog->m_vecPassList = passList;
    scene->addChild(dialog);
  }
  return scene;
}

CGameUI_Dialog_LuckyHousePassGift* CGameUI_Dialog_LuckyHousePassGift::create() {
  auto* dialog = new CGameUI_Dialog_LuckyHousePassGift();
  // A failed dialog is not in the autorelease pool yet, so it is deleted directly.
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CCScene* CGameUI_Dialog_LuckyHousePassGift::BuildFromScreenArgs(const SScreenArgs& args) {
  return scene(args.values[0], PassGiftListFromArgs(args));
}

CGameUI_Dialog_LuckyHousePassGift::CGameUI_Dialog_LuckyHousePassGift() { setTag(kNodeTag); }

// Fails only without its base or content layer. Title, list and key icon are optional, which is
// why the other methods check m_pList before using it.
bool CGameUI_Dialog_LuckyHousePassGift::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_LUCK_PLAY_PASSGIFT").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // Leaves a margin for the key icon and keeps the height positive. At scale 1 a content 400 high
  // gives a view of 335 and rows of 67; a content 60 high would give -5 and gets 10 instead.
  const CCSize view(0.8f * area.width, std::max(area.height - (60 * s + 5), 10.0f));
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_LuckyHousePassGift::BuildHistoryCell);
  // Choosing a row and touching one have the same effect: the list scrolls to it.
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_LuckyHousePassGift::ScrollToRow);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_LuckyHousePassGift::ScrollToRow);
  m_pList = GameUI_picker::create(false, view, CCSize(view.width, view.height / kPassGiftRowsShown), 1, 0, 0, 0,
                                  false, kPassGiftListPriority, callbacks);
  if (m_pList != nullptr) {
    // Anchored at (0.5, 0.57) of itself, centred across.
    m_pList->setPosition(CCPoint((area.width - view.width) / 2, 0.57f * (area.height - view.height)));
    content->addChild(m_pList, kPassGiftListZ);
  }
  if (IUIKit* kit = GetUIKit()) {
    // Sits in the margin under the list. At scale 1 the icon spans 7.2 to 32.8, while the list
    // starts at 0.57 * 65, about 37.
    kit->CreateGamepadKeyIcon(kPreviousKey, content, CCPoint(area.width / 2, 20 * s), CCPoint(0.5f, 0.5f),
                              CCSize(25.6f * s, 25.6f * s), 0, "GAMEU_GAMEPAD_LAB_CHOOSE_LUCK_PASSGIFT");
  }
  return true;
}

void CGameUI_Dialog_LuckyHousePassGift::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // Registered here, before onEnterTransitionDidFinish sends the request, so that no answer can
  // come before someone listens.
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_LuckyHousePassGift::historyListCallBack),
                      CGameHttp_Event_luckyHhistory::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_LuckyHousePassGift::historyListTimeout),
                      CGameHttp_Event_luckyHhistory::kFailNotification, nullptr);
  m_bObserving = true;
}

void CGameUI_Dialog_LuckyHousePassGift::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  CGameHttp_Event_luckyHhistory* history = CGameHttp_Event_luckyHhistory::GetSharedInstance();
  // The request object is shared, so house and both notification names are set anew before each
  // send instead of relying on what an earlier user left.
  history->SetGiftLevel(m_nHouse);
  history->SetSuccessNotification(CGameHttp_Event_luckyHhistory::kSuccessNotification);
  history->SetFailNotification(CGameHttp_Event_luckyHhistory::kFailNotification);
  if (!history->Send()) GameLog("Warning: CGameUI_Dialog_LuckyHousePassGift: a history send is still in flight");
}

void CGameUI_Dialog_LuckyHousePassGift::onExit() {
  // The flag pairs each removal with a registration made in onEnter.
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, CGameHttp_Event_luckyHhistory::kSuccessNotification);
    center->removeObserver(this, CGameHttp_Event_luckyHhistory::kFailNotification);
    m_bObserving = false;
  }
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_LuckyHousePassGift::ShowHistoryError(int32_t code) {
  // Zero-filled, so the box gets a valid empty string even if no text is written for the code.
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  const std::string title = GetUITextByKey("GAMEHTTP_COMMON_ERR_TITLE");
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text, 0);
}

void CGameUI_Dialog_LuckyHousePassGift::historyListCallBack(CCObject* request) {
  auto* history = dynamic_cast<CGameHttp_Event_luckyHhistory*>(request);
  if (history == nullptr) return;
  // A reply can arrive and still be a refusal. Returning here keeps the previous winners and rows.
  if (history->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_LuckyHousePassGift::historyListCallBack() code=%d, msg='%s'",
            history->GetCode(), history->GetMsg().c_str());
    ShowHistoryError(history->GetCode());
    return;
  }
  // The reply belongs to the request, so it is read under the request's lock. The house's prizes
  // go in too, since ReadList matches winners against them.
  history->Lock();
  m_vecWinners = SLuckyHouseHistory::ReadList(history->GetHistoryList(), m_vecPassList);
  history->Unlock();
  if (m_pList == nullptr) return;
  // The winners must be replaced before this call: the list builds its rows from m_vecWinners, and
  // BuildHistoryCell leaves a row beyond its end unfilled.
  m_pList->SetCellCount(static_cast<int>(m_vecWinners.size()));
  m_pList->ScrollToIndex(0, false);
}

void CGameUI_Dialog_LuckyHousePassGift::historyListTimeout(CCObject* request) {
  auto* history = dynamic_cast<CGameHttp_Event_luckyHhistory*>(request);
  // The code -1 stands for a notification that did not carry the history request.
  ShowHistoryError(history != nullptr ? history->GetCode() : -1);
}

void CGameUI_Dialog_LuckyHousePassGift::BuildHistoryCell(GameUI_picker*, extension::CCTableViewCell* cell, int row) {
  if (cell == nullptr || row < 0 || row >= static_cast<int>(m_vecWinners.size())) return;
  // The table view reuses its cells, so the row shown before must go or it would stay underneath
  // the new one.
  cell->removeAllChildrenWithCleanup(true);
  const CCSize size = m_pList != nullptr ? m_pList->GetFittedCellSize() : cell->getContentSize();
  CHistoryListIcon* icon = CHistoryListIcon::create(size, m_vecWinners[static_cast<size_t>(row)]);
  if (icon == nullptr) return;
  icon->setAnchorPoint(CCPoint(0, 0));
  icon->setPosition(CCPoint(0, 0));
  cell->addChild(icon);
}

void CGameUI_Dialog_LuckyHousePassGift::ScrollToRow(int row) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(row, false);
}

bool CGameUI_Dialog_LuckyHousePassGift::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  const int rows = static_cast<int>(m_vecWinners.size());
  // The keys are taken only when there is a list with at least two rows to move through; otherwise
  // the base dialog gets them.
  if ((key != kNextKey && key != kPreviousKey) || rows < 2 || m_pList == nullptr) {
    return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
  const int current = m_pList->GetChosenIndex();
  // Clamped at both ends, without wrapping: with 20 winners, next on index 19 stays at 19 and
  // previous on 0 stays at 0.
  const int next = key == kNextKey ? std::min(current + 1, rows - 1) : std::max(current - 1, 0);
  PlayUISound(kPassGiftClick);
  ScrollToRow(next);
  return true;
}
