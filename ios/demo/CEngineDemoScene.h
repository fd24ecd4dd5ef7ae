#pragma once
// The engine viewer's 2D scene: it holds the director's post-processing
// node, as the battle screens will, with neutral colour grading, so the 3D
// frame reaches the screen through it. When a GL reload replaces the node,
// the scene takes the new one.
#include "cocos2d/scene/CCScene.h"

namespace cocos2d {
class CCPostProcessing;
}

class CEngineDemoScene : public cocos2d::CCScene {
 public:
  // Autoreleased; null when the scene's init fails.
  static CEngineDemoScene* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Makes the director's node a child (leaving any other parent), with
  // neutral grading; nothing when the director has none.
  void AttachPostProcessing(cocos2d::CCObject* unused = nullptr);

  // Overlay grey 128, nothing added, no desaturation, no stretch: the
  // picture passes unchanged.
  static void SetNeutralGrading(cocos2d::CCPostProcessing* post);
};
