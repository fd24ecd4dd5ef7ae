// The room records as peers and the room server send them: the input's
// first byte picks the record (bits 0 and 1: room settings, room player,
// session block, a relayed room message's header and record; bit 3 the
// room's password flag before the read), the rest is its body. A read record holds terminated texts of whole characters within
// their fields; the room settings change nothing when the body is cut;
// whatever was read writes and reads back the same.
#include <cstring>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/messages/SSessionBlock.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

// Reads the record from the bytes; false when the serializer failed.
template <class Record>
bool ReadRecord(Record& record, const uint8_t* data, size_t size) {
  std::vector<uint8_t> storage(size + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  if (size > 0) ring.Write(data, static_cast<uint32_t>(size));
  CSerializer in;
  in.BeginRead(&ring, false);
  record.Serialize(in);
  in.EndRead(false);
  return !in.IsFailed();
}

template <class Record>
std::vector<uint8_t> WriteRecord(Record& record) {
  std::vector<uint8_t> storage(4096);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  record.Serialize(out);
  out.EndWrite(false);
  fuzz::FuzzCheck(!out.IsFailed(), "a read record does not write");
  storage.resize(ring.GetCount());
  return storage;
}

// The text decodes whole: no character is left incomplete at its end.
bool IsWholeText(const char* field, size_t capacity) {
  const size_t length = strnlen(field, capacity);
  if (length == capacity) return false;
  std::vector<char32_t> wide(length + 1);
  return length == 0 || Engine::Utf8ToWide(field, static_cast<int>(length), wide.data(), static_cast<int>(wide.size())) > 0;
}

bool SameSettings(const SRoomInfo& a, const SRoomInfo& b) {
  return std::strcmp(a.m_szName, b.m_szName) == 0 && std::strcmp(a.m_szPassword, b.m_szPassword) == 0 &&
         std::u32string(a.m_wszName) == b.m_wszName && a.m_nLevelId == b.m_nLevelId &&
         a.m_eGameMode == b.m_eGameMode && a.m_eCompetitionMode == b.m_eCompetitionMode &&
         a.m_uMaxPlayers == b.m_uMaxPlayers && a.m_uFlags == b.m_uFlags;
}

void CheckRoomInfo(const uint8_t* data, size_t size) {
  SRoomInfo room;
  room.SetName("Before");
  // The password flag before the read, by the input.
  room.m_uFlags = static_cast<uint16_t>(room.m_uFlags | (data[0] & kRoomFlagPassword));
  const SRoomInfo before = room;
  if (!ReadRecord(room, data + 1, size - 1)) {
    fuzz::FuzzCheck(SameSettings(room, before), "cut room settings changed the room");
    return;
  }
  fuzz::FuzzCheck(IsWholeText(room.m_szName, sizeof room.m_szName), "a room name left cut or unterminated");
  fuzz::FuzzCheck(IsWholeText(room.m_szPassword, sizeof room.m_szPassword), "a password left cut or unterminated");
  fuzz::FuzzCheck(room.m_uMaxPlayers <= SRoomInfo::kMaxPlayers, "more than 12 players");
  const std::vector<uint8_t> bytes = WriteRecord(room);
  SRoomInfo again;
  again.m_uFlags = kRoomFlagPassword;  // takes the password whatever the room's flags
  fuzz::FuzzCheck(ReadRecord(again, bytes.data(), bytes.size()), "written room settings fail");
  fuzz::FuzzCheck(SameSettings(again, room), "room settings read back otherwise");
}

void CheckPlayer(const uint8_t* data, size_t size) {
  SPlayerRoomAttrib player;
  const bool whole = ReadRecord(player, data + 1, size - 1);
  fuzz::FuzzCheck(IsWholeText(player.m_szUserTitle, sizeof player.m_szUserTitle), "a title left cut");
  fuzz::FuzzCheck(IsWholeText(player.m_szNickname, sizeof player.m_szNickname), "a nickname left cut");
  fuzz::FuzzCheck(IsWholeText(player.m_szAvatarUrl, sizeof player.m_szAvatarUrl), "a picture address left cut");
  fuzz::FuzzCheck(player.m_eTeam >= 0 && player.m_eTeam <= 255 && player.m_nLevel >= 0 && player.m_nLevel <= 255,
                  "a byte field read wider than a byte");
  if (!whole) return;
  const std::vector<uint8_t> bytes = WriteRecord(player);
  SPlayerRoomAttrib again;
  fuzz::FuzzCheck(ReadRecord(again, bytes.data(), bytes.size()), "a written room player fails");
  fuzz::FuzzCheck(WriteRecord(again) == bytes, "a room player reads back otherwise");
}

// A listed session as the room client takes it into the current room.
void CheckSessionBlock(const uint8_t* data, size_t size) {
  SSessionBlock block;
  if (!ReadRecord(block, data + 1, size - 1)) return;
  fuzz::FuzzCheck(strnlen(block.m_szName, sizeof block.m_szName) < sizeof block.m_szName &&
                      strnlen(block.m_szPassword, sizeof block.m_szPassword) < sizeof block.m_szPassword,
                  "a session block's text left unterminated");
  SRoomInfo room;
  room.m_uFlags = block.m_uSettings;
  room.SetName(block.m_szName);
  room.SetPassword(block.m_szPassword);
  room.SetLevel(block.m_uLevelId);
  fuzz::FuzzCheck(IsWholeText(room.m_szName, sizeof room.m_szName), "a listed room name left cut");
  fuzz::FuzzCheck(IsWholeText(room.m_szPassword, sizeof room.m_szPassword), "a listed password left cut");
  fuzz::FuzzCheck(room.m_uMaxPlayers <= SRoomInfo::kMaxPlayers, "more than 12 players");
}

// A relayed room message: the header, then the record its id names (the
// room settings, a room player or its answer).
void CheckRoomMessage(const uint8_t* data, size_t size) {
  SGameMsgHeader header;
  const bool whole = ReadRecord(header, data + 1, size - 1);
  fuzz::FuzzCheck(whole == (size - 1 >= SGameMsgHeader::kSize), "a header read other than its 10 bytes");
  if (!whole) return;
  fuzz::FuzzCheck(WriteRecord(header) == std::vector<uint8_t>(data + 1, data + 1 + SGameMsgHeader::kSize),
                  "a header writes back otherwise");
  const uint8_t* body = data + 1 + SGameMsgHeader::kSize;
  const size_t bodySize = size - 1 - SGameMsgHeader::kSize;
  if (header.m_uMessageId == 401) {
    SRoomInfo room;
    ReadRecord(room, body, bodySize);
    fuzz::FuzzCheck(IsWholeText(room.m_szName, sizeof room.m_szName), "a relayed room name left cut");
  } else if (header.m_uMessageId == 402 || header.m_uMessageId == 407) {
    SPlayerRoomAttrib player;
    ReadRecord(player, body, bodySize);
    fuzz::FuzzCheck(IsWholeText(player.m_szNickname, sizeof player.m_szNickname), "a relayed nickname left cut");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  // Levels are looked up in the content's table.
  SetRecordTables(&fuzz::ContentTables());
  switch (data[0] & 3u) {
    case 0:
      CheckRoomInfo(data, size);
      break;
    case 1:
      CheckPlayer(data, size);
      break;
    case 2:
      CheckSessionBlock(data, size);
      break;
    default:
      CheckRoomMessage(data, size);
      break;
  }
  return 0;
}
