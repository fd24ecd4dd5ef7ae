#pragma once
// The knife button ("KnifeUI"): usable while the local player can strike a
// target in knife reach and no game controller is attached; releasing it
// raises the knife action.
#include "UI/src/input/CHudButtonUI.h"

class CKnifeUI : public CHudButtonUI {
 public:
  CKnifeUI* AsKnifeUI() override { return this; }
  CKnifeUI();
  void Step(float step) override;
  void UpdateNormal(float step) override;
};

// The knife action: the local player's knife strike, logged.
void KnifeUI_Attack();
