#pragma once
// The row of passive-skill icons ("MunitionUI"): twelve slots, the entries
// centred on them, each icon in a one-line or a two-line layout.
#include <cstdint>
#include <vector>

#include "UI/src/hud/CBaseUI.h"

class CActorPlayer;

class CMunitionUI : public CBaseUI {
 public:
  static constexpr int kSlotCount = 12;
  struct SEntry {
    int32_t m_nSkillType = 0;
    int32_t m_bTwoLine = 0;
  };

  const char* GetName() const override { return "MunitionUI"; }
  void BuildKeys() override;
  // The local player's passive-skill row, then the layout's step.
  void Step(float step) override;
  // The row of the player (none: every slot hidden).
  void StepFor(CActorPlayer* player);
  // Hides the slots, then shows the entries (at most twelve), entry i in
  // slot floor((13 - n) / 2) + i.
  void ShowEntries(const std::vector<SEntry>& entries);
  // The slot control's name hash.
  static uint32_t SlotHash(int slot);
};
