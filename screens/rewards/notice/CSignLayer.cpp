/*
 * Turns the server's sign-in list into a grid of day cells and handles every press on them, by
 * touch or by controller key. Creating the layer sends the list request; the reply fills m_Week,
 * and BuildDays makes the cells from it. A press goes through PressDay, which shows a tip, claims
 * the day, or opens a purchase box whose answer comes back in OnMsgBoxResult. A successful claim
 * marks its day in m_Week and rebuilds the cells without asking for the list again. Replies arrive
 * through the notification center, so the layer hears them just between onEnter and onExit.
 */
#include "screens/rewards/notice/CSignLayer.h"

#include <ctime>
#include <string>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/requests/player/CGameHttp_Player_GetSignGift.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/rewards/notice/CDayGiftLayer.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// What the tool bar reads: written by the last built week.
bool g_bSignInDayClaimable = false;

constexpr int kSignColumns = 4;
constexpr int kSignBuyBoxAlign = 0;
// Lies outside the range of make-up days that OnMsgBoxResult accepts, so closing the box about too
// few credits cannot start a claim.
constexpr int kSignShortTag = 10;
constexpr float kSignToastSeconds = 2.0f;
constexpr const char* kSignTipsTitle = "GAME_UI_RECHARGE_LAB_MSG_TIPS";
constexpr const char* kSignClick = "ui_click.ogg";

}  // namespace

// The flag is file-wide and outlives the layer: it keeps the value of the last refresh after the
// dialog has gone, and is false until a refresh finds a claimable cell.
bool IsSignInDayClaimable() { return g_bSignInDayClaimable; }

// Slots are found by the day's own number, not by list position, so an unordered or partial list
// works: week_day 3 goes to index 2 wherever it stands. Null entries are skipped, and a slot
// nobody filled stays empty.
CSignLayer::SignWeek CSignLayer::WeekFromList(const CGameHttp_Player_GetSignList::DayList& list) {
  SignWeek week;
  for (const auto& day : list) {
    if (day == nullptr) continue;
    const int32_t weekDay = day->m_nWeekDay;
    if (weekDay < 1 || weekDay > kCellCount) {
      GameLog("Warning: CSignLayer::WeekFromList() week_day=%d out of range, ignored", weekDay);
      continue;
    }
    if (week[weekDay - 1].has_value()) {
      GameLog("Warning: CSignLayer::WeekFromList() week_day=%d listed twice, ignored", weekDay);
      continue;
    }
    week[weekDay - 1] = *day;
  }
  return week;
}

// The big gift is left out because its own claim depends on this answer. Absent days do not count
// against the week: a list holding just days 1 and 2, both with a nonzero status, counts as
// signed.
bool CSignLayer::IsWeekSigned(const SignWeek& week) {
  for (const auto& day : week) {
    if (day.has_value() && day->m_nWeekDay != CDayGiftLayer::kBigGiftDay && day->m_nStatus == 0) return false;
  }
  return true;
}

std::array<int32_t, CSignLayer::kCellCount> CSignLayer::WeekStates(const SignWeek& week, int32_t today) {
  std::array<int32_t, kCellCount> states;
  states.fill(CDayGiftLayer::kStateUnset);
  const bool allSigned = IsWeekSigned(week);
  for (int i = 0; i < kCellCount; ++i) {
    if (week[i].has_value()) {
      states[i] = CDayGiftLayer::EvaluateState(week[i]->m_nWeekDay, week[i]->m_nStatus, allSigned, today);
    }
  }
  return states;
}

// Uses the device's time zone, so the day changes at local midnight. tm_wday counts from 0 for
// Sunday, hence the plus one: Wednesday is 3 there and 4 here. A time that cannot be converted
// gives 1.
int32_t CSignLayer::WeekDayAt(int64_t serverSeconds) {
  const time_t when = static_cast<time_t>(serverSeconds);
  struct tm local = {};
  if (localtime_r(&when, &local) == nullptr) return 1;
  return local.tm_wday + 1;
}

CSignLayer* CSignLayer::create(const CCSize& pageSize) {
  auto* layer = new CSignLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  // Set before the request goes out, because BuildDays divides this size into cells when the reply
  // comes.
  layer->setContentSize(pageSize);
  layer->m_bListBuilt = false;
  layer->RequestSignList();
  return layer;
}

