/*
 * Stores the period beside the inner action handed to the ease base.
 */
#include "cocos2d/actions/CCEaseElastic.h"

namespace cocos2d {

bool CCEaseElastic::initWithAction(CCActionInterval* action, float period) {
  CCActionEase::initWithAction(action);
  m_fPeriod = period;
  return true;
}

}  // namespace cocos2d
