/*
 * Gives widgets free functions for fonts, texts, pictures, sounds, labels and pulse animations,
 * most of the look-ups answered by the installed UI kit. The kit is one shared pointer set through
 * SetUIKit; while it is null, the look-ups return design values or the caller's own key or name,
 * and sounds are skipped. Pictures and labels are built on those look-ups and then sized, anchored
 * and added to a parent. The pulses are endless scale actions that run until the node's actions
 * are stopped.
 */
#include "screens/framework/util/kit/UIUtilities.h"

#include <algorithm>

#include <cstdio>

#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/IUIKit.h"

using namespace cocos2d;

namespace {

// Borrowed, not owned: nothing here deletes it, so a kit must stay alive until SetUIKit replaces
// it or sets null.
IUIKit* g_pKit = nullptr;

// The language's sizes at the design scale.
constexpr float kDesignFontSizes[7] = {18, 20, 24, 35, 28, 30, 40};

}  // namespace

void SetUIKit(IUIKit* kit) { g_pKit = kit; }
IUIKit* GetUIKit() { return g_pKit; }

float GetUIScale() { return g_pKit != nullptr ? g_pKit->GetUIScale() : 1.0f; }

float GetTopBarHeight() { return g_pKit != nullptr ? g_pKit->GetTopBarHeight() : 66.0f; }

CCSize GetLandscapeWinSize() {
  const CCSize size = CCDirector::sharedDirector()->getWinSize();
  return size.width >= size.height ? size : CCSize(size.height, size.width);
}

float GetWinAspectRatio() {
  const CCSize size = CCDirector::sharedDirector()->getWinSize();
  // Unlike GetLandscapeWinSize this does not swap the sides, so a portrait window gives less than
  // 1; a zero height gives 0.
  return size.height > 0 ? size.width / size.height : 0.0f;
}

namespace {
bool g_bUpdatedInstall = false;
}

bool IsUpdatedInstall() { return g_bUpdatedInstall; }
void SetUpdatedInstall(bool updated) { g_bUpdatedInstall = updated; }

const char* GetUIFontName(int number) {
  const char* name = g_pKit != nullptr ? g_pKit->GetFontName(number) : nullptr;
  // Also covers a kit that has no name for the number.
  return name != nullptr ? name : "Helvetica";
}

float GetUIFontSize(int number) {
  if (g_pKit != nullptr) return g_pKit->GetFontSize(number);
  // Clamped to the table without a kit: -1 gives 18 and 9 gives 40. An installed kit receives the
  // number unchanged.
  return kDesignFontSizes[std::clamp(number, 0, 6)];
}

std::string screens_kit::GetUITextByKey(const char* key) {
  if (key == nullptr) return std::string();
  return g_pKit != nullptr ? g_pKit->GetUIText(key) : std::string(key);
}

std::string FormatUIText(const char* key, int32_t value) {
  return FormatUIText(key, std::initializer_list<CFormatArg>{value});
}

std::string FormatUIText(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  // The temporary text lives until the end of this statement, so its pointer stays valid for the
  // whole call.
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values);
  return text;
}

std::string CheckImageFile(const char* kind, const char* name) {
  if (name == nullptr) name = "";
  // Without a kit the name comes back unchecked, so the picture may not exist.
  return g_pKit != nullptr ? g_pKit->CheckImageFile(kind, name) : std::string(name);
}

std::string GetLocalizedImageFile(const char* base, const char* extension) {
  if (base == nullptr) base = "";
  if (extension == nullptr) extension = "png";
  if (g_pKit != nullptr) return g_pKit->GetLocalizedImageFile(base, extension);
  return std::string(base) + "_zh_CN." + extension;
}

void PlayUISound(const char* name) {
  if (g_pKit != nullptr) g_pKit->PlayUISound(name);
}

CCSprite* CreateUIPicture(const char* kind, const char* name) {
  return CCSprite::create(CheckImageFile(kind, name).c_str());
}

CCLabelTTF* CreateUILabel(const char* text, int fontNumber, float size) {
  // The size is used as given; callers wanting the UI scale pass one that already includes it, as
  // AddUILabel does with GetUIFontSize.
  return CCLabelTTF::create(text != nullptr ? text : "", GetUIFontName(fontNumber), size);
}

void ScaleNodeToSize(CCNode* node, const CCSize& size) {
  if (node == nullptr) return;
  const CCSize own = node->getContentSize();
  // Each axis is scaled on its own, so proportions can change: 100 x 50 to 200 x 200 gives 2 and
  // 4. The content size does not include the scale, so calling this again does not add up. A side
  // of 0 keeps its present scale.
  if (own.width > 0.0f) node->setScaleX(size.width / own.width);
  if (own.height > 0.0f) node->setScaleY(size.height / own.height);
}

CCSprite* PlaceUIPicture(CCNode* parent, const char* kind, const char* name, const CCSize& size,
                         const CCPoint& anchor, const CCPoint& position, int z) {
  CCSprite* sprite = CreateUIPicture(kind, name);
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, size);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  // The parent must not be null; unlike the sprite, it is not checked.
  parent->addChild(sprite, z);
  return sprite;
}

void ScaleNodeToFit(CCNode* node, const CCSize& size, int mode) {
  if (node == nullptr) return;
  const CCSize own = node->getContentSize();
  if (own.width <= 0.0f || own.height <= 0.0f) return;
  const float x = size.width / own.width;
  const float y = size.height / own.height;
  // Keeps the proportions. For 100 x 50 into 200 x 200 the factors are 2 and 4: mode 1 takes 4 and
  // covers the area at 400 x 200, any other mode takes 2 and stays inside at 200 x 100.
  node->setScale(mode == 1 ? std::max(x, y) : std::min(x, y));
}

