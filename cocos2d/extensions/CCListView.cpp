/*
 * Shows a scrolling column or line of cells that a delegate supplies by row number, held as tagged
 * children of one panel. A drag moves the panel and asks for cells at the uncovered edge; a
 * release starts a fling or a snap to a row edge. finishFix ends these motions, drops cells
 * outside the box and reports the first remaining row; scrollCellToBack gets there through
 * finishScroll. m_nState and m_nSlideDir steer these steps, and m_drawedRows has to cover the
 * cells on the panel.
 */
#include "cocos2d/extensions/CCListView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCEaseInOut.h"
#include "cocos2d/actions/CCEaseOut.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/text/CCMenuItem.h"
#include "platform/app/CMonotonicClock.h"

namespace cocos2d {
namespace extension {

namespace {

// Releases are timed in microseconds; their speed is the distance per this
// many.
constexpr int64_t kSpeedUnitMicroseconds = 200;
// A release above this speed is a fling unless it took longer than kMaxFlingMicroseconds: 100
// points in 100 ms are 500 units, 0.2 points per unit, and pass; 100 points in 300 ms are 1500
// units, about 0.067, and lead to a snap.
constexpr double kFlingSpeed = 0.1;
constexpr float kFlingFactor = 3.0f;
constexpr float kEaseOutRate = 3.0f;
constexpr float kEaseInOutRate = 2.0f;

void LogMissingCell(int line) { CCLog("CCListView cell == NULL at line %d", line); }

CCPoint WorldOrigin(CCNode* node) { return node->convertToWorldSpace(CCPoint(0, 0)); }

bool InsideSize(const CCPoint& point, const CCSize& size) {
  return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

}  // namespace

CCListView::CCListView() {
  // Touches from construction on.
  m_bTouchEnabled = true;
  m_pClock = platform::CMonotonicClock::Shared();
}

CCListView* CCListView::create(int mode) { return viewWithMode(mode); }

CCListView* CCListView::viewWithMode(int mode) {
  CCListView* list = new CCListView();
  if (list->initWithMode(mode)) {
    list->autorelease();
    return list;
  }
  delete list;
  return nullptr;
}

bool CCListView::initWithMode(int mode) {
  // Starts transparent and with zero size. A size has to be set before onEnter or reload lays out
  // rows, since displayVisibleRows stops at once in a box without extent.
  if (!CCLayerColor::initWithColor(ccc4(255, 255, 255, 0), 0, 0)) return false;
  setTouchEnabled(true);
  m_nMode = mode;
  m_layerPanel = CCLayer::create();
  if (m_layerPanel == nullptr) return false;
  addChild(m_layerPanel);
  return true;
}

// Null brings back the shared clock. Just the pointer is kept, so a clock passed in has to outlive
// its use here.
void CCListView::setClock(platform::IClock* clock) {
  m_pClock = clock != nullptr ? clock : platform::CMonotonicClock::Shared();
}

bool CCListView::nowMicroseconds(int64_t* now) const {
  platform::STimeValue time;
  if (!m_pClock->Now(&time)) return false;
  *now = platform::ToMicroseconds(time);
  return true;
}

// Delegate calls.

unsigned int CCListView::triggerNumberOfCells() {
  CCListViewDelegateData data;
  if (m_pDelegate != nullptr) m_pDelegate->CCListView_numberOfCells(this, &data);
  return data.numberOfRows;
}

CCListViewCell* CCListView::triggerCellForRow(unsigned int row) {
  CCListViewDelegateData data;
  data.row = row;
  if (m_pDelegate != nullptr) m_pDelegate->CCListView_cellForRow(this, &data);
  // A cell already shown somewhere cannot be placed again.
  if (data.cell != nullptr && data.cell->getParent() != nullptr) return nullptr;
  return data.cell;
}

void CCListView::triggerDidClickCellAtRow(unsigned int row) {
  CCListViewDelegateData data;
  data.row = row;
  if (m_pDelegate != nullptr) m_pDelegate->CCListView_didClickCellAtRow(this, &data);
}

void CCListView::triggerDidScrollToRow(unsigned int row) {
  CCListViewDelegateData data;
  data.row = row;
  if (m_pDelegate != nullptr) m_pDelegate->CCListView_didScrollToRow(this, &data);
}

// Rows.

void CCListView::onEnter() {
  CCLayerColor::onEnter();
  // A list that already has rows keeps them and its scroll position when it enters the scene
  // again; a changed row count then needs a reload.
  if (m_nNumberOfRows != 0) return;
  m_layerPanel->setPosition(CCPoint(0, 0));
  m_layerPanel->setContentSize(getContentSize());
  m_nNumberOfRows = triggerNumberOfCells();
  displayVisibleRows();
}

void CCListView::onExit() { CCLayerColor::onExit(); }

void CCListView::reload() {
  // The old cells must go first: cellAtRow finds cells by tag, so a leftover would be taken for
  // the new row of that number and the delegate would not be asked.
  m_layerPanel->removeAllChildrenWithCleanup(true);
  m_layerPanel->setPosition(CCPoint(0, 0));
  m_drawedRows = CCRange();
  m_visibleRows = CCRange();
  m_nNumberOfRows = triggerNumberOfCells();
  displayVisibleRows();
}

CCListViewCell* CCListView::cellAtRow(unsigned int row) {
  return static_cast<CCListViewCell*>(m_layerPanel->getChildByTag(static_cast<int>(row)));
}

void CCListView::selectCellAtRow(unsigned int row) {
  if (CCListViewCell* cell = cellAtRow(row)) cell->selected();
}

void CCListView::unselectCellAtRow(unsigned int row) {
  // Forgets the selection even when the row has no cell at the moment, so appendRowToBack and
  // appendRowToFront do not select it again when they create it.
  if (static_cast<int>(row) == m_nSelectedRow) m_nSelectedRow = -1;
  if (CCListViewCell* cell = cellAtRow(row)) cell->unselected();
}

float CCListView::extentOf(CCNode* cell) const {
  const CCSize size = cell->getContentSize();
  return m_nMode == CCListViewModeVertical ? size.height : size.width;
}

// Stretches the cell across the list and leaves its extent along the scrolling axis alone, so
// positions worked out from the cell's own height or width before this call remain right.
void CCListView::fitCell(CCListViewCell* cell) {
  const CCSize list = getContentSize();
  const CCSize size = cell->getContentSize();
  cell->setContentSize(m_nMode == CCListViewModeVertical ? CCSize(list.width, size.height)
                                                         : CCSize(size.width, list.height));
}

// Fills the box from the leading edge, which is the top of a vertical list because y grows
// upwards. With a height of 100 and rows 40 high, rows 0, 1 and 2 land at y 60, 20 and -20, and
// the loop stops as the edge has passed 0. Cells that already exist are measured but not moved.
void CCListView::displayVisibleRows() {
  const CCSize size = getContentSize();
  const bool vertical = m_nMode == CCListViewModeVertical;
  float edge = vertical ? size.height : 0;
  CCListViewCell* last = nullptr;
  unsigned int row = m_drawedRows.location;
  for (; row < m_nNumberOfRows && (vertical ? edge > 0 : edge < size.width); ++row) {
    CCListViewCell* cell = cellAtRow(row);
    if (cell == nullptr) {
      cell = triggerCellForRow(row);
      // A row without a cell takes no space yet stays counted in the drawn range, so code walking
      // the range has to expect null from cellAtRow.
      if (cell == nullptr) continue;
      const CCSize own = cell->getContentSize();
      cell->setPosition(vertical ? CCPoint(0, edge - own.height) : CCPoint(edge, 0));
      fitCell(cell);
      m_layerPanel->addChild(cell, static_cast<int>(row), static_cast<int>(row));
    }
    edge += vertical ? -extentOf(cell) : extentOf(cell);
    cell->setSeparatorStyle(m_nSeparatorStyle);
    last = cell;
  }
  m_drawedRows.length = row - m_drawedRows.location;
  m_visibleRows = m_drawedRows;
  // No line after the last drawn row.
  if (last != nullptr) last->setSeparatorStyle(CCListViewCellSeparatorStyleNone);
}

// Adds a row after the last drawn one, or returns the cell it already has. scrollCellToBack may
// pass a row far beyond the range and then the rows before it, so a position given here can be
// provisional until placeAfter lays out the block.
CCListViewCell* CCListView::appendRowToBack(unsigned int row) {
  if (row >= m_nNumberOfRows) return nullptr;
  if (CCListViewCell* cell = cellAtRow(row)) return cell;
  CCListViewCell* cell = triggerCellForRow(row);
  if (cell == nullptr) {
    LogMissingCell(__LINE__);
    return nullptr;
  }
  const unsigned int lastRow = m_drawedRows.location + m_drawedRows.length - 1;
  CCListViewCell* last = m_drawedRows.length > 0 ? cellAtRow(lastRow) : nullptr;
  if (last == nullptr) {
    LogMissingCell(__LINE__);
    return cell;
  }
  const CCSize own = cell->getContentSize();
  if (m_nMode == CCListViewModeVertical) {
    cell->setPosition(CCPoint(0, last->getPositionY() - own.height));
  } else {
    cell->setPosition(CCPoint(last->getPositionX() + last->getContentSize().width, 0));
  }
  fitCell(cell);
  if (static_cast<int>(row) == m_nSelectedRow) cell->selected();
  m_layerPanel->addChild(cell, static_cast<int>(row), static_cast<int>(row));
  // The range grows over skipped rows too: with rows 0 to 2 drawn, adding row 9 makes the length
  // 10. A later call for row 8 finds it below lastRow, so the range stays and the row gets the
  // normal separator.
  if (row > lastRow) {
    cell->setSeparatorStyle(CCListViewCellSeparatorStyleNone);
    last->setSeparatorStyle(m_nSeparatorStyle);
    m_drawedRows.length = row - m_drawedRows.location + 1;
  } else {
    cell->setSeparatorStyle(m_nSeparatorStyle);
  }
  return cell;
}

CCListViewCell* CCListView::appendRowToFront(unsigned int row) {
  if (CCListViewCell* cell = cellAtRow(row)) return cell;
  if (row >= m_nNumberOfRows) return nullptr;
  CCListViewCell* cell = triggerCellForRow(row);
  if (cell == nullptr) {
    LogMissingCell(__LINE__);
    return nullptr;
  }
  CCListViewCell* first = m_drawedRows.length > 0 ? cellAtRow(m_drawedRows.location) : nullptr;
  if (first == nullptr) {
    LogMissingCell(__LINE__);
    return cell;
  }
  const CCSize own = cell->getContentSize();
  if (m_nMode == CCListViewModeVertical) {
    cell->setPosition(CCPoint(0, first->getPositionY() + first->getContentSize().height));
  } else {
    cell->setPosition(CCPoint(first->getPositionX() - own.width, 0));
  }
  fitCell(cell);
  cell->setSeparatorStyle(m_nSeparatorStyle);
  if (static_cast<int>(row) == m_nSelectedRow) cell->selected();
  m_layerPanel->addChild(cell, static_cast<int>(row), static_cast<int>(row));
  // The end of the range stays put: rows 5 to 7 are location 5 and length 3, and adding row 2
  // gives location 2 and length 6.
  if (row < m_drawedRows.location) {
    m_drawedRows.length += m_drawedRows.location - row;
    m_drawedRows.location = row;
  }
  return cell;
}

void CCListView::clearUnvisibleRows() {
  const CCSize size = getContentSize();
  const CCPoint list = WorldOrigin(this);
  const bool vertical = m_nMode == CCListViewModeVertical;
  if (m_drawedRows.length > 0) {
    // Wholly before the leading edge.
    const unsigned int lastBefore = m_drawedRows.location + m_drawedRows.length - 1;
    // The end is fixed beforehand because location and length change in the loop. Numbers without
    // a cell are dropped as well: after a jump from rows 0 to 2 to rows 7 to 9, the empty numbers
    // 3 to 6 go too and the range starts at 7 if that row is in view.
    for (unsigned int row = m_drawedRows.location; row <= lastBefore && m_drawedRows.length > 0; ++row) {
      if (CCListViewCell* cell = cellAtRow(row)) {
        const CCPoint at = WorldOrigin(cell);
        const bool outside = vertical ? at.y >= list.y + size.height : at.x + cell->getContentSize().width <= list.x;
        if (!outside) break;
        m_layerPanel->removeChild(cell, true);
      }
      ++m_drawedRows.location;
      --m_drawedRows.length;
    }
  }
  // Wholly beyond the trailing edge.
  while (m_drawedRows.length > 0) {
    const unsigned int row = m_drawedRows.location + m_drawedRows.length - 1;
    if (CCListViewCell* cell = cellAtRow(row)) {
      const CCPoint at = WorldOrigin(cell);
      const bool outside = vertical ? at.y + cell->getContentSize().height <= list.y : at.x >= list.x + size.width;
      if (!outside) break;
      m_layerPanel->removeChild(cell, true);
    }
    --m_drawedRows.length;
  }
  m_visibleRows = m_drawedRows;
}

// Adds up drawn cells whether or not they are in view, so true means that there are enough rows to
// cover the box, not that they cover it now.
bool CCListView::isFullFill() {
  const CCSize size = getContentSize();
  const float extent = m_nMode == CCListViewModeVertical ? size.height : size.width;
  float total = 0;
  for (unsigned int i = 0; i < m_drawedRows.length; ++i) {
    if (CCListViewCell* cell = cellAtRow(m_drawedRows.location + i)) total += extentOf(cell);
    if (total >= extent) return true;
  }
  return false;
}

// Drawing.

void CCListView::visit() {
  if (!isVisible()) return;
  // The outer list clips for its nested lists. A nested list using the scissor itself would switch
  // it off when done and leave the rest of the outer list unclipped.
  const bool clip = m_pListViewParent == nullptr;
  if (clip) {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const CCPoint origin = WorldOrigin(this);
    const CCSize size = getContentSize();
    glScissor(static_cast<GLint>(origin.x * scale), static_cast<GLint>(origin.y * scale),
              static_cast<GLsizei>(size.width * scale), static_cast<GLsizei>(size.height * scale));
    glEnable(GL_SCISSOR_TEST);
  }
  CCLayerColor::visit();
  if (clip) glDisable(GL_SCISSOR_TEST);
}

// Touches.

void CCListView::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
      this, m_pListViewParent != nullptr ? kNestedTouchPriority : kTouchPriority, false);
}

// Compares whole points with a hundredth of the window height. At a height of 480 the threshold is
// 4: a move of 3.9 is cut to 3 and is no slide, a move of 4 is one. Movement across the list's
// axis is ignored, so a vertical and a horizontal list read the same touch differently.
int CCListView::getSlideDir(const CCPoint& begin, const CCPoint& end) {
  const int threshold = static_cast<int>(CCDirector::sharedDirector()->getWinSize().height / 100.0);
  if (m_nMode == CCListViewModeVertical) {
    const int dy = static_cast<int>(end.y - begin.y);
    if (dy >= threshold) return CCListViewSlideDirUp;
    if (dy <= -threshold) return CCListViewSlideDirDown;
  } else if (m_nMode == CCListViewModeHorizontal) {
    const int dx = static_cast<int>(end.x - begin.x);
    if (dx >= threshold) return CCListViewSlideDirRight;
    if (dx <= -threshold) return CCListViewSlideDirLeft;
  }
  return CCListViewSlideDirNone;
}

bool CCListView::isTouchInside(CCTouch* touch) {
  CCNode* space = m_pListViewParent != nullptr ? static_cast<CCNode*>(m_pListViewParent) : this;
  return InsideSize(space->convertTouchToNodeSpace(touch), getContentSize());
}

int CCListView::rowForTouch(CCTouch* touch) {
  const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  CCArray* children = m_layerPanel->getChildren();
  if (children == nullptr) return -1;
  ccArray* array = children->data;
  for (unsigned int i = 0; i < array->num; ++i) {
    CCNode* child = static_cast<CCNode*>(array->arr[i]);
    if (child == nullptr) break;
    if (child->isVisible() && InsideSize(child->convertToNodeSpace(point), child->getContentSize())) {
      return child->getTag();
    }
  }
  return -1;
}

bool CCListView::isMenuTouch(CCTouch* touch, CCNode* parent) {
  if (parent == nullptr) return false;
  if (auto* item = dynamic_cast<CCMenuItem*>(parent)) {
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
    return InsideSize(item->convertToNodeSpace(point), item->getContentSize());
  }
  CCArray* children = parent->getChildren();
  if (children == nullptr) return false;
  ccArray* array = children->data;
  for (unsigned int i = 0; i < array->num; ++i) {
    CCNode* child = static_cast<CCNode*>(array->arr[i]);
    if (child != nullptr && isMenuTouch(touch, child)) return true;
  }
  return false;
}

bool CCListView::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (!isTouchInside(touch) || !isVisible() || !m_bIsEnabled) return false;
  if (m_pListViewParent != nullptr && m_pListViewParent->getSlideDir() != CCListViewSlideDirNone) return false;
  if (getChildrenCount() == 0 || m_bIsOnTouch) return false;
  m_ptTouchBegan = m_ptTouchEnd = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  m_ptPanelOffset = m_layerPanel->getPosition();
  m_bTouchBeganTimeKnown = nowMicroseconds(&m_nTouchBeganTime);
  m_nCurrentRow = rowForTouch(touch);
  // A touch beside the rows is refused before the state changes, so a running motion goes on
  // undisturbed.
  if (m_nCurrentRow == -1) return false;
  // An ease-out or a fix is cut off where it stands and m_nSlideDir keeps its direction, which is
  // how the next test recognises the interruption. On release the kept direction makes
  // ccTouchEnded start a new motion, so the panel does not stay between rows.
  if (m_nState != CCListViewStateWatting) stopActionImmediately();
  m_nState = CCListViewStateTrackingTouch;
  if (m_nSlideDir != CCListViewSlideDirNone) {
    // A motion was interrupted: this touch only stops it.
    m_nCurrentRow = -1;
  } else {
    selectCellAtRow(static_cast<unsigned int>(m_nCurrentRow));
  }
  m_bIsOnTouch = true;
  return true;
}

