#pragma once
// A trigger of a level design: a closed box, a timer, an optional condition
// script and flag bits that say what makes it fire (see CLevelDesign).
#include <cstdint>

struct SDesignTrigger {
  // Flag bits.
  enum : uint16_t {
    kActive = 1u << 0,
    kLocalPlayer = 1u << 1,
    kDesignActors = 1u << 2,
    kTimerFires = 1u << 3,
    kTimerGates = 1u << 4,
    kEnterFires = 1u << 5,
    kEnterGates = 1u << 6,
    kLeaveFires = 1u << 7,
    kLeaveGates = 1u << 8,
    kConditionFires = 1u << 9,
    kConditionGates = 1u << 10,
  };
  // Bytes of one record in the file.
  static constexpr uint32_t kFileSize = 42;

  int32_t m_nId = 0;
  int32_t m_nScriptId = -1;
  float m_Centre[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nConditionScriptId = -1;
  float m_HalfExtent[3] = {0.0f, 0.0f, 0.0f};
  // Seconds.
  float m_fPeriod = 0.0f;
  // Seconds the timer has run; 0 after loading.
  float m_fElapsed = 0.0f;
  uint16_t m_uFlags = 0;

  // On a face counts as inside.
  bool Contains(const float* point) const {
    for (int axis = 0; axis < 3; ++axis) {
      if (!(point[axis] >= m_Centre[axis] - m_HalfExtent[axis] && point[axis] <= m_Centre[axis] + m_HalfExtent[axis])) {
        return false;
      }
    }
    return true;
  }
};
