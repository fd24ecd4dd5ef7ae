#pragma once
// What a list view asks of the game: how many rows, the cell of a row, and
// what to do when a row is clicked or the list comes to rest.
namespace cocos2d {
namespace extension {

class CCListView;
class CCListViewCell;

// One call's record: the list fills `row`, the delegate the answer.
struct CCListViewDelegateData {
  unsigned int numberOfRows = 0;  // the delegate sets it (numberOfCells)
  unsigned int row = 0;
  CCListViewCell* cell = nullptr;  // the delegate sets it, autoreleased (cellForRow)
};

class CCListViewDelegate {
 public:
  virtual ~CCListViewDelegate() = default;
  virtual void CCListView_numberOfCells(CCListView* listView, CCListViewDelegateData* data) = 0;
  virtual void CCListView_cellForRow(CCListView* listView, CCListViewDelegateData* data) = 0;
  virtual void CCListView_didClickCellAtRow(CCListView* listView, CCListViewDelegateData* data) = 0;
  virtual void CCListView_didScrollToRow(CCListView* listView, CCListViewDelegateData* data) = 0;
};

}  // namespace extension
}  // namespace cocos2d
