/*
 * Runs the ranking dialog, where a list type, a period and a page together decide what is asked of
 * the server. The picker, the buttons and the keys change these and meet in RequestPage, which
 * fills the shared request and sends it. OnRankListReply lets CRankPaging judge the answer, then
 * redraws the rows or keeps them. Observers live from onEnter to onExit, and the first request
 * waits for the end of the transition. m_bNewQuery and m_bReturningFromCard carry the reason for a
 * request across these steps.
 */
#include "screens/social/ranking/CGameUI_Dialog_RankingList.h"

#include <algorithm>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/ranking/CRankLayer.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;
using cocos2d::extension::CCTableViewCell;

namespace {

const char* const kRankListClick = "ui_click.ogg";
constexpr float kRankListCardFade = 0.5f;
constexpr int kRankListBoxTag = 0;
constexpr int kRankListKeyIconSide = 32;
constexpr float kRankListTitleHintScale = 0.8f;
constexpr int kRankListHeaderFont = 0;
constexpr int kRankListTypeFont = 5;
constexpr int kRankListPeriodFont = 2;

// By list type: the picker's text, the value column's header and the
// analytics label (none for the level list).
struct SRankListType {
  const char* name;
  const char* header;
  const char* label;
  bool periods;
};
// The index into this table is the list type itself, sent as it is through SetRankType, so
// reordering the entries would change what is asked. An entry without periods has its period
// buttons hidden by SelectListType.
const SRankListType kRankListTypes[CGameUI_Dialog_RankingList::kListTypes] = {
    {"GAME_UI_RANKLIST_LAB_AREAN", "GAME_UI_MAINMENU_CHART_RANK", "HeroRank", false},
    {"GAME_UI_RANKLIST_LAB_MAX_COMBO", "GAME_UI_MAINMENU_CHART_LAB_SKILL_MAXCOMBO", "MaxCombos", true},
    {"GAME_UI_RANKLIST_LAB_USER_LVL", "GAME_UI_RANKLIST_LAB_USER_LVL", nullptr, false},
    {"GAME_UI_RANKLIST_LAB_MULTI_KILLS", "GAME_UI_RANKLIST_LAB_KILLNUM", "Kills", true},
    {"GAME_UI_RANKLIST_LAB_MULTI_SCORES", "GAME_UI_RANKLIST_LAB_INTEGRAL", "MultiScores", true},
    {"GAME_UI_RANKLIST_LAB_SINGLE_SCORES", "GAME_UI_RANKLIST_LAB_INTEGRAL", "SingleScores", true},
};
// The index is the period sent through SetRankCycle: 0 day, 1 week, 2 all. The pictures below and
// the handlers in BuildPeriodBar must keep the same order.
const char* const kRankListPeriodTexts[CGameUI_Dialog_RankingList::kPeriods] = {
    "GAME_UI_RANKLIST_LAB_DAY_RANK", "GAME_UI_RANKLIST_LAB_WEEK_RANK", "GAME_UI_RANKLIST_LAB_ALL_RANK"};
const char* const kRankListPeriodPictures[CGameUI_Dialog_RankingList::kPeriods] = {
    "GameUI_components_RankList_Day.png", "GameUI_components_RankList_Week.png", "GameUI_components_RankList_All.png"};

// Without a kit or a parent no icon is made, so callers can pass on an optional node unchecked.
void AddRankListKeyIcon(int key, CCNode* parent, const CCPoint& at, float side, const char* label = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0, 0.5f), CCSize(side, side), 0, label);
}

CCSprite* PlaceRankListPicture(CCNode* parent, const char* name, const CCSize& size, const CCPoint& anchor,
                               const CCPoint& at, int z) {
  return PlaceUIPicture(parent, "components", name, size, anchor, at, z);
}

// My own uid from the login record; 0 before one.
int64_t RankListMyUid() {
  SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  return role != nullptr ? role->m_nUid : 0;
}

