#pragma once
// The room this device is in, as it knows it: owner, name, password, level,
// modes, flags, player counts and status. The process keeps one (g_RoomInfo),
// which the room functions, the room client and the room manager share; the
// matchmaking agent keeps a copy. Main thread.
#include <cstddef>
#include <cstdint>

class CSerializer;

struct SRoomInfo {
  static constexpr size_t kNameSize = 20;
  static constexpr size_t kPasswordSize = 20;
  static constexpr size_t kWideNameSize = 260;
  static constexpr uint8_t kMaxPlayers = 12;

  SRoomInfo();
  // Every field back to its value in a fresh record.
  void Reset();

  // A null text is ignored; else stored (cut to 19 bytes) with its wide copy.
  void SetName(const char* name);
  // False, nothing stored, for a null text or while the room has no password
  // flag; else stored (cut to 19 bytes).
  bool SetPassword(const char* password);
  // Takes the level id; when the level table knows the level, its player
  // limit (at most 12), game mode and competition mode too.
  void SetLevel(int32_t levelId);
  // Status Prepare, then SetLevel.
  void SetLevelAndPrepare(int32_t levelId);
  // From the room server: taken unless this device hosts the room (the host
  // owns the status). From this device: only the host with a room client
  // takes it, and tells the server.
  void SetStatus(int32_t status, bool fromServer);
  bool IsLocalOwner() const;

  // The room-settings message body: name and password as length-prefixed
  // texts, u32 level id, u16 flags. Reading takes the password only when
  // the password flag was set before the read, and changes nothing when the
  // body is cut.
  void Serialize(CSerializer& serializer);

  // PSID of the owner.
  int32_t m_nOwner;
  char m_szName[kNameSize];
  char32_t m_wszName[kWideNameSize];
  char m_szPassword[kPasswordSize];
  int32_t m_nLevelId;
  int32_t m_eGameMode;
  int32_t m_eCompetitionMode;
  uint16_t m_uFlags;
  // As the room server last reported.
  uint8_t m_uCurPlayers;
  uint8_t m_uMaxPlayers;
  // Set by the room functions.
  int32_t m_bDirectEntry;
  // ERoomStatus.
  int32_t m_eStatus;
};

extern SRoomInfo g_RoomInfo;
