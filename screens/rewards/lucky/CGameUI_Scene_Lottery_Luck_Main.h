#pragma once
// The lucky house's entry screen: the primary house with today's free
// draws (or the time until the next one) and the run of login days, the
// advanced house, and three tips. Each entry pushes the draw screen on its
// house. Every entry into the screen (also back from the draw screen) asks
// the server for the primary house's state again and stops the matchmaking
// agent. A refused or failed answer shows its box and leaves the labels as
// they were. Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;

class CGameUI_Scene_Lottery_Luck_Main : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 400;
  // Controller keys of the two entries.
  static constexpr int kPrimaryKey = 9011;
  static constexpr int kAdvanceKey = 9010;
  // The guide's stage on this screen.
  static constexpr int32_t kGuideMessageStep = 2002;
  static constexpr int32_t kGuidePointerStep = 2003;
  static constexpr int32_t kGuideDoneStep = 3000;
  // The countdown's tick and the day a free draw waits.
  static constexpr float kCountdownTick = 0.1f;
  static constexpr int64_t kFreeDrawWait = 86400;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lottery_Luck_Main* create();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnFreshGuide(int step) override;

  void OnBtnPrimary(cocos2d::CCObject* sender = nullptr,
                    cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void OnBtnAdvance(cocos2d::CCObject* sender = nullptr,
                    cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void RequestHouseInfo();
  void HouseInfoCallback(cocos2d::CCObject* request);
  void HouseInfoTimeout(cocos2d::CCObject* request);
  void UpdateFreeTime(float dt);

  // State for tests.
  GameUI_customBtn* GetPrimaryButton() const { return m_pPrimaryButton; }
  GameUI_imgBtn* GetAdvanceButton() const { return m_pAdvanceButton; }
  cocos2d::CCLabelTTF* GetPrimaryTitle() const { return m_pPrimaryTitle; }
  cocos2d::CCLabelTTF* GetFreeLabel() const { return m_pFreeLabel; }
  cocos2d::CCLabelTTF* GetLoginLabel() const { return m_pLoginLabel; }
  double GetCountdown() const { return m_dCountdown; }
  bool IsCountingDown() const { return m_bCountingDown; }

 private:
  CGameUI_Scene_Lottery_Luck_Main();

  void BuildPrimaryButton(float s);
  void BuildAdvanceButton(float s);
  void BuildTips(float s);
  void PushDrawScreen(int house);
  void ShowInfoError(int32_t code);

  GameUI_customBtn* m_pPrimaryButton = nullptr;
  cocos2d::CCLabelTTF* m_pPrimaryTitle = nullptr;
  cocos2d::CCLabelTTF* m_pFreeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pLoginLabel = nullptr;
  GameUI_imgBtn* m_pAdvanceButton = nullptr;
  double m_dCountdown = 0.0;
  bool m_bCountingDown = false;
  bool m_bObserving = false;
};