// Both flags move together because ButtonUsable asks for both before a key may act in a button's
// place.
void SetRankListButtonOn(GameUI_customBtn* button, bool on) {
  if (button == nullptr) return;
  button->setVisible(on);
  button->setEnabled(on);
}

}  // namespace

CCScene* CGameUI_Dialog_RankingList::scene() { return SceneWithNewDialog<CGameUI_Dialog_RankingList>(); }

CGameUI_Dialog_RankingList::~CGameUI_Dialog_RankingList() {
  // The picker holds this dialog as its callback target. Clearing it keeps a picker that outlives
  // the dialog from calling into a destroyed object.
  if (m_pTypePicker != nullptr) m_pTypePicker->ClearTarget();
}

bool CGameUI_Dialog_RankingList::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  CCLayer* content = GetContentLayer();
  // The build methods below use the content layer without testing it, so this check has to come
  // before them.
  if (content == nullptr) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GLOBAL_LAB_RANK").c_str());
  const float s = GetUIScale();
  if (m_pTopBar != nullptr) {
    AddRankListKeyIcon(9002, m_pTopBar, CCPoint(140 * s, m_pTopBar->getContentSize().height / 2),
                       kRankListTitleHintScale * kRankListKeyIconSide * s,
                       "GAMEU_GAMEPAD_LAB_DIRECTION_SWITCHOVER_RANKLIST_SUBSET");
  }
  const CCSize area = content->getContentSize();
  const float picker = (180 + 5) * s;
  const CCSize list(area.width - picker, area.height - 25 * s);
  // Traced at scale 1 with an area of 935 by 625: the picker column takes 185, the list is 750 by
  // 600, the frame is 0.8 * 0.87 * 600 = 417.6 high and its top lies at 437.6. The period bar, the
  // headers and the rows are all placed from that top edge.
  const float frame = 0.8f * 0.87f * list.height;
  const float frameTop = 20 * s + frame;
  PlaceRankListPicture(content, "GameUI_components_RankList_Setting.png", list, CCPoint(0.5f, 0),
                       CCPoint(picker + list.width / 2, 15 * s), 2);
  PlaceRankListPicture(content, "GameUI_components_RankList_Frame.png", CCSize(0.93f * list.width, frame),
                       CCPoint(0, 1), CCPoint(picker + 0.025f * list.width + 10 * s, frameTop), 2);
  BuildPeriodBar(s, picker, frameTop, list.width, list.height);
  BuildTypePicker(s, area, picker);
  BuildSideButtons(s, area, picker, list.width);

  const float header = frameTop - 40 * s;
  // With the same area a column is (935 - 150 - 185) / 3 = 200 wide, which puts the three headers
  // at 280.5, 480.5 and 700.5.
  const float column = (area.width - 150 * s - picker) / 3;
  const CCPoint centre(0.5f, 0.5f);
  AddUILabel(content, GetUITextByKey("GAME_UI_GLOBAL_LAB_RANK"), CCPoint(0.3f * area.width, header), centre, 3,
             kRankListHeaderFont);
  AddUILabel(content, GetUITextByKey("GAME_UI_RANKLIST_LAB_NICKNAME"), CCPoint(0.3f * area.width + column, header),
             centre, 3, kRankListHeaderFont);
  m_pValueHeader = AddUILabel(content, GetUITextByKey(kRankListTypes[0].header),
                              CCPoint(0.3f * area.width + 2 * column + 20 * s, header), centre, 3, kRankListHeaderFont);

  // Only the starting state is set here. Nothing is requested until onEnterTransitionDidFinish
  // selects this type.
  m_nListType = 0;
  m_nPeriod = 0;
  m_Page = SRankPage();
  // The dialog starts on the first page, so there is nothing above it; PageDown turns the button
  // on again. The button must have been built by BuildSideButtons before this.
  if (m_pPageUp != nullptr) m_pPageUp->setEnabled(false);
  // The rows share the frame's height less 100 units. The gap of 5 units between rows is not part
  // of this height; ShowRows adds it.
  m_RowSize = CCSize(0.87f * 0.95f * list.width, (frame - 100 * s) / CRankPaging::kRowsPerPage);
  m_fRowX = picker + 0.93f * list.width / 2;
  m_fRowTopY = header - 30 * s;
  return true;
}

