#pragma once
// Plays an animation on a sprite: each frame is shown when its split time
// (the fraction of one loop at which it begins) is reached, at most one new
// frame per step, in order. The target must be a sprite.
#include <cstdint>
#include <vector>

#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCAnimation;
class CCSpriteFrame;

class CCAnimate : public CCActionInterval {
 public:
  CCAnimate() = default;
  ~CCAnimate() override;

  // Lasts the animation's duration times its loops. Null for a null
  // animation.
  static CCAnimate* create(CCAnimation* animation);
  static CCAnimate* createAlias(CCAnimation* animation) { return create(animation); }

  // False for a null animation.
  bool initWithAnimation(CCAnimation* animation);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  // Shows the sprite's earlier frame again when the animation asks for it.
  void stop() override;
  void update(float t) override;
  // The frames backwards, as a new animate action.
  CCFiniteTimeAction* reverse() override;

  virtual CCAnimation* getAnimation() { return m_pAnimation; }
  virtual void setAnimation(CCAnimation* animation);

  const std::vector<float>& getSplitTimes() const { return m_splitTimes; }

 private:
  CCAnimation* m_pAnimation = nullptr;
  std::vector<float> m_splitTimes;
  int32_t m_nNextFrame = 0;
  CCSpriteFrame* m_pOrigFrame = nullptr;
  uint32_t m_uExecutedLoops = 0;
};

}  // namespace cocos2d
