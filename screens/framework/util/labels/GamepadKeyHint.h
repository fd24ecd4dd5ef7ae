#pragma once
// The hint of a controller key beside a control: the key's icon, 24 design
// units square, anchored at its left middle on `at`, with the text of
// `labelKey` beside it when one is given. Nothing is added while no
// controller is attached. Main thread only.
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {
class CCNode;
}

// The icon, or null when none was added.
cocos2d::CCNode* AddGamepadKeyHint(int key, cocos2d::CCNode* parent, const cocos2d::CCPoint& at, float scale,
                                   const char* labelKey = nullptr);
// A hint that comes and goes with a held key: shown, it pulses; hidden, it
// stops. Nothing happens while it already is as asked, or for null.
void ShowPulsingKeyHint(cocos2d::CCNode* hint, bool shown);
