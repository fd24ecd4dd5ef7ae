#pragma once
// The layer every screen, dialog and panel stands on. It adds a per-frame
// step driven by drawing, a key cooldown, and the routing of the game
// controller's keys: of all scene bases, only the one whose entering
// transition finished last hears "GAME_EVENT_UI_KEY_DOWN" and
// "GAME_EVENT_UI_KEY_UP". Whoever removes a layer that covered another
// scene base gives the keys back with EnableKeyEvents. The keyboard's back
// key (the keypad's back) reaches that same one scene base as the
// controller's back key. Main thread only.
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/widgets/CFreshGuideDelegate.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"
#include "screens/framework/boxes/CPopMsgBoxDelegate.h"

class CUIKeyEvent;

// The controller's back key, which the keyboard's back key stands for.
constexpr int kUIKeyBack = 9063;

class CGameUI_SceneBase : public cocos2d::CCLayer,
                          public CMsgBoxDelegate,
                          public CPopMsgBoxDelegate,
                          public CFreshGuideDelegate {
 public:
  CGameUI_SceneBase();
  ~CGameUI_SceneBase() override;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // Draws nothing itself; runs the per-frame step.
  void draw() override;
  bool init() override;

  virtual void OnBack() {}
  // The keypad's back: the controller's back key (9063) when this scene
  // base is the one that hears the keys.
  void keyBackClicked() override;
  // Overrides call the base first so that the cooldown keeps running.
  virtual void UpdateFrame(float dt);
  virtual bool OnKeyUp(CUIKeyEvent* event);
  virtual bool OnKeyDown(CUIKeyEvent* event);
  virtual void EnableKeyEvents();
  virtual void DisableKeyEvents();

  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override {}
  void OnPopMsgBoxFinished(CGameUI_popMessage*, int) override {}
  void OnFreshGuide(int) override {}

  // Seconds during which every key is ignored; -1 none.
  void SetKeyCooldown(float seconds) { m_fKeyCooldown = seconds; }
  float GetKeyCooldown() const { return m_fKeyCooldown; }
  bool IsKeyDownDisabled() const { return m_bKeyDownDisabled; }
  bool IsKeyUpDisabled() const { return m_bKeyUpDisabled; }
  bool HasGamepad() const { return m_bGamepad; }

 protected:
  // Whether finishing the entrance silences the scene bases that listen
  // already; a panel embedded in a screen takes the keys itself only when
  // it opens, and must leave its neighbours' alone.
  virtual bool SilencesOthersOnEntering() const { return true; }

  float m_fLastFrameTime = 0.0f;
  bool m_bKeyDownDisabled = false;
  bool m_bKeyUpDisabled = false;
  bool m_bGamepad = false;
  float m_fKeyCooldown = -1.0f;

 private:
  void OnKeyDownEvent(cocos2d::CCObject* object);
  void OnKeyUpEvent(cocos2d::CCObject* object);
  // The event when the gates let it through, else null.
  CUIKeyEvent* PassGates(cocos2d::CCObject* object, bool disabled) const;
};
