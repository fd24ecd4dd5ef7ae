#pragma once
// The kill-streak support button ("MilitarySupportUI"), hidden in offline
// play: releasing it opens or closes the support dialog. After kills that
// count toward the supports it shows a pointer hint for 5 s. A match that
// ends closes an open support dialog.
#include "UI/src/input/CHudButtonUI.h"

class CMilitarySupportUI : public CHudButtonUI {
 public:
  CMilitarySupportUI* AsMilitarySupportUI() override { return this; }
  void OnSupportGranted() override { ShowHint(); }
  static constexpr float kHintSeconds = 5.0f;

  CMilitarySupportUI();
  void BuildKeys() override;
  void Step(float step) override;
  void UpdateNormal(float step) override;

  // The pointer at the button; its flag is set while the hints are on and
  // support hints are left to show.
  void ShowHint();
  void HideHint();
  float GetHintTimer() const { return m_fHintTimer; }

 private:
  float m_fHintTimer = -1.0f;
};

// The support action: while the local player may act and is not jumping,
// the click sound, the support dialog of the game mode toggled, and one
// support hint fewer to show (not below 0).
void MilitarySupportUI_Call();
