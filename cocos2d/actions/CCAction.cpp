/*
 * Copying fills the object handed in through the zone or makes a new action; starting records one
 * node as both targets.
 */
#include "cocos2d/actions/CCAction.h"

namespace cocos2d {

CCObject* CCAction::copyWithZone(CCZone* zone) {
  CCAction* copy = nullptr;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCAction*>(zone->m_pCopyObject);
  } else {
    copy = new CCAction();
  }
  copy->m_nTag = m_nTag;
  return copy;
}

void CCAction::startWithTarget(CCNode* target) {
  m_pOriginalTarget = target;
  m_pTarget = target;
}

}  // namespace cocos2d
