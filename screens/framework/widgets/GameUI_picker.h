#pragma once
// The scrolling chooser: a row or column of equal cells in a table view,
// optionally framed by four pictures, whose middle cell is the chosen one.
// Empty spacer cells before and after the real ones let the first and last
// real cell reach the middle. The owner builds the cells and hears choices
// and taps through member callbacks on its target (not retained: an owner
// that leaves first calls ClearTarget). Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "cocos2d/scene/CCLayer.h"

class GameUI_picker;

typedef void (cocos2d::CCObject::*SEL_PickerCellBuilder)(GameUI_picker* picker,
                                                         cocos2d::extension::CCTableViewCell* cell, int realIndex);
typedef void (cocos2d::CCObject::*SEL_PickerIndex)(int realIndex);
#define picker_builder_selector(_SELECTOR) static_cast<SEL_PickerCellBuilder>(&_SELECTOR)
#define picker_index_selector(_SELECTOR) static_cast<SEL_PickerIndex>(&_SELECTOR)

class GameUI_picker : public cocos2d::CCLayer,
                      public cocos2d::extension::CCTableViewDataSource,
                      public cocos2d::extension::CCTableViewDelegate {
 public:
  // Cells that lose their place empty themselves; a child of this tag
  // leaves the touch dispatcher first.
  static constexpr int kTouchChildTag = 1132;
  // A shop or store list's touch priority: ahead of its screen's buttons.
  static constexpr int kMenuListPriority = -130;

  struct SCallbacks {
    cocos2d::CCObject* target = nullptr;
    SEL_PickerCellBuilder builder = nullptr;
    SEL_PickerIndex chosen = nullptr;
    SEL_PickerIndex touched = nullptr;
  };

  // Direction 0 horizontal, 1 vertical. Autoreleased; null on failure.
  static GameUI_picker* create(bool framed, const cocos2d::CCSize& viewSize, const cocos2d::CCSize& cellSize,
                               int direction, int cellCount, float spacing, float highlightLength, bool highlightFitted,
                               int touchPriority, const SCallbacks& callbacks);

  void SetCellCount(int count);
  void ScrollToIndex(int index, bool animated);
  // The table keeps the chooser's touch priority when it is enabled again
  // or comes back on stage (its own registration would take the default).
  void setTouchEnabled(bool on);
  void onEnter() override;
  void SetTouchPriority(int priority);
  // The cell shown for the real index, or null.
  cocos2d::CCNode* GetCellNode(int realIndex);
  // Whether the node lies vertically wholly inside the view: a row partly
  // scrolled out of it is not pressed. False for null.
  bool HoldsWholly(cocos2d::CCNode* node);
  void ClearTarget() { m_Callbacks = SCallbacks(); }

  int GetVisibleCells() const { return m_nVisibleCells; }
  int GetLeadingSpacers() const { return m_nLeading; }
  int GetTrailingSpacers() const { return m_nTrailing; }
  int GetTotalCells() const { return m_nTotal; }
  int GetChosenIndex() const { return m_nChosen; }
  const cocos2d::CCSize& GetFittedCellSize() const { return m_FittedCell; }
  cocos2d::extension::CCTableView* GetTableView() { return m_pTable; }

  cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
  cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                        unsigned int idx) override;
  unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
  void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
  void tableViewDidStopAtCellIndex(unsigned int idx) override;

 private:
  bool InitPicker(int touchPriority);
  void AddFrame();
  bool IsSpacer(int idx) const { return idx < m_nLeading || idx >= m_nTotal - m_nTrailing; }

  bool m_bFramed = false;
  bool m_bHighlightFitted = true;
  float m_fHighlightLength = 1.0f;
  cocos2d::CCSize m_ViewSize;
  cocos2d::CCSize m_InnerSize;
  cocos2d::CCSize m_FittedCell;
  cocos2d::CCSize m_RequestedCell;
  int32_t m_nDirection = 0;
  int32_t m_nCellCount = 0;
  int32_t m_nVisibleCells = 1;
  int32_t m_nLeading = 0;
  int32_t m_nTrailing = 0;
  int32_t m_nTotal = 0;
  int32_t m_nTouchPriority = 0;
  int32_t m_nChosen = 0;
  SCallbacks m_Callbacks;
  cocos2d::extension::CCTableView* m_pTable = nullptr;
};