CCAction* PulseForever(float t1, float s1, float t2, float s2) {
  // The scales are absolute targets, not factors on the node's own scale: a node resting at 0.5 is
  // taken to s1 and s2 themselves.
  return CCRepeatForever::create(
      CCSequence::createWithTwoActions(CCScaleTo::create(t1, s1), CCScaleTo::create(t2, s2)));
}

CCAction* PulseAction(float t1, float s1, float t2, float s2) { return PulseForever(t1, s1, t2, s2); }

bool SwapUIPicture(CCSprite* sprite, const char* kind, const char* name) {
  if (sprite == nullptr || name == nullptr || name[0] == '\0') return false;
  const std::string file = CheckImageFile(kind, name);
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  if (texture == nullptr) return false;
  // The size on screen is read before the texture changes. A 100 x 100 picture at scale 0.5 shows
  // 50 x 50, so a new 200 x 100 texture ends with the scales 0.25 and 0.5. The texture rectangle
  // has to be set before ScaleNodeToSize, which works from the content size.
  const CCSize shown = sprite->boundingBox().size;
  sprite->setTexture(texture);
  const CCSize own = texture->getContentSize();
  sprite->setTextureRect(CCRect(0, 0, own.width, own.height));
  ScaleNodeToSize(sprite, shown);
  return true;
}

CCAction* PulseActionWithPause(float t1, float s1, float t2, float s2, float pause) {
  CCSequence* pulse = CCSequence::createWithTwoActions(CCScaleTo::create(t1, s1), CCScaleTo::create(t2, s2));
  // After each pulse the node returns to scale 1 in the mean of the two times, then waits: 0.2 and
  // 0.4 seconds give a return of 0.3.
  CCSequence* rest = CCSequence::createWithTwoActions(CCScaleTo::create((t1 + t2) / 2, 1.0f), CCDelayTime::create(pause));
  return CCRepeatForever::create(CCSequence::createWithTwoActions(pulse, rest));
}

CCAction* PulseActionLarge() { return PulseForever(0.3f, 1.05f, 0.3f, 0.95f); }

CCLabelTTF* AddLeftLabel(CCNode* parent, const std::string& text, const CCPoint& at, int font) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  // The position is the middle of the label's left edge, so longer texts grow to the right.
  label->setAnchorPoint(CCPoint(0, 0.5f));
  label->setPosition(at);
  parent->addChild(label, 2);
  return label;
}

CCLabelTTF* AddUILabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor, int z,
                       int font) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, z);
  return label;
}

bool IsControlUsable(CCNode* node) {
  // A control inside a hidden parent still reports itself visible, so the whole chain up to the
  // root is checked. A null node skips the loop and fails the cast below, giving false.
  for (CCNode* up = node; up != nullptr; up = up->getParent()) {
    if (!up->isVisible()) return false;
  }
  auto* control = dynamic_cast<extension::CCControl*>(node);
  return control != nullptr && control->isEnabled();
}

CCAction* PulseActionSmall() { return PulseForever(0.3f, 1.02f, 0.3f, 0.95f); }

void StartValuePulse(CCNode* node, const cocos2d::ccColor3B& color) {
  if (node == nullptr) return;
  // Stops every action on the node, not only a pulse, so repeated starts do not leave two scale
  // actions working against each other.
  node->stopAllActions();
  node->runAction(PulseActionSmall());
  if (auto* tinted = dynamic_cast<cocos2d::CCRGBAProtocol*>(node)) tinted->setColor(color);
}

void StopValuePulse(CCNode* node, const cocos2d::ccColor3B& color) {
  if (node == nullptr) return;
  node->stopAllActions();
  if (auto* tinted = dynamic_cast<cocos2d::CCRGBAProtocol*>(node)) tinted->setColor(color);
  node->setVisible(true);
  // A pulse can be stopped at any scale between 0.95 and 1.02, so the scale is reset. A node that
  // had another scale before the pulse does not get it back.
  node->setScale(1.0f);
}

CCSprite* CreateFrameAnimationSprite(int loop, const char* format, int first, int last, float delay,
                                     const char* folder, int actionTag) {
  if (format == nullptr) return nullptr;
  // A reversed range shows just the first number.
  if (last < first) last = first;
  CCArray* frames = CCArray::create();
  for (int n = first; n <= last; ++n) {
    // A name that does not fit is cut, never overrun.
    char name[260];
    // The format has to take exactly one int. With a folder it must hold the file extension as
    // well; without one, the language code and "png" are added after it.
    std::snprintf(name, sizeof name, format, n);
    const std::string file = folder != nullptr ? CheckImageFile(folder, name) : GetLocalizedImageFile(name, "png");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
    // A frame that cannot be loaded is left out, so the animation gets shorter instead of showing
    // a gap.
    if (texture == nullptr) continue;
    const CCSize size = texture->getContentSize();
    frames->addObject(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
  }
  if (frames->count() == 0) return nullptr;
  CCAnimate* animate = CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, delay));
  CCSprite* sprite = CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(frames->objectAtIndex(0)));
  if (sprite == nullptr || animate == nullptr) return sprite;
  // Only the single run carries the tag, by which a caller can find the action; the endless one is
  // left untagged.
  if (loop == 1) {
    sprite->runAction(CCRepeatForever::create(animate));
  } else {
    animate->setTag(actionTag);
    sprite->runAction(animate);
  }
  return sprite;
}
