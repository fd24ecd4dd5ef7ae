/*
 * Assembles a level icon from pictures, captions and two animations, switches its look on
 * selection, and turns raw touches into control events. CreateIcon builds the children and tags
 * those that SetSelected later shows, hides or recolours. Rendered captions sit in a list shared
 * by all icons, where each entry belongs to the icon that first needed it and leaves in that
 * icon's destructor. The neighbour search works on positions alone, so it can serve key navigation
 * for a list of icons.
 */
#include "screens/lobby/campaign/CLevelIcon.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/SelectFrameSprite.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr float kFrameDelay = 0.1f;
const ccColor3B kCaptionSelected = {255, 255, 0};
const ccColor3B kCaptionNormal = {255, 255, 255};

// At a combined scale of 1 the picture is 180 by 80 and the strip above it 180 by 25, so a
// complete icon is 105 high.
CCSize IconPictureSize() {
  const float unit = CLevelIcon::kIconScale * GetUIScale();
  return CCSize(180 * unit, 80 * unit);
}

CCSize IconStripSize() {
  const float unit = CLevelIcon::kIconScale * GetUIScale();
  return CCSize(180 * unit, 25 * unit);
}

// A caption rendered by a living icon, held until that icon goes, and the
// content scale it was rendered at.
struct SLevelIconCaption {
  const CLevelIcon* owner;
  CCLabelTTF* label;
  float contentScale;
};

// Entries hold raw owner pointers and one reference to each label; the list outlives the icons, so
// each owner must remove its own entries.
std::vector<SLevelIconCaption>& LevelIconCaptions() {
  static std::vector<SLevelIconCaption> captions;
  return captions;
}

CCSprite* FitToIcon(CCSprite* sprite) {
  // Passes null through, so the sprite creators can be wrapped without a check of their own.
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, IconPictureSize());
  sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  return sprite;
}

CCSprite* IconAnimation(const char* format, int frames) {
  return FitToIcon(CreateFrameAnimationSprite(1, format, 1, frames, kFrameDelay, "icon", 0));
}

}  // namespace

CLevelIcon* CLevelIcon::create() {
  CLevelIcon* icon = new CLevelIcon();
  if (!icon->init()) {
    delete icon;
    return nullptr;
  }
  icon->autorelease();
  return icon;
}

CLevelIcon::~CLevelIcon() {
  std::vector<SLevelIconCaption>& captions = LevelIconCaptions();
  for (const SLevelIconCaption& caption : captions) {
    // Releases before the erase below, since the entries are plain structs and erasing them would
    // not give the reference back.
    if (caption.owner == this) caption.label->release();
  }
  captions.erase(std::remove_if(captions.begin(), captions.end(),
                                [this](const SLevelIconCaption& caption) { return caption.owner == this; }),
                 captions.end());
}

// Looks for a caption with the same text, font, size and content scale and makes the new label
// from it; otherwise it renders one. With an owner given, the rendered label is kept for later
// icons. If ten living icons say "New", the first one's label serves the other nine. Once its
// owner is destroyed, the next request renders again.
CCLabelTTF* CLevelIcon::CreateCaption(const char* text, CLevelIcon* owner) {
  const char* font = GetUIFontName(0);
  const float size = GetUIFontSize(0);
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  std::vector<SLevelIconCaption>& captions = LevelIconCaptions();
  for (const SLevelIconCaption& caption : captions) {
    CCLabelTTF* label = caption.label;
    // The content scale is part of the match because a label rendered at another scale would not
    // fit the current one.
    if (caption.contentScale == scale && label->getFontSize() == size && std::strcmp(label->getString(), text) == 0 &&
        std::strcmp(label->getFontName(), font != nullptr ? font : "") == 0) {
      return CCLabelTTF::createLike(label);
    }
  }
  CCLabelTTF* label = CreateUILabel(text, 0, size);
  if (label != nullptr && owner != nullptr) {
    label->retain();
    captions.push_back({owner, label, scale});
  }
  return label;
}

// Works even when from is not in the list, because its position is put at index 0 and the other
// icons follow.
CLevelIcon* CLevelIcon::FindNeighbour(const std::vector<CLevelIcon*>& icons, const CLevelIcon* from, int keyCode) {
  if (from == nullptr) return nullptr;
  std::vector<CLevelIcon*> others;
  std::vector<CCPoint> points = {from->getPosition()};
  for (CLevelIcon* icon : icons) {
    if (icon == nullptr || icon == from) continue;
    others.push_back(icon);
    points.push_back(icon->getPosition());
  }
  const int found = FindNeighbourIndex(points, 0, keyCode);
  // Points are shifted by one against others: found 3 means others[2]. The result -1 for no
  // neighbour fails the same test.
  return found > 0 ? others[static_cast<size_t>(found - 1)] : nullptr;
}