// The highlight pictures are all as wide as the whole bar and lie on the same spot, so at most one
// may be visible at a time. The buttons above them use a transparent picture and each cover a
// third of the bar: what the player sees is the highlight, what he presses is the button.
void CGameUI_Dialog_RankingList::BuildPeriodBar(float s, float listLeft, float frameTop, float listWidth,
                                                float listHeight) {
  CCLayer* content = GetContentLayer();
  const CCSize bar(0.82f * listWidth, 0.13f * 0.8f * listHeight);
  const CCPoint at(listLeft + 0.025f * listWidth + 10 * s, frameTop - 2 * s);
  for (int period = 0; period < kPeriods; ++period) {
    m_apPeriodHighlights[period] =
        PlaceRankListPicture(content, kRankListPeriodPictures[period], bar, CCPoint(0, 0), at, 2);
    if (m_apPeriodHighlights[period] != nullptr) m_apPeriodHighlights[period]->setVisible(period == 0);
  }
  // Takes the place of the highlights for list types without periods; SelectListType switches
  // between the two.
  m_pPeriodCover = PlaceRankListPicture(content, "GameUI_components_RankList_Show.png", bar, CCPoint(0, 0), at, 2);
  if (m_pPeriodCover != nullptr) m_pPeriodCover->setVisible(false);
  const extension::SEL_CCControlHandler actions[kPeriods] = {
      cccontrol_selector(CGameUI_Dialog_RankingList::OnDayButton),
      cccontrol_selector(CGameUI_Dialog_RankingList::OnWeekButton),
      cccontrol_selector(CGameUI_Dialog_RankingList::OnAllButton)};
  const float third = bar.width / kPeriods;
  const char* const transparent = "GameUI_components_RankList_transparent.png";
  for (int period = 0; period < kPeriods; ++period) {
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(kRankListPeriodTexts[period]).c_str(), transparent, transparent, this, actions[period],
        CCSize(third, bar.height), GetUIFontName(kRankListPeriodFont), GetUIFontSize(kRankListPeriodFont));
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The half step centres each button in its third: a bar 615 wide has thirds of 205, with
    // centres 102.5, 307.5 and 512.5 from its left end.
    button->setPosition(CCPoint(listLeft + 10 * s + (period + 0.5f) * third, frameTop + bar.height / 2));
    content->addChild(button, 4);
    m_apPeriodButtons[period] = button;
  }
}

// The picker calls back for three things: to fill a cell, when it stops on an index and when a
// cell is tapped. Its cell count is set only in onEnterTransitionDidFinish, after onEnter has
// loaded the names that BuildTypeCell needs.
void CGameUI_Dialog_RankingList::BuildTypePicker(float s, const CCSize& area, float pickerWidth) {
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_RankingList::BuildTypeCell);
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_RankingList::OnTypeChosen);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_RankingList::OnTypeTouched);
  m_pTypePicker = GameUI_picker::create(false, CCSize(pickerWidth, area.height - 25 * s), CCSize(180 * s, 80 * s),
                                        1, 0, 0, 1, true, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pTypePicker == nullptr) return;
  m_pTypePicker->setAnchorPoint(CCPoint(0, 0));
  m_pTypePicker->setPosition(CCPoint(0, 15 * s));
  GetContentLayer()->addChild(m_pTypePicker, 4);
}

