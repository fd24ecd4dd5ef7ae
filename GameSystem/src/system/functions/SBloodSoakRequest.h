#pragma once
// A monster's death in front of the local player, as the screen effect
// element reads it on its next step: where the monster died, where the
// player stood and where he looked. Monsters append one when they die; the
// HUD registry keeps the list.
#include <cstdint>

struct SBloodSoakRequest {
  int32_t m_nMonsterId = 0;
  int32_t m_nKind = 1;
  float m_vMonsterPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vPlayerPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vViewDirection[3] = {0.0f, 0.0f, 0.0f};
};
