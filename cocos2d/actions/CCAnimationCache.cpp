/*
 * Keeps one shared dictionary from names to animations, created on first use and dropped by a
 * purge. The table pointer is null until init has run, and the methods that look up, add or remove
 * then do nothing.
 */
#include "cocos2d/actions/CCAnimationCache.h"

#include <string>

#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

namespace {
CCAnimationCache* s_sharedAnimationCache = nullptr;
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
  if (s_sharedAnimationCache == nullptr) {
    s_sharedAnimationCache = new CCAnimationCache();
    s_sharedAnimationCache->init();
  }
  return s_sharedAnimationCache;
}

// Gives up only the reference held here; whoever retained the cache keeps the old object, which is
// no longer the shared one.
void CCAnimationCache::purgeSharedAnimationCache() { CC_SAFE_RELEASE_NULL(s_sharedAnimationCache); }

CCAnimationCache::CCAnimationCache() = default;

CCAnimationCache::~CCAnimationCache() { CC_SAFE_RELEASE(m_pAnimations); }

bool CCAnimationCache::init() {
  // Calling init again replaces the table, which empties the cache.
  CC_SAFE_RELEASE(m_pAnimations);
  m_pAnimations = new CCDictionary();
  return true;
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
  if (name == nullptr || m_pAnimations == nullptr) return nullptr;
  // No reference is added here for the caller, who has to retain the animation to keep it beyond
  // its removal.
  return static_cast<CCAnimation*>(m_pAnimations->objectForKey(std::string(name)));
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
  if (animation == nullptr || name == nullptr || m_pAnimations == nullptr) return;
  m_pAnimations->setObject(animation, std::string(name));
}

void CCAnimationCache::removeAnimationByName(const char* name) {
  if (name == nullptr || m_pAnimations == nullptr) return;
  m_pAnimations->removeObjectForKey(std::string(name));
}

}  // namespace cocos2d