// The center does not retain its observers, so each name added here must also be removed in
// onExit, or a later reply would call a destroyed layer. A new notification has to be added in
// both places.
void CSignLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CSignLayer::GetSignListCallback),
                      CGameHttp_Player_GetSignList::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CSignLayer::GetSignGiftCallback),
                      CGameHttp_Player_GetSignGift::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CSignLayer::RequestFailedCallback), kSignListFailed, nullptr);
  center->addObserver(this, callfuncO_selector(CSignLayer::RequestFailedCallback), kSignGiftFailed, nullptr);
  m_bObserving = true;
}

void CSignLayer::onExit() {
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    for (const char* name : {CGameHttp_Player_GetSignList::kSuccessNotification,
                             CGameHttp_Player_GetSignGift::kSuccessNotification, kSignListFailed, kSignGiftFailed}) {
      center->removeObserver(this, name);
    }
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

void CSignLayer::Show() {
  setVisible(true);
  RefreshDayCells();
}

void CSignLayer::Hide() {
  setVisible(false);
  // Cells take touches whether shown or not.
  for (CDayGiftLayer* cell : m_vecDayCells) cell->setEnabled(false);
}

// The request object is shared, so both notification names are set again before each send. When a
// send is already in flight nothing new goes out and just a log line is left.
void CSignLayer::RequestSignList() {
  CGameHttp_Player_GetSignList* list = CGameHttp_Player_GetSignList::GetSharedInstance();
  list->SetSuccessNotification(CGameHttp_Player_GetSignList::kSuccessNotification);
  list->SetFailNotification(kSignListFailed);
  if (!list->Send()) GameLog("Warning: CSignLayer::RequestSignList() a send is in flight");
}

void CSignLayer::RequestSignGift(int32_t weekDay) {
  CGameHttp_Player_GetSignGift* gift = CGameHttp_Player_GetSignGift::GetSharedInstance();
  gift->SetSuccessNotification(CGameHttp_Player_GetSignGift::kSuccessNotification);
  gift->SetFailNotification(kSignGiftFailed);
  // The day travels with the request: GetSignGiftCallback reads it back from there to know which
  // slot to mark.
  gift->SetWeekDay(weekDay);
  if (!gift->Send()) GameLog("Warning: CSignLayer::RequestSignGift(%d) a send is in flight", weekDay);
}

void CSignLayer::ShowTips(const char* textKey, int tag) {
  const std::string title = GetUITextByKey(kSignTipsTitle);
  const std::string text = GetUITextByKey(textKey);
  CGameUI_messagebox::MessageBox(TipsParent(), tag, this, title.c_str(), text.c_str(), 0);
}

cocos2d::CCNode* CSignLayer::TipsParent() {
  // A box under a hidden tab would be unseen yet take every touch: a reply
  // for a hidden tab is told over the running scene.
  return isVisible() ? this : nullptr;
}

void CSignLayer::ShowCodeTips(int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(TipsParent(), 0, this, kSignTipsTitle, code);
}

// The success notification can also carry a refusal, so the code is checked first. On a refusal
// the week and cells already held stay as they are.
void CSignLayer::GetSignListCallback(CCObject* request) {
  auto* list = dynamic_cast<CGameHttp_Player_GetSignList*>(request);
  if (list == nullptr) return;
  if (list->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CSignLayer::GetSignListCallback() code=%d, msg='%s'", list->GetCode(), list->GetMsg().c_str());
    ShowCodeTips(list->GetCode());
    return;
  }
  m_Week = WeekFromList(list->GetList());
  m_nPayPoint = list->GetPayPoint();
  BuildDays();
}

void CSignLayer::GetSignGiftCallback(CCObject* request) {
  auto* gift = dynamic_cast<CGameHttp_Player_GetSignGift*>(request);
  if (gift == nullptr) return;
  if (gift->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CSignLayer::GetSignGiftCallback() code=%d, msg='%s'", gift->GetCode(), gift->GetMsg().c_str());
    ShowCodeTips(gift->GetCode());
    return;
  }
  // The request put the gift record into my record, and the balances follow.
  const int32_t weekDay = gift->GetWeekDay();
  // The range check comes before the index, and an absent day is left absent. Marking the slot
  // lets the rebuild work out the states afresh; signing the last open weekday also turns
  // allSigned true for the big gift.
  if (weekDay >= 1 && weekDay <= kCellCount && m_Week[weekDay - 1].has_value()) m_Week[weekDay - 1]->m_nStatus = 1;
  // Rebuilt first: the rebuild clears the layer, the toast with it.
  BuildDays();
  const float s = GetUIScale();
  const std::string text = GetUITextByKey("GAME_UI_MAIN_GET_LOTTERY_SUCCEED");
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kSignToastSeconds, CCSize(480 * s, 160 * s), nullptr,
                                     this, 0, 0, 0, 0);
}

