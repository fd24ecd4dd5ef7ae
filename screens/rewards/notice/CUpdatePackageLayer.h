#pragma once
// The download-gift tab of the news dialog. Before the second level-data
// package is installed it invites the download (a confirmation, then the
// shell's download road); after it, it claims the one-time gift the server
// entry named. The server gives the gift: my balances and a gift item come
// from the claim's reply, never added here; the reward box shows what the
// reply's gift record says.
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/rewards/notice/CDownloadGiftLook.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCObject;
}  // namespace cocos2d
class GameUI_customBtn;

class CUpdatePackageLayer : public CNoticBaseLayer {
 public:
  static constexpr int kConfirmBoxTag = 3;
  static constexpr int kRewardBoxTag = 2;
  static constexpr int kClaimKey = 9010;
  // The gift's picture on each panel.
  static constexpr int kGiftPictureTag = 11;

  static CUpdatePackageLayer* create(const cocos2d::CCSize& pageSize);

  void Show() override;
  void Hide() override;
  void Refresh() override {}
  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  GameUI_customBtn* GetDownloadButton() const { return m_pDownloadBtn; }
  GameUI_customBtn* GetGiftButton() const { return m_pGiftBtn; }
  cocos2d::CCLabelTTF* GetDownloadPrompt() const { return m_pDownloadPrompt; }
  cocos2d::CCLabelTTF* GetGiftPrompt() const { return m_pGiftPrompt; }
  // What the last reward box showed.
  const SDownloadGiftLook& GetRewardLook() const { return m_RewardLook; }

 private:
  bool initPackage(const cocos2d::CCSize& pageSize);
  GameUI_customBtn* MakePanel(cocos2d::extension::SEL_CCControlHandler action);
  void BuildDownloadPanel(float s);
  void BuildGiftPanel(float s);
  // The configured gift's picture and text on a panel, their top at `top`.
  void AddGiftLook(cocos2d::CCNode* panel, float top, float s);
  // A pulsing prompt with the claim key's hint, centred at `y`.
  cocos2d::CCLabelTTF* AddPrompt(cocos2d::CCNode* panel, const char* key, float y, float s);
  void UpdatePanels();
  static void StartPulse(cocos2d::CCNode* node);

  void OnDownloadButton(cocos2d::CCObject* sender, unsigned int event);
  void OnGiftButton(cocos2d::CCObject* sender, unsigned int event);
  void ShowDownloadPrompt();
  void ClaimGift();
  void GetGiftCallback(cocos2d::CCObject* request);
  void OnGiftTimeout(cocos2d::CCObject* request);
  void ShowCodeBox(const char* titleKey, int32_t code);

  GameUI_customBtn* m_pDownloadBtn = nullptr;
  GameUI_customBtn* m_pGiftBtn = nullptr;
  cocos2d::CCLabelTTF* m_pDownloadPrompt = nullptr;
  cocos2d::CCLabelTTF* m_pGiftPrompt = nullptr;
  SDownloadGiftLook m_RewardLook;
  bool m_bObserving = false;
};
