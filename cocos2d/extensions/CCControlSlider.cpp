/*
 * Draws a value as a thumb on a track with a progress picture cropped to match, and turns touches
 * back into values. A touch is converted to a clamped local point, then to a value, and ends in
 * setValue, the one place that limits, snaps and stores the value, moves the pictures and sends
 * the value-changed event. setValue divides by the range, so the minimum must stay below the
 * maximum; both range setters see to that. The pictures must be in place before setValue or
 * trackWidth is called.
 */
#include "cocos2d/extensions/CCControlSlider.h"

#include <cmath>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCMenuItemSprite.h"

namespace cocos2d {
namespace extension {

// Tints the pressed thumb: a white pixel is drawn at 166 of 255, about 65 percent.
const ccColor3B CCControlSlider::kPressedThumbColor = {166, 166, 166};

namespace {

// Logs which picture failed and replaces a null name, which must not reach %s.
CCSprite* LoadPicture(const char* file, const char* role) {
  CCSprite* sprite = CCSprite::create(file);
  if (sprite == nullptr) CCLog("slider: the %s picture \"%s\" cannot be loaded", role, file ? file : "(null)");
  return sprite;
}

}  // namespace

CCControlSlider* CCControlSlider::create(const char* backgroundFile, const char* progressFile,
                                         const char* thumbFile) {
  CCSprite* background = LoadPicture(backgroundFile, "background");
  CCSprite* progress = LoadPicture(progressFile, "progress");
  CCSprite* thumb = LoadPicture(thumbFile, "thumb");
  // The pressed look needs a second sprite from the same file, since a node can have only one
  // parent. The test below comes after the loads, so each missing picture is logged in one run.
  CCSprite* pressedThumb = thumb != nullptr ? CCSprite::create(thumbFile) : nullptr;
  if (background == nullptr || progress == nullptr || thumb == nullptr || pressedThumb == nullptr) return nullptr;
  pressedThumb->setColor(kPressedThumbColor);
  CCMenuItemSprite* thumbItem = CCMenuItemSprite::create(thumb, pressedThumb, nullptr);
  if (thumbItem == nullptr) return nullptr;
  return create(background, progress, thumbItem);
}

CCControlSlider* CCControlSlider::create(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                         CCMenuItem* thumbItem) {
  CCControlSlider* slider = new CCControlSlider();
  if (!slider->initWithSprites(backgroundSprite, progressSprite, thumbItem)) {
    delete slider;
    return nullptr;
  }
  slider->autorelease();
  return slider;
}

bool CCControlSlider::initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCMenuItem* thumbItem) {
  if (backgroundSprite == nullptr || progressSprite == nullptr || thumbItem == nullptr) {
    CCLog("slider: the background, progress and thumb are all needed");
    return false;
  }
  if (!CCControl::init()) return false;
  ignoreAnchorPointForPosition(false);
  setTouchEnabled(true);
  // The fields only borrow these nodes; the addChild calls below are what keep them alive.
  m_backgroundSprite = backgroundSprite;
  m_progressSprite = progressSprite;
  m_thumbItem = thumbItem;

  // The larger of track and thumb sets each side: a track of 200 by 10 and a thumb of 30 by 30 on
  // the same centre give 200 by 30, before the margins.
  const CCRect both = CCRectUnion(backgroundSprite->boundingBox(), thumbItem->boundingBox());
  setContentSize(CCSize(both.size.width + 2 * kSliderMargin, both.size.height + 2 * kSliderVerticalMargin));
  const CCSize size = getContentSize();

  backgroundSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  backgroundSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
  addChild(backgroundSprite);
  // Anchored at its left edge, so a change of width moves only the right end.
  progressSprite->setAnchorPoint(CCPoint(0.0f, 0.5f));
  progressSprite->setPosition(CCPoint(kSliderMargin, size.height / 2));
  addChild(progressSprite);
  thumbItem->setPosition(CCPoint(kSliderMargin, size.height / 2));
  addChild(thumbItem);

  // The range has to be set before setValue, which clamps to it and divides by it; a negative
  // interval means no snapping.
  m_minimumValue = 0.0f;
  m_maximumValue = 1.0f;
  m_snappingInterval = -1.0f;
  setValue(m_minimumValue);
  return true;
}

float CCControlSlider::trackWidth() const { return m_backgroundSprite->getContentSize().width; }

void CCControlSlider::setValue(float value) {
  if (value < m_minimumValue) value = m_minimumValue;
  if (value > m_maximumValue) value = m_maximumValue;
  // An interval of 0 would divide by zero: no snapping then.
  if (m_snappingInterval > 0.0f) value = m_snappingInterval * std::floor(value / m_snappingInterval + 0.5f);
  m_value = value;

  // With a range of 10 to 30 and a track of 200, the value 15 gives a fraction of 0.25 and a width
  // of 50.
  const float fraction = (m_value - m_minimumValue) / (m_maximumValue - m_minimumValue);
  const float width = fraction * trackWidth();
  m_thumbItem->setPosition(CCPoint(width + kSliderMargin, m_thumbItem->getPositionY()));
  const CCRect rect = m_progressSprite->getTextureRect();
  // Narrowing the texture rectangle crops the picture instead of squeezing it; the origin stays,
  // so the left part is what shows.
  m_progressSprite->setTextureRect(CCRect(rect.origin.x, rect.origin.y, width, rect.size.height));
  // Sent on each call, even when the value did not change, so a handler that calls setValue
  // without a condition would recurse without end.
  sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSlider::setMinimumValue(float value) {
  m_minimumValue = value;
  // Keeps the range above zero: a minimum of 5 with a maximum of 1 moves the maximum to 6, and
  // setValue then lifts a value of 0 to 5.
  if (m_maximumValue <= m_minimumValue) m_maximumValue = m_minimumValue + 1.0f;
  setValue(m_value);
}

void CCControlSlider::setMaximumValue(float value) {
  m_maximumValue = value;
  // The mirror case: a maximum of -2 with a minimum of 0 moves the minimum to -3.
  if (m_minimumValue >= m_maximumValue) m_minimumValue = m_maximumValue - 1.0f;
  setValue(m_value);
}

// Limits x so that a drag past the right end gives exactly the maximum. At x = 0 the result is
// still below the minimum, and setValue clamps it.
CCPoint CCControlSlider::locationFromTouch(CCTouch* touch) {
  CCPoint location = convertToNodeSpace(CCDirector::sharedDirector()->convertToGL(touch->locationInView()));
  if (location.x < 0.0f) {
    location.x = 0.0f;
  } else if (location.x > trackWidth() + kSliderMargin) {
    location.x = trackWidth() + kSliderMargin;
  }
  return location;
}

// The inverse of the thumb placement in setValue: on a track of 200 with a range of 0 to 1, a
// point 50 past the margin gives 0.25.
float CCControlSlider::valueForLocation(const CCPoint& location) const {
  const float width = trackWidth();
  // Written as a negated test so that a NaN width is caught along with zero, before the division.
  if (!(width > 0.0f)) return m_minimumValue;
  return m_minimumValue + (m_maximumValue - m_minimumValue) * ((location.x - kSliderMargin) / width);
}

bool CCControlSlider::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // A hidden or disabled slider takes no touch, as a button does not.
  if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
  sliderBegan(locationFromTouch(touch));
  return true;
}

void CCControlSlider::ccTouchMoved(CCTouch* touch, CCEvent*) { sliderMoved(locationFromTouch(touch)); }

void CCControlSlider::ccTouchEnded(CCTouch* touch, CCEvent*) { sliderEnded(locationFromTouch(touch)); }

// The value follows the touch point at once, so a press away from the thumb makes it jump there.
void CCControlSlider::sliderBegan(const CCPoint& location) {
  m_thumbItem->selected();
  setValue(valueForLocation(location));
}

void CCControlSlider::sliderMoved(const CCPoint& location) { setValue(valueForLocation(location)); }

void CCControlSlider::sliderEnded(const CCPoint&) {
  // Only a thumb marked by sliderBegan is released, so a second call sends no further event.
  if (!m_thumbItem->isSelected()) return;
  m_thumbItem->unselected();
  // The final value is the one the thumb shows.
  setValue(valueForLocation(m_thumbItem->getPosition()));
}

}  // namespace extension
}  // namespace cocos2d