void CSignLayer::RequestFailedCallback(CCObject* request) {
  auto* failed = dynamic_cast<CGameHttpBase*>(request);
  GameLog("Warning: CSignLayer::RequestFailedCallback() code=%d, msg='%s'", failed != nullptr ? failed->GetCode() : -1,
          failed != nullptr ? failed->GetMsg().c_str() : "");
  ShowTips("GAMEHTTP_COMMON_TIMEOUT", 0);
}

// Builds the whole grid anew from m_Week, so it may run any number of times. The cell and hint
// lists hold plain pointers into the removed children and must be emptied together with them.
void CSignLayer::BuildDays() {
  removeAllChildrenWithCleanup(true);
  m_vecDayCells.clear();
  m_vecFirstRowHints.clear();
  m_vecSecondRowHints.clear();
  const CCSize area = getContentSize();
  const float s = GetUIScale();
  // Four cells and five gaps of 10 scaled units fill the width, two cells and three gaps the
  // height. With an area of 850 by 430 and scale 1, cells are 200 by 200, column centres lie at
  // 110, 320, 530 and 740, and row centres at 320 and 110.
  const float w = (area.width - 50 * s) / 4;
  const float h = (area.height - 30 * s) / 2;
  const float columns[kSignColumns] = {area.width / 2 - 1.5f * w - 15 * s, area.width / 2 - 0.5f * w - 5 * s,
                                       area.width / 2 + 0.5f * w + 5 * s, area.width / 2 + 1.5f * w + 15 * s};
  const float rows[2] = {area.height / 2 + 5 * s + h / 2, area.height / 2 - 5 * s - h / 2};
  const bool allSigned = IsWeekSigned(m_Week);
  const int32_t today = WeekDayAt(GetServerTime());
  IUIKit* kit = GetUIKit();
  for (int i = 0; i < kCellCount; ++i) {
    // An absent day leaves its place in the grid empty; the others do not move up. The cell list
    // is packed, though, so its index is not the day number.
    if (!m_Week[i].has_value()) continue;
    CDayGiftLayer* cell = CDayGiftLayer::CreateWithDay(CCSize(w, h), i + 1, *m_Week[i], allSigned, today, this,
                                                       cccontrol_selector(CSignLayer::OnDayPressed));
    if (cell == nullptr) continue;
    cell->setAnchorPoint(CCPoint(0.5f, 0.5f));
    cell->setPosition(CCPoint(columns[i % kSignColumns], rows[i / kSignColumns]));
    addChild(cell, kCellZOrder);
    m_vecDayCells.push_back(cell);
    // Both rows use the same four keys, so cells 0 and 4 get the same icon. UpdateFrame shows the
    // row that the left trigger currently selects.
    CCNode* hint = kit == nullptr ? nullptr
                                  : kit->CreateGamepadKeyIcon(kColumnKeys[i % kSignColumns], cell,
                                                              CCPoint(w / 2, h / 2), CCPoint(0.5f, 0.5f),
                                                              CCSize(32 * s, 32 * s), 0, nullptr);
    if (hint == nullptr) continue;
    if (CCAction* pulse = PulseActionLarge()) hint->runAction(pulse);
    (i < kSignColumns ? m_vecFirstRowHints : m_vecSecondRowHints).push_back(hint);
  }
  RefreshDayCells();
  m_bListBuilt = true;
}

// Must run after anything that changes the cells or the layer's visibility, since it decides both
// which cells take touches and what the tool bar reads.
void CSignLayer::RefreshDayCells() {
  // Any claimable cell makes the tab pulse, wherever it stands.
  m_bClaimableDay = false;
  for (CDayGiftLayer* cell : m_vecDayCells) {
    const int32_t state = cell->GetState();
    // Days not yet reached and missed days stay enabled, because pressing them opens a tip or the
    // make-up box.
    cell->setEnabled(state != CDayGiftLayer::kStateSigned);
    if (state == CDayGiftLayer::kStateClaimable) m_bClaimableDay = true;
  }
  // The flag starts true and is spent by the first refresh, even one that finds no cells. Cells
  // present in that refresh stay disabled until the next one, such as the one in Show.
  if (m_bKeepDisabled) {
    for (CDayGiftLayer* cell : m_vecDayCells) cell->setEnabled(false);
    m_bKeepDisabled = false;
  }
  // A list answered while another tab shows leaves the hidden cells out of
  // touch until the tab is shown.
  if (!isVisible()) {
    for (CDayGiftLayer* cell : m_vecDayCells) cell->setEnabled(false);
  }
  g_bSignInDayClaimable = m_bClaimableDay;
}

