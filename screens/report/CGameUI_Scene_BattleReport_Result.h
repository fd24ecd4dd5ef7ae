#pragma once
// The screen that ends every battle, pushed over the paused battle: the
// result, the local player's statistics, the coins, experience and pops
// earned, the rating or place, the player's panel; then the reward sequence
// (CGameUI_Scene_BattleReport_ResultSteps.cpp: toasts of each bonus, the
// rating stamp, the count into the player bar with rank-up pop-ups, the
// unlocked levels, the rate-me prompt) and at its end the buttons and two
// offers (CGameUI_Scene_BattleReport_ResultOffers.cpp). As a death screen
// (result 0) continue revives with a revive item. Leaving changes the scene
// first and leaves the battle afterwards (ReportRouting.h). Main thread
// only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/report/CReportTransfer.h"
#include "screens/report/ReportRouting.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
struct SBattleStatistics;
struct SPlayerInfo;
class GameUI_customBtn;

class CGameUI_Scene_BattleReport_Result : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int kLayerTag = 7;
  // Box and toast tags.
  static constexpr int kArenaResultBoxTag = -1001;
  static constexpr int kBuyReviveBoxTag = -1002;
  static constexpr int kRateMeBoxTag = -1003;
  static constexpr int kReviveBuyTag = -1000;
  static constexpr int kUnlockToastTag = 12;
  // Sequence steps.
  static constexpr int kStepRatingStamp = 10;
  static constexpr int kStepTransfer = 11;
  static constexpr int kStepUnlocks = 12;
  static constexpr int kStepRateMe = 13;
  static constexpr int kStepFinal = 14;
  // The rating stamp's z-order on the main layer, the offers'.
  static constexpr int kStampZOrder = 100;
  static constexpr int kOfferZOrder = 3;
  // Tags of an offer panel's held amount and price labels.
  static constexpr int kOfferHeldTag = 21;
  static constexpr int kOfferPriceTag = 22;
  // Steps of the new-player guide's share lesson, from the first won
  // battle's guide step on.
  static constexpr int kGuideFirst = 3001;
  static constexpr int kGuideShare = 4000;
  static constexpr int kGuideShareMessage = 4002;
  static constexpr int kGuideSharePointer = 4003;
  static constexpr int kGuideDone = 5000;
  // Controller keys.
  static constexpr int kKeyContinue = 9010;
  static constexpr int kKeyMain = 9060;
  static constexpr int kKeyOffer2 = 9011;
  static constexpr int kKeyOffer1 = 9020;
  static constexpr int kKeyShare = 9021;
  static constexpr int kKeyExit = 9040;
  static constexpr int kKeyExitOther = 9050;

  // Null when the scene cannot be made; without a layer the scene is empty.
  static cocos2d::CCScene* scene(int mode, int result, bool dead);
  static CGameUI_Scene_BattleReport_Result* create();
  // The builder the screen registry calls (kScreenBattleReport).
  static void Register();
  // The rating's picture: the stamp (…_0) or the small icon (…_1) of C
  // (ratings 1 and 2), B, A or S; null outside 1..5.
  static const char* RatingPicture(int rating, bool stamp);

  ~CGameUI_Scene_BattleReport_Result() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  // Buttons.
  void OnBtnContinue(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnExit(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnShare(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnBuyOffer1(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnBuyOffer2(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // The player bar's back: resumes the battle under the popped report.
  void ReturnToBattle();

  // The sequence (ResultSteps.cpp).
  void NextStep();
  void OnRatingStampDone();
  void AddPop(int32_t delta);
  void AddCoins(int32_t delta);
  void AddExp(int32_t delta);
  // The offers (ResultOffers.cpp).
  void OnShopListReply(cocos2d::CCObject* sender);
  void RefreshOffers();
  void FillOfferPanel(cocos2d::CCLayer* panel, const SMSvrInfo& entry, bool timed);

  int GetMode() const { return m_nMode; }
  int GetResult() const { return m_nResult; }
  bool IsDead() const { return m_bDead; }
  int GetStep() const { return m_nStep; }
  bool IsReady() const { return m_bReady; }
  const SMSvrInfo& GetOffer(int index) const { return index == 0 ? m_Offer1 : m_Offer2; }
  cocos2d::CCLayer* GetOfferPanel(int index) const { return index == 0 ? m_pOfferPanel1 : m_pOfferPanel2; }
  GameUI_customBtn* GetOfferButton(int index) const { return index == 0 ? m_pOfferButton1 : m_pOfferButton2; }
  GameUI_customBtn* GetContinueButton() const { return m_pContinueButton; }
  GameUI_customBtn* GetExitButton() const { return m_pExitButton; }
  GameUI_customBtn* GetShareButton() const { return m_pShareButton; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  cocos2d::CCLabelTTF* GetKillsLabel() const { return m_pKillsLabel; }
  cocos2d::CCLabelTTF* GetExpLabel() const { return m_pExpLabel; }
  cocos2d::CCLabelTTF* GetCoinsLabel() const { return m_pCoinsLabel; }
  cocos2d::CCLabelTTF* GetPopLabel() const { return m_pPopLabel; }
  cocos2d::CCLabelTTF* GetReviveCountLabel() const { return m_pReviveCountLabel; }
  cocos2d::CCSprite* GetRatingIcon() const { return m_pRatingIcon; }
  const CReportTransfer& GetTransfer() const { return m_Transfer; }
  int GetShownRank() const { return m_nRank; }
  cocos2d::CCLabelTTF* GetRankLabel() const { return m_pRankLabel; }

 private:
  CGameUI_Scene_BattleReport_Result() = default;

  // Building (Result.cpp).
  void BuildOnce();
  void BuildTitle(cocos2d::CCNode* layer, float s);
  void BuildPanels(cocos2d::CCNode* layer, float s);
  void BuildButtons(cocos2d::CCNode* layer, float s);
  void BuildRevivePanel(cocos2d::CCNode* layer, const cocos2d::CCPoint& at, float s);
  void LogBattleEnd();
  void Leave(EReportRoute route);
  void TryRevive();
  void UseReviveItem();
  // The layer the screen's own nodes go on.
  cocos2d::CCLayer* MainLayer();

  // Steps (ResultSteps.cpp).
  void RunStep(float dt);
  void RunArenaResult();
  void RunAchievement();
  bool ShowRewardToast(const char* key, std::initializer_list<int32_t> values, float seconds);
  void RunRatingStamp();
  void StartTransfer();
  void RunTransfer(float dt);
  bool AfterTransfer();
  void RunUnlockMessage();
  bool DecideRateMe();
  void OnRateMeResult(int button);
  void RunFinalStep();

  // The middle of the content left of the normal scene's right frame:
  // the panels, buttons and offers stand around it, clear of the frame.
  static float ContentMiddleX(float s);

  // Offers (ResultOffers.cpp). A card shows only while it holds an offer.
  void BuildOffers();
  void BuyOffer(const SMSvrInfo& offer);

  int32_t m_nMode = 0;
  int32_t m_nResult = 0;
  bool m_bDead = false;
  int32_t m_nStep = 0;
  SBattleStatistics* m_pStatistics = nullptr;
  const SPlayerInfo* m_pIdentity = nullptr;
  int32_t m_nAchievementId = -1;
  cocos2d::CCNode* m_pLevelUpPopup = nullptr;
  cocos2d::CCSprite* m_pRatingIcon = nullptr;
  cocos2d::CCPoint m_RatingIconAt;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLabelTTF* m_pKillsLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPopLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCoinsLabel = nullptr;
  cocos2d::CCLabelTTF* m_pExpLabel = nullptr;
  cocos2d::CCLabelTTF* m_pReviveCountLabel = nullptr;
  int32_t m_nPop = 0;
  int32_t m_nCoins = 0;
  int32_t m_nExp = 0;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  int32_t m_nRank = 1;
  GameUI_customBtn* m_pShareButton = nullptr;
  GameUI_customBtn* m_pExitButton = nullptr;
  GameUI_customBtn* m_pContinueButton = nullptr;
  bool m_bReady = true;
  cocos2d::CCLayer* m_pOfferPanel1 = nullptr;
  cocos2d::CCLayer* m_pOfferPanel2 = nullptr;
  GameUI_customBtn* m_pOfferButton1 = nullptr;
  GameUI_customBtn* m_pOfferButton2 = nullptr;
  CReportTransfer m_Transfer;
  bool m_bTransferSet = false;
  bool m_bBuilt = false;
  bool m_bShopListObserved = false;
  SMSvrInfo m_Offer1;
  SMSvrInfo m_Offer2;
};
