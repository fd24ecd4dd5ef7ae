#pragma once
// A horizontal bar: a background filling the bar and a progress sprite
// revealed from its left edge in proportion to a value between a minimum
// and a maximum, optionally snapped to an interval. Placed by its centre.
// Main thread only.
#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}

class GameUI_progress : public cocos2d::CCLayer {
 public:
  // Both sprites scaled to the size; 0..100 at 0. Autoreleased; null when
  // a sprite is missing or init fails.
  static GameUI_progress* create(cocos2d::CCSprite* background, cocos2d::CCSprite* progress,
                                 const cocos2d::CCSize& size);

  virtual float getValue() const { return m_fValue; }
  // Clamped to the range, then snapped.
  virtual void setValue(float value);
  virtual float getMinimumValue() const { return m_fMinimum; }
  // Keeps the maximum above the minimum (minimum + 1), then shows the value
  // again.
  virtual void setMinimumValue(float value);
  virtual float getMaximumValue() const { return m_fMaximum; }
  // Keeps the minimum below the maximum (maximum - 1).
  virtual void setMaximumValue(float value);
  virtual float getSnappingInterval() const { return m_fSnapping; }
  // Applied by the next setValue; 0 or less is no snapping.
  virtual void setSnappingInterval(float interval) { m_fSnapping = interval; }
  virtual cocos2d::CCSprite* getProgressSprite() const { return m_pProgress; }
  virtual cocos2d::CCSprite* getBackgroundSprite() const { return m_pBackground; }
  // 0..1 at 0, no snapping.
  virtual bool initWithSprites(cocos2d::CCSprite* background, cocos2d::CCSprite* progress);

 private:
  float m_fValue = 0;
  float m_fMinimum = 0;
  float m_fMaximum = 1;
  float m_fSnapping = -1;
  cocos2d::CCSprite* m_pProgress = nullptr;
  cocos2d::CCSprite* m_pBackground = nullptr;
  // The progress sprite's own, uncropped size.
  cocos2d::CCSize m_BarSize;
};