void CCListView::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (m_nState != CCListViewStateTrackingTouch || !isTouchInside(touch) || !m_bIsEnabled) return;
  m_ptTouchEnd = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  // A move the parent reads as its own slide belongs to the parent.
  if (m_pListViewParent != nullptr &&
      m_pListViewParent->getSlideDir(m_ptTouchBegan, m_ptTouchEnd) != CCListViewSlideDirNone) {
    return;
  }
  const int slide = getSlideDir(m_ptTouchBegan, m_ptTouchEnd);
  if (slide != CCListViewSlideDirNone) {
    const CCSize size = getContentSize();
    const CCPoint list = WorldOrigin(this);
    m_nSlideDir = slide;
    const bool hasRows = m_drawedRows.length > 0;
    const unsigned int lastRow = m_drawedRows.location + m_drawedRows.length - 1;
    const bool moreBehind = hasRows && lastRow + 1 < m_nNumberOfRows;
    const bool moreBefore = hasRows && m_drawedRows.location > 0;
    if (m_nMode == CCListViewModeVertical) {
      // The position is the offset saved at touch start plus the whole movement, so repeated move
      // events do not add up. A finger that returns to within the threshold of its start does not
      // get here, and panel and m_nSlideDir stay as they were.
      m_layerPanel->setPosition(CCPoint(m_ptPanelOffset.x, m_ptPanelOffset.y + m_ptTouchEnd.y - m_ptTouchBegan.y));
      if (slide == CCListViewSlideDirUp && moreBehind) {
        CCListViewCell* cell = cellAtRow(lastRow);
        if (cell != nullptr && list.y <= WorldOrigin(cell).y) appendRowToBack(lastRow + 1);
      } else if (slide == CCListViewSlideDirDown && moreBefore) {
        CCListViewCell* cell = cellAtRow(m_drawedRows.location);
        if (cell != nullptr && WorldOrigin(cell).y + cell->getContentSize().height <= list.y + size.height) {
          appendRowToFront(m_drawedRows.location - 1);
        }
      }
    } else {
      m_layerPanel->setPosition(CCPoint(m_ptPanelOffset.x + m_ptTouchEnd.x - m_ptTouchBegan.x, m_ptPanelOffset.y));
      if (slide == CCListViewSlideDirLeft && moreBehind) {
        CCListViewCell* cell = cellAtRow(lastRow);
        if (cell != nullptr && WorldOrigin(cell).x + cell->getContentSize().width <= list.x + size.width) {
          appendRowToBack(lastRow + 1);
        }
      } else if (slide == CCListViewSlideDirRight && moreBefore) {
        CCListViewCell* cell = cellAtRow(m_drawedRows.location);
        if (cell != nullptr && list.x <= WorldOrigin(cell).x) appendRowToFront(m_drawedRows.location - 1);
      }
    }
  }
  if (m_nSlideDir != CCListViewSlideDirNone) {
    // The pressed row is released once the touch has become a slide. A row selected by an earlier
    // tap is left out, because unselectCellAtRow would also forget the selection.
    if (m_nCurrentRow != -1 && m_nCurrentRow != m_nSelectedRow) {
      unselectCellAtRow(static_cast<unsigned int>(m_nCurrentRow));
    }
    // The parent stays still until this list's motion ends.
    if (m_pListViewParent != nullptr) m_pListViewParent->setEnabled(false);
  }
}

