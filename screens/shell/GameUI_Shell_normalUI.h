#pragma once
// The base of every shell panel (login, registration, guest, zones, user
// centre, password, profile): a layer laid over a parent layer, as a rule
// the cover, at z-order 300, with a full-width background and a centred
// content layer that holds all of the panel's elements. Panels lead from one
// to another: the panel that opens another is concealed and becomes its
// return target; returning reveals it again, rebuilt. A panel the cover
// opened has no return target: returning gives the cover its controls back.
// Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCInvocation.h"
#include "screens/framework/base/CGameUI_SceneBase.h"

namespace cocos2d {
class CCSprite;
}
class GameUI_customBtn;

// The panel built last (0 zone selector, 1 zone list, 2 user centre, 3
// profile, 4 guest registration, 5 guest alert, 6 registration, 7 login, 8
// change password; 10 none yet). A panel takes controller keys only while
// the mark is its own.
extern int32_t g_nCurShellPanel;

class GameUI_Shell_normalUI : public CGameUI_SceneBase {
 public:
  // The panels' and their buttons' touch priority, and their z-order on the
  // parent.
  static constexpr int kTouchPriority = -278;
  static constexpr int kPanelZOrder = 300;

  GameUI_Shell_normalUI() = default;
  ~GameUI_Shell_normalUI() override;

  // Two-phase creation of a panel class: constructed, initialised and
  // autoreleased; null when its init fails.
  template <class T>
  static T* CreatePanel() {
    auto* panel = new T();
    if (!panel->init()) {
      delete panel;
      return nullptr;
    }
    panel->autorelease();
    return panel;
  }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The panel claims no touch itself: touches reach its controls and
  // whatever lies beneath.
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void registerWithTouchDispatcher() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Builds the elements into the content layer (buttons included), sets the
  // panel's mark and adds its reply observers.
  virtual void BuildPanel() {}
  // Removes the reply observers and every element of the content layer.
  virtual void ClearPanel() {}
  virtual void OnReturnButton() {}
  virtual void OnConfirmButton() {}

  // Shows the panel over the parent (added once, revealed after that). A
  // return target is concealed and kept until this panel goes or is shown
  // with another one. A null parent does nothing.
  void ShowPanel(cocos2d::CCLayer* parent, GameUI_Shell_normalUI* returnTarget, bool backToCover);
  void RevealPanel();
  void ConcealPanel();
  // Reveals the return target; without one and with back-to-cover set,
  // gives the cover its controls back and leaves the parent.
  void ReturnBack();
  // A login the panel finished: a cover parent goes on from `coverState`;
  // over any other parent the player bar is refreshed. Either way the panel
  // leaves its parent. False when the parent is not a cover.
  bool SetCoverStateAndClose(int coverState);

  // The standard buttons at the content layer's bottom corners; an empty or
  // null key takes the default caption.
  void AddReturnButton(const char* textKey);
  void AddConfirmButton(const char* textKey);

  cocos2d::CCLayer* GetContentLayer() const { return m_pContentLayer; }
  cocos2d::CCSprite* GetBackground() const { return m_pBgSprite; }
  cocos2d::CCLayer* GetParentScene() const { return m_pParentScene; }
  GameUI_Shell_normalUI* GetReturnTarget() const { return m_pReturnTarget; }
  GameUI_customBtn* GetReturnButton() const { return m_pReturnBtn; }
  GameUI_customBtn* GetConfirmButton() const { return m_pConfirmBtn; }
  bool IsBackToCover() const { return m_bBackToCover; }

 protected:
  // Leaves the parent with clean-up; kept alive to the end of the frame so
  // that the handler that asked may finish.
  void LeaveParent();
  // Removes every element of the content layer with clean-up and forgets
  // the standard buttons; what the panels' ClearPanel calls.
  void ClearContent();

  bool m_bInParent = false;
  bool m_bBackToCover = false;
  cocos2d::CCSprite* m_pBgSprite = nullptr;
  cocos2d::CCLayer* m_pContentLayer = nullptr;
  cocos2d::CCLayer* m_pParentScene = nullptr;
  GameUI_Shell_normalUI* m_pReturnTarget = nullptr;
  GameUI_customBtn* m_pReturnBtn = nullptr;
  GameUI_customBtn* m_pConfirmBtn = nullptr;

 private:
  void OnReturnButtonEvent(cocos2d::CCObject* sender, unsigned int event);
  void OnConfirmButtonEvent(cocos2d::CCObject* sender, unsigned int event);
  GameUI_customBtn* AddStandardButton(const char* caption, const char* normal, const char* pressed,
                                      cocos2d::extension::SEL_CCControlHandler action, int keyCode);
};
