#pragma once
// One player of the current room as the room and host manager keeps it:
// user id, title, nickname, level, picture address, slot, team, session id
// (PSID), state in the room and AI kind. Main thread.
#include <cstddef>
#include <cstdint>

class CSerializer;

struct SPlayerRoomAttrib {
  static constexpr size_t kTitleSize = 256;
  static constexpr size_t kNicknameSize = 256;
  static constexpr size_t kAvatarUrlSize = 1024;
  static constexpr size_t kWideTextSize = 260;

  SPlayerRoomAttrib();

  // A null text is ignored; else stored (cut to 255 bytes) with its wide
  // copy.
  void SetUserTitle(const char* title);
  void SetNickname(const char* nickname);
  // Cut to 1,023 bytes; a null text is ignored.
  void SetAvatarUrl(const char* url);
  const char* GetUserTitle() const { return m_szUserTitle; }
  // "LocalPlayer" while no nickname is set.
  const char* GetNickname() const;
  const char* GetAvatarUrl() const { return m_szAvatarUrl; }
  void SetUid(uint64_t uid) { m_uUid = uid; }
  uint64_t GetUid() const { return m_uUid; }
  void SetSlotIndex(int32_t index) { m_nSlotIndex = index; }

  // The local player's record tells the room server first when asked to
  // and a room client exists; the team is stored in every case.
  void SetTeamColor(int32_t team, bool tellServer);
  // Stored and logged with the state's name.
  void SetStateInRoom(int32_t state);
  // The record's PSID is this device's.
  bool IsLocal() const;
  bool IsAI() const { return m_bAIFirstKind != 0 || m_bAISecondKind != 0; }
  // Not AI clears both kinds; else exactly one is set.
  void SetAIKind(bool isAI, bool firstKind);

  // The wire form of a room player: u64 uid, title, nickname and picture
  // address as length-prefixed texts, u8 slot, u8 team, i32 PSID, u8 state,
  // u8 level. A body that ends early reads its missing texts as empty, a
  // missing team or state as 0 and a missing level as 1, and leaves the
  // uid, slot and PSID it lacks as they were; the serializer is failed then.
  void Serialize(CSerializer& serializer);

  uint64_t m_uUid;
  char m_szUserTitle[kTitleSize];
  char32_t m_wszUserTitle[kWideTextSize];
  char m_szNickname[kNicknameSize];
  char32_t m_wszNickname[kWideTextSize];
  int32_t m_nLevel;
  char m_szAvatarUrl[kAvatarUrlSize];
  // The player's slot in the room-server session.
  int32_t m_nSlotIndex;
  // ETeamColor.
  int32_t m_eTeam;
  // The player's id on the room server.
  int32_t m_nPSID;
  // EPlayerStateInRoom.
  int32_t m_eStateInRoom;
  int32_t m_bAIFirstKind;
  int32_t m_bAISecondKind;
};
