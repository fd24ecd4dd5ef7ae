#pragma once
// A horizontal slider: a background track, a progress sprite cut to the
// value and a thumb menu item moved along the track. Touching (while shown
// and enabled) or dragging anywhere in its box sets the value from the
// horizontal position; every value set sends CCControlEventValueChanged.
// The track's value range starts kSliderMargin from the left edge.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/extensions/CCControl.h"

namespace cocos2d {

class CCMenuItem;
class CCSprite;

namespace extension {

class CCControlSlider : public CCControl {
 public:
  // Horizontal margin on either side of the track, and vertical margin.
  static constexpr float kSliderMargin = 24.0f;
  static constexpr float kSliderVerticalMargin = 8.0f;
  // The selected thumb's tint.
  static const ccColor3B kPressedThumbColor;

  CCControlSlider() = default;

  // From three picture files: the thumb's selected image is a grey-tinted
  // copy of its normal one. Null, with a log line, when a picture cannot be
  // loaded.
  static CCControlSlider* create(const char* backgroundFile, const char* progressFile, const char* thumbFile);
  // Null, with a log line, when a node is missing or the init fails.
  static CCControlSlider* create(CCSprite* backgroundSprite, CCSprite* progressSprite, CCMenuItem* thumbItem);

  virtual float getValue() const { return m_value; }
  // Clamped to the range, then snapped; moves thumb and progress and sends
  // value-changed, also when the value is the same.
  virtual void setValue(float value);
  virtual float getMinimumValue() const { return m_minimumValue; }
  // Keeps minimum < maximum by moving the other end by 1.
  virtual void setMinimumValue(float value);
  virtual float getMaximumValue() const { return m_maximumValue; }
  virtual void setMaximumValue(float value);
  virtual float getSnappingInterval() const { return m_snappingInterval; }
  // Taken into account from the next setValue; 0 or less: no snapping.
  virtual void setSnappingInterval(float interval) { m_snappingInterval = interval; }
  virtual CCMenuItem* getThumbItem() { return m_thumbItem; }
  virtual CCSprite* getProgressSprite() { return m_progressSprite; }
  virtual CCSprite* getBackgroundSprite() { return m_backgroundSprite; }

  virtual bool initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCMenuItem* thumbItem);
  // In the slider's own node space, x held to [0, track width + margin].
  virtual CCPoint locationFromTouch(CCTouch* touch);

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

 protected:
  void sliderBegan(const CCPoint& location);
  void sliderMoved(const CCPoint& location);
  void sliderEnded(const CCPoint& location);
  float valueForLocation(const CCPoint& location) const;
  float trackWidth() const;

  float m_value = 0.0f;
  float m_minimumValue = 0.0f;
  float m_maximumValue = 0.0f;
  float m_snappingInterval = 0.0f;
  CCMenuItem* m_thumbItem = nullptr;
  CCSprite* m_progressSprite = nullptr;
  CCSprite* m_backgroundSprite = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
