#pragma once
// One "DefKeyMap.txt" row: a control set's seven default assignments of four
// values each.
#include <array>
#include <cstdint>
#include <vector>

struct SDefKeyMapDesc {
  static constexpr int kEntryCount = 7;
  using Entry = std::array<int32_t, 4>;

  int32_t m_nControlSetId = 0;
  std::vector<Entry> m_Entries;
};