void CGameUI_Dialog_RankingList::BuildSideButtons(float s, const CCSize& area, float listLeft, float listWidth) {
  CCLayer* content = GetContentLayer();
  m_pOwnPlaceButton = GameUI_customBtn::create(
      "", "GameUI_components_RankList_Name_0.png", "GameUI_components_RankList_Name_1.png", this,
      cccontrol_selector(CGameUI_Dialog_RankingList::OnOwnPlaceButton), CCSize(180 * s, 70 * s));
  if (m_pOwnPlaceButton != nullptr) {
    m_pOwnPlaceButton->setAnchorPoint(CCPoint(1, 1));
    m_pOwnPlaceButton->setPosition(CCPoint(area.width - 20 * s, area.height - 20 * s));
    content->addChild(m_pOwnPlaceButton, 3);
    AddRankListKeyIcon(9020, m_pOwnPlaceButton, CCPoint(4 * s, 35 * s), kRankListKeyIconSide * s);
    const CCSize size = m_pOwnPlaceButton->getContentSize();
    // Until a reply brings a place, the label shows the text without a number, the same one
    // ShowOwnPlace uses for a negative place.
    m_pOwnPlaceLabel = AddUILabel(m_pOwnPlaceButton, GetUITextByKey("GAME_UI_RANKLIST_LAB_MYRANKSTR"),
                                  CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), 3, 0);
  }
  const CCSize pageSize(50 * s, 120 * s);
  const float x = listLeft + 0.95f * listWidth;
  m_pPageUp = GameUI_customBtn::create("", "GameUI_components_RankList_Up_0.png",
                                       "GameUI_components_RankList_Up_1.png", this,
                                       cccontrol_selector(CGameUI_Dialog_RankingList::OnPageUpButton), pageSize);
  if (m_pPageUp != nullptr) {
    m_pPageUp->setAnchorPoint(CCPoint(1, 0));
    // Page up stands on its lower edge and page down hangs from its upper one, 10 units either
    // side of 0.35 of the height. For an area 625 high at scale 1 they start at 228.75 and 208.75,
    // leaving a gap of 20.
    m_pPageUp->setPosition(CCPoint(x, 0.35f * area.height + 10 * s));
    content->addChild(m_pPageUp, 3);
    AddRankListKeyIcon(9021, m_pPageUp, CCPoint(4 * s, 60 * s), kRankListKeyIconSide * s);
  }
  m_pPageDown = GameUI_customBtn::create("", "GameUI_components_RankList_Down_0.png",
                                         "GameUI_components_RankList_Down_1.png", this,
                                         cccontrol_selector(CGameUI_Dialog_RankingList::OnPageDownButton), pageSize);
  if (m_pPageDown != nullptr) {
    m_pPageDown->setAnchorPoint(CCPoint(1, 1));
    m_pPageDown->setPosition(CCPoint(x, 0.35f * area.height - 10 * s));
    content->addChild(m_pPageDown, 3);
    AddRankListKeyIcon(9010, m_pPageDown, CCPoint(4 * s, 60 * s), kRankListKeyIconSide * s);
  }
}

// A period out of range gives null, which ButtonUsable in turn reads as not usable.
GameUI_customBtn* CGameUI_Dialog_RankingList::GetPeriodButton(int period) const {
  return period >= 0 && period < kPeriods ? m_apPeriodButtons[period] : nullptr;
}

CCNode* CGameUI_Dialog_RankingList::GetPeriodHighlight(int period) const {
  return period >= 0 && period < kPeriods ? m_apPeriodHighlights[period] : nullptr;
}

void CGameUI_Dialog_RankingList::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // The flag pairs each registration with one removal in onExit, even if the dialog is entered
  // twice in a row.
  if (!m_bObserving) {
    m_bObserving = true;
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, callfuncO_selector(CGameUI_Dialog_RankingList::OnRankListReply), kReplyEvent, nullptr);
    center->addObserver(this, callfuncO_selector(CGameUI_Dialog_RankingList::OnRankListFail), kFailEvent, nullptr);
  }
  // The dialog is entered again after a player card closes; without the clear the names would be
  // appended a second time and the picker would show doubles.
  m_vecTypeNames.clear();
  for (const SRankListType& type : kRankListTypes) m_vecTypeNames.push_back(GetUITextByKey(type.name));
}

