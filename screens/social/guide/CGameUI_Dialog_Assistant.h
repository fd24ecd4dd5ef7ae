#pragma once
// The assistant: every menu's shortcut panel. Links to the game's social
// pages, eight picture shortcuts (lucky house, gun modification and
// upgrade, armour upgrade, capsule toys, options, mail with its unread
// badge, help), four text buttons (more games, user centre, rating,
// feedback) and the version. A controller reaches them through three pages
// of four face keys: left shoulder held, nothing held, left trigger held.
// Partner-store builds leave out what leads away from the store. Screens
// open by name through the registry. Main thread only.
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/util/actions/AssistantPages.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CPictureButton;
class GameUI_customBtn;
class GameUI_imgBtn;

class CGameUI_Dialog_Assistant : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 512;
  // Key-hint pages: left shoulder held, nothing held, left trigger held.
  static constexpr int kShoulderPage = kAssistantShoulderPage;
  static constexpr int kPlainPage = kAssistantPlainPage;
  static constexpr int kTriggerPage = kAssistantTriggerPage;
  static constexpr int kPageCount = kAssistantPageCount;

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();
  // Pushes the mail box holding unread mail (requests, else player mail,
  // else system mail); nothing without my record. False when nothing opened.
  static bool OpenMailBox();
  // My unread system, player and request mail summed; -1 without my record.
  static int GetUnreadMailTotal();
  // The page the held keys choose.
  static int ChoosePage();

  CGameUI_Dialog_Assistant() { setTag(kNodeTag); }
  ~CGameUI_Dialog_Assistant() override = default;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetCloseEnabled(bool enabled) override;

  int GetOptionsArgument() const { return m_nOptionsArgument; }
  const std::vector<cocos2d::CCNode*>& GetKeyHints(int page) const { return m_vecKeyHints[page]; }
  // Page 0 and 1 in order, null when not built (no network).
  GameUI_imgBtn* GetPictureButton(int index) const;
  // More games, user centre, rate, feedback; null when not built.
  GameUI_customBtn* GetTextButton(int index) const;
  const std::vector<CPictureButton*>& GetSocialButtons() const { return m_vecSocialButtons; }
  GameUI_customBtn* GetVersionButton() const { return m_pVersionBtn; }
  cocos2d::CCSprite* GetMailBadge() const { return m_pMailBadge; }
  cocos2d::CCLabelTTF* GetMailBadgeLabel() const { return m_pMailBadgeLabel; }
  int GetShownUnreadCount() const { return m_nShownUnread; }

  void OnSocialButton(cocos2d::CCObject* sender, unsigned int event);
  void OnLotteryButton(cocos2d::CCObject* sender, unsigned int event);
  void OnWeaponModifyButton(cocos2d::CCObject* sender, unsigned int event);
  void OnWeaponUpgradeButton(cocos2d::CCObject* sender, unsigned int event);
  void OnArmorUpgradeButton(cocos2d::CCObject* sender, unsigned int event);
  void OnGashaponButton(cocos2d::CCObject* sender, unsigned int event);
  void OnOptionsButton(cocos2d::CCObject* sender, unsigned int event);
  void OnMailButton(cocos2d::CCObject* sender, unsigned int event);
  void OnHelpButton(cocos2d::CCObject* sender, unsigned int event);
  void OnMoreGamesButton(cocos2d::CCObject* sender, unsigned int event);
  void OnUserCenterButton(cocos2d::CCObject* sender, unsigned int event);
  void OnRateButton(cocos2d::CCObject* sender, unsigned int event);
  void OnFeedbackButton(cocos2d::CCObject* sender, unsigned int event);
  void OnVersionButton(cocos2d::CCObject*, unsigned int) {}

 private:
  struct SPictureSlot;
  struct STextSlot;
  static const SPictureSlot kPictureSlots[8];
  static const STextSlot kTextSlots[4];

  void BuildTitleHints();
  void BuildSocialPanel(const cocos2d::CCSize& area);
  void BuildPictureButtons(const cocos2d::CCSize& area);
  void BuildTextButtons(const cocos2d::CCSize& area);
  void BuildVersionButton();
  void AddKeyHint(cocos2d::CCNode* button, int page, int keyCode);
  void RefreshMailBadge();
  void UpdatePageHints();
  // The gun's screen with (its user prop id, tab), else the toast.
  void OpenGunScreen(int userPropId, const char* screen, int tab, const char* missingKey);

  int m_nOptionsArgument = -1;
  std::vector<cocos2d::CCNode*> m_vecKeyHints[kPageCount];
  std::vector<CPictureButton*> m_vecSocialButtons;
  std::vector<const char*> m_vecSocialLinks;
  GameUI_imgBtn* m_pLotteryBtn = nullptr;
  GameUI_imgBtn* m_pWeaponModifyBtn = nullptr;
  GameUI_imgBtn* m_pWeaponUpgradeBtn = nullptr;
  GameUI_imgBtn* m_pArmorUpgradeBtn = nullptr;
  GameUI_imgBtn* m_pGashaponBtn = nullptr;
  GameUI_imgBtn* m_pOptionsBtn = nullptr;
  GameUI_imgBtn* m_pMailBtn = nullptr;
  GameUI_imgBtn* m_pHelpBtn = nullptr;
  GameUI_customBtn* m_pMoreGamesBtn = nullptr;
  // Not built in a battle.
  GameUI_customBtn* m_pUserCenterBtn = nullptr;
  GameUI_customBtn* m_pRateBtn = nullptr;
  GameUI_customBtn* m_pFeedbackBtn = nullptr;
  GameUI_customBtn* m_pVersionBtn = nullptr;
  cocos2d::CCSprite* m_pMailBadge = nullptr;
  cocos2d::CCLabelTTF* m_pMailBadgeLabel = nullptr;
  int m_nShownUnread = -1;
};
