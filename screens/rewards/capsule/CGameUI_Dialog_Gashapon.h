#pragma once
// The capsule machine: the server says what it holds, the price of a draw
// and how often one draw is free. While the free draw waits, the 1-, 10-
// and 50-draw buttons are offered with a countdown; once it is due, only
// the free button. A paid draw is checked against my credits before it is
// sent; the reply's prizes and balances are applied by the request, the
// dialog only presents them (the opening show, the won prize, toasts, then
// the mode chosen again). A refused or failed draw chooses the mode again
// at once. On opening, every prize of the machine flies into it once, eight
// a page every 3 s of server time; the last three guns are featured. Shown
// in a scene of its own; closing pops it. Main thread only.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "platform/sound/SAudioChannel.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/rewards/capsule/GashaponPrizes.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCLayer;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
struct SScreenArgs;

class CGameUI_Dialog_Gashapon : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 506;
  static constexpr int kBlockerTag = 1111;
  static constexpr int kFreeKey = 9010;
  static constexpr int kFreeKeyAlt = 9060;
  static constexpr int kOneKey = 9011;
  static constexpr int kTenKey = 9021;
  static constexpr int kFiftyKey = 9020;
  static constexpr float kCountdownTick = 0.1f;
  static constexpr float kToastInterval = 0.7f;
  static constexpr float kToastSeconds = 4.0f;
  // Without prize pages the main view follows the reply by this much.
  static constexpr float kMainViewDelay = 2.0f;
  static constexpr float kOnePrizeViewDelay = 3.0f;
  static constexpr float kOnePrizeToastDelay = 5.0f;
  // A draw without prizes ends once the opening show has faded in.
  static constexpr float kOpenAnimationSeconds = 5.0f;
  static constexpr float kShakeInterval = 3.0f;
  static constexpr int kPageSize = 8;
  static constexpr int64_t kPageSeconds = 3;
  static constexpr int kCarouselTagBase = 2000;
  static constexpr int kEchoTags[2] = {1001, 1002};

  struct SDrawnPrize {
    int32_t resId = 0;
    int32_t cnt = 0;
    int32_t userPropId = 0;
  };

  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_Gashapon* create();
  static cocos2d::CCScene* BuildFromScreenArgs(const SScreenArgs& args);
  ~CGameUI_Dialog_Gashapon() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override;
  void UpdateFrame(float dt) override;
  void visit() override;

  void SendGashaponRequest(bool open);
  void QueryCallback(cocos2d::CCObject* request);
  void QueryTimeoutCallback(cocos2d::CCObject* request);
  void OpenCallback(cocos2d::CCObject* request);
  void OpenTimeoutCallback(cocos2d::CCObject* request);
  void OnBtnOne(cocos2d::CCObject* sender = nullptr,
                cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void OnBtnTen(cocos2d::CCObject* sender = nullptr,
                cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void OnBtnFifty(cocos2d::CCObject* sender = nullptr,
                  cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void OnBtnFree(cocos2d::CCObject* sender = nullptr,
                 cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void TryDraw();
  void DrawFree();
  void SetDrawButtonsActive(bool active);
  void EnterFreeMode();
  void EnterPaidMode();
  void UpdateFreeCountdown(float dt);
  void ShowMainView(bool visible);
  void RefreshTopGifts(const std::vector<SGashaponGift>& topGiftList);
  void CreateAllGiftLabels();
  void createAllGiftSprite(int start);
  void HideAllGiftLabels();
  void OnAllGiftShown(float dt);
  void ShakeMachine(float dt);
  void PlayOpenAnimation();
  void ShowGotGift(float dt);
  void ShowNextGiftToast(float dt);

  // State for tests.
  static int32_t GetDrawCount() { return s_nDrawCount; }
  static int32_t GetFreeMode() { return s_nFreeMode; }
  static float GetFreeCountdown() { return s_fFreeCountdown; }
  static platform::SAudioChannel GetRollingSound() { return s_RollingSound; }
  int32_t GetPrice() const { return m_nPrice; }
  bool IsFreeAfterDraw() const { return m_bFreeAfterDraw; }
  cocos2d::CCLabelTTF* GetCountdownLabel() const { return m_pCountdownLabel; }
  cocos2d::CCLabelTTF* GetCreditsLabel() const { return m_pCreditsLabel; }
  cocos2d::CCLabelTTF* GetCostLabel(int i) const { return m_apCostLabels[i]; }
  GameUI_customBtn* GetFreeButton() const { return m_pFreeButton; }
  GameUI_customBtn* GetDrawButton(int i) const { return m_apDrawButtons[i]; }
  cocos2d::CCSprite* GetMachine() const { return m_pMachine; }
  const std::vector<SDrawnPrize>& GetDrawnPrizes() const { return m_vecDrawnPrizes; }
  int32_t GetDrawnCount() const { return m_nDrawnCount; }
  const std::vector<SGashaponGift>& GetAllGifts() const { return m_aAllGift; }
  cocos2d::CCSprite* GetFeaturedPicture(int i) const { return m_apTopPictures[i]; }
  cocos2d::CCLabelTTF* GetFeaturedCaption(int i) const { return m_apTopCaptions[i]; }
  cocos2d::CCLabelTTF* GetCarouselCaption(size_t i) const {
    return i < m_vecCarouselCaptions.size() ? m_vecCarouselCaptions[i] : nullptr;
  }
  cocos2d::CCArray* GetCarouselPictures() const { return m_pCarouselPictures; }
  cocos2d::CCLayer* GetAnimationLayer() const { return m_pAnimationLayer; }
  cocos2d::CCSprite* GetWheel(int i) const { return m_pWheels[i]; }
  bool IsMainViewShown() const { return m_bMainViewShown; }

 private:
  CGameUI_Dialog_Gashapon();
  void BuildMachine(float s);
  void BuildButtons(float s);
  void BuildFeatured(float s);
  void TurnWheelsIdly();
  void PlaceCarouselPicture(cocos2d::CCSprite* picture, cocos2d::CCLabelTTF* caption, int place);
  void EndEmptyPresentation(float dt);
  void SpinWheelOne(cocos2d::CCNode* wheel);
  void SpinWheelTwo(cocos2d::CCNode* wheel);
  void ResendQueryWhenFree();
  // Texts and pictures are looked up once per prize in the dialog's life.
  const SGashaponPrizeLook& PrizeLook(const SGashaponGift& gift);
  GameUI_customBtn* BuildDrawButton(int index, float s);
  void ShowCostLabels();
  void ShowCodeBox(const char* titleKey, int32_t code);
  void StartPresentation();
  void EndPresentation();
  void StopRollingSound();
  void ChooseMode(bool freeDue);
  void ScheduleCountdown();
  void RefreshCredits();

  // Shared by every instance, reset by the constructor.
  static int32_t s_nDrawCount;
  static int32_t s_nFreeMode;
  static float s_fFreeCountdown;
  static platform::SAudioChannel s_RollingSound;

  int32_t m_nPrice = 0;
  bool m_bFreeAfterDraw = false;
  cocos2d::CCLabelTTF* m_pCountdownLabel = nullptr;
  GameUI_customBtn* m_pFreeButton = nullptr;
  cocos2d::CCLayer* m_pAnimationLayer = nullptr;
  cocos2d::CCLabelTTF* m_apCostLabels[3] = {};
  int32_t m_nDrawnCount = 0;
  bool m_bCarouselStarted = false;
  bool m_bCountdownRunning = false;
  bool m_bFreeAvailable = false;
  GameUI_customBtn* m_apDrawButtons[3] = {};
  std::vector<SDrawnPrize> m_vecDrawnPrizes;
  cocos2d::CCLabelTTF* m_pPresentCaption = nullptr;
  cocos2d::CCSprite* m_pCreditIcon = nullptr;
  cocos2d::CCSprite* m_pMachine = nullptr;
  cocos2d::CCSprite* m_pWheels[3] = {};
  cocos2d::CCLabelTTF* m_pCreditsLabel = nullptr;
  int32_t m_nShownCredits = -1;
  bool m_bMainViewShown = false;
  bool m_bPresenting = false;
  bool m_bObserving = false;
  // The tool bar's query was in flight when ours was asked: sent once it lands.
  bool m_bQueryWaiting = false;
  bool m_bCarouselPaging = false;
  int m_nNextPageStart = 0;
  int m_nLastCaption = -1;
  int64_t m_nLastPageTime = 0;
  std::vector<SGashaponGift> m_aAllGift;
  std::vector<cocos2d::CCLabelTTF*> m_vecCarouselCaptions;
  // Retained: a prize without a row keeps its picture here, off the screen.
  cocos2d::CCArray* m_pCarouselPictures = nullptr;
  cocos2d::CCSprite* m_apTopFrames[3] = {};
  cocos2d::CCSprite* m_apTopPictures[3] = {};
  cocos2d::CCLabelTTF* m_apTopCaptions[3] = {};
  std::map<std::pair<int32_t, int32_t>, SGashaponPrizeLook> m_PrizeLooks;
};
