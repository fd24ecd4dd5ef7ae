#pragma once
// The process-wide table of animations by name. The game stores none, so
// look-ups find only what addAnimation put there. Main thread only.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCAnimation;
class CCDictionary;

class CCAnimationCache : public CCObject {
 public:
  static CCAnimationCache* sharedAnimationCache();
  // The next sharedAnimationCache creates a new, empty cache.
  static void purgeSharedAnimationCache();

  CCAnimationCache();
  ~CCAnimationCache() override;

  bool init();

  // Null when no animation has that name.
  CCAnimation* animationByName(const char* name);
  // Stores (retains) the animation under the name, replacing any earlier one.
  void addAnimation(CCAnimation* animation, const char* name);
  void removeAnimationByName(const char* name);

 private:
  CCDictionary* m_pAnimations = nullptr;
};

}  // namespace cocos2d