// Also runs on the way back from a player card, which is why it selects m_nListType and not type
// 0. The picker needs its cell count before it can scroll to an index.
void CGameUI_Dialog_RankingList::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (m_pTypePicker != nullptr) {
    m_pTypePicker->SetCellCount(static_cast<int>(m_vecTypeNames.size()));
    m_pTypePicker->ScrollToIndex(m_nListType, false);
  }
  SelectListType(m_nListType);
}

void CGameUI_Dialog_RankingList::onExit() {
  if (m_bObserving) {
    m_bObserving = false;
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kReplyEvent);
    center->removeObserver(this, kFailEvent);
  }
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_RankingList::BuildTypeCell(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  // The index is checked against the loaded names, not kListTypes, because the names are what is
  // read below.
  if (cell == nullptr || index < 0 || index >= static_cast<int>(m_vecTypeNames.size())) return;
  cell->removeAllChildrenWithCleanup(true);
  const CCSize size = picker->GetFittedCellSize();
  CCLabelTTF* label =
      CCLabelTTF::create(m_vecTypeNames[index].c_str(), size, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                         GetUIFontName(kRankListTypeFont), GetUIFontSize(kRankListTypeFont));
  if (label == nullptr) return;
  label->setAnchorPoint(CCPoint(0, 0));
  label->setPosition(CCPoint(0, 0));
  cell->addChild(label);
}

void CGameUI_Dialog_RankingList::OnTypeChosen(int index) {
  // The picker also stops where a key or a tap already chose.
  if (index != m_nListType) SelectListType(index);
}

// Scrolling makes the picker stop on this index later and call OnTypeChosen. By then m_nListType
// already equals the index, so the tap leads to one request and not two.
void CGameUI_Dialog_RankingList::OnTypeTouched(int index) {
  if (m_pTypePicker != nullptr) m_pTypePicker->ScrollToIndex(index, true);
  if (index != m_nListType) SelectListType(index);
}

// Switches the dialog to a list type and asks for its rows. The controls are brought into line
// first and the request goes out last, because RequestPage reads the type and period from the
// fields.
void CGameUI_Dialog_RankingList::SelectListType(int32_t type) {
  if (type < 0 || type >= kListTypes) return;
  m_nListType = type;
  const SRankListType& shown = kRankListTypes[type];
  for (int period = 0; period < kPeriods; ++period) {
    if (m_apPeriodHighlights[period] != nullptr) {
      // m_nPeriod is kept while a type without periods is shown, so moving on to one that has them
      // lights the earlier choice again.
      m_apPeriodHighlights[period]->setVisible(shown.periods && period == m_nPeriod);
    }
  }
  if (m_pPeriodCover != nullptr) m_pPeriodCover->setVisible(!shown.periods);
  if (shown.label != nullptr) {
    if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_ranklist", shown.label);
  }
  // Read when the reply arrives: ReadReply takes it into account in judging the rows that came
  // back.
  m_bNewQuery = true;
  for (GameUI_customBtn* button : m_apPeriodButtons) SetRankListButtonOn(button, shown.periods);
  // The flag set by OnRowTapped spares the page exactly once. A player who opened a card from a
  // later page gets that page again; any other selection goes back to the starting page.
  if (m_bReturningFromCard) {
    m_bReturningFromCard = false;
  } else {
    m_Page = SRankPage();
  }
  if (m_pValueHeader != nullptr) m_pValueHeader->setString(GetUITextByKey(shown.header).c_str());
  RequestPage(m_Page, false);
}

