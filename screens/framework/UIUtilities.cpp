/*
 * Puts the installed kit behind free functions that still answer when there is none: scale 1,
 * built-in font sizes, a key as its own text and a name as its own file. Pictures and labels are
 * created through these lookups, while the node scaling helpers need no kit.
 */
#include "screens/framework/UIUtilities.h"

#include <algorithm>

#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/IUIKit.h"

using namespace cocos2d;

namespace {

IUIKit* g_pKit = nullptr;

// The language's sizes at the design scale.
constexpr float kDesignFontSizes[7] = {18, 20, 24, 35, 28, 30, 40};

}  // namespace

// The kit is not owned: whoever sets it must set null, or another kit, before destroying it.
void SetUIKit(IUIKit* kit) { g_pKit = kit; }
IUIKit* GetUIKit() { return g_pKit; }

float GetUIScale() { return g_pKit != nullptr ? g_pKit->GetUIScale() : 1.0f; }

float GetTopBarHeight() { return g_pKit != nullptr ? g_pKit->GetTopBarHeight() : 66.0f; }

CCSize GetLandscapeWinSize() {
  const CCSize size = CCDirector::sharedDirector()->getWinSize();
  // A portrait size is turned: 640 x 960 comes back as 960 x 640.
  return size.width >= size.height ? size : CCSize(size.height, size.width);
}

const char* GetUIFontName(int number) {
  const char* name = g_pKit != nullptr ? g_pKit->GetFontName(number) : nullptr;
  return name != nullptr ? name : "Helvetica";
}

float GetUIFontSize(int number) {
  if (g_pKit != nullptr) return g_pKit->GetFontSize(number);
  // Numbers out of range take the nearest entry: 9 gives 40 and -1 gives 18.
  return kDesignFontSizes[std::clamp(number, 0, 6)];
}

std::string GetUITextByKey(const char* key) {
  if (key == nullptr) return std::string();
  return g_pKit != nullptr ? g_pKit->GetUIText(key) : std::string(key);
}

std::string CheckImageFile(const char* kind, const char* name) {
  if (name == nullptr) name = "";
  return g_pKit != nullptr ? g_pKit->CheckImageFile(kind, name) : std::string(name);
}

void PlayUISound(const char* name) {
  if (g_pKit != nullptr) g_pKit->PlayUISound(name);
}

CCSprite* CreateUIPicture(const char* kind, const char* name) {
  return CCSprite::create(CheckImageFile(kind, name).c_str());
}

CCLabelTTF* CreateUILabel(const char* text, int fontNumber, float size) {
  return CCLabelTTF::create(text != nullptr ? text : "", GetUIFontName(fontNumber), size);
}

void ScaleNodeToSize(CCNode* node, const CCSize& size) {
  if (node == nullptr) return;
  const CCSize own = node->getContentSize();
  // Each axis scales on its own, so the picture's proportions may change; an axis of zero size
  // keeps its scale, as there is nothing to divide by.
  if (own.width > 0.0f) node->setScaleX(size.width / own.width);
  if (own.height > 0.0f) node->setScaleY(size.height / own.height);
}

void ScaleNodeToFit(CCNode* node, const CCSize& size, int mode) {
  if (node == nullptr) return;
  const CCSize own = node->getContentSize();
  if (own.width <= 0.0f || own.height <= 0.0f) return;
  const float x = size.width / own.width;
  const float y = size.height / own.height;
  // Mode 1 covers the area and any other mode fits inside it: a 200 x 100 node for a 100 x 100
  // area has ratios 0.5 and 1, so it becomes 200 x 100 or 100 x 50.
  node->setScale(mode == 1 ? std::max(x, y) : std::min(x, y));
}

// CCScaleTo goes to absolute scales, so a node that was scaled to fit a size loses that scale
// while it pulses.
CCAction* PulseForever(float t1, float s1, float t2, float s2) {
  return CCRepeatForever::create(
      CCSequence::createWithTwoActions(CCScaleTo::create(t1, s1), CCScaleTo::create(t2, s2)));
}

CCAction* PulseActionLarge() { return PulseForever(0.3f, 1.05f, 0.3f, 0.95f); }