// Searches by day number because absent days leave no entry in the list; a fixed index would hit
// the wrong cell.
CDayGiftLayer* CSignLayer::GetDayCell(int32_t weekDay) const {
  for (CDayGiftLayer* cell : m_vecDayCells) {
    if (cell->GetCell() == weekDay) return cell;
  }
  return nullptr;
}

void CSignLayer::OnDayPressed(CCObject* sender, CCControlEvent) { PressDay(dynamic_cast<CDayGiftLayer*>(sender)); }

void CSignLayer::PressDay(CDayGiftLayer* cell) {
  if (cell == nullptr) return;
  switch (cell->GetState()) {
    case CDayGiftLayer::kStateNotYet:
      ShowTips(cell->GetCell() == CDayGiftLayer::kBigGiftDay ? "GAME_UI_NOTICE_GET_BIGGIFT"
                                                             : "GAME_UI_NOTICE_POPTIME_NOTREACH",
               0);
      break;
    case CDayGiftLayer::kStateClaimable:
      RequestSignGift(cell->GetCell());
      break;
    case CDayGiftLayer::kStateMissed: {
      const std::string title = GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE");
      const std::string text = GetUITextByKey("GAME_UI_NOTICE_COST_CREDIT");
      // The day number serves as the box's tag, which is how OnMsgBoxResult learns which day to
      // make up.
      CGameUI_messagebox::MessageBoxBuyWithIcon(this, cell->GetCell(), this, title.c_str(), text.c_str(), m_nPayPoint,
                                                true, nullptr, kSignBuyBoxAlign, nullptr);
      break;
    }
    default:
      break;
  }
}

void CSignLayer::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  // Button 1 is the consent. The tag must be a weekday: the tips use tag 0 and the box about too
  // few credits uses 10, so their answers end here, and the big gift cannot be bought.
  if (button != 1 || tag < 1 || tag >= CDayGiftLayer::kBigGiftDay) return;
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  // Compares with the price from the last list reply, so a hopeless request is not sent.
  if (mine->m_Role.GetCredits() < m_nPayPoint) {
    const std::string title = GetUITextByKey(kSignTipsTitle);
    const std::string text = GetUITextByKey("GAME_UI_NOTICE_SUPPLY_FAILED");
    CGameUI_messagebox::MessageBox(this, kSignShortTag, this, title.c_str(), text.c_str(), 2);
    return;
  }
  // The server takes the credits; its reply brings the balance.
  RequestSignGift(tag);
}

// While the trigger is held the bottom row's hints show and the top row's hide, matching the row
// OnKeyDown would pick. Without a controller the hints are left untouched.
void CSignLayer::UpdateFrame(float dt) {
  CNoticBaseLayer::UpdateFrame(dt);
  if (IsGamepadConnected() != 1) return;
  const bool held = IsGamepadLeftTriggerHeld();
  for (CCNode* hint : m_vecSecondRowHints) ShowPulsingKeyHint(hint, held);
  for (CCNode* hint : m_vecFirstRowHints) {
    if (held == hint->isVisible()) hint->setVisible(!held);
  }
}

bool CSignLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  int column = -1;
  for (int i = 0; i < kSignColumns; ++i) {
    if (kColumnKeys[i] == key) column = i;
  }
  if (column < 0) return CNoticBaseLayer::OnKeyDown(event);
  const bool bottom = IsGamepadLeftTriggerHeld();
  // Key 9021 is column 1, so it means day 2, or day 6 with the left trigger held. The cell must
  // also be usable, which keeps keys from reaching cells that Hide or a refresh has disabled.
  CDayGiftLayer* cell = GetDayCell(column + 1 + (bottom ? kSignColumns : 0));
  if (cell != nullptr && IsControlUsable(cell)) {
    PressDay(cell);
    PlayUISound(kSignClick);
    return true;
  }
  // The first column's key without the trigger is consumed with a click even when its cell is
  // absent or disabled. The other keys fall through to the base class in that case.
  if (column == 0 && !bottom) {
    PlayUISound(kSignClick);
    return true;
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
