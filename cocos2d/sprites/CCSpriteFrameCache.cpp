/*
 * Keeps sprite frames in a shared, lazily created object with two dictionaries, one from name to
 * frame and one from name to another name. A lookup tries the frames first and only then the
 * second table, while adding and removing touch the frames alone. Null names are ignored
 * throughout.
 */
#include "cocos2d/sprites/CCSpriteFrameCache.h"

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/sprites/CCSpriteFrame.h"

namespace cocos2d {

namespace {
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
  if (s_sharedSpriteFrameCache == nullptr) s_sharedSpriteFrameCache = new CCSpriteFrameCache();
  return s_sharedSpriteFrameCache;
}

// Drops only the cache's own creation reference and clears the pointer; whoever retained the
// object still has it.
void CCSpriteFrameCache::purgeSharedSpriteFrameCache() { CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache); }

CCSpriteFrameCache::CCSpriteFrameCache()
    : m_pSpriteFrames(new CCDictionary()), m_pSpriteFramesAliases(new CCDictionary()) {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
  CC_SAFE_RELEASE(m_pSpriteFrames);
  CC_SAFE_RELEASE(m_pSpriteFramesAliases);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
  if (name == nullptr) return nullptr;
  if (CCObject* frame = m_pSpriteFrames->objectForKey(std::string(name))) return static_cast<CCSpriteFrame*>(frame);
  CCString* alias = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(std::string(name)));
  if (alias == nullptr) return nullptr;
  // An alias is followed for one step: its target must itself be a frame name, otherwise the
  // result is null.
  return static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(std::string(alias->getCString())));
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name) {
  if (frame == nullptr || name == nullptr) return;
  m_pSpriteFrames->setObject(frame, std::string(name));
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
  if (name == nullptr) return;
  m_pSpriteFrames->removeObjectForKey(std::string(name));
}

}  // namespace cocos2d