void CCListView::ccTouchEnded(CCTouch* touch, CCEvent*) {
  if (m_nState != CCListViewStateTrackingTouch || !m_bIsEnabled) {
    m_bIsOnTouch = false;
    return;
  }
  m_fActionDuration = kActionDuration;
  // Elapsed wall time on a clock that never goes back; an unreadable clock
  // counts as a slow release.
  int64_t now = 0;
  int64_t elapsed = kMaxFlingMicroseconds + 1;
  if (m_bTouchBeganTimeKnown && nowMicroseconds(&now)) elapsed = std::max<int64_t>(0, now - m_nTouchBeganTime);
  const int64_t units = elapsed / kSpeedUnitMicroseconds;

  if (m_nSlideDir != CCListViewSlideDirNone) {
    const bool alongY = m_nSlideDir == CCListViewSlideDirUp || m_nSlideDir == CCListViewSlideDirDown;
    const float distance = alongY ? m_ptTouchEnd.y - m_ptTouchBegan.y : m_ptTouchEnd.x - m_ptTouchBegan.x;
    const bool slow = (units != 0 && std::fabs(static_cast<double>(distance) / static_cast<double>(units)) <= kFlingSpeed) ||
                      elapsed > kMaxFlingMicroseconds;
    if (!slow) {
      easeOutWithDistance(distance * kFlingFactor);
    } else if ((m_nSlideDir == CCListViewSlideDirUp || m_nSlideDir == CCListViewSlideDirLeft) && isFullFill()) {
      fixLastRow();
    } else {
      fixFirstRow();
    }
  } else {
    // A plain tap passes here too, so the state returns to waiting, the parent list is enabled
    // again and the delegate gets its did-scroll call before the click.
    finishFix();
  }

  const int row = rowForTouch(touch);
  if (row == -1 || !isTouchInside(touch)) {
    if (m_nCurrentRow != -1) {
      unselectCellAtRow(static_cast<unsigned int>(m_nCurrentRow));
      m_nCurrentRow = -1;
    }
  } else if (row != m_nCurrentRow) {
    if (m_nCurrentRow != -1) unselectCellAtRow(static_cast<unsigned int>(m_nCurrentRow));
  } else if (m_nSlideDir != CCListViewSlideDirNone) {
    if (m_nSelectedRow != row) unselectCellAtRow(static_cast<unsigned int>(row));
  } else if (m_pListViewParent == nullptr || m_pListViewParent->getSlideDir() == CCListViewSlideDirNone) {
    // A tap: the row stays selected; a tap on a menu item of the row only
    // selects it.
    if (m_nSelectedRow != -1 && m_nSelectedRow != row) unselectCellAtRow(static_cast<unsigned int>(m_nSelectedRow));
    m_nSelectedRow = row;
    if (!isMenuTouch(touch, cellAtRow(static_cast<unsigned int>(row)))) {
      triggerDidClickCellAtRow(static_cast<unsigned int>(m_nSelectedRow));
    }
  }
  m_bIsOnTouch = false;
}

