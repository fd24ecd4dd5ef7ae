#pragma once
// One queued floating text (CPopTextFIFO), copied in by value.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {
class CCNode;
}
class CPopTextDelegate;

struct SPopTextInfo {
  // Folder "icon"; empty: the text alone.
  std::string strPicture;
  // Design points, times the UI scale when shown.
  cocos2d::CCSize picSize;
  // 1: left of the text; other: right of it.
  uint8_t picSide = 0;
  float picOffset = 0.0f;
  std::string strText;
  cocos2d::CCPoint position;
  // Null: the running scene. Not retained: the owner keeps it alive while
  // the record waits.
  cocos2d::CCNode* parent = nullptr;
  CPopTextDelegate* delegate = nullptr;
  int32_t tag = 0;
  cocos2d::ccColor3B colour = {255, 255, 255};
  // Seconds of fading; also the wait before the next queued text.
  float duration = 0.0f;
  float fontSize = 20.0f;
  bool shadow = false;
  int32_t hAlign = 0;
  int32_t vAlign = 0;
  // Font heights to rise; 0 none.
  int32_t rise = 0;
};
