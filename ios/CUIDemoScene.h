#pragma once
// The 2D framework's demo (zorvo --ui-demo): a page with a panel and two
// push buttons on nine-slice backgrounds from the demo content. "Next page"
// fades to the second page, whose "Back" fades to the first; the other
// button counts its presses.
#include <string>

#include "cocos2d/extensions/CCInvocation.h"
#include "cocos2d/scene/CCScene.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension {
class CCControlButton;
}
}  // namespace cocos2d

class CUIDemoScene : public cocos2d::CCScene {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static const char* const kButtonPicture;
  static const char* const kButtonPressedPicture;
  static const char* const kPanelPicture;

  // Page 1 or 2; autoreleased, null for another page number.
  static CUIDemoScene* create(int page);
  bool initWithPage(int page);

  int GetPage() const { return m_nPage; }
  int GetPresses() const { return m_nPresses; }
  cocos2d::extension::CCControlButton* GetNavigationButton() { return m_pNavigation; }
  cocos2d::extension::CCControlButton* GetCounterButton() { return m_pCounter; }

  // Fades to the other page.
  void OnNavigate(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnCount(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

 private:
  // A button with the demo's normal and pressed backgrounds.
  static cocos2d::extension::CCControlButton* MakeButton(const char* title);

  int m_nPage = 0;
  int m_nPresses = 0;
  cocos2d::extension::CCControlButton* m_pNavigation = nullptr;
  cocos2d::extension::CCControlButton* m_pCounter = nullptr;
  cocos2d::CCLabelTTF* m_pCount = nullptr;
};
