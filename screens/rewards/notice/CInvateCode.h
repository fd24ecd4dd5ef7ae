#pragma once
// The upper panel of the exchange tab: my own invite code, asked of the
// server on entry, the gift an inviting player receives, and three ways to
// pass the code on (copy, short message, mail). Until a code has arrived
// the three buttons stay inactive: there is nothing to pass on.
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCObject;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;

class CInvateCode : public CNoticBaseLayer {
 public:
  static constexpr const char* kReplyEvent = "GAME_EVENT_RESPONSE_ACCOUNT_GETINVITECODE";
  static constexpr const char* kTimeoutEvent = "GAME_EVENT_RESPONSE_ACCOUNT_GETINVITECODE_TIMEOUT";
  static constexpr int kCopyKey = 9011;
  static constexpr int kMessageKey = 9020;
  static constexpr int kMailKey = 9021;

  static CInvateCode* create(const cocos2d::CCSize& size);

  void Show() override;
  void Hide() override;
  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void CopyInviteCode();
  void SendInviteMessage();
  void SendInviteMail();

  cocos2d::CCLabelTTF* GetCodeLabel() const { return m_pCodeLabel; }
  GameUI_customBtn* GetMailButton() const { return m_pMailBtn; }
  GameUI_customBtn* GetMessageButton() const { return m_pMessageBtn; }
  GameUI_customBtn* GetCopyButton() const { return m_pCopyBtn; }
  const std::string& GetInviteCode() const { return m_strInviteCode; }
  const std::string& GetGiftName() const { return m_strGiftName; }
  cocos2d::CCSprite* GetGiftPicture() const { return m_pGiftPicture; }
  cocos2d::CCLabelTTF* GetGiftLabel() const { return m_pGiftLabel; }

 private:
  bool initPanel(const cocos2d::CCSize& size);
  void RequestInviteCode();
  void GetInvateCodeCallback(cocos2d::CCObject* request);
  void OnInviteTimeout(cocos2d::CCObject* request);
  void ShowGift(int32_t merchandiseId);
  // The buttons usable only while the panel shows and a code is known.
  void UpdateButtons();
  void OnMailButton(cocos2d::CCObject*, unsigned int) { SendInviteMail(); }
  void OnMessageButton(cocos2d::CCObject*, unsigned int) { SendInviteMessage(); }
  void OnCopyButton(cocos2d::CCObject*, unsigned int) { CopyInviteCode(); }

  cocos2d::CCLabelTTF* m_pCodeLabel = nullptr;
  GameUI_customBtn* m_pMailBtn = nullptr;
  GameUI_customBtn* m_pMessageBtn = nullptr;
  GameUI_customBtn* m_pCopyBtn = nullptr;
  cocos2d::CCSprite* m_pGiftPicture = nullptr;
  cocos2d::CCLabelTTF* m_pGiftLabel = nullptr;
  std::string m_strInviteCode;
  std::string m_strGiftName;
  bool m_bShown = false;
  bool m_bObserving = false;
};
