/*
 * Keeps just enough cells in a scroll view's container to cover its window. The table is its own
 * scroll delegate, so an offset change reaches scrollViewDidScroll, which turns the window's two
 * edges into a first and last index, frees the cells outside them and asks the data source for the
 * missing ones. Cells in use sit in an array sorted by index, with a set of the same indices
 * beside it for quick lookup; both must change together. Freed cells queue up for dequeueCell. The
 * data source has to be set before the content size is computed, and the container must exist
 * before either.
 */
#include "cocos2d/extensions/CCTableView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cocos2d/core/CCAffineTransform.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCArrayForObjectSorting.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "cocos2d/input/CCTouch.h"

namespace cocos2d {
namespace extension {

namespace {

// Cuts the fraction off towards zero; a position past the int range or not
// a number at all gives the nearest end or 0.
int TruncateToIndex(float position, float cell) {
  // Written as a negated test so that a NaN cell size ends here too, along with zero and negative
  // ones.
  if (!(cell > 0.0f)) return 0;
  const float steps = position / cell;
  if (std::isnan(steps)) return 0;
  // Converting a float outside the int range is undefined, so the quotient is held at two thousand
  // million, which a float can carry and an int can hold.
  constexpr float kLimit = 2.0e9f;
  return static_cast<int>(std::max(-kLimit, std::min(steps, kLimit)));
}

}  // namespace

CCTableView::CCTableView() = default;

CCTableView::~CCTableView() {
  CC_SAFE_RELEASE(m_pCellsUsed);
  CC_SAFE_RELEASE(m_pCellsFreed);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, const CCSize& size) {
  return create(dataSource, size, nullptr);
}

// The order matters: the init builds the arrays and the container, and updateContentSize returns
// at once without a data source. The page size is one cell, which makes paging snap to whole
// cells.
CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, const CCSize& size, CCNode* container) {
  CCTableView* table = new CCTableView();
  if (!table->initWithViewSize(size, container)) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(dataSource);
  table->updateContentSize();
  if (dataSource != nullptr) table->setPageSize(dataSource->cellSizeForTable(table));
  return table;
}

// Can run again on the same table: the old arrays are released and the index set emptied with
// them. The data source is left alone, while the table's own delegate is dropped.
bool CCTableView::initWithViewSize(const CCSize& size, CCNode* container) {
  if (!CCScrollView::initWithViewSize(size, container)) return false;
  CC_SAFE_RELEASE(m_pCellsUsed);
  CC_SAFE_RELEASE(m_pCellsFreed);
  m_pCellsUsed = new CCArrayForObjectSorting();
  m_pCellsFreed = new CCArray(1);
  m_pIndices.clear();
  m_pTableViewDelegate = nullptr;
  m_eVordering = kCCTableViewFillBottomUp;
  CCScrollView::setDirection(kCCScrollViewDirectionVertical);
  m_pDelegate = this;
  m_bPagingEnabled = true;
  return true;
}

// Positions depend on the fill order, so cells already placed must be laid out afresh. With none
// in use the next fill simply takes the new order.
void CCTableView::setVerticalFillOrder(int order) {
  if (order == m_eVordering) return;
  m_eVordering = order;
  if (m_pCellsUsed != nullptr && m_pCellsUsed->count() > 0) reloadData();
}

unsigned int CCTableView::cellCount() {
  return m_pDataSource != nullptr ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

// Cells are added to the free queue before they leave the container, so a reference remains
// throughout. Their indices are wiped during the walk, after which the sorted array could no
// longer find them by id; it is therefore replaced as a whole. The closing scroll callback refills
// the window, mostly from the queue if the data source dequeues.
void CCTableView::reloadData() {
  if (m_pCellsUsed == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pCellsUsed, object) {
    CCTableViewCell* cell = static_cast<CCTableViewCell*>(object);
    m_pCellsFreed->addObject(cell);
    cell->reset();
    if (cell->getParent() == m_pContainer) m_pContainer->removeChild(cell, true);
  }
  m_pIndices.clear();
  m_pCellsUsed->release();
  m_pCellsUsed = new CCArrayForObjectSorting();
  updateContentSize();
  if (cellCount() > 0) scrollViewDidScroll(this);
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx) { return cellWithIndex(idx); }

// The set answers first, which spares a search of the array for an index that is not in use.
CCTableViewCell* CCTableView::cellWithIndex(unsigned int idx) {
  if (m_pIndices.count(idx) == 0 || m_pCellsUsed == nullptr) return nullptr;
  return static_cast<CCTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

void CCTableView::updateCellAtIndex(unsigned int idx) {
  if (idx == CC_INVALID_INDEX || m_pDataSource == nullptr || idx >= cellCount()) return;
  // Freed before the data source is asked, so that the same cell can come straight back through
  // dequeueCell.
  if (CCTableViewCell* used = cellWithIndex(idx)) moveCellOutOfSight(used);
  CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
  // Without a cell the index stays out of the set, so the next scroll callback asks for it again
  // while it is in the window.
  if (cell == nullptr) return;
  // The index has to be set before the insert, because the sorted array and the set both file the
  // cell under it.
  setIndexForCell(idx, cell);
  addCellIfNecessary(cell);
}

CCTableViewCell* CCTableView::dequeueCell() {
  if (m_pCellsFreed == nullptr || m_pCellsFreed->count() == 0) return nullptr;
  CCTableViewCell* cell = static_cast<CCTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
  // The queue may hold the last reference, so the cell is retained across its removal; the
  // autorelease then balances that.
  cell->retain();
  m_pCellsFreed->removeObjectAtIndex(0);
  cell->autorelease();
  return cell;
}

unsigned int CCTableView::getUsedCellCount() const { return m_pCellsUsed != nullptr ? m_pCellsUsed->count() : 0; }

unsigned int CCTableView::getFreeCellCount() const { return m_pCellsFreed != nullptr ? m_pCellsFreed->count() : 0; }

// Ten cells of 80 by 40 make a content of 800 by 40 when horizontal and 80 by 400 otherwise. The
// offset is touched only when the direction differs from the one last laid out, which includes the
// first call, where the old direction is -1. That is why a reload keeps its place.
void CCTableView::updateContentSize() {
  if (m_pDataSource == nullptr) return;
  const CCSize cell = m_pDataSource->cellSizeForTable(this);
  const float cells = static_cast<float>(cellCount());
  if (m_eDirection == kCCScrollViewDirectionHorizontal) {
    setContentSize(CCSize(cells * cell.width, cell.height));
  } else {
    setContentSize(CCSize(cell.width, cells * cell.height));
  }
  if (m_eDirection == m_eOldDirection) return;
  if (m_eDirection == kCCScrollViewDirectionHorizontal) {
    setContentOffset(CCPoint(0.0f, 0.0f), false);
  } else {
    setContentOffset(CCPoint(0.0f, minContainerOffset().y), false);
  }
  m_eOldDirection = m_eDirection;
}

CCPoint CCTableView::rawOffsetFromIndex(unsigned int idx) {
  const CCSize cell = m_pDataSource->cellSizeForTable(this);
  const float index = static_cast<float>(idx);
  if (m_eDirection == kCCScrollViewDirectionHorizontal) return CCPoint(cell.width * index, 0.0f);
  return CCPoint(0.0f, cell.height * index);
}

// Top-down order mirrors y: in a container 400 high with cells of 40, index 0 lands at 400 - 0 -
// 40 = 360 and index 9 at 0.
CCPoint CCTableView::offsetFromIndex(unsigned int idx) {
  CCPoint offset = rawOffsetFromIndex(idx);
  if (m_eVordering == kCCTableViewFillTopDown) {
    offset.y = m_pContainer->getContentSize().height - offset.y - m_pDataSource->cellSizeForTable(this).height;
  }
  return offset;
}

int CCTableView::rawIndexFromOffset(const CCPoint& offset) {
  const CCSize cell = m_pDataSource->cellSizeForTable(this);
  if (m_eDirection == kCCScrollViewDirectionHorizontal) return TruncateToIndex(offset.x, cell.width);
  return TruncateToIndex(offset.y, cell.height);
}

// Undoes offsetFromIndex. Top-down with height 400 and cells of 40, y = 300 gives 400 - 300 - 40 =
// 60, and 60 / 40 is cut to index 1. The upper clamp comes last, so that an empty table yields -1
// rather than 0.
int CCTableView::indexFromOffset(CCPoint offset) {
  const int maxIdx = static_cast<int>(std::min<unsigned int>(cellCount(), std::numeric_limits<int>::max())) - 1;
  if (m_eVordering == kCCTableViewFillTopDown) {
    offset.y = m_pContainer->getContentSize().height - offset.y - m_pDataSource->cellSizeForTable(this).height;
  }
  const int index = std::max(0, rawIndexFromOffset(offset));
  return std::min(index, maxIdx);
}

void CCTableView::setIndexForCell(unsigned int idx, CCTableViewCell* cell) {
  cell->setAnchorPoint(CCPoint(0.0f, 0.0f));
  cell->setPosition(offsetFromIndex(idx));
  cell->setIdx(idx);
}

void CCTableView::addCellIfNecessary(CCTableViewCell* cell) {
  if (cell->getParent() != m_pContainer) m_pContainer->addChild(cell);
  m_pCellsUsed->insertSortedObject(cell);
  m_pIndices.insert(cell->getIdx());
}

// The queue takes its reference first. Removal from the array and the set still needs the index,
// so the reset must follow both.
void CCTableView::moveCellOutOfSight(CCTableViewCell* cell) {
  m_pCellsFreed->addObject(cell);
  m_pCellsUsed->removeSortedObject(cell);
  m_pIndices.erase(cell->getIdx());
  cell->reset();
  if (cell->getParent() == m_pContainer) m_pContainer->removeChild(cell, true);
}

void CCTableView::scrollViewDidScroll(CCScrollView*) {
  if (m_pDataSource == nullptr || m_pCellsUsed == nullptr) return;
  const unsigned int count = cellCount();
  const CCSize cell = m_pDataSource->cellSizeForTable(this);
  const float scaleX = m_pContainer->getScaleX();
  const float scaleY = m_pContainer->getScaleY();
  // Negating the container's offset gives the window's lower left corner in container terms.
  CCPoint offset = ccpMult(getContentOffset(), -1.0f);
  // Top-down starts from the upper edge. With height 400, cells of 40, a window of 100, scale 1
  // and offset -300, y becomes 300 + 100 - 40 = 360, which maps to index 0; the lower edge, 260,
  // maps to 100 / 40, index 2.
  if (m_eVordering == kCCTableViewFillTopDown) offset.y = offset.y + m_tViewSize.height / scaleY - cell.height;
  const int startIdx = indexFromOffset(offset);
  if (m_eVordering == kCCTableViewFillTopDown) {
    offset.y -= m_tViewSize.height / scaleY;
  } else {
    offset.y += m_tViewSize.height / scaleY;
  }
  offset.x += m_tViewSize.width / scaleX;
  const int endIdx = indexFromOffset(offset);

  // Without cells both ends are -1: every cell in use goes, none is asked for.
  const unsigned int maxIdx = count - 1;
  // An index of -1 becomes the largest unsigned value here, above that of any real cell.
  const unsigned int start = static_cast<unsigned int>(startIdx);
  const unsigned int end = static_cast<unsigned int>(endIdx);
  // The array is sorted, so checking its ends is enough. With 1 to 4 in use and a window of 3 to
  // 6, cells 1 and 2 go.
  while (m_pCellsUsed->count() > 0) {
    CCTableViewCell* first = static_cast<CCTableViewCell*>(m_pCellsUsed->objectAtIndex(0));
    if (first->getIdx() >= start) break;
    moveCellOutOfSight(first);
  }
  while (m_pCellsUsed->count() > 0) {
    CCTableViewCell* last = static_cast<CCTableViewCell*>(m_pCellsUsed->lastObject());
    const unsigned int idx = last->getIdx();
    if (!(idx <= maxIdx && idx > end)) break;
    moveCellOutOfSight(last);
  }
  if (count == 0) return;
  // Runs after the freeing so that the data source can reuse those cells. Indices already in the
  // set are left untouched.
  for (int i = startIdx; i <= endIdx; ++i) {
    if (m_pIndices.count(static_cast<unsigned int>(i)) == 0) updateCellAtIndex(static_cast<unsigned int>(i));
  }
}

void CCTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
  if (!isVisible()) return;
  CCTableViewCell* tapped = nullptr;
  if (m_pTouches != nullptr && m_pTouches->count() == 1 && !m_bTouchMoved && m_pDataSource != nullptr) {
    CCPoint point = m_pContainer->convertTouchToNodeSpace(touch);
    // Cancels the cell height that indexFromOffset subtracts for a cell's lower edge. With height
    // 400 and cells of 40, a tap at 350 becomes 310, then 400 - 310 - 40 = 50, index 1.
    if (m_eVordering == kCCTableViewFillTopDown) point.y -= m_pDataSource->cellSizeForTable(this).height;
    tapped = cellWithIndex(static_cast<unsigned int>(indexFromOffset(point)));
  }
  // The release first: a scroll the delegate starts for the tap then runs
  // to its end instead of being snapped back by the release's glide.
  CCScrollView::ccTouchEnded(touch, event);
  if (tapped != nullptr && m_pTableViewDelegate != nullptr) m_pTableViewDelegate->tableCellTouched(this, tapped);
}

// Rounds to the nearest cell by probing half a cell in. Bottom-up with cells of 40, offset -90
// gives 110 and index 2, while -110 gives 130 and index 3. The minus sign for top-down allows for
// the full cell height that indexFromOffset takes off.
unsigned int CCTableView::currentCellIndex() {
  if (m_pDataSource == nullptr) return CC_INVALID_INDEX;
  const CCPoint offset = getContentOffset();
  const CCSize cell = m_pDataSource->cellSizeForTable(this);
  const float y = m_eVordering == kCCTableViewFillBottomUp ? -offset.y + cell.height * 0.5f
                                                           : -offset.y - cell.height * 0.5f;
  return static_cast<unsigned int>(indexFromOffset(CCPoint(cell.width * 0.5f - offset.x, y)));
}

void CCTableView::scrollViewDidStopScrolling(CCScrollView*) {
  if (m_pTableViewDelegate != nullptr) m_pTableViewDelegate->tableViewDidStopAtCellIndex(currentCellIndex());
}

void CCTableView::scrollViewDidZoom(CCScrollView*) {}

}  // namespace extension
}  // namespace cocos2d
