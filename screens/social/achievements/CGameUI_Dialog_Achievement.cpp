/*
 * Shows the achievement catalogue joined with the player's saved progress in a scrolling list
 * under two totals. init first has fillAchieveList load the rows, the totals and the display
 * order, then creates the picker, which calls back into BuildRow with a position in that order.
 * BuildRow turns the position into a row key, looks up the row and fills the table cell with a
 * CAchiveIcon. Touches and the two direction keys only scroll the list and rewrite the header; the
 * loaded data stays as it was.
 */
#include "screens/social/achievements/CGameUI_Dialog_Achievement.h"

#include <algorithm>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/achievements/CAchiveIcon.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kAchieveKeyDown = 9006;
constexpr int kAchieveKeyUp = 9002;
constexpr int kAchieveRowsShown = 5;

}  // namespace

CCScene* CGameUI_Dialog_Achievement::scene() { return SceneWithNewDialog<CGameUI_Dialog_Achievement>(); }

// The picker holds this dialog as its callback target, so the link is cut before the dialog goes.
// The base class has not yet released its children at this point.
CGameUI_Dialog_Achievement::~CGameUI_Dialog_Achievement() {
  if (m_pList != nullptr) m_pList->ClearTarget();
}

bool CGameUI_Dialog_Achievement::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  SwapUIPicture(dynamic_cast<CCSprite*>(m_pTitleOrnament), "frame", "GameUI_frame_dialogTitle_0.png");
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GLOBAL_LAB_ACHIEVEMENT").c_str());
  const float s = GetUIScale();
  IUIKit* kit = GetUIKit();
  if (kit != nullptr && m_pTopBar != nullptr) {
    const float side = 0.8f * 32 * s;
    kit->CreateGamepadKeyIcon(kAchieveKeyUp, m_pTopBar, CCPoint(140 * s, m_pTopBar->getContentSize().height / 2),
                              CCPoint(0, 0.5f), CCSize(side, side), 0,
                              "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_ACHIEVEMENT");
  }
  // Must come before the picker is created, because the picker takes its row count from
  // m_DisplayOrder.
  fillAchieveList();
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  const CCSize area = content->getContentSize();
  // The header labels line up with the list's edges: in an area 1000 wide the list is 800 wide,
  // the count starts at 100 and the points end at 900. The height held back leaves them room above
  // the list.
  const CCSize view(0.8f * area.width, area.height - 60 * s - 5);
  m_pCountLabel =
      AddUILabel(content, "", CCPoint((area.width - view.width) / 2, area.height - 20 * s), CCPoint(0, 1), 3);
  m_pPointsLabel =
      AddUILabel(content, "", CCPoint(view.width / 2 + area.width / 2, area.height - 20 * s), CCPoint(1, 1), 3);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_Achievement::BuildRow);
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_Achievement::OnRowChosen);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_Achievement::OnRowTouched);
  // A fifth of the view's height for each cell, so five rows fit at once.
  m_pList = GameUI_picker::create(false, view, CCSize(view.width, view.height / kAchieveRowsShown), 1,
                                  static_cast<int>(m_DisplayOrder.size()), 0, 1, true, GameUI_picker::kMenuListPriority,
                                  callbacks);
  if (m_pList == nullptr || m_pCountLabel == nullptr || m_pPointsLabel == nullptr) return false;
  m_pList->setAnchorPoint(CCPoint(0.5f, 0.57f));
  m_pList->setPosition(CCPoint(area.width / 2, area.height / 2));
  content->addChild(m_pList, 4);
  m_pList->ScrollToIndex(0, false);
  UpdateHeader();
  return true;
}