void CCListView::ccTouchCancelled(CCTouch*, CCEvent*) {
  finishFix();
  m_bIsOnTouch = false;
}

// Motion.

void CCListView::runPanelMove(const CCPoint& by, bool easeOut, SEL_CallFunc done) {
  CCActionInterval* move = CCMoveBy::create(m_fActionDuration, by);
  CCActionInterval* eased = easeOut ? static_cast<CCActionInterval*>(CCEaseOut::create(move, kEaseOutRate))
                                    : static_cast<CCActionInterval*>(CCEaseInOut::create(move, kEaseInOutRate));
  m_layerPanel->runAction(CCSequence::createWithTwoActions(eased, CCCallFunc::create(this, done)));
}

// Turns the wished distance into one that ends on a row edge where possible, and starts the move.
// Distances are signed, with up and right positive and down and left negative, so the comparisons
// are reversed between the branches.
void CCListView::easeOutWithDistance(float distance) {
  const CCSize size = getContentSize();
  const CCPoint list = WorldOrigin(this);
  // Rows are grown until the distance reaches a row edge; a delegate that
  // gives no more cells ends the growing there.
  auto grew = [this](unsigned int before) { return m_drawedRows.length != before; };
  if (m_nMode == CCListViewModeVertical) {
    if (m_nSlideDir == CCListViewSlideDirUp) {
      while (m_drawedRows.length > 0) {
        const unsigned int lastRow = m_drawedRows.location + m_drawedRows.length - 1;
        CCListViewCell* cell = cellAtRow(lastRow);
        if (cell == nullptr) break;
        const float y = WorldOrigin(cell).y;
        const float high = cell->getContentSize().height;
        if (lastRow + 1 < m_nNumberOfRows) {
          // How far the panel must rise to bring the last cell's lower edge to the list's. With
          // the list's edge at 0, the cell's at -20, rows 40 high and a distance of 90, the gap
          // goes 20, 60, 100 as two rows are added, and the move becomes 100.
          const float gap = list.y - y;
          if (gap < distance) {
            const unsigned int before = m_drawedRows.length;
            appendRowToBack(lastRow + 1);
            if (grew(before)) continue;
            break;
          }
          distance = gap;
        } else {
          // No row follows, so the move takes half the time and may pull the last row past the
          // lower edge, with a fifth of it kept below the top; finishEaseOut then starts the way
          // back. In a list from 0 to 200, a row 40 high has its lower edge held at 192.
          m_fActionDuration *= 0.5f;
          if (distance + y > list.y + size.height - high / 5) distance = list.y + size.height - high / 5 - y;
        }
        break;
      }
    } else {
      while (CCListViewCell* cell = cellAtRow(m_drawedRows.location)) {
        const float high = cell->getContentSize().height;
        const float top = WorldOrigin(cell).y + high;
        if (m_drawedRows.location > 0) {
          const float gap = list.y + size.height - top;
          if (gap > distance) {
            const unsigned int before = m_drawedRows.length;
            appendRowToFront(m_drawedRows.location - 1);
            if (grew(before)) continue;
            break;
          }
          distance = gap;
        } else {
          m_fActionDuration *= 0.5f;
          if (top + distance < list.y + high / 5) distance = list.y + high / 5 - top;
        }
        break;
      }
    }
  } else if (m_nSlideDir == CCListViewSlideDirLeft) {
    while (m_drawedRows.length > 0) {
      const unsigned int lastRow = m_drawedRows.location + m_drawedRows.length - 1;
      CCListViewCell* cell = cellAtRow(lastRow);
      if (cell == nullptr) break;
      const float wide = cell->getContentSize().width;
      const float right = WorldOrigin(cell).x + wide;
      if (lastRow + 1 < m_nNumberOfRows) {
        const float gap = list.x + size.width - right;
        if (gap <= distance) {
          distance = gap;
          break;
        }
        const unsigned int before = m_drawedRows.length;
        appendRowToBack(lastRow + 1);
        if (grew(before)) continue;
        break;
      }
      if (right + distance < list.x + wide / 5) distance = list.x + wide / 5 - right;
      // A fling that would stop short of the end is carried on to it: with the list's right edge
      // at 320, the last cell's at 500 and a distance of -120, the cell would stop at 380, so the
      // move becomes -180.
      if (right + distance > list.x + size.width) distance = list.x + size.width - right;
      break;
    }
  } else {
    while (CCListViewCell* cell = cellAtRow(m_drawedRows.location)) {
      const float wide = cell->getContentSize().width;
      const float x = WorldOrigin(cell).x;
      if (m_drawedRows.location > 0) {
        const float gap = list.x - x;
        if (gap < distance) {
          const unsigned int before = m_drawedRows.length;
          appendRowToFront(m_drawedRows.location - 1);
          if (grew(before)) continue;
          break;
        }
        distance = gap;
      } else {
        if (x + distance > list.x + size.width - wide / 5) distance = list.x + size.width - wide / 5 - x;
        // While the first cell still starts left of the list, lining it up wins over the pull
        // limit above, so the move ends exactly on the list's left edge.
        if (list.x - x > 0) distance = list.x - x;
      }
      break;
    }
  }

  m_nState = CCListViewStateEaseOut;
  const CCPoint by = m_nMode == CCListViewModeVertical ? CCPoint(0, distance) : CCPoint(distance, 0);
  runPanelMove(by, true, callfunc_selector(CCListView::finishEaseOut));
}

