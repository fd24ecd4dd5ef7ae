#pragma once
// The in-battle dialog from which the player calls or buys kill-streak
// supports: four combo strikes (only in the player-versus-player modes
// 201, 202 and 301) and four UAV kinds, each a call button, with the pops
// and the time left of the boosts whose buttons lead to the boost shop.
// Opened and closed by ToggleSupportDialog in a scene of its own over the
// battle. Main thread only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class CCallButton;

// The boost shop the boost buttons open.
extern const char* const kScreenItemBoost;

class CGameUI_Dialog_MillitarySupport : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kTag = 2;
  enum EBoost { kBoostComboDec = 0, kBoostTeamCombo = 1, kBoostUAV = 2 };

  // A scene holding one new dialog for the game mode; the empty scene when
  // the dialog cannot be made.
  static cocos2d::CCScene* scene(int mode);
  static CGameUI_Dialog_MillitarySupport* create();
  // Registers scene() as the screen builders' military-support dialog.
  static void Register();
  // The dialog on screen, or null.
  static CGameUI_Dialog_MillitarySupport* GetOpenDialog();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void InitMSInfos();
  void RefreshBoostTimes();
  void RefreshCallButtons();
  void OnBoostButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  void SetGameMode(int mode) { m_nGameMode = mode; }
  int GetGameMode() const { return m_nGameMode; }
  // The player-versus-player modes that have combo strikes.
  static bool HasComboStrikes(int mode) { return mode == 201 || mode == 202 || mode == 301; }
  CCallButton* GetComboButton(int type) const { return type >= 0 && type < 4 ? m_apCombo[type] : nullptr; }
  CCallButton* GetUAVButton(int type) const { return type >= 0 && type < 4 ? m_apUAV[type] : nullptr; }
  cocos2d::CCLabelTTF* GetBoostTimeLabel(int boost) const { return IsBoost(boost) ? m_apBoostTime[boost] : nullptr; }
  cocos2d::CCLabelTTF* GetBoostTextLabel(int boost) const { return IsBoost(boost) ? m_apBoostText[boost] : nullptr; }
  cocos2d::CCLabelTTF* GetPopsLabel() const { return m_pPops; }

  // Days and started hours of a boost's seconds left.
  static void SplitBoostTime(int32_t seconds, int32_t* days, int32_t* hours);

 private:
  static bool IsBoost(int boost) { return boost >= 0 && boost < 3; }
  void AddBoost(int boost, float x);
  void RefreshBoost(int boost);

  int32_t m_nGameMode = -1;
  // Shown days and hours per boost, then the pops: -1 until written.
  int32_t m_anShownDays[3] = {-1, -1, -1};
  int32_t m_anShownHours[3] = {-1, -1, -1};
  int32_t m_nShownPops = -1;
  cocos2d::CCLabelTTF* m_apBoostTime[3] = {};
  cocos2d::CCLabelTTF* m_apBoostText[3] = {};
  cocos2d::CCLabelTTF* m_pPops = nullptr;
  CCallButton* m_apCombo[4] = {};
  CCallButton* m_apUAV[4] = {};
  SMSvrInfo m_aComboInfo[4];
  SMSvrInfo m_aUAVInfo[4];
};
