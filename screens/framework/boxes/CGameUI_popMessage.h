#pragma once
// The toast: a framed text, optionally with a picture, over the running
// screen for a given time; it goes away by itself. While one is on screen
// it swallows every touch (priority -538) and keeps the controller's keys
// from every screen and box. Shown with ShowPopMessage; at its end it tells
// its delegate once, then removes itself. Main thread only.
#include <cstdint>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/base/CDelegateSlot.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CPopMsgBoxDelegate;

class CGameUI_popMessage : public cocos2d::CCLayer {
 public:
  static constexpr int kZOrder = 400;
  static constexpr int kTouchPriority = -538;

  // Autoreleased; null when init fails.
  static CGameUI_popMessage* create();
  bool init() override;

  // Mode 0 fades in over 0.15 T, holds 0.6 T and fades out over 0.25 T;
  // mode 1 rises by 0.1875 x H x T while its contents fade. Placement -1
  // puts it at three quarters of the window height, 1 at one quarter, any
  // other in the middle. Arrangement 1 puts the picture above the text,
  // any other left of it. Null parent: the running scene; without one the
  // toast is not shown anywhere.
  static CGameUI_popMessage* ShowPopMessage(const char* text, cocos2d::CCNode* parent, int mode, float duration,
                                            const cocos2d::CCSize& size, const char* picture,
                                            CPopMsgBoxDelegate* delegate, int tag, uint32_t soundHash, int placement,
                                            int arrangement);
  void SetTextColor(const cocos2d::ccColor3B& colour);
  // The owner leaves before the toast ends.
  void ClearDelegate() { m_pDelegate = nullptr; }

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

  cocos2d::CCLabelTTF* GetTextLabel() { return m_pTextLabel; }
  cocos2d::CCSprite* GetFrame() { return m_pFrame; }
  cocos2d::CCSprite* GetPicture() { return m_pPicture; }
  bool IsShown() const { return m_bShown; }
  // The tag its delegate is told at the end.
  int32_t GetDelegateTag() const { return m_nTag; }

 private:
  void ShowSelf();
  void End();

  int m_nTouchPriority = kTouchPriority;
  bool m_bShown = false;
  cocos2d::CCLabelTTF* m_pTextLabel = nullptr;
  CDelegateSlot<CPopMsgBoxDelegate> m_pDelegate;
  int32_t m_nTag = 0;
  cocos2d::CCSprite* m_pFrame = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  int32_t m_nPlacement = 0;
  bool m_bEnded = false;
};
