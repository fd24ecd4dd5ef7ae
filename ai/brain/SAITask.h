#pragma once
// One task of a brain's task list: attack an object or march to a point,
// with the level-design script run when it ends well, whether returning
// fire may push it aside and whether it runs out.
#include <cstdint>

struct SAITask {
  enum : int32_t { kAttack = 0, kMove = 1 };

  int32_t m_nKind = kAttack;
  // Runtime id of the attack target; -1 for move tasks.
  int32_t m_nTarget = -1;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  // Run when the task ends with a result of 0 or more; -1 none.
  int32_t m_nScript = -1;
  int32_t m_bInterruptible = 0;
  // Runs out with its time; also raises its priority.
  int32_t m_bTimed = 0;
  float m_fTimeLeft = -1.0f;
};
