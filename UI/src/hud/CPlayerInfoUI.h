#pragma once
// The player-info backdrop ("PlayerInfoUI"); the values on it are drawn by
// the battle scene.
#include "UI/src/hud/CBaseUI.h"

class CPlayerInfoUI : public CBaseUI {
 public:
  const char* GetName() const override { return "PlayerInfoUI"; }
  void BuildKeys() override;
};
