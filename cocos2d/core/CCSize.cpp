/*
 * Implements a width and height pair as a full framework object, whose copies and assignments
 * carry over the two dimensions only.
 */
#include "cocos2d/core/CCSize.h"

#include "cocos2d/core/CCZone.h"

namespace cocos2d {

const CCSize CCSizeZero;

CCSize::CCSize() : width(0.0f), height(0.0f) {}

CCSize::CCSize(float width_, float height_) : width(width_), height(height_) {}

CCSize::CCSize(const CCSize& other) : CCObject(), width(other.width), height(other.height) {}

CCSize& CCSize::operator=(const CCSize& other) {
  setSize(other.width, other.height);
  return *this;
}

void CCSize::setSize(float width_, float height_) {
  width = width_;
  height = height_;
}

// Exact comparison: sizes that differ by rounding are unequal, and a NaN dimension makes a size
// unequal even to itself.
bool CCSize::equals(const CCSize& target) const { return width == target.width && height == target.height; }

CCObject* CCSize::copyWithZone(CCZone* zone) {
  // Fills the zone's object if it is a CCSize, otherwise a new one.
  CCSize* copied = zone ? dynamic_cast<CCSize*>(zone->m_pCopyObject) : nullptr;
  if (copied == nullptr) copied = new CCSize();
  copied->setSize(width, height);
  return copied;
}

}  // namespace cocos2d
