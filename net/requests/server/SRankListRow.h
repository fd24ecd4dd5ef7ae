#pragma once
// One place of a ranking page.
#include <cstdint>
#include <string>

struct SRankListRow {
  // Texts are cut to this many bytes.
  static constexpr size_t kMaxTextBytes = 255;

  int64_t m_nUid = -1;
  std::string m_PortraitUrl;
  std::string m_ClanName;
  std::string m_NickName;
  int32_t m_nRankLevel = 1;
  // "curr_rank_val": the ranked value.
  int32_t m_nValue = 0;
};
