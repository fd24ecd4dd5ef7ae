#pragma once
// The row of shortcut buttons every menu screen shows at the top right of
// its bottom strip: quests, online gift (the news dialog at the tab whose
// reward waits), capsule machine and lucky house. Which buttons exist is
// decided once, when the bar is built, from the caller's mask, the
// application's minor version, the new-player guide's step and the
// server's two switches; the rest close up to the right. A button pulses
// while something waits behind it (a finished quest, a gift to claim, a
// free capsule draw). The controller's keys press the buttons; their hints
// show while no shoulder or left trigger is held. The screens open through
// the screen-builder registry. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"
#include "screens/framework/widgets/CFreshGuideDelegate.h"

namespace cocos2d {
class CCLabelTTF;
}

class CGameUI_toolsBar : public CMenuToolsBar, public CFreshGuideDelegate, public CMsgBoxDelegate {
 public:
  // Mask bits, which are the buttons' tags too.
  static constexpr int kQuestButton = 1;
  static constexpr int kOnlineGiftButton = 2;
  static constexpr int kGashaponButton = 4;
  static constexpr int kLuckyHouseButton = 8;
  // The key hints' tags inside their buttons.
  static constexpr int kQuestHintTag = 101;
  static constexpr int kOnlineGiftHintTag = 102;
  static constexpr int kGashaponHintTag = 104;
  static constexpr int kLuckyHouseHintTag = 108;
  // The caption's tag inside its button; the pulse's action tag.
  static constexpr int kCaptionTag = 1;
  static constexpr int kPulseActionTag = 21;
  static constexpr int kButtonZOrder = 3;
  // The news tab opened when no reward waits.
  static constexpr int kDefaultNewsTab = 5;
  // Seconds of game time between two online-gift checks.
  static constexpr float kGiftCheckSeconds = 1.0f;
  static constexpr const char* kGashaponQueryEvent = "GAME_EVENT_RESPONSE_GASHAPON_QUERY";

  // Autoreleased; null when init fails. Menu screens pass mask -1.
  static CGameUI_toolsBar* create(const cocos2d::CCSize& barSize, int buttonMask);
  // The same, as the menu frame's tool bar.
  static CMenuToolsBar* CreateForMenu(const cocos2d::CCSize& barSize, int buttonMask);

  ~CGameUI_toolsBar() override;

  bool init() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void draw() override;

  // The menu frame's side.
  void SetDelegate(CToolsBarDelegate* delegate) override { m_pDelegate = delegate; }
  void SetButtonsEnabled(bool enabled) override { SetEnabled(enabled); }
  void OnGuideStep(int step) override { OnFreshGuide(step); }
  void OnSceneExit() override;

  // The child of the tag when it is a control, else null.
  cocos2d::extension::CCControl* GetButton(int tag);
  void SetEnabled(bool enabled);
  bool IsButtonPulsing(int tag);

  void OnQuestButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnOnlineGiftButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnGashaponButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnLuckyHouseButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnGashaponQuery(cocos2d::CCObject* request);

  void UpdateGashaponLabel(bool free);
  void UpdateOnlineGiftState();
  bool HasFinishedQuest();

  int GetButtonMask() const { return m_nButtonMask; }
  int GetNewsTab() const { return m_nNewsTab; }
  cocos2d::CCLabelTTF* GetGashaponLabel() { return m_pGashaponLabel; }
  cocos2d::CCLabelTTF* GetGashaponShadow() { return m_pGashaponShadow; }

 private:
  CGameUI_toolsBar(const cocos2d::CCSize& barSize, int buttonMask);
  void ChooseButtons();
  void BuildButtons();
  void SetButtonPulse(int tag, bool on);
  void UpdateKeyHints();
  // Tells the delegate, if any, of the button's tag.
  void TellDelegate(int tag);

  CToolsBarDelegate* m_pDelegate = nullptr;
  cocos2d::CCSize m_tBarSize;
  int32_t m_nButtonMask = 0;
  cocos2d::CCLabelTTF* m_pGashaponLabel = nullptr;
  cocos2d::CCLabelTTF* m_pGashaponShadow = nullptr;
  float m_fLastGiftCheck = 0.0f;
  int32_t m_nNewsTab = kDefaultNewsTab;
  bool m_bObserving = false;
};
