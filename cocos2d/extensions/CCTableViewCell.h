#pragma once
// One row (or column) of a table view. The game creates cells or takes them
// back from the table's free queue, and adds its own children to them.
#include "cocos2d/extensions/CCArrayForObjectSorting.h"
#include "cocos2d/extensions/CCSortableObject.h"
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {
namespace extension {

class CCTableViewCell : public CCNode, public CCSortableObject {
 public:
  CCTableViewCell() = default;

  unsigned int getIdx() const { return m_uIdx; }
  void setIdx(unsigned int idx) { m_uIdx = idx; }
  // No index: the cell is free.
  void reset() { m_uIdx = CC_INVALID_INDEX; }

  void setObjectID(unsigned int idx) override { m_uIdx = idx; }
  unsigned int getObjectID() override { return m_uIdx; }

 private:
  unsigned int m_uIdx = CC_INVALID_INDEX;
};

}  // namespace extension
}  // namespace cocos2d
