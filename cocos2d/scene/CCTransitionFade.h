#pragma once
// The screen fades to a colour over half the duration, the scenes swap, and
// the colour fades away over the other half. Screens change with a 0.5 s
// fade to black.
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCTransitionScene.h"

namespace cocos2d {

// The tag of the colour layer a fade adds to itself.
constexpr int kSceneFade = static_cast<int>(0xFADEFADEu);

class CCTransitionFade : public CCTransitionScene {
 public:
  // Autoreleased; null when the init fails.
  static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& colour);
  static CCTransitionFade* create(float duration, CCScene* scene);

  // Adds the colour layer and starts fading.
  void onEnter() override;
  // Takes the colour layer away.
  void onExit() override;

  // Black.
  bool initWithDuration(float duration, CCScene* scene) override;
  virtual bool initWithDuration(float duration, CCScene* scene, const ccColor3B& colour);

  const ccColor4B& getColor() const { return m_tColor; }

 protected:
  ccColor4B m_tColor = {0, 0, 0, 0};
};

}  // namespace cocos2d
