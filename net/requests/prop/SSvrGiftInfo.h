#pragma once
// What one server gift record says, for a screen to show: its ids, amount,
// texts, the expiry its goods got and, for a package, its members.
#include <cstdint>
#include <string>
#include <vector>

struct SSvrGiftInfo {
  // Texts are cut to this many bytes at a character boundary.
  static constexpr size_t kMaxTextBytes = 1023;

  int32_t m_nGiftId = 0;
  int32_t m_nGiftType = 2;
  int32_t m_nCount = 1;
  int32_t m_nMerchandiseId = -1;
  int32_t m_nUserItemId = -1;
  int32_t m_nParentItemId = -1;
  std::string m_Desc;
  std::string m_Sign;
  // Server seconds; 0 none.
  int32_t m_nExpiryTime = 0;
  int32_t m_nPartExpiryTime = 0;
  std::vector<SSvrGiftInfo> m_SubGifts;

  // Every field but the members back to its first value.
  void ResetFields();
};
