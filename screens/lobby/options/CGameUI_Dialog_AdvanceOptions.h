#pragma once
// The second page of the settings: the aim-assist, auto-fire, left-hand and
// inverted-look switches and the look sensitivities (horizontal, vertical,
// aim scale) of the input device in use, within that device's configured
// limits. Every change goes into the option record and is saved at once.
// It replaces the options dialog and is replaced by it. Main thread only.
#include <cstdint>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
namespace extension {
class CCControlSlider;
}
}  // namespace cocos2d
class GameUI_customBtn;

class CGameUI_Dialog_AdvanceOptions : public CGameUI_Dialog_normalDialog, public CCheckBoxDelegate {
 public:
  static constexpr int kNodeTag = 505;
  static constexpr int kResetBoxTag = 1;
  static constexpr int kFocusCount = 7;
  // A d-pad step of a sensitivity slider.
  static constexpr float kSliderStep = 0.02f;
  enum { kSwitchAimAssist, kSwitchAutoFire, kSwitchLefty, kSwitchInvertY };
  enum { kFocusSensX = 4, kFocusSensY = 5, kFocusAimSens = 6 };

  static cocos2d::CCScene* scene(int openFrom);
  static CGameUI_Dialog_AdvanceOptions* create();

  CGameUI_Dialog_AdvanceOptions();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;

  void OnSensXChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnSensYChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnAimSensChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnResetDefaultButton(cocos2d::CCObject* sender, unsigned int event);
  void OnOptionsButton(cocos2d::CCObject* sender, unsigned int event);
  void FocusPrev();
  void FocusNext();
  void UpdateFocusMarkers();

  int GetOpenFrom() const { return m_nOpenFrom; }
  void SetOpenFrom(int openFrom) { m_nOpenFrom = openFrom; }
  int GetFocus() const { return m_nFocus; }
  CGameUI_CheckBox* GetSwitch(int id) const;
  cocos2d::extension::CCControlSlider* GetSlider(int focus) const;
  cocos2d::CCLabelTTF* GetValueLabel(int focus) const;
  GameUI_customBtn* GetOptionsButton() const { return m_pOptionsBtn; }

 private:
  void BuildControls();
  // The slider's value stored unrounded into the field, saved and shown.
  void StoreSensitivity(cocos2d::extension::CCControlSlider* slider, float* field, cocos2d::CCLabelTTF* label);

  int32_t m_nOpenFrom = -1;
  bool m_bBuilt = false;
  cocos2d::CCLabelTTF* m_pSensXValueLabel = nullptr;
  cocos2d::CCLabelTTF* m_pSensYValueLabel = nullptr;
  cocos2d::CCLabelTTF* m_pAimSensValueLabel = nullptr;
  CGameUI_CheckBox* m_pAimAssistBox = nullptr;
  CGameUI_CheckBox* m_pAutoFireBox = nullptr;
  CGameUI_CheckBox* m_pLeftyBox = nullptr;
  CGameUI_CheckBox* m_pInvertYBox = nullptr;
  cocos2d::extension::CCControlSlider* m_pSensXSlider = nullptr;
  cocos2d::extension::CCControlSlider* m_pSensYSlider = nullptr;
  cocos2d::extension::CCControlSlider* m_pAimSensSlider = nullptr;
  GameUI_customBtn* m_pOptionsBtn = nullptr;
  cocos2d::CCNode* m_apFocusMarker[kFocusCount] = {};
  int m_nFocus = 0;
};
