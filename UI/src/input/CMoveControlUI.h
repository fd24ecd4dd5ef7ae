#pragma once
// The on-screen move stick ("MoveControlUI"): a thumb on the screen becomes
// the local player's stick move, drawn as a big and a small circle. The
// floating stick (move-stick mode 0) appears wherever the thumb lands on the
// stick's half of the screen; the fixed stick (mode 1) stays at its laid-out
// place, which the user may move while customising the HUD. The controller's
// left stick and the digital move actions reach the player through
// MoveStickInput.
#include <cstdint>

#include "UI/src/input/CStickUI.h"

class CMoveControlUI : public CStickUI {
 public:
  CMoveControlUI();

  // The analogue move of the local player; nothing without a battle or a
  // local player.
  static void MoveStickInput(float x, float y);

  void BuildKeys() override;
  void Step(float step) override;
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;
  void SetVisible(int on) override;
  void SetScriptValue(int32_t value) override;
  int IsCustomisable() const override { return 1; }

 protected:
  void PlaceKeyArea(int mode, int left) override;

 private:
  void UpdateFloating();
  void UpdateFixed();
  // The stick vector (small centre - big centre) to the local player; the
  // circles show while it moves.
  void MovePlayer();

  uint32_t m_uCustomHash;
  int32_t m_nHomeX = 0;
  int32_t m_nHomeY = 0;
  float m_fGrabX = 0.0f;
  float m_fGrabY = 0.0f;
};
