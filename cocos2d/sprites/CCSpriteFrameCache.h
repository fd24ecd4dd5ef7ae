#pragma once
// The process-wide table of sprite frames by name, with a table of alias
// names. Nothing in the game reads sprite sheets, so the table holds only
// what addSpriteFrame put there. Main thread only.
#include <set>
#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCDictionary;
class CCSpriteFrame;

class CCSpriteFrameCache : public CCObject {
 public:
  static CCSpriteFrameCache* sharedSpriteFrameCache();
  // The next sharedSpriteFrameCache creates a new, empty cache.
  static void purgeSharedSpriteFrameCache();

  CCSpriteFrameCache();
  ~CCSpriteFrameCache() override;

  // The frame stored under the name, else the frame stored under the alias
  // of that name, else null.
  CCSpriteFrame* spriteFrameByName(const char* name);

  // Stores (retains) the frame under the name, replacing any earlier one.
  void addSpriteFrame(CCSpriteFrame* frame, const char* name);
  void removeSpriteFrameByName(const char* name);

 private:
  CCDictionary* m_pSpriteFrames;
  CCDictionary* m_pSpriteFramesAliases;
  std::set<std::string> m_loadedFileNames;
};

}  // namespace cocos2d
