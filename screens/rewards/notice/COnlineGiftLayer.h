#pragma once
// The online-time gift tab: counts down to the next online gift of the day
// and, once the time has passed and the server has confirmed enough
// heart-beats, lets the player claim it ("player/get_online_gift"). Its
// per-second work runs in its draw, so only while the tab is shown.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCObject;
}  // namespace cocos2d
class GameUI_customBtn;

class COnlineGiftLayer : public CNoticBaseLayer {
 public:
  static constexpr int kClaimButtonTag = 1000;
  static constexpr int kReadyPulseTag = 2000;
  static constexpr int kReplyBoxTag = 2;
  static constexpr const char* kDoneEvent = "GAME_EVENT_RESPONSE_PLAYER_GETONLINEGIFT";
  static constexpr const char* kFailedEvent = "GAME_EVENT_RESPONSE_PLAYER_GETONLINEGIFT_TIMEOUT";

  static COnlineGiftLayer* create(const cocos2d::CCSize& size);

  void Show() override;
  void Hide() override;
  void onEnter() override;
  void onExit() override;
  void draw() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // The claim (also the button's target): nothing while no gift is left.
  void RequestOnlineGift();
  void UpdateOnlineGift();

  bool IsGiftReady() const { return m_bGiftReady; }
  bool IsHidden() const { return m_bHidden; }
  int32_t GetNextGiftInterval() const { return m_nNextGiftInterval; }
  int32_t GetCountedSeconds() const { return m_nCountedSeconds; }
  GameUI_customBtn* GetClaimButton() const { return m_pClaimButton; }
  cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }
  cocos2d::CCSprite* GetGiftPicture() const { return m_pGiftPicture; }

 private:
  COnlineGiftLayer() = default;
  bool Build(const cocos2d::CCSize& size);
  void LoadTodayState(bool sameDay);
  bool HasConfirmedOnlineTime() const;
  void SetClaimActive(bool on);
  void ShowCountdown(int64_t remaining);
  void StartReadyPulse();
  void StopReadyPulse();
  void ShowReward();
  void ShowBox(const char* titleKey, const char* text);

  void OnClaimButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void GetOnlineGiftCallback(cocos2d::CCObject* request);
  void GetOnlineGiftFailed(cocos2d::CCObject* request);

  GameUI_customBtn* m_pClaimButton = nullptr;
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDescLabel = nullptr;
  cocos2d::CCSprite* m_pGiftPicture = nullptr;
  int32_t m_nNextGiftInterval = 0;
  bool m_bTodayLoaded = false;
  int32_t m_nCountedSeconds = 0;
  float m_fLastUpdateTime = 0.0f;
  bool m_bHidden = false;
  bool m_bGiftReady = false;
};
