#pragma once
// One player of the room as the room screens draw it; texts are cut to their
// fields (size minus one byte) and always terminated.
#include <cstddef>
#include <cstdint>

struct SRoomViewEntry {
  static constexpr size_t kAvatarUrlSize = 1024;
  static constexpr size_t kTitleSize = 256;
  static constexpr size_t kNicknameSize = 256;

  // Display states.
  enum : int32_t { kOwner = 0, kReady = 1, kNotReady = 2, kPlaying = 3 };

  char m_szAvatarUrl[kAvatarUrlSize] = {};
  int32_t m_nLevel = 0;
  // UTF-8.
  char m_szUserTitle[kTitleSize] = {};
  char m_szNickname[kNicknameSize] = {};
  int32_t m_nDisplayState = kNotReady;
  // ETeamColor.
  int32_t m_eTeam = 0;
  uint64_t m_uUid = 0;
};
