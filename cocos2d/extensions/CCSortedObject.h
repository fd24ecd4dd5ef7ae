#pragma once
// A bare sortable object: a search key for a sorting array.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/extensions/CCSortableObject.h"

namespace cocos2d {
namespace extension {

class CCSortedObject : public CCObject, public CCSortableObject {
 public:
  explicit CCSortedObject(unsigned int objectID = 0) : m_uObjectID(objectID) {}
  void setObjectID(unsigned int objectID) override { m_uObjectID = objectID; }
  unsigned int getObjectID() override { return m_uObjectID; }

 private:
  unsigned int m_uObjectID;
};

}  // namespace extension
}  // namespace cocos2d
