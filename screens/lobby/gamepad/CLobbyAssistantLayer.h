#pragma once
// The controller lobby's assistant page: twelve shortcuts in three rows of
// four. A controller has four face keys, so the shoulder held picks the row
// (left shoulder the upper, left trigger the lower, none the middle) and A,
// B, X and Y press its first to fourth button; the live row's key icons
// pulse. A badge on the mail button counts unread mail. Screens open
// through the screen-builder registry. Main thread only.
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/lobby/gamepad/CLobbyMenuBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d
class CPictureButton;
class GameUI_customBtn;
class GameUI_imgBtn;

class CLobbyAssistantLayer : public CLobbyMenuBaseLayer {
 public:
  static constexpr int kUpperRow = 0;
  static constexpr int kMiddleRow = 1;
  static constexpr int kLowerRow = 2;
  static constexpr int kRowCount = 3;
  static constexpr int kSlotCount = 4;
  // The options dialog's context: opened outside a battle.
  static constexpr int kOutsideBattle = -1;

  // Built, visible and usable (the switched-off shortcuts aside); autoreleased.
  static CLobbyAssistantLayer* create(const cocos2d::CCSize& size);
  // The row the held keys choose: LB or L1 the upper, else LT or L2 the
  // lower, else the middle.
  static int ChooseRow();

  void BuildMenu(const cocos2d::CCSize& size);
  void ShowMenu() override;
  void HideMenu() override;
  // A, B, X and Y press the chosen row's buttons; the shoulders are only held.
  bool OnKeyDown(CUIKeyEvent* event) override;
  void UpdateFrame(float dt) override;
  // Shows the unread-mail total when it has changed since last shown.
  void RefreshMailBadge();

  // Row and slot from 0; null when that button was not made.
  CPictureButton* GetButton(int row, int slot) const;
  // The row's key icons in creation order (null without a controller).
  const std::vector<cocos2d::CCNode*>& GetKeyHints(int row) const { return m_vecKeyHints[row]; }
  cocos2d::CCSprite* GetMailBadge() const { return m_pMailBadge; }
  cocos2d::CCLabelTTF* GetMailBadgeLabel() const { return m_pMailBadgeLabel; }
  int GetShownMailCount() const { return m_nShownMailCount; }

  void OnLotteryButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnWeaponModifyButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnWeaponUpgradeButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnArmorUpgradeButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnGashaponButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnOptionsButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnEMailButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnHelpButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnMoreGamesButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnUserCenterButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnGradeUsButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnFeedbackButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

 private:
  struct SPictureSlot;
  struct STextSlot;
  static const SPictureSlot kPictureSlots[8];
  static const STextSlot kTextSlots[4];

  void BuildPictureButtons(const cocos2d::CCSize& size);
  void BuildMailBadge(const cocos2d::CCSize& size);
  void BuildTextButtons(const cocos2d::CCSize& size);
  void AddKeyHint(CPictureButton* button, int row, int keyCode);
  // The shortcuts that the server's switches and the store channel leave.
  void ApplySwitches();
  // Deactivates the button, then pushes the named screen.
  void OpenScreen(CPictureButton* button, const char* name, int value0, int value1);
  void UpdateRowHints();

  GameUI_imgBtn* m_pLotteryBtn = nullptr;
  GameUI_imgBtn* m_pWeaponModifyBtn = nullptr;
  GameUI_imgBtn* m_pWeaponUpgradeBtn = nullptr;
  GameUI_imgBtn* m_pArmorUpgradeBtn = nullptr;
  GameUI_imgBtn* m_pGashaponBtn = nullptr;
  GameUI_imgBtn* m_pOptionsBtn = nullptr;
  GameUI_imgBtn* m_pEMailBtn = nullptr;
  GameUI_imgBtn* m_pHelpBtn = nullptr;
  GameUI_customBtn* m_pMoreGamesBtn = nullptr;
  // Not made when the page is built during a battle.
  GameUI_customBtn* m_pUserCenterBtn = nullptr;
  GameUI_customBtn* m_pGradeUsBtn = nullptr;
  GameUI_customBtn* m_pFeedbackBtn = nullptr;
  cocos2d::CCSprite* m_pMailBadge = nullptr;
  cocos2d::CCLabelTTF* m_pMailBadgeLabel = nullptr;
  int m_nShownMailCount = -1;
  int m_nOptionsContext = kOutsideBattle;
  std::vector<cocos2d::CCNode*> m_vecKeyHints[kRowCount];
};
