#pragma once
// The 2D scene over the 3D view for the whole of a battle. It forwards every
// touch to the game system (whose virtual input feeds the HUD's touch keys),
// holds the director's post-processing node as its bottom child so that the
// 3D frame is drawn under it, and hosts the information widgets, hint
// frames, hit overlays and the aim button. Widgets come through their
// factory slots (FightWidgetSlots.h); a step whose widget is absent is
// skipped. At most one battle scene exists at a time; code outside reaches
// it through Current(). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "screens/framework/base/CGameUI_SceneBase.h"
#include "screens/framework/boxes/CPopTextDelegate.h"
#include "screens/framework/boxes/CPopTextKeeper.h"
#include "UI/src/widgets/CFightInfoBars.h"
#include "UI/src/scene/FightWidgetSlots.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
class CCNode;
}  // namespace cocos2d
class CGameUI_BattleBanners;
class CGameUI_PopText;
class CGameUI_TrainningThumbMovie;
class CGameUI_SniperView;
class GameUI_imgBtn;

class GameUI_fightScene : public CGameUI_SceneBase, public CPopTextDelegate {
 public:
  // The scene the battle runs in: tag 1, this layer its only child.
  static constexpr int kSceneTag = 1;
  static cocos2d::CCScene* scene();
  static GameUI_fightScene* create();
  // The battle scene now alive, or null.
  static GameUI_fightScene* Current() { return s_pCurrent; }

  GameUI_fightScene();
  ~GameUI_fightScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void visit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyUp(CUIKeyEvent*) override { return false; }
  bool OnKeyDown(CUIKeyEvent*) override { return false; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
  void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
  void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
  void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;

  // Kind 1..3: the hint's pop text ended.
  void OnPopTextFinished(CGameUI_PopText* text, int kind) override;
  // Lets go of the aim (battle action 11).
  void OnAimButton(cocos2d::CCObject* sender, unsigned int event);
  // Flashes the be-hit overlay, unless a flash runs.
  void OnBeHitScreenEffect(cocos2d::CCObject* object);

  // Per-frame steps (UpdateFrame runs them in order).
  void UpdateClock();
  void UpdateBattleHint(bool blink, bool pop, int kind);
  void ShowRoundResult(int result);
  // The host marker follows the matchmaking agent's host mode.
  void UpdateHostMarker();
  // Pending rooms offered to join, over Wi-Fi in a playing match that is
  // not real-time.
  void UpdateJoinPrompt();
  void UpdateLowHealthOverlay();
  // The next completed achievement is shown; its id, or 0 when none.
  int32_t CheckAchievements();
  // Value 0 removes the slot's movie; another value makes one when none.
  void UpdateThumbMovie(int32_t value, int slot, int kind);

  cocos2d::CCLabelTTF* GetFpsLabel() const { return m_pFpsLabel; }
  cocos2d::CCLabelTTF* GetClockLabel() const { return m_pClockLabel; }
  cocos2d::CCSprite* GetBeHitFlash() const { return m_pBeHitFlash; }
  cocos2d::CCSprite* GetLowHealthOverlay() const { return m_pLowHealthOverlay; }
  cocos2d::CCSprite* GetHintFrame(int kind) const;
  // The hint's pop text now running, or null.
  CGameUI_PopText* GetHintPopText(int kind) const {
    return kind >= 1 && kind <= 3 ? m_pHintPopText[kind - 1] : nullptr;
  }
  cocos2d::CCSprite* GetHostIcon() const { return m_pHostIcon; }
  GameUI_imgBtn* GetAimButton() const { return m_pAimButton; }
  // Null until the first scoped frame.
  CGameUI_SniperView* GetSniperView() const { return m_pSniperView; }
  // The achievement and quest banners and the sliding notice.
  CGameUI_BattleBanners* GetBanners() const { return m_pBanners; }
  // Slot 0 holds the left (moving) movie, slot 1 the right one.
  CGameUI_TrainningThumbMovie* GetThumbMovie(int slot) const {
    return slot == 0 || slot == 1 ? m_pThumbMovie[slot] : nullptr;
  }
  // The widget of the slot, or null when its slot was empty or its battle
  // does not show it.
  cocos2d::CCNode* GetWidget(EFightWidget widget) const;
  // The portrait and its icons, present while the layer runs.
  const std::vector<cocos2d::CCNode*>& GetPortraitNodes() const { return m_PortraitNodes; }
  // The cards over fighters and UAVs and the task tags.
  CFightInfoBars& GetInfoBars() { return m_InfoBars; }

  // Set by the rules when a round ends (1 won, 2 lost, 3 draw; 0 none):
  // the next frame shows it and consumes it.
  static void SetPendingRoundResult(int32_t result);
  static int32_t GetPendingRoundResult();
  // Seconds the round result stays (the rules' round-end display time,
  // shown at most 2 s).
  static void SetRoundEndDisplayTime(float seconds);
  // One step of the low-health fade: the opacity moved by step x (target -
  // start), saturated to 0..255.
  static uint8_t StepOpacity(uint8_t opacity, float step, uint8_t start, uint8_t target);

 private:
  void AddWidgets(const cocos2d::CCSize& content, bool hudHidden);
  cocos2d::CCSprite* AddHintFrame(const char* picture, float width, float height);
  void BuildPortrait();
  void RemovePortrait();
  void UpdateFrameRate(float dt);
  void UpdateSniperView();
  void UpdateAimButton();
  void UpdateGunSight();
  void TakePostProcessing();
  void ForwardTouches(cocos2d::CCSet* touches, int phase);
  static void ForwardTouch(cocos2d::CCTouch* touch, int touchId, int phase);

  static GameUI_fightScene* s_pCurrent;

  cocos2d::CCLabelTTF* m_pFpsLabel = nullptr;
  float m_fFpsTimer = 1000.0f;
  cocos2d::CCLabelTTF* m_pClockLabel = nullptr;
  GameUI_imgBtn* m_pAimButton = nullptr;
  cocos2d::CCSprite* m_pHintFrame[3] = {};
  cocos2d::CCSprite* m_pHostIcon = nullptr;
  CGameUI_PopText* m_pHintPopText[3] = {};
  // Each kind's last ended pop text, run again while its text stays.
  CPopTextKeeper m_HintTexts[3];
  CGameUI_SniperView* m_pSniperView = nullptr;
  cocos2d::CCNode* m_pWidgets[static_cast<int>(EFightWidget::Count)] = {};
  float m_fAchievementTimer = -1.0f;
  CGameUI_BattleBanners* m_pBanners = nullptr;
  CGameUI_TrainningThumbMovie* m_pThumbMovie[2] = {};
  cocos2d::CCSprite* m_pBeHitFlash = nullptr;
  cocos2d::CCSprite* m_pLowHealthOverlay = nullptr;
  std::vector<cocos2d::CCNode*> m_PortraitNodes;
  CFightInfoBars m_InfoBars{this};
  // Low-health fade.
  float m_fFadeLeft = 0.0f;
  float m_fLastBattleTime = 0.0f;
  uint8_t m_FadeStart = 0;
  uint8_t m_FadeTarget = 0;
  int32_t m_nLastBand = 2;
};