void CCListView::finishEaseOut() {
  const CCSize size = getContentSize();
  const CCPoint list = WorldOrigin(this);
  const bool vertical = m_nMode == CCListViewModeVertical;
  const bool towardsEnd = m_nSlideDir == (vertical ? CCListViewSlideDirUp : CCListViewSlideDirLeft);
  if (towardsEnd && isFullFill()) {
    CCListViewCell* cell = m_nNumberOfRows > 0 ? cellAtRow(m_nNumberOfRows - 1) : nullptr;
    // The final row of the data is not drawn, so the end of the list cannot have been pulled into
    // view and there is nothing to move back.
    if (cell == nullptr) {
      finishFix();
      return;
    }
    const CCPoint at = WorldOrigin(cell);
    // The end was pulled past the trailing edge.
    const bool pulled = vertical ? at.y > list.y : at.x + cell->getContentSize().width < list.x + size.width;
    if (pulled) {
      fixLastRow();
    } else {
      finishFix();
    }
    return;
  }
  CCListViewCell* cell = cellAtRow(0);
  if (cell == nullptr) {
    finishFix();
    return;
  }
  const CCPoint at = WorldOrigin(cell);
  // The start was pulled past the leading edge, or the rows leave a gap.
  const bool pulled = vertical ? at.y + cell->getContentSize().height < list.y + size.height : list.x < at.x;
  if (pulled || !isFullFill()) {
    fixFirstRow();
  } else {
    finishFix();
  }
}

