#pragma once
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

// The director driven by the display link. While the animation is stopped
// the link keeps firing, but only the game's frame tick runs.
class CCDisplayLinkDirector : public CCDirector {
 public:
  CCDisplayLinkDirector() = default;
  ~CCDisplayLinkDirector() override = default;

  void mainLoop() override;
  void setAnimationInterval(double interval) override;
  void stopAnimation() override;
  void startAnimation() override;

  bool isAnimationStopped() const { return m_bInvalid; }

 private:
  bool m_bInvalid = false;
};

}  // namespace cocos2d
