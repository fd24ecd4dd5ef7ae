/*
 * Stores the rate beside the inner action handed to the ease base.
 */
#include "cocos2d/actions/CCEaseRateAction.h"

namespace cocos2d {

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
  CCActionEase::initWithAction(action);
  m_fRate = rate;
  return true;
}

}  // namespace cocos2d
