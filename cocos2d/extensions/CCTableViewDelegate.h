#pragma once
// What the game hears of a table view: a tapped cell, and the cell at which
// the list came to rest. The scroll callbacks of the base are not called.
#include "cocos2d/extensions/CCScrollViewDelegate.h"

namespace cocos2d {
namespace extension {

class CCTableView;
class CCTableViewCell;

class CCTableViewDelegate : public CCScrollViewDelegate {
 public:
  virtual void tableCellTouched(CCTableView* /*table*/, CCTableViewCell* /*cell*/) {}
  virtual void tableViewDidStopAtCellIndex(unsigned int /*idx*/) {}
};

}  // namespace extension
}  // namespace cocos2d
