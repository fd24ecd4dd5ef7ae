#pragma once
// A waypoint of a level design: where something stands or walks to, with
// the script run by whoever arrives, typed arguments, links to other
// waypoints and a flag word whose bit 0 marks it active.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameSystem/src/design/SDesignArg.h"

struct SDesignWaypoint {
  // Kinds.
  enum : int32_t {
    kPathPoint = 1000,
    kMonsterSpawn = 2002,
    kPresetDrop = 2003,
    kTeamRevivePoint = 2004,
    kTeamReviveArea = 2005,
    kInteractPoint = 2006,
    kJumpTarget = 2007,
  };
  static constexpr uint16_t kFlagActive = 0x0001;

  int32_t m_nKind = 0;
  int32_t m_nId = 0;
  // Negative: none.
  int32_t m_nScriptId = -1;
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  std::vector<SDesignArg> m_Args;
  std::vector<int32_t> m_Links;
  uint16_t m_uFlags = 0;
};

// An argument as an integer or a float, converting the value the file gave;
// 0 for a string or a missing argument.
inline int32_t GetWaypointIntArg(const SDesignWaypoint& waypoint, size_t index) {
  if (index >= waypoint.m_Args.size()) return 0;
  const SDesignArg& arg = waypoint.m_Args[index];
  if (arg.m_nType == SDesignArg::kFloat) {
    const float value = arg.m_fFloat;
    return value > -2147483520.0f && value < 2147483520.0f ? static_cast<int32_t>(value) : 0;
  }
  return arg.m_nType == SDesignArg::kString ? 0 : arg.m_nInt;
}

inline float GetWaypointFloatArg(const SDesignWaypoint& waypoint, size_t index) {
  if (index >= waypoint.m_Args.size()) return 0.0f;
  const SDesignArg& arg = waypoint.m_Args[index];
  if (arg.m_nType == SDesignArg::kFloat) return arg.m_fFloat;
  return arg.m_nType == SDesignArg::kString ? 0.0f : static_cast<float>(arg.m_nInt);
}
