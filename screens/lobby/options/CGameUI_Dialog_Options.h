#pragma once
// The settings dialog: the crouch, iron-sight, gore, gyroscope and
// automatic-quality switches, the sound and music volumes, the picture
// quality and the buttons to reset the settings, customise the battle
// controls (in a battle without a controller), reset the tutorial and open
// the advanced options. Every change goes into the option record and is
// saved at once. A controller walks a focus marker over the rows. Pushed
// with the opener's game mode (-1 outside a battle). Main thread only.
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

class CGameUI_Dialog_Options : public CGameUI_Dialog_normalDialog, public CCheckBoxDelegate {
 public:
  static constexpr int kNodeTag = 505;
  static constexpr int kCustomControlsTag = 1001;
  static constexpr int kGyroscopeTag = 3;
  static constexpr int kResetBoxTag = 1;
  static constexpr int kFocusCount = 8;
  enum { kSwitchCrouch, kSwitchIronSight, kSwitchGore, kSwitchGyroscope, kSwitchAutoQuality };
  // Focus positions: the sound row stands above the music row.
  enum {
    kFocusCrouch, kFocusIronSight, kFocusGore, kFocusGyroscope, kFocusMusic, kFocusSound, kFocusAutoQuality,
    kFocusQuality
  };

  // A scene holding a new dialog opened from the game mode; without the
  // dialog when it cannot be made; null without a scene.
  static cocos2d::CCScene* scene(int openFrom);
  static CGameUI_Dialog_Options* create();
  // Its builder under kScreenOptions and the jump table's mark 505 (outside
  // a battle).
  static void Register();

  CGameUI_Dialog_Options();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;

  void OnSoundVolumeChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnMusicVolumeChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnQualityLevelChanged(cocos2d::CCObject* sender, unsigned int event);
  void OnResetDefaultButton(cocos2d::CCObject* sender, unsigned int event);
  void OnCustomControlsButton(cocos2d::CCObject* sender, unsigned int event);
  void OnResetTutorialButton(cocos2d::CCObject* sender, unsigned int event);
  void OnAdvOptionsButton(cocos2d::CCObject* sender, unsigned int event);
  void FocusPrev();
  void FocusNext();
  void UpdateFocusMarkers();

  int GetOpenFrom() const { return m_nOpenFrom; }
  void SetOpenFrom(int openFrom) { m_nOpenFrom = openFrom; }
  int GetFocus() const { return m_nFocus; }
  CGameUI_CheckBox* GetSwitch(int id) const;
  cocos2d::extension::CCControlSlider* GetSoundSlider() const { return m_pSoundSlider; }
  cocos2d::extension::CCControlSlider* GetMusicSlider() const { return m_pMusicSlider; }
  cocos2d::extension::CCControlSlider* GetQualitySlider() const { return m_pQualitySlider; }
  cocos2d::CCLabelTTF* GetSoundValueLabel() const { return m_pSoundValueLabel; }
  cocos2d::CCLabelTTF* GetMusicValueLabel() const { return m_pMusicValueLabel; }
  cocos2d::CCLabelTTF* GetHighPropertyLabel() const { return m_pHighPropertyLabel; }
  cocos2d::CCLabelTTF* GetHighPictureLabel() const { return m_pHighPictureLabel; }
  GameUI_customBtn* GetAdvOptionsButton() const { return m_pAdvOptionsBtn; }

 private:
  void BuildControls();
  void BuildButtons(float s, float wide, float high);
  void ShowQualityControls();
  void ShowVolume(cocos2d::CCLabelTTF* label, int32_t volume);
  bool StepFocused(int direction);
  bool IsGyroscopeUsable() const;

  int32_t m_nOpenFrom = -1;
  bool m_bBuilt = false;
  cocos2d::CCLabelTTF* m_pSoundValueLabel = nullptr;
  cocos2d::CCLabelTTF* m_pMusicValueLabel = nullptr;
  cocos2d::CCLabelTTF* m_pHighPropertyLabel = nullptr;
  cocos2d::CCLabelTTF* m_pHighPictureLabel = nullptr;
  CGameUI_CheckBox* m_pCrouchBox = nullptr;
  CGameUI_CheckBox* m_pIronSightBox = nullptr;
  CGameUI_CheckBox* m_pGoreBox = nullptr;
  CGameUI_CheckBox* m_pGyroscopeBox = nullptr;
  CGameUI_CheckBox* m_pAutoQualityBox = nullptr;
  cocos2d::extension::CCControlSlider* m_pSoundSlider = nullptr;
  cocos2d::extension::CCControlSlider* m_pMusicSlider = nullptr;
  cocos2d::extension::CCControlSlider* m_pQualitySlider = nullptr;
  GameUI_customBtn* m_pAdvOptionsBtn = nullptr;
  cocos2d::CCNode* m_apFocusMarker[kFocusCount] = {};
  int m_nFocus = 0;
};