// Moves the last drawn row, not the last of the data, to the trailing edge, so in the middle of
// the list it works as a snap to a row edge.
void CCListView::fixLastRow() {
  CCListViewCell* cell =
      m_drawedRows.length > 0 ? cellAtRow(m_drawedRows.location + m_drawedRows.length - 1) : nullptr;
  if (cell == nullptr) {
    finishFix();
    return;
  }
  const CCSize size = getContentSize();
  const CCPoint list = WorldOrigin(this);
  const CCPoint at = WorldOrigin(cell);
  const CCPoint by = m_nMode == CCListViewModeVertical
                         ? CCPoint(0, list.y - at.y)
                         : CCPoint(list.x + size.width - (at.x + cell->getContentSize().width), 0);
  m_nState = CCListViewStateFix;
  runPanelMove(by, false, callfunc_selector(CCListView::finishFix));
}

void CCListView::fixFirstRow() {
  CCListViewCell* cell = m_drawedRows.length > 0 ? cellAtRow(m_drawedRows.location) : nullptr;
  if (cell == nullptr) {
    finishFix();
    return;
  }
  const CCSize size = getContentSize();
  const CCPoint list = WorldOrigin(this);
  const CCPoint at = WorldOrigin(cell);
  const CCPoint by = m_nMode == CCListViewModeVertical
                         ? CCPoint(0, list.y + size.height - (at.y + cell->getContentSize().height))
                         : CCPoint(list.x - at.x, 0);
  m_nState = CCListViewStateFix;
  runPanelMove(by, false, callfunc_selector(CCListView::finishFix));
}