// Measures distance only along the key's axis. From (100, 100), key 9000 prefers (150, 400) at
// distance 50 to (160, 100) at 60. Points level with the origin on that axis do not count, and an
// unknown key finds nothing.
int CLevelIcon::FindNeighbourIndex(const std::vector<CCPoint>& points, int from, int keyCode) {
  if (from < 0 || static_cast<size_t>(from) >= points.size()) return -1;
  const CCPoint origin = points[static_cast<size_t>(from)];
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const CCPoint at = points[i];
    float distance = -1;
    switch (keyCode) {
      case 9000: distance = at.x > origin.x ? at.x - origin.x : -1; break;
      case 9004: distance = at.x < origin.x ? origin.x - at.x : -1; break;
      case 9002: distance = at.y > origin.y ? at.y - origin.y : -1; break;
      case 9006: distance = at.y < origin.y ? origin.y - at.y : -1; break;
      default: break;
    }
    if (distance < 0) continue;
    // The strict comparison lets the earlier point win a tie.
    if (best == -1 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// Limits the text to the buffer of kMaxTextBytes plus terminator; null becomes an empty string.
std::string CLevelIcon::BoundedText(const char* text) {
  char bounded[kMaxTextBytes + 1];
  CUITexts::CopyWhole(bounded, sizeof bounded, text != nullptr ? text : "");
  return bounded;
}

CCSprite* CLevelIcon::CreateSelectedAnimation() { return FitToIcon(CreateSelectFrameSprite()); }

// The format writes frame numbers with two digits, 1 as 01.
CCSprite* CLevelIcon::CreateUnselectedAnimation() { return IconAnimation("Level_Unselected_%2.2d.png", 4); }

CLevelIcon* CLevelIcon::CreateIcon(const char* picture, const char* typeText, bool isNew, CCObject* target,
                                   SEL_CCControlHandler action) {
  CLevelIcon* icon = create();
  if (icon == nullptr) return nullptr;
  // Makes the position refer to the anchor, so a caller places the icon by its centre.
  icon->ignoreAnchorPointForPosition(false);
  icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
  const float k = kIconScale;
  const float s = GetUIScale();
  const CCSize picSize = IconPictureSize();
  const CCSize strip = IconStripSize();
  const CCPoint origin(0, 0);

  CCSprite* level = PlaceUIPicture(icon, "icon", picture, picSize, origin, origin, 1);
  if (CCSprite* frame = PlaceUIPicture(icon, "frame", "GameUI_frame_normal_4.png", picSize, origin, origin, 1)) {
    // The frame starts hidden, and the selected animation below does too, so a new icon matches
    // SetSelected(false).
    frame->setVisible(false);
    frame->setTag(kFrameTag);
  }
  CCSprite* top = PlaceUIPicture(icon, "frame", "GameUI_frame_level_icon_split_line.png", strip, origin,
                                 CCPoint(picSize.width - strip.width, picSize.height), 1);
  PlaceUIPicture(icon, "frame", "GameUI_frame_level_icon_split_line_2.png", strip, CCPoint(0, 1), origin, 1);

  // Captions keep their size whatever the icon's own vertical scale.
  const float textScale = icon->getScaleY() != 0.0f ? 1.0f / icon->getScaleY() : 1.0f;
  const CCPoint captionAt(2 * k, picSize.height + 2 * k);
  CCLabelTTF* caption = CreateCaption(BoundedText(typeText).c_str(), icon);
  caption->setScale(textScale);
  caption->setAnchorPoint(origin);
  caption->setPosition(captionAt);
  icon->addChild(caption, 1, kCaptionTag);
  if (isNew) {
    PlaceUIPicture(icon, "frame", "GameUI_frame_level_icon_new.png", strip, origin,
                   CCPoint(picSize.width - strip.width, captionAt.y), 1);
    CCLabelTTF* badge = CreateCaption("New", icon);
    badge->setScale(textScale);
    badge->setAnchorPoint(CCPoint(1, 0));
    badge->setPosition(CCPoint(picSize.width - 2 * k, captionAt.y));
    icon->addChild(badge, 1);
  }

  const CCPoint animationAt(0, -24 * s);
  if (CCSprite* selected = CreateSelectedAnimation()) {
    selected->setVisible(false);
    selected->setPosition(animationAt);
    icon->addChild(selected, 0, kSelectedAnimationTag);
  }
  if (CCSprite* unselected = CreateUnselectedAnimation()) {
    unselected->setPosition(animationAt);
    icon->addChild(unselected, 0, kUnselectedAnimationTag);
  }

  // Takes the size from the placed pictures and falls back to the planned sizes when one could not
  // be placed. The anchor is a fraction of this content size, so it decides where the icon's
  // centre lies.
  const float shownHigh = level != nullptr ? level->boundingBox().size.height : picSize.height;
  const float shownWide = level != nullptr ? level->boundingBox().size.width : picSize.width;
  const float stripHigh = top != nullptr ? top->boundingBox().size.height : strip.height;
  icon->setContentSize(CCSize(shownWide, shownHigh + stripHigh));
  icon->addTargetWithActionForControlEvent(target, action, CCControlEventTouchUpInside);
  return icon;
}

// Changes appearance only. The control's own isSelected state, which ccTouchMoved reads, is not
// set here. Each child is looked up by tag and skipped when absent.
void CLevelIcon::SetSelected(bool on) {
  if (CCNode* frame = getChildByTag(kFrameTag)) frame->setVisible(on);
  if (CCNode* selected = getChildByTag(kSelectedAnimationTag)) selected->setVisible(on);
  if (CCNode* unselected = getChildByTag(kUnselectedAnimationTag)) unselected->setVisible(!on);
  if (auto* caption = dynamic_cast<CCLabelTTF*>(getChildByTag(kCaptionTag))) {
    caption->setColor(on ? kCaptionSelected : kCaptionNormal);
  }
}

void CLevelIcon::onEnter() {
  // The last argument swallows a touch this icon claims, so handlers after it in the dispatcher do
  // not get it.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getDefaultTouchPriority(), true);
  CCControl::onEnter();
}

void CLevelIcon::onExit() {
  // Without this the dispatcher would go on offering touches to an icon that has left the stage.
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCControl::onExit();
}

bool CLevelIcon::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // Returning false leaves the touch to others; the later moved and ended calls come only for a
  // touch claimed here.
  if (touch == nullptr || !isTouchInside(touch) || !isEnabled()) return false;
  m_eState = CCControlStateHighlighted;
  setHighlighted(true);
  sendActionsForControlEvents(CCControlEventTouchDown);
  return true;
}

void CLevelIcon::ccTouchMoved(CCTouch* touch, CCEvent*) {
  // A disabled or selected control loses its highlight and reports no drag events.
  if (!isEnabled() || isSelected()) {
    if (isHighlighted()) setHighlighted(false);
    return;
  }
  const bool inside = touch != nullptr && isTouchInside(touch);
  if (inside) {
    sendActionsForControlEvents(CCControlEventTouchDragInside);
    // The drag inside event goes out on each move, but enter only when the finger comes back after
    // leaving, as the highlight records where it was last.
    if (!isHighlighted()) {
      m_eState = CCControlStateHighlighted;
      setHighlighted(true);
      sendActionsForControlEvents(CCControlEventTouchDragEnter);
    }
    return;
  }
  sendActionsForControlEvents(CCControlEventTouchDragOutside);
  if (isHighlighted()) {
    m_eState = CCControlStateNormal;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchDragExit);
  }
}

void CLevelIcon::ccTouchEnded(CCTouch* touch, CCEvent*) {
  // The state is reset before the event goes out, because the inside event runs the icon's action,
  // which may select a level or leave the screen.
  m_eState = CCControlStateNormal;
  setHighlighted(false);
  const bool inside = touch != nullptr && isTouchInside(touch);
  sendActionsForControlEvents(inside ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}

// Finds the previous icon by tag among the siblings. The old one must be cleared first: when the
// tag is this icon's own, the reverse order would leave it unselected.
void CLevelIcon::TakeSelectionFrom(int previousTag) {
  if (CCNode* parent = getParent()) {
    if (auto* previous = dynamic_cast<CLevelIcon*>(parent->getChildByTag(previousTag))) previous->SetSelected(false);
  }
  SetSelected(true);
}
