#pragma once
// A scene the director runs in place of the next one for a while: it draws
// the scene being left (out) and the scene being entered (in) together and,
// when done, has the director replace it by the in scene. Touches are not
// dispatched from its initialisation until that replacement.
#include "cocos2d/scene/CCScene.h"

namespace cocos2d {

class CCTransitionScene : public CCScene {
 public:
  CCTransitionScene() = default;
  ~CCTransitionScene() override;

  // Autoreleased; null when the init fails.
  static CCTransitionScene* create(float duration, CCScene* scene);

  bool isTransitionScene() const override { return true; }

  // Enters the in scene too; its onEnterTransitionDidFinish waits for exit.
  void onEnter() override;
  // Exits the out scene and finishes entering the in scene.
  void onExit() override;
  // Cleans up the out scene too when the director replaced scenes.
  void cleanup() override;
  // Visits both scenes, the one on top last.
  void draw() override;

  // Takes the running scene (or a new empty one) as the out scene. False
  // without an in scene, for the running scene itself, or when the scene's
  // init fails.
  virtual bool initWithDuration(float duration, CCScene* scene);
  virtual void sceneOrder();

  // Puts both scenes back to their plain placement and hands over to the in
  // scene at the next frame.
  void finish();
  void setNewScene(float dt);
  void hideOutShowIn();

  CCScene* getInScene() { return m_pInScene; }
  CCScene* getOutScene() { return m_pOutScene; }
  float getDuration() const { return m_fDuration; }
  bool isInSceneOnTop() const { return m_bIsInSceneOnTop; }

 protected:
  CCScene* m_pInScene = nullptr;
  CCScene* m_pOutScene = nullptr;
  float m_fDuration = 0.0f;
  bool m_bIsInSceneOnTop = false;
  bool m_bIsSendCleanupToScene = false;
};

}  // namespace cocos2d
