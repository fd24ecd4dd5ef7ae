#pragma once
// The news dialog's VIP tab: a title, a description and a picture about
// the VIP gifts. Each time the dialog opens it asks "player/vip_gift_info"
// (never twice at once) and works out whether a VIP gift waits, for the
// dialog's tab pulse and, through VipGiftWaitingFlag, the tool bar. A refused
// reply or a lost one says so in a box; the flag keeps its value. Main
// thread only.
#include "cocos2d/core/CCSize.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CVipLayer : public CNoticBaseLayer {
 public:
  static constexpr const char* kReplyNotification = "game_event_vip_gift_info";
  static constexpr const char* kFailNotification = "game_event_vip_gift_info_failed";
  static constexpr const char* kPicture = "GameUI_components_1stRecharge_1.png";

  // Autoreleased; null when init fails.
  static CVipLayer* create(const cocos2d::CCSize& pageSize);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void Show() override;
  void Hide() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Sent unless an earlier send is in flight or undispatched.
  void RequestVIPGiftInfo();
  void svrReply_VIPGiftInfo(cocos2d::CCObject* request);
  void svrFail_VIPGiftInfo(cocos2d::CCObject* request);

  bool IsGiftWaiting() const { return m_bGiftWaiting; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  cocos2d::CCLabelTTF* GetDescLabel() const { return m_pDescLabel; }
  cocos2d::CCSprite* GetPicture() const { return m_pPicture; }

 private:
  CVipLayer() = default;
  void BuildLayout();
  void ShowCodeBox(const char* titleKey, int32_t code);

  bool m_bGiftWaiting = false;
  bool m_bObserving = false;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDescLabel = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
};

// The VIP flag of the last VIP reply, kept after the dialog closed: what
// the news dialog's INewsGiftTabs::IsVipGiftWaiting answers the tool bar.
// False until then.
bool VipGiftWaitingFlag();
void SetVipGiftWaitingFlag(bool waiting);
