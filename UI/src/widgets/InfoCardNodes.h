#pragma once
// The nodes the battle's info cards share (the player and UAV cards): the
// full-size card button, the card texts in the language's first font, the
// picture column's place, and a sprite's picture swapped through the
// texture cache at its shown size. Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCObject;
class CCSprite;
}  // namespace cocos2d
class GameUI_imgBtn;

namespace info_card {

// The given x; 2 U when negative; centred for a 36 U picture in layout 1.
float PortraitX(float width, float given, int layout, float U);
// "GameUI_components_userBtn_0/1.png" over the whole card at z-order 1, or
// null.
GameUI_imgBtn* AddCardButton(cocos2d::CCNode* card, cocos2d::CCObject* target,
                             cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCSize& size);
// A label in the language's first font at the share of its size, or null.
cocos2d::CCLabelTTF* AddCardLabel(cocos2d::CCNode* card, const char* text, float sizeShare,
                                  const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position, int z);
// The "icon" picture's texture, keeping the size the sprite is shown at.
void SetPicture(cocos2d::CCSprite* sprite, const char* picture);

}  // namespace info_card
