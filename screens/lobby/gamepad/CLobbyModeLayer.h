#pragma once
// What the campaign, arena and real-time pages of the controller lobby
// share: a large picture, a title and one next button (A or START) that
// replaces the lobby by the mode's own lobby.
#include "screens/lobby/gamepad/CLobbyMenuBaseLayer.h"

namespace cocos2d {
class CCObject;
}
class GameUI_customBtn;

class CLobbyModeLayer : public CLobbyMenuBaseLayer {
 public:
  void BuildMenu(const cocos2d::CCSize& size, const char* picture, const char* titleKey);
  void ShowMenu() override;
  void HideMenu() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Deactivates the button and opens the mode's lobby.
  void OnNextButton(cocos2d::CCObject* sender, unsigned int event);
  GameUI_customBtn* GetNextButton() const { return m_pNextBtn; }

 protected:
  // A new page of the class, built and autoreleased.
  template <class TPage>
  static TPage* CreatePage(const cocos2d::CCSize& size, const char* picture, const char* titleKey) {
    TPage* page = new TPage();
    page->BuildMenu(size, picture, titleKey);
    page->autorelease();
    return page;
  }
  // Replaces the running scene by the mode's screen.
  virtual void OpenMode() = 0;
  static void ReplaceWith(const char* screen);

 private:
  GameUI_customBtn* m_pNextBtn = nullptr;
};
