#pragma once
// The server's ranking lists, four places a page: a picker of the six list
// types, a period bar (day, week, all) for the types that have periods,
// paging up and down, a jump to the page of one's own place and a line
// with that place. A tap on another player's row opens his card; coming
// back asks for the same page again. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/social/ranking/CRankPaging.h"
#include "screens/social/ranking/RankingRows.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Dialog_RankingList : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 517;
  // The rows on the content layer, 1000 + their index.
  static constexpr int kFirstRowTag = 1000;
  static constexpr int kListTypes = 6;
  static constexpr int kPeriods = 3;
  static constexpr const char* kReplyEvent = "GAME_EVENT_RESPONSE_SERVER_RANKLIST";
  static constexpr const char* kFailEvent = "GAME_EVENT_RESPONSE_SERVER_RANKLIST_TIMEOUT";

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();

  CGameUI_Dialog_RankingList() { setTag(kNodeTag); }
  ~CGameUI_Dialog_RankingList() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  int32_t GetListType() const { return m_nListType; }
  int32_t GetPeriod() const { return m_nPeriod; }
  const SRankPage& GetPage() const { return m_Page; }
  int32_t GetOwnPlace() const { return m_nOwnPlace; }
  const std::vector<SRankListRow>& GetRows() const { return m_vecRows; }
  GameUI_picker* GetTypePicker() const { return m_pTypePicker; }
  GameUI_customBtn* GetPageUpButton() const { return m_pPageUp; }
  GameUI_customBtn* GetPageDownButton() const { return m_pPageDown; }
  GameUI_customBtn* GetOwnPlaceButton() const { return m_pOwnPlaceButton; }
  GameUI_customBtn* GetPeriodButton(int period) const;
  cocos2d::CCNode* GetPeriodHighlight(int period) const;
  cocos2d::CCNode* GetPeriodCover() const { return m_pPeriodCover; }
  cocos2d::CCLabelTTF* GetOwnPlaceLabel() const { return m_pOwnPlaceLabel; }
  cocos2d::CCLabelTTF* GetValueHeader() const { return m_pValueHeader; }

 private:
  void BuildPeriodBar(float s, float listLeft, float frameTop, float listWidth, float listHeight);
  void BuildTypePicker(float s, const cocos2d::CCSize& area, float pickerWidth);
  void BuildSideButtons(float s, const cocos2d::CCSize& area, float listLeft, float listWidth);

  void OnDayButton(cocos2d::CCObject* sender, unsigned int event);
  void OnWeekButton(cocos2d::CCObject* sender, unsigned int event);
  void OnAllButton(cocos2d::CCObject* sender, unsigned int event);
  void OnPageUpButton(cocos2d::CCObject* sender, unsigned int event);
  void OnPageDownButton(cocos2d::CCObject* sender, unsigned int event);
  void OnOwnPlaceButton(cocos2d::CCObject* sender, unsigned int event);
  void OnRowTapped(cocos2d::CCObject* sender, unsigned int event);
  void OnTypeChosen(int index);
  void OnTypeTouched(int index);
  void BuildTypeCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);

  void SelectListType(int32_t type);
  void ChoosePeriod(int32_t period);
  void PageUp();
  void PageDown();
  void OwnPlacePage();
  void RequestPage(const SRankPage& page, bool keepIfEmpty);
  void OnRankListReply(cocos2d::CCObject* request);
  void OnRankListFail(cocos2d::CCObject* request);
  void ShowOwnPlace();
  void ShowRows();
  // The period button is shown and enabled.
  bool PeriodUsable(int32_t period) const;
  static bool ButtonUsable(GameUI_customBtn* button);

  std::vector<SRankListRow> m_vecRows;
  std::vector<std::string> m_vecTypeNames;
  GameUI_picker* m_pTypePicker = nullptr;
  cocos2d::CCLabelTTF* m_pValueHeader = nullptr;
  GameUI_customBtn* m_pPageUp = nullptr;
  GameUI_customBtn* m_pPageDown = nullptr;
  cocos2d::CCNode* m_apPeriodHighlights[kPeriods] = {nullptr, nullptr, nullptr};
  cocos2d::CCNode* m_pPeriodCover = nullptr;
  GameUI_customBtn* m_apPeriodButtons[kPeriods] = {nullptr, nullptr, nullptr};
  GameUI_customBtn* m_pOwnPlaceButton = nullptr;
  bool m_bNewQuery = true;
  int32_t m_nOwnPlace = -1;
  cocos2d::CCSize m_RowSize;
  float m_fRowX = 0;
  float m_fRowTopY = 0;
  cocos2d::CCLabelTTF* m_pOwnPlaceLabel = nullptr;
  int32_t m_nListType = -1;
  int32_t m_nPeriod = -1;
  SRankPage m_Page;
  bool m_bReturningFromCard = false;
  bool m_bObserving = false;
};
