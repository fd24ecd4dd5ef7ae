#pragma once
// The sprint button ("SprintUI"): the local player sprints while it is down
// and stops on release; "active" while sprinting.
#include "UI/src/input/CHudButtonUI.h"

class CSprintUI : public CHudButtonUI {
 public:
  CSprintUI* AsSprintUI() override { return this; }
  CSprintUI();
  void UpdateNormal(float step) override;
};
