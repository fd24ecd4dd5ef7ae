#pragma once
// The older list widget: a transparent colour layer holding one panel, and
// on the panel one cell per row that has been drawn, tagged with its row and
// laid edge to edge, top to bottom (vertical) or left to right (horizontal).
// Rows come from a delegate. A finger drags the panel along the list's axis,
// growing rows at the edge; a release flings (eases out) or snaps the edge
// row back, and the list reports the row it comes to rest on; a tap selects
// and clicks a row. A top-level list clips its rows; a list nested in
// another (parentList set) shares touches with its parent and draws inside
// its parent's clip. Release speeds are timed on a monotonic clock. Main
// thread only.
#include <cstdint>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/extensions/CCListViewDelegate.h"
#include "cocos2d/scene/CCLayerColor.h"

namespace platform {
class IClock;
}

namespace cocos2d {

class CCLayer;

namespace extension {

enum CCListViewState {
  CCListViewStateWatting = 0,
  CCListViewStateTrackingTouch = 1,
  CCListViewStateEaseOut = 2,
  CCListViewStateFix = 3,
  CCListViewStateScroll = 4,
};

enum CCListViewMode {
  CCListViewModeHorizontal = 0,
  CCListViewModeVertical = 1,
};

enum CCListViewSlideDir {
  CCListViewSlideDirNone = 0,
  CCListViewSlideDirUp = 1,
  CCListViewSlideDirDown = 2,
  CCListViewSlideDirLeft = 3,
  CCListViewSlideDirRight = 4,
};

// A run of rows: how many, from which.
struct CCRange {
  unsigned int length = 0;
  unsigned int location = 0;
};

class CCListView : public CCLayerColor {
 public:
  // Touch priorities: a nested list one step after its parent.
  static constexpr int kTouchPriority = -130;
  static constexpr int kNestedTouchPriority = -129;
  // Move-action duration, seconds; a fling past either end takes half.
  static constexpr float kActionDuration = 0.6666f;
  // A release longer than this many microseconds never flings.
  static constexpr int64_t kMaxFlingMicroseconds = 59999;

  CCListView();

  // Autoreleased; null when the layer cannot be made.
  static CCListView* create(int mode);
  static CCListView* viewWithMode(int mode);
  bool initWithMode(int mode);

  void onEnter() override;
  void onExit() override;
  void visit() override;
  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

  // Takes every cell off the panel and lays the rows out again from row 0.
  void reload();
  // The cell of a row on the panel, or null.
  CCListViewCell* cellAtRow(unsigned int row);
  void selectCellAtRow(unsigned int row);
  void unselectCellAtRow(unsigned int row);
  // Brings the row to the list's trailing edge (bottom or right); nothing
  // while the rows do not fill the list. Not animated, it jumps there.
  void scrollCellToBack(unsigned int row, bool animated);
  // Stops the panel's motion; a scroll to a row jumps to its end.
  void stopActionImmediately();
  // Whether the drawn rows reach the list's extent.
  bool isFullFill();

  // Fields the owner sets after creation.
  CCListViewDelegate* getDelegate() { return m_pDelegate; }
  void setDelegate(CCListViewDelegate* delegate) { m_pDelegate = delegate; }
  int getSeparatorStyle() const { return m_nSeparatorStyle; }
  void setSeparatorStyle(int style) { m_nSeparatorStyle = style; }
  CCListView* getParentList() { return m_pListViewParent; }
  void setListViewParent(CCListView* parent) { m_pListViewParent = parent; }
  bool isEnabled() const { return m_bIsEnabled; }
  void setEnabled(bool enabled) { m_bIsEnabled = enabled; }
  // The clock that times releases (not owned); null restores the monotonic
  // clock.
  void setClock(platform::IClock* clock);

  int getState() const { return m_nState; }
  int getMode() const { return m_nMode; }
  int getSlideDir() const { return m_nSlideDir; }
  unsigned int getNumberOfRows() const { return m_nNumberOfRows; }
  int getSelectedRow() const { return m_nSelectedRow; }
  int getCurrentRow() const { return m_nCurrentRow; }
  const CCRange& getDrawnRows() const { return m_drawedRows; }
  const CCRange& getVisibleRows() const { return m_visibleRows; }
  CCLayer* getPanel() { return m_layerPanel; }
  float getActionDuration() const { return m_fActionDuration; }
  const CCPoint& getDestination() const { return m_ptDestination; }
  // The slide the move from `begin` to `end` (GL points) makes in this
  // list's mode; none below a hundredth of the window's height.
  int getSlideDir(const CCPoint& begin, const CCPoint& end);

  // Motion steps; the actions on the panel call these at their ends.
  void finishFix();
  void finishScroll();
  void finishEaseOut();

 protected:
  unsigned int triggerNumberOfCells();
  CCListViewCell* triggerCellForRow(unsigned int row);
  void triggerDidClickCellAtRow(unsigned int row);
  void triggerDidScrollToRow(unsigned int row);

  void displayVisibleRows();
  CCListViewCell* appendRowToBack(unsigned int row);
  CCListViewCell* appendRowToFront(unsigned int row);
  void clearUnvisibleRows();
  bool isTouchInside(CCTouch* touch);
  int rowForTouch(CCTouch* touch);
  bool isMenuTouch(CCTouch* touch, CCNode* parent);
  void easeOutWithDistance(float distance);
  void fixFirstRow();
  void fixLastRow();
  // Runs the move on the panel over the action duration, eased out (or in
  // and out), then `done`.
  void runPanelMove(const CCPoint& by, bool easeOut, SEL_CallFunc done);
  // A cell's height (vertical) or width (horizontal).
  float extentOf(CCNode* cell) const;
  // The cell takes the list's width (vertical) or height (horizontal).
  void fitCell(CCListViewCell* cell);
  // Right after or before another row along the list's axis.
  void placeAfter(CCListViewCell* cell, CCListViewCell* previous);
  void placeBefore(CCListViewCell* cell, CCListViewCell* next);
  // False when the clock cannot be read.
  bool nowMicroseconds(int64_t* now) const;

  int m_nState = CCListViewStateWatting;
  int m_nMode = CCListViewModeVertical;
  int m_nSlideDir = CCListViewSlideDirNone;
  int m_nSeparatorStyle = CCListViewCellSeparatorStyleSingleLine;
  unsigned int m_nNumberOfRows = 0;
  float m_fActionDuration = kActionDuration;
  int64_t m_nTouchBeganTime = 0;  // microseconds on the clock
  bool m_bTouchBeganTimeKnown = false;
  CCRange m_drawedRows;
  CCRange m_visibleRows;
  CCPoint m_ptTouchBegan;
  CCPoint m_ptTouchEnd;
  CCPoint m_ptPanelOffset;
  CCPoint m_ptDestination;
  CCListViewDelegate* m_pDelegate = nullptr;
  CCLayer* m_layerPanel = nullptr;
  CCListView* m_pListViewParent = nullptr;
  int m_nSelectedRow = -1;
  int m_nCurrentRow = -1;
  bool m_bIsEnabled = true;
  bool m_bIsOnTouch = false;
  platform::IClock* m_pClock = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