// Common end of taps, drags, flings and scrolls. State and direction are reset before the delegate
// is called, so a delegate that scrolls from its callback finds the list at rest.
// clearUnvisibleRows has to come before the report because it refreshes m_visibleRows.
void CCListView::finishFix() {
  if (m_pListViewParent != nullptr) m_pListViewParent->setEnabled(true);
  m_nState = CCListViewStateWatting;
  m_nSlideDir = CCListViewSlideDirNone;
  clearUnvisibleRows();
  triggerDidScrollToRow(m_visibleRows.location);
}

void CCListView::finishScroll() { finishFix(); }

// Stopping the move drops its pending callback as well. A scroll is completed on the spot by
// jumping to m_ptDestination; in other states the panel stays where it was caught and the caller
// has to set the next state.
void CCListView::stopActionImmediately() {
  m_layerPanel->stopAllActions();
  if (m_nState == CCListViewStateScroll) {
    m_layerPanel->setPosition(m_ptDestination);
    finishScroll();
  }
}

void CCListView::placeAfter(CCListViewCell* cell, CCListViewCell* previous) {
  if (m_nMode == CCListViewModeVertical) {
    cell->setPosition(CCPoint(cell->getPositionX(), previous->getPositionY() - cell->getContentSize().height));
  } else {
    cell->setPosition(CCPoint(previous->getPositionX() + previous->getContentSize().width, cell->getPositionY()));
  }
}

void CCListView::placeBefore(CCListViewCell* cell, CCListViewCell* next) {
  if (m_nMode == CCListViewModeVertical) {
    cell->setPosition(CCPoint(cell->getPositionX(), next->getPositionY() + next->getContentSize().height));
  } else {
    cell->setPosition(CCPoint(next->getPositionX() - cell->getContentSize().width, cell->getPositionY()));
  }
}

