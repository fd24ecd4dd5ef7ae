/*
 * Makes and places the shared parts of an info card and swaps pictures on existing sprites. The
 * two Add functions hand the new node to the card as a child and return null, adding nothing, when
 * it cannot be created.
 */
#include "UI/src/widgets/InfoCardNodes.h"

#include "cocos2d/core/CCRect.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace info_card {

namespace {
// The language's first font: 18 points at design size.
constexpr int kFont = 0;
}  // namespace

// Layout 1 ignores the given x: a card 100 wide with U = 1 gives (100 - 36) / 2 = 32. Otherwise 0
// is a valid position, and only a negative x selects the default.
float PortraitX(float width, float given, int layout, float U) {
  if (layout == 1) return (width - 36 * U) * 0.5f;
  return given < 0.0f ? 2 * U : given;
}

GameUI_imgBtn* AddCardButton(cocos2d::CCNode* card, cocos2d::CCObject* target,
                             cocos2d::extension::SEL_CCControlHandler action, const CCSize& size) {
  GameUI_imgBtn* button = GameUI_imgBtn::create("GameUI_components_userBtn_0.png", "GameUI_components_userBtn_1.png",
                                                target, action, size, "components", nullptr, nullptr);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(0, 0));
  button->setPosition(CCPoint(0, 0));
  card->addChild(button, 1);
  return button;
}

cocos2d::CCLabelTTF* AddCardLabel(cocos2d::CCNode* card, const char* text, float sizeShare, const CCPoint& anchor,
                                  const CCPoint& position, int z) {
  cocos2d::CCLabelTTF* label = CreateUILabel(text, kFont, GetUIFontSize(kFont) * sizeShare);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  card->addChild(label, z);
  return label;
}

void SetPicture(cocos2d::CCSprite* sprite, const char* picture) {
  if (sprite == nullptr) return;
  cocos2d::CCTexture2D* texture =
      cocos2d::CCTextureCache::sharedTextureCache()->addImage(CheckImageFile("icon", picture).c_str());
  // If the texture does not load, the sprite keeps its old picture.
  if (texture == nullptr) return;
  // The shown size must be taken before setTextureRect replaces the content size. A sprite 100
  // wide at scale 0.5 shows 50; a new texture 200 wide then needs scale 0.25.
  const CCSize shown(sprite->getContentSize().width * sprite->getScaleX(),
                     sprite->getContentSize().height * sprite->getScaleY());
  sprite->setTexture(texture);
  const CCSize own = texture->getContentSize();
  sprite->setTextureRect(cocos2d::CCRect(0, 0, own.width, own.height));
  ScaleNodeToSize(sprite, shown);
}

}  // namespace info_card