// Does not ask whether the list type has periods at all. The buttons are disabled for types
// without them, and OnKeyDown tests PeriodUsable first; a new caller has to make the same check.
void CGameUI_Dialog_RankingList::ChoosePeriod(int32_t period) {
  if (period < 0 || period >= kPeriods) return;
  m_nPeriod = period;
  for (int other = 0; other < kPeriods; ++other) {
    if (m_apPeriodHighlights[other] != nullptr) m_apPeriodHighlights[other]->setVisible(other == period);
  }
  // A page belongs to one period's list, so a new period starts again from the first places.
  m_Page = SRankPage();
  m_bNewQuery = true;
  RequestPage(m_Page, false);
}

void CGameUI_Dialog_RankingList::OnDayButton(CCObject*, unsigned int) { ChoosePeriod(0); }
void CGameUI_Dialog_RankingList::OnWeekButton(CCObject*, unsigned int) { ChoosePeriod(1); }
void CGameUI_Dialog_RankingList::OnAllButton(CCObject*, unsigned int) { ChoosePeriod(2); }
void CGameUI_Dialog_RankingList::OnPageUpButton(CCObject*, unsigned int) { PageUp(); }
void CGameUI_Dialog_RankingList::OnPageDownButton(CCObject*, unsigned int) { PageDown(); }
void CGameUI_Dialog_RankingList::OnOwnPlaceButton(CCObject*, unsigned int) { OwnPlacePage(); }

void CGameUI_Dialog_RankingList::PageUp() {
  bool atFirst = false;
  // CRankPaging works out the new page and reports through atFirst when there is nothing further
  // up, which turns the button off.
  m_Page = CRankPaging::PageUp(m_Page, &atFirst);
  if (atFirst && m_pPageUp != nullptr) m_pPageUp->setEnabled(false);
  RequestPage(m_Page, false);
}

void CGameUI_Dialog_RankingList::PageDown() {
  m_Page = CRankPaging::PageDown(m_Page);
  // Leaving the first page is what makes page up usable again.
  if (m_Page.first > 0 && m_pPageUp != nullptr) m_pPageUp->setEnabled(true);
  // Moving on within the same list is no new query.
  m_bNewQuery = false;
  RequestPage(m_Page, false);
}

void CGameUI_Dialog_RankingList::OwnPlacePage() {
  // Places count from 1, so without a place there is no page to jump to.
  if (m_nOwnPlace < 1) return;
  m_bNewQuery = false;
  SRankPage page;
  if (!CRankPaging::PageOfPlace(CGameHttp_Server_RankList::GetSharedInstance()->GetMyRank(), &page)) return;
  // The page is already on screen, so nothing is asked.
  if (page == m_Page) return;
  // The page fields change with the reply: an empty page leaves them.
  RequestPage(page, true);
}

// Every request of this dialog goes out here. Type and period come from the fields, but the page
// is a parameter, because OwnPlacePage asks for one that m_Page does not hold yet.
void CGameUI_Dialog_RankingList::RequestPage(const SRankPage& page, bool keepIfEmpty) {
  CGameHttp_Server_RankList* request = CGameHttp_Server_RankList::GetSharedInstance();
  // The fields belong to the page on its way until its reply is read.
  if (request->IsPending()) return;
  // Both reply handlers take the waiting box down. A send that is refused brings neither, so the
  // last line does it instead.
  ShowHttpWaiting(1);
  request->SetRankType(m_nListType);
  request->SetRankCycle(m_nPeriod);
  request->SetRankStart(page.first);
  request->SetRankEnd(page.last);
  // Travels with the request and is read back in OnRankListReply, so the reply is judged by the
  // wish it was sent with.
  request->SetKeepIfEmpty(keepIfEmpty);
  request->SetSuccessNotification(kReplyEvent);
  request->SetFailNotification(kFailEvent);
  if (!request->Send()) ShowHttpWaiting(0);
}

