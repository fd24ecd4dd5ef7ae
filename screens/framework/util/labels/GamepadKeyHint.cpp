/*
 * Passes the creation of a key icon to the installed UI kit and switches an existing hint between
 * pulsing and hidden. Without a kit or a parent no icon is made.
 */
#include "screens/framework/util/labels/GamepadKeyHint.h"

#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCNode.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"

cocos2d::CCNode* AddGamepadKeyHint(int key, cocos2d::CCNode* parent, const cocos2d::CCPoint& at, float scale,
                                   const char* labelKey) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return nullptr;
  // Held in a local so that the pointer handed to the kit stays valid for the whole call.
  const std::string text = labelKey != nullptr ? GetUITextByKey(labelKey) : std::string();
  return kit->CreateGamepadKeyIcon(key, parent, at, cocos2d::CCPoint(0, 0.5f),
                                   cocos2d::CCSize(24 * scale, 24 * scale), 0,
                                   labelKey != nullptr ? text.c_str() : nullptr);
}

void ShowPulsingKeyHint(cocos2d::CCNode* hint, bool shown) {
  // Leaving early when nothing changes keeps repeated calls from stacking a second pulse on a
  // running one.
  if (hint == nullptr || hint->isVisible() == shown) return;
  hint->setVisible(shown);
  if (!shown) {
    hint->stopAllActions();
  } else if (cocos2d::CCAction* pulse = PulseActionLarge()) {
    hint->runAction(pulse);
  }
}
