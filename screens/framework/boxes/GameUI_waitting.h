#pragma once
// The full-screen overlay shown while the client waits for a game-server
// reply: a covering picture, a turning loading sign and one line of text.
// It sits above every box and toast (z-order 500) and takes every touch
// first (priority -628, swallowed). At most one is live; Hide lets its
// parent release it and the next GetSharedInstance builds a fresh one.
// Main thread only.
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_waitting : public cocos2d::CCLayer {
 public:
  static constexpr int kZOrder = 500;
  static constexpr int kTouchPriority = -628;
  static constexpr float kSpinnerSide = 100.0f;  // design units

  ~GameUI_waitting() override;

  // The live overlay, or a new autoreleased one (null when it cannot be
  // built).
  static GameUI_waitting* GetSharedInstance();
  // The live overlay without building one.
  static GameUI_waitting* PeekSharedInstance();
  // Autoreleased; null when init fails.
  static GameUI_waitting* create();
  bool init() override;

  // Sets the text; joins the running scene when not in one yet.
  void Show(const char* text);
  // Leaves the scene; the next overlay is a new one.
  void Hide();

  void registerWithTouchDispatcher() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

  cocos2d::CCLabelTTF* GetTextLabel() { return m_pTextLabel; }
  cocos2d::CCSprite* GetSpinner() { return m_pSpinner; }

 private:
  cocos2d::CCLabelTTF* m_pTextLabel = nullptr;
  cocos2d::CCSprite* m_pSpinner = nullptr;
};

// The HTTP layer's waiting switch: 1 shows the shared overlay with the text
// of "GameHttp_message_waitting", 0 hides it; the state it is already in
// changes nothing.
void ShowHttpWaiting(int on);
// Whether the shared overlay is in a scene.
bool IsHttpWaitingShown();
