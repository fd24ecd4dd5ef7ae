#pragma once
// Where the key sets take their default bindings: the default key-map table
// ("DefKeyMap.txt": a row per battle action 1 to 32, the action in its first
// column, then seven presets of four key codes in the column order first
// down, first up, second down, second up). An adapter over the table answers
// for it; until one is installed (g_GameNeighbours.defaultKeyMap) key sets
// reset to no bindings at all.
#include <cstdint>

// The four key codes of one action; 0 is no key.
struct SKeyBinding {
  int32_t m_nFirstDown = 0;
  int32_t m_nSecondDown = 0;
  int32_t m_nFirstUp = 0;
  int32_t m_nSecondUp = 0;
};

class IDefaultKeyMap {
 public:
  virtual ~IDefaultKeyMap() = default;
  // Preset 0 to 6, action 1 to 32. False when the table has no row for the
  // action (the binding is then left empty).
  virtual bool GetDefaultBinding(int preset, int action, SKeyBinding* binding) const = 0;
};
