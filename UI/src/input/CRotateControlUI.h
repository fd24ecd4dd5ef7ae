#pragma once
// The look area ("RotateControlUI"): a thumb dragged over it turns the local
// player's view. It also carries the touch firing rules: with auto fire the
// player fires while a target is under the crosshair, a tap fires a burst,
// and a second touch soon after a release fires until that touch ends;
// without auto fire the fire button follows the look thumb. The controller's
// right stick and the digital look actions turn the view through LookInput.
#include <cstdint>

#include "UI/src/input/CStickUI.h"

class ILookFireHooks;

class CRotateControlUI : public CStickUI {
 public:
  CRotateControlUI();

  // Turns the local player by (dx, dy) scaled by the look sensitivities of
  // the input mode (their aim factor while aiming) and the device look
  // factor; nothing without a local player.
  static void LookInput(float dx, float dy);
  // 1 under the training rules while the tutorial forces auto fire; else 0
  // while aiming a gun of type 52 or 53; else the auto-fire option.
  static int IsAutoFireActive();
  static void SetDeviceLookFactor(float factor);
  // Not owned; null takes them away.
  static void SetLookFireHooks(ILookFireHooks* hooks);
  // The process-wide double-tap state back to its start.
  static void ResetFiringState();
  static int IsDoubleTapFiring();

  void BuildKeys() override;
  void Step(float step) override;
  void UpdateNormal(float step) override;
  void SetVisible(int on) override;
  void SetScriptValue(int32_t value) override;

 protected:
  void PlaceKeyArea(int mode, int left) override;

 private:
  void FiringRules();
};
