#pragma once
// What the game tells a table view: the size of every cell, how many there
// are and the cell for an index. Asked again at every use; nothing is kept.
#include "cocos2d/core/CCSize.h"

namespace cocos2d {
namespace extension {

class CCTableView;
class CCTableViewCell;

class CCTableViewDataSource {
 public:
  virtual ~CCTableViewDataSource() = default;
  virtual CCSize cellSizeForTable(CCTableView* table) = 0;
  // Autoreleased or dequeued; the table adds it to its container.
  virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
  virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

}  // namespace extension
}  // namespace cocos2d
