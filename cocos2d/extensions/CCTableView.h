#pragma once
// A scroll view showing a long, uniform list of cells while only the visible
// ones exist: the game's data source tells the cell size and count and makes
// the cell for an index; cells scrolled out of the window wait in a free
// queue for the data source to take again (dequeueCell). After a fling the
// table snaps to whole cells. Main thread only.
#include <set>

#include "cocos2d/extensions/CCScrollView.h"
#include "cocos2d/extensions/CCScrollViewDelegate.h"

namespace cocos2d {
namespace extension {

class CCArrayForObjectSorting;
class CCTableViewCell;
class CCTableViewDataSource;
class CCTableViewDelegate;

enum {
  kCCTableViewFillTopDown = 0,
  kCCTableViewFillBottomUp = 1,
};

class CCTableView : public CCScrollView, public CCScrollViewDelegate {
 public:
  CCTableView();
  ~CCTableView() override;

  // Vertical, bottom-up, filled for the view at once; autoreleased, null
  // when the init fails. The data source is not retained.
  static CCTableView* create(CCTableViewDataSource* dataSource, const CCSize& size);
  static CCTableView* create(CCTableViewDataSource* dataSource, const CCSize& size, CCNode* container);
  bool initWithViewSize(const CCSize& size, CCNode* container);

  CCTableViewDataSource* getDataSource() const { return m_pDataSource; }
  void setDataSource(CCTableViewDataSource* dataSource) { m_pDataSource = dataSource; }
  // The table's own delegate (not retained); the scroll view's delegate is
  // the table itself.
  CCTableViewDelegate* getDelegate() const { return m_pTableViewDelegate; }
  void setDelegate(CCTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }

  // Index 0 at the top (kCCTableViewFillTopDown) or at the bottom. A change
  // reloads the cells in use.
  void setVerticalFillOrder(int order);
  int getVerticalFillOrder() const { return m_eVordering; }

  // Frees every cell in use and asks the data source again; the offset
  // stays.
  void reloadData();
  // The cell in use at that index, or null.
  CCTableViewCell* cellAtIndex(unsigned int idx);
  // Asks the data source for the cell at that index again.
  void updateCellAtIndex(unsigned int idx);
  // The oldest free cell (autoreleased), or null.
  CCTableViewCell* dequeueCell();
  // The cell half a cell in from the window's leading edge.
  unsigned int currentCellIndex();

  unsigned int getUsedCellCount() const;
  unsigned int getFreeCellCount() const;

  // A tap (one touch that did not move) reports the cell under it.
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

  // The scroll view's callbacks: recycling cells, and the resting cell.
  void scrollViewDidScroll(CCScrollView* view) override;
  void scrollViewDidStopScrolling(CCScrollView* view) override;
  void scrollViewDidZoom(CCScrollView* view) override;

 protected:
  void updateContentSize();
  CCPoint offsetFromIndex(unsigned int idx);
  CCPoint rawOffsetFromIndex(unsigned int idx);
  // Clamped to 0 .. count - 1 (-1 without cells).
  int indexFromOffset(CCPoint offset);
  int rawIndexFromOffset(const CCPoint& offset);
  CCTableViewCell* cellWithIndex(unsigned int idx);
  void moveCellOutOfSight(CCTableViewCell* cell);
  void setIndexForCell(unsigned int idx, CCTableViewCell* cell);
  void addCellIfNecessary(CCTableViewCell* cell);
  unsigned int cellCount();

  int m_eVordering = kCCTableViewFillBottomUp;
  std::set<unsigned int> m_pIndices;
  CCArrayForObjectSorting* m_pCellsUsed = nullptr;
  CCArray* m_pCellsFreed = nullptr;
  CCTableViewDataSource* m_pDataSource = nullptr;
  CCTableViewDelegate* m_pTableViewDelegate = nullptr;
  int m_eOldDirection = -1;
};

}  // namespace extension
}  // namespace cocos2d