void CGameUI_Dialog_Achievement::fillAchieveList() {
  m_Rows.clear();
  m_DisplayOrder.clear();
  m_nCompleted = 0;
  int64_t total = 0;
  for (int32_t id = kFirstAchievementId; id <= kLastAchievementId; ++id) {
    SAchievementDesc achieveDesc;
    // A row that cannot be read is logged and skipped, so m_Rows may have gaps in its keys and its
    // points stay out of the total.
    if (FillAchievementDesc(RecordTables(), id, &achieveDesc) != kTableOk) {
      GameLog("Error! CGameUI_Dialog_Achievement::fillAchieveList(), FillAchievementDesc((DWORD)i,achieveDesc) failed");
      continue;
    }
    SAchievementRow& row = m_Rows[id - 1];
    row.m_nIconId = achieveDesc.m_nIconId;
    row.m_nNameTextId = achieveDesc.m_nNameTextId;
    row.m_nDescTextId = achieveDesc.m_nColumn11;
    row.m_nTarget = achieveDesc.m_nTargetCount;
    row.m_nPoints = achieveDesc.m_nPoints;
    row.m_nCredits = achieveDesc.m_nCreditsReward;
    row.m_nExp = achieveDesc.m_nExpReward;
    row.m_nCoins = achieveDesc.m_nCoinsReward;
    row.m_nPop = achieveDesc.m_nPopReward;
    total += row.m_nPoints;
  }
  // Summed in 64 bits and narrowed only here, so the sum cannot wrap on the way.
  m_nTotalPoints = ClampToInt32(total);

  int64_t earned = 0;
  const CWebSaveSystem* saves = GetWebSaveSystem();
  const SWebSavePlayerData* mine = saves != nullptr ? saves->GetMyOnlinePlayerDataPtr() : nullptr;
  // Without a player record every row keeps progress 0 and both the count and the earned points
  // stay 0.
  if (mine != nullptr) {
    for (const auto& record : mine->m_Achievements.m_Achievements) {
      auto row = m_Rows.find(record.first - 1);
      // A record without its catalogue row is not listed.
      if (row == m_Rows.end()) continue;
      row->second.m_nProgress = record.second.GetProgress();
      // The count and the earned points follow the record's own reached state and points; the
      // order below and the look of the row compare progress with the catalogue's target instead.
      if (record.second.IsReached()) {
        ++m_nCompleted;
        earned += record.second.m_Desc.m_nPoints;
      }
    }
  }
  m_nEarnedPoints = ClampToInt32(earned);

  // The map is walked by rising key. Unfinished rows go to the back and keep that order; finished
  // ones go to the front and end up reversed. Keys 0 to 3 with 1 and 3 finished give 3, 1, 0, 2.
  for (const auto& row : m_Rows) {
    if (row.second.m_nProgress < row.second.m_nTarget) {
      m_DisplayOrder.push_back(row.first);
    } else {
      m_DisplayOrder.insert(m_DisplayOrder.begin(), row.first);
    }
  }
}

void CGameUI_Dialog_Achievement::BuildRow(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  if (picker == nullptr || cell == nullptr) return;
  // Cells are reused, so the old content goes before the index is checked; an index outside the
  // list leaves the cell empty.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_DisplayOrder.size())) return;
  const int32_t key = m_DisplayOrder[static_cast<size_t>(index)];
  auto found = m_Rows.find(key);
  if (found == m_Rows.end()) return;
  const SAchievementRow& row = found->second;
  // Progress 7 of 5 is shown as 5 and a negative one as 0. Completion is judged on the raw
  // progress.
  const int32_t shown = row.m_nProgress < 1 ? 0 : std::min(row.m_nProgress, row.m_nTarget);
  const bool complete = row.m_nProgress >= row.m_nTarget;
  CAchiveIcon* icon = CAchiveIcon::create();
  if (icon == nullptr) return;
  icon->Setup(picker->GetFittedCellSize(), row.m_nIconId, row.m_nNameTextId, shown, row.m_nTarget, row.m_nDescTextId,
              row.m_nPoints, complete, row.m_nCredits, row.m_nCoins, row.m_nExp, row.m_nPop, key);
  icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
  icon->setPosition(CCPoint(0, 6 * GetUIScale()));
  cell->addChild(icon);
}

void CGameUI_Dialog_Achievement::UpdateHeader() {
  if (m_pCountLabel != nullptr) {
    // The rows actually loaded, which can be fewer than the range of ids.
    const int32_t rows = static_cast<int32_t>(m_Rows.size());
    m_pCountLabel->setString(FormatUIText("GAME_UI_ACHIEVEMENT_LAB_ACHIVE", {m_nCompleted, rows}).c_str());
  }
  if (m_pPointsLabel != nullptr) {
    m_pPointsLabel->setString(FormatUIText("GAME_UI_ACHIEVEMENT_LAB_POINT", {m_nEarnedPoints, m_nTotalPoints}).c_str());
  }
}

void CGameUI_Dialog_Achievement::OnRowChosen(int) {
  UpdateHeader();
}

// The touched row is scrolled to with animation, unlike the jump to the first row in init.
void CGameUI_Dialog_Achievement::OnRowTouched(int index) {
  UpdateHeader();
  if (m_pList == nullptr) return;
  m_pList->ScrollToIndex(index, true);
}

void CGameUI_Dialog_Achievement::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Reported once the transition has ended, and skipped when no reporting hook is set.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_achievement", nullptr);
}

void CGameUI_Dialog_Achievement::onExit() { CGameUI_Dialog_normalDialog::onExit(); }

bool CGameUI_Dialog_Achievement::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int32_t key = event->GetKeyCode();
  // With fewer than two rows there is nothing to step through, so the key goes to the base dialog
  // like any other.
  const bool scrolls = (key == kAchieveKeyDown || key == kAchieveKeyUp) && m_pList != nullptr && m_Rows.size() > 1;
  if (!scrolls) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  PlayUISound("ui_click.ogg");
  const int next = m_pList->GetChosenIndex() + (key == kAchieveKeyDown ? 1 : -1);
  m_pList->ScrollToIndex(next, true);
  UpdateHeader();
  return true;
}
