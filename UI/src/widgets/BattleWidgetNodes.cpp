/*
 * Builds pictures and labels for the battle widgets in one call each: the node is created,
 * anchored, placed and added to the parent, which keeps it alive from then on. The parent must not
 * be null, and a caller has to check the returned node before using it.
 */
#include "UI/src/widgets/BattleWidgetNodes.h"

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

CCSprite* AddWidgetPicture(CCNode* parent, const char* folder, const char* name, const CCPoint& anchor,
                           const CCPoint& position, const CCSize& fit, int z) {
  CCSprite* sprite = CreateUIPicture(folder, name);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  // Only the width decides: a fit of (0, 40) leaves the picture at its own size.
  if (fit.width > 0.0f) ScaleNodeToFit(sprite, fit, 0);
  parent->addChild(sprite, z);
  return sprite;
}

CCLabelTTF* AddWidgetLabel(CCNode* parent, const char* text, const CCSize& dimensions, CCTextAlignment h,
                           CCVerticalTextAlignment v, int font, float size, const CCPoint& anchor,
                           const CCPoint& position, int z) {
  CCLabelTTF* label = CCLabelTTF::create(text, dimensions, h, v, GetUIFontName(font), size);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

void ShowNode(CCNode* node, bool visible) {
  if (node != nullptr && node->isVisible() != visible) node->setVisible(visible);
}
