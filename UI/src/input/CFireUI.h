#pragma once
// The fire button ("FireUI"): pressing it raises the fire action, releasing
// it the stop action; a finger resting on it turns the view as well. Without
// the auto-fire option the button centres itself under the finger, kept in
// its own half of the screen. Off while auto fire is active, while a game
// controller is attached and while the player holds no weapon.
#include <cstdint>

#include "GameSystem/src/system/hooks/IHudElement.h"
#include "UI/src/hud/CBaseUI.h"

class CFireUI : public CBaseUI {
 public:
  CFireUI();

  const char* GetName() const override { return "FireUI"; }
  void BuildKeys() override;
  void Step(float step) override;
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;
  void SetVisible(int on) override;
  // Each switch also picks the button's "left" or "right" picture.
  void SetKeyEnabled(uint32_t keyHash, int on) override;
  int IsCustomisable() const override { return 1; }
  CFireUI* AsFireUI() override { return this; }

  // Centres the element on the touch point (HUD points), x kept in the
  // element's half of the screen.
  void FollowTouch(int32_t x, int32_t y);

 private:
  uint32_t m_uFireHash;
  uint32_t m_uCustomHash;
};

// The battle-action handlers of the fire button: the local player starts
// firing; it stops when it fires. Nothing without a local player.
void FireUI_StartFire();
void FireUI_StopFire();
