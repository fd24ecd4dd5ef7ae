#pragma once
// The screen every battle starts through: the level's mode, rules, a
// loading picture and a random tip. One second after its entering
// transition it loads the level through the room functions, which sends the
// game mode's fight-start request; the scene takes that request's reply.
// Offline and campaign levels then wait for the continue button with the
// game paused; arena and real-time levels enter the battle by themselves
// once the reply is positive. A refusal shows "GAMEHTTP_COMMON_SYS_ERR" and
// its box leads back to a new cover. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/framework/base/CGameUI_SceneBase.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCObject;
class CCScene;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
class CGameHttpBase;
class GameUI_customBtn;

class CGameUI_Scene_Loading : public CGameUI_SceneBase {
 public:
  static constexpr int kNodeTag = 9;
  // The loading picture in design units.
  static constexpr float kPictureWidth = 920;
  static constexpr float kPictureHeight = 370;
  // The level loads this long after the entering transition, so that the
  // screen is drawn first.
  static constexpr float kLoadDelay = 1.0f;
  static constexpr float kBattleFade = 0.2f;
  static constexpr int kTipCount = 35;

  CGameUI_Scene_Loading();
  ~CGameUI_Scene_Loading() override;

  // A scene holding a new loading layer for the level; the game mode set
  // from the level's row (-1 without one). The empty scene when the layer
  // cannot be made (the game mode then untouched); null without a scene.
  static cocos2d::CCScene* scene(int levelId, uint8_t openedByProtectorChoice);
  static CGameUI_Scene_Loading* create();
  // The running scene's loading layer, or null.
  static CGameUI_Scene_Loading* Showing();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // A random tip's text (tips 0 to 34) through the checked formatter.
  static std::string GetRandomLoadingTip();
  // A loading picture's address on the resource host; empty when the
  // platform names no host.
  static std::string GetRandomLoadingPicUrl();
  // The time-limit line of whole seconds.
  static std::string FormatTimeLimit(int seconds);

  int32_t GetLevelID() const { return m_nLevelID; }
  bool IsLevelLoaded() const { return m_bLevelLoaded; }
  bool IsReadyToEnter() const { return m_bReadyToEnter; }
  bool IsReplyArrived() const { return m_bReplyArrived; }
  bool IsLeaving() const { return m_bLeaving; }
  int32_t GetReplyCode() const { return m_nReplyCode; }
  bool IsWaitingShopList() const { return m_bWaitShopList; }
  GameUI_customBtn* GetContinueButton() const { return m_pContinueBtn; }
  // Null while the build's social networks are off.
  GameUI_customBtn* GetShareButton() const { return m_pShareBtn; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  cocos2d::CCLabelTTF* GetLoadingLabel() const { return m_pLoadingLabel; }
  cocos2d::CCLabelTTF* GetTipLabel() const { return m_pTipLabel; }
  cocos2d::CCSpriteUrl* GetLoadingPicture() const { return m_pLoadingPicture; }
  cocos2d::CCLayer* GetContentLayer() const { return m_pContentLayer; }
  // The rule lines in the order shown (hidden ones included).
  const std::vector<cocos2d::CCLabelTTF*>& GetRuleLabels() const { return m_vecRuleLabels; }

  // Reply handlers of the four fight-start requests.
  void OnMultiFightStartReply(cocos2d::CCObject* request);
  void OnMultiFightStartFail(cocos2d::CCObject* request);
  void OnSingleFightStartReply(cocos2d::CCObject* request);
  void OnArenaChallengeStartReply(cocos2d::CCObject* request);
  void OnArenaDeathMatchStartReply(cocos2d::CCObject* request);
  void OnMerchandiseInfo(cocos2d::CCObject* object);

 private:
  void BuildModeInfo();
  void AddRuleLine(const std::string& text);
  void PrepareArenaRequests(int gameMode);
  void RequestMissingMerchandise();
  void OnLoadLevel(float dt);
  void AfterLevelLoaded();
  // Points the four fight-start requests' one-shot callbacks at this scene
  // (on) or at nothing (off).
  void HookFightStartReplies(bool on);
  // Takes a reply: the code kept, a non-zero code logged; false when the
  // code stops the battle (the error box then shows).
  bool TakeFightStartReply(CGameHttpBase* request, const char* name, bool noticeGoesOn);
  void ShowFightStartError();
  void OnContinue(cocos2d::CCObject* sender, unsigned int event);
  // Offers the networks the screenshot may go to.
  void OnShare(cocos2d::CCObject* sender, unsigned int event);
  // A primary button of the bottom row, inactive, its right edge that far
  // from the window's, with its controller key.
  GameUI_customBtn* AddBottomButton(const char* textKey, cocos2d::extension::SEL_CCControlHandler action, int keyCode,
                                    float fromRight, int zOrder);
  void EnterBattle();
  void ReportBattleStart();

  bool m_bLeaving = false;
  bool m_bLevelLoaded = false;
  bool m_bReadyToEnter = false;
  bool m_bReplyArrived = false;
  int32_t m_nReplyCode = 0;
  bool m_bWaitShopList = false;
  int32_t m_nLevelID = -1;
  SLevelInfoDesc m_LevelInfo;
  cocos2d::CCSprite* m_pTitleFrame = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  GameUI_customBtn* m_pContinueBtn = nullptr;
  GameUI_customBtn* m_pShareBtn = nullptr;
  cocos2d::CCLabelTTF* m_pLoadingLabel = nullptr;
  cocos2d::CCLayer* m_pContentLayer = nullptr;
  cocos2d::CCLayer* m_pFrameLayer = nullptr;
  bool m_bOpenedByProtectorChoice = false;
  cocos2d::CCLabelTTF* m_pTipLabel = nullptr;
  cocos2d::CCSpriteUrl* m_pLoadingPicture = nullptr;
  std::vector<cocos2d::CCLabelTTF*> m_vecRuleLabels;
};