// Handles a reply in three stages: a wrong code ends in a message box with the rows left as they
// are, ReadReply then decides what the rows mean, and only a shown or redrawn result reaches the
// drawing at the end.
void CGameUI_Dialog_RankingList::OnRankListReply(CCObject* sender) {
  ShowHttpWaiting(0);
  auto* request = dynamic_cast<CGameHttp_Server_RankList*>(sender);
  if (request == nullptr) return;
  if (request->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_RankingList::OnRankListReply() code=%d, msg='%s'", request->GetCode(),
            request->GetMsg().c_str());
    CGameUI_messagebox::MessageBoxOfCode(this, kRankListBoxTag, this, "GAME_UI_RECHARGE_LAB_MSG_TIPS",
                                         request->GetCode());
    return;
  }
  const std::vector<SRankListRow> rows = request->GetRows();
  // The page is taken from the request and not from m_Page, which after a jump to the own place
  // still names the page shown before.
  const SRankPage asked{request->GetRankStart(), request->GetRankEnd()};
  const CRankPaging::SReplyEffect effect =
      CRankPaging::ReadReply(request->HasList(), rows.size(), m_bNewQuery, request->GetKeepIfEmpty(), asked);
  switch (effect.step) {
    case CRankPaging::kReplyKept:
      // Page, rows and buttons all stay as they were before the request.
      return;
    case CRankPaging::kReplyPastTheEnd:
      // There are no further rows to page to, so page down goes off. The rows on screen stay, and
      // m_Page takes the page that ReadReply names.
      if (m_pPageDown != nullptr) m_pPageDown->setEnabled(false);
      m_Page = effect.page;
      return;
    case CRankPaging::kReplyShown:
      m_Page = effect.page;
      m_vecRows = CleanRankingRows(rows);
      // ShowRows clears only kRowsPerPage tags before it draws. A row beyond them would never be
      // removed and would stay on screen under later pages.
      if (m_vecRows.size() > static_cast<size_t>(CRankPaging::kRowsPerPage)) {
        GameLog("Warning: CGameUI_Dialog_RankingList::OnRankListReply() %d rows for a page of %d, the rest dropped",
                static_cast<int>(m_vecRows.size()), CRankPaging::kRowsPerPage);
        m_vecRows.resize(CRankPaging::kRowsPerPage);
      }
      m_nOwnPlace = request->GetMyRank();
      if (m_pPageDown != nullptr) m_pPageDown->setEnabled(effect.pageDown);
      break;
    // The rows and the own place already held are drawn again, with no field taken from the reply.
    case CRankPaging::kReplyRedrawn:
      break;
  }
  ShowOwnPlace();
  ShowRows();
}

void CGameUI_Dialog_RankingList::OnRankListFail(CCObject* sender) {
  ShowHttpWaiting(0);
  m_vecRows.clear();
  auto* request = dynamic_cast<CGameHttpBase*>(sender);
  // The base class is enough to read the code. A sender that is no request at all is reported as
  // having had no reply.
  const int32_t code = request != nullptr ? request->GetCode() : ApiNames::kCodeNoReply;
  CGameUI_messagebox::MessageBoxOfCode(this, kRankListBoxTag, this, "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", code);
}

void CGameUI_Dialog_RankingList::ShowOwnPlace() {
  if (m_pOwnPlaceLabel == nullptr) return;
  const std::string text = m_nOwnPlace < 0 ? GetUITextByKey("GAME_UI_RANKLIST_LAB_MYRANKSTR")
                                           : FormatUIText("GAME_UI_RANKLIST_LAB_MYRANK", m_nOwnPlace);
  m_pOwnPlaceLabel->setString(text.c_str());
}

