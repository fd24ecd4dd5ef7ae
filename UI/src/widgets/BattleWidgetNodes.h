#pragma once
// The small node helpers the battle scene's information widgets share:
// pictures and labels added to a parent in one call, a visibility switch
// that touches only what changes, and the battle's tables and texts.
// Main thread only.
#include <cstddef>
#include <cstdint>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
// The battle's tables come from there.
#include "UI/src/scene/BattleTexts.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d

// The picture of the UI folder, anchored and placed, fitted into `fit`
// when it has a width (else its own size), added at z; null (nothing
// added) when it cannot be loaded.
cocos2d::CCSprite* AddWidgetPicture(cocos2d::CCNode* parent, const char* folder, const char* name,
                                    const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position,
                                    const cocos2d::CCSize& fit, int z);
// A label in the language's font (kit numbers count from 0).
cocos2d::CCLabelTTF* AddWidgetLabel(cocos2d::CCNode* parent, const char* text, const cocos2d::CCSize& dimensions,
                                    cocos2d::CCTextAlignment h, cocos2d::CCVerticalTextAlignment v, int font,
                                    float size, const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position,
                                    int z);
// Null-safe; a node already in that state is left alone.
void ShowNode(cocos2d::CCNode* node, bool visible);