// Brings a row to the trailing edge, the bottom of a vertical list. It picks a direction, creates
// the rows that will be in view at the end, lays them edge to edge and then moves the panel.
// Nothing happens while the drawn rows are too few to fill the box.
void CCListView::scrollCellToBack(unsigned int row, bool animated) {
  if (!isFullFill() || m_nNumberOfRows == 0) return;
  if (m_nState != CCListViewStateWatting) stopActionImmediately();
  m_nSlideDir = CCListViewSlideDirNone;
  row = std::min(row, m_nNumberOfRows - 1);
  const bool vertical = m_nMode == CCListViewModeVertical;
  const CCSize size = getContentSize();
  const float extent = vertical ? size.height : size.width;

  // Towards the end when the row lies beyond the last visible one.
  const bool towardsEnd = m_visibleRows.location + m_visibleRows.length < row + 1;
  if (towardsEnd) {
    m_nSlideDir = vertical ? CCListViewSlideDirUp : CCListViewSlideDirLeft;
  } else {
    m_nSlideDir = vertical ? CCListViewSlideDirDown : CCListViewSlideDirRight;
  }

  // Rows back from the target until they fill the list.
  float total = 0;
  unsigned int count = 0;
  // The test on count ends the walk at row 0, before row - count could wrap. In a list 100 high
  // with rows of 40, target 9 prepares rows 9, 8 and 7, which add up to 120.
  while (total < extent && count <= row) {
    CCListViewCell* cell = towardsEnd ? appendRowToBack(row - count) : appendRowToFront(row - count);
    if (cell == nullptr) {
      LogMissingCell(__LINE__);
      break;
    }
    total += extentOf(cell);
    ++count;
  }
  // Too near the start: rows after the target fill the rest, and the last
  // of them becomes the target.
  if (!towardsEnd) {
    // In the same list target 0 gives just 40, so rows 1 and 2 are added; row ends as 2 and count
    // as 3, which makes `first` 0.
    while (total < extent && row + 1 < m_nNumberOfRows) {
      CCListViewCell* cell = appendRowToBack(row + 1);
      if (cell == nullptr) {
        LogMissingCell(__LINE__);
        break;
      }
      total += extentOf(cell);
      ++row;
      ++count;
    }
  }
  if (count == 0) {
    m_nSlideDir = CCListViewSlideDirNone;
    return;
  }

  // Lay the prepared rows edge to edge, continuing the rows on show.
  const unsigned int first = row - count + 1;
  const unsigned int visibleEnd = m_visibleRows.location + m_visibleRows.length;
  if (towardsEnd) {
    CCListViewCell* previous = nullptr;
    unsigned int next = first;
    // A gap lies between the visible rows and the prepared ones. With rows 0 to 2 visible and 7 to
    // 9 prepared, row 7 goes right after row 2, so rows 3 to 6 are neither created nor travelled
    // over.
    if (visibleEnd < first && m_visibleRows.length > 0) {
      previous = cellAtRow(visibleEnd - 1);
    } else {
      previous = cellAtRow(first);
      next = first + 1;
    }
    for (unsigned int r = next; r <= row && previous != nullptr; ++r) {
      CCListViewCell* cell = cellAtRow(r);
      if (cell == nullptr) {
        LogMissingCell(__LINE__);
        continue;
      }
      placeAfter(cell, previous);
      previous = cell;
    }
  } else {
    CCListViewCell* following = nullptr;
    unsigned int from = row;  // placed downwards from here to `first`
    bool placeTarget = false;
    if (visibleEnd < row && m_visibleRows.length > 0) {
      following = cellAtRow(m_visibleRows.location);
      placeTarget = true;
    } else {
      following = cellAtRow(row);
    }
    if (!placeTarget) from = row > first ? row - 1 : first;
    const bool any = placeTarget || row > first;
    // The counter is unsigned and `first` may be 0, so the loop leaves by the break at `first`,
    // before the decrement could wrap.
    for (unsigned int r = from; any && following != nullptr; --r) {
      CCListViewCell* cell = cellAtRow(r);
      if (cell == nullptr) {
        LogMissingCell(__LINE__);
      } else {
        placeBefore(cell, following);
        following = cell;
      }
      if (r == first) break;
    }
  }

  CCListViewCell* target = cellAtRow(row);
  if (target == nullptr) {
    LogMissingCell(__LINE__);
    m_nSlideDir = CCListViewSlideDirNone;
    return;
  }
  const CCPoint list = WorldOrigin(this);
  const CCPoint at = WorldOrigin(target);
  const CCPoint by = vertical ? CCPoint(0, list.y - at.y)
                              : CCPoint(list.x + size.width - (at.x + target->getContentSize().width), 0);
  m_ptDestination = CCPoint(m_layerPanel->getPositionX() + by.x, m_layerPanel->getPositionY() + by.y);
  m_nState = CCListViewStateScroll;
  if (animated) {
    runPanelMove(by, true, callfunc_selector(CCListView::finishScroll));
  } else {
    // No action is running here; the call sees the scroll state, puts the panel at m_ptDestination
    // and finishes, so both ways end in finishScroll.
    stopActionImmediately();
  }
}

}  // namespace extension
}  // namespace cocos2d