// Replaces the drawn rows with m_vecRows. Rows are found by their tags, from kFirstRowTag up, so
// no other child of the content layer may use a tag in that range.
void CGameUI_Dialog_RankingList::ShowRows() {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  for (int i = 0; i < CRankPaging::kRowsPerPage; ++i) {
    if (CCNode* old = content->getChildByTag(kFirstRowTag + i)) {
      old->setVisible(false);
      content->removeChild(old, true);
    }
  }
  const float s = GetUIScale();
  for (size_t i = 0; i < m_vecRows.size(); ++i) {
    const int index = static_cast<int>(i);
    // The row's number is derived from the page: with m_Page.first at 20 the third row gets 22.
    // m_Page must therefore be updated before the rows are drawn.
    CRankLayer* row = CRankLayer::create(m_RowSize, m_Page.first + index, m_nOwnPlace, m_vecRows[i], this,
                                         cccontrol_selector(CGameUI_Dialog_RankingList::OnRowTapped));
    // A row that cannot be made leaves its slot empty; the others keep their positions, which
    // depend on the index alone.
    if (row == nullptr) continue;
    row->setAnchorPoint(CCPoint(0.65f, 1));
    // Rows go downwards from m_fRowTopY: at scale 1 with a height of 30, the third one lies 2 * 35
    // = 70 below the first.
    row->setPosition(CCPoint(m_fRowX, m_fRowTopY - index * (m_RowSize.height + 5 * s)));
    content->addChild(row, 3, kFirstRowTag + index);
  }
}

void CGameUI_Dialog_RankingList::OnRowTapped(CCObject* sender, unsigned int) {
  auto* row = dynamic_cast<CRankLayer*>(sender);
  // My own row opens no card.
  if (row == nullptr || row->GetUid() == RankListMyUid()) return;
  // Set before the push, so that the selection made on coming back finds it and keeps the page.
  m_bReturningFromCard = true;
  SScreenArgs args;
  args.id = row->GetUid();
  args.values[0] = 0;
  PushScreen(kScreenUserInfo, args, kRankListCardFade);
}

bool CGameUI_Dialog_RankingList::PeriodUsable(int32_t period) const {
  return ButtonUsable(GetPeriodButton(period));
}

// Keys go through this test so that they cannot do what the hidden or disabled button would refuse
// to a finger.
bool CGameUI_Dialog_RankingList::ButtonUsable(GameUI_customBtn* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

// Maps keys to the same methods the buttons use. A key listed here counts as handled and clicks
// even when its action is not available at the moment; other keys go to the base dialog.
bool CGameUI_Dialog_RankingList::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9000:
    case 9004: {
      PlayUISound(kRankListClick);
      // Right: day, week, all, day; left the other way round.
      const int32_t next = (m_nPeriod + (code == 9000 ? 1 : kPeriods - 1)) % kPeriods;
      if (PeriodUsable(next)) ChoosePeriod(next);
      return true;
    }
    case 9002:
    case 9006: {
      PlayUISound(kRankListClick);
      const int cells = static_cast<int>(m_vecTypeNames.size());
      // With no names loaded or only one there is nothing to switch to, and the clamp below needs
      // an upper bound of at least 0.
      if (cells <= 1) return true;
      // The types stop at both ends, whereas the periods go round.
      const int32_t type = std::clamp(m_nListType + (code == 9006 ? 1 : -1), 0, cells - 1);
      if (m_pTypePicker != nullptr) m_pTypePicker->ScrollToIndex(type, true);
      // The type is selected at once, without waiting for the picker to finish scrolling;
      // OnTypeChosen then finds it already set.
      SelectListType(type);
      return true;
    }
    case 9010:
      PlayUISound(kRankListClick);
      if (ButtonUsable(m_pPageDown)) PageDown();
      return true;
    case 9020:
      PlayUISound(kRankListClick);
      // No ButtonUsable here: OwnPlacePage itself does nothing without a place.
      OwnPlacePage();
      return true;
    case 9021:
      PlayUISound(kRankListClick);
      if (ButtonUsable(m_pPageUp)) PageUp();
      return true;
    default:
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
}
