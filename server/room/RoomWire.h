#pragma once
// The room server's wire: message ids, the body length of every client
// message, and the bounds of a frame. Frames are {u32 length (id + body),
// u16 id, body}, little-endian, packed.
#include <cstddef>
#include <cstdint>

namespace RoomWire {

// The length field counts the id and the body; anything outside these
// bounds cannot be a frame of ours.
constexpr uint32_t kMinFrameLength = 2;
constexpr uint32_t kMaxFrameLength = 131068;
constexpr size_t kFrameHead = 6;
constexpr size_t kText = 32;
constexpr size_t kSessionBlock = 100;
constexpr size_t kMaxListedSessions = 1024;
constexpr uint8_t kMaxPlayers = 12;
// A relayed game message starts with {i32 sender, u16 id, i32 target}.
constexpr size_t kGameHeader = 10;
constexpr uint32_t kNoPlayer = 0xFFFFFFFFu;

// Client to server.
constexpr uint16_t kHeart = 100;
constexpr uint16_t kLogin = 101;
constexpr uint16_t kCreateSession = 103;
constexpr uint16_t kDestroySession = 104;
constexpr uint16_t kEnumSession = 105;
constexpr uint16_t kEnterSession = 106;
constexpr uint16_t kExitSession = 107;
constexpr uint16_t kModifyName = 108;
constexpr uint16_t kModifyPassword = 109;
constexpr uint16_t kModifySettings = 110;
constexpr uint16_t kModifyStatus = 111;
constexpr uint16_t kSendToPlayer = 112;
constexpr uint16_t kSendToAll = 113;
constexpr uint16_t kSendToFiltered = 114;
constexpr uint16_t kModifyState = 115;
constexpr uint16_t kModifyMapId = 116;
constexpr uint16_t kModifyTeam = 117;

// Server to client.
constexpr uint16_t kLoginReply = 201;
constexpr uint16_t kSetFlags = 202;
constexpr uint16_t kCreateReply = 203;
constexpr uint16_t kDestroyed = 204;
constexpr uint16_t kEnumReply = 205;
constexpr uint16_t kEntered = 206;
constexpr uint16_t kExited = 207;
constexpr uint16_t kSettingsChanged = 208;
constexpr uint16_t kStatusChanged = 209;
constexpr uint16_t kRelayed = 210;
constexpr uint16_t kMapIdChanged = 211;
constexpr uint16_t kTeamChanged = 212;
constexpr uint16_t kStateChanged = 213;
constexpr uint16_t kPasswordChanged = 214;
constexpr uint16_t kHost = 300;
constexpr uint16_t kOwner = 301;
constexpr uint16_t kSessionInfo = 302;

// Result codes of 201, 203 and 206.
constexpr uint8_t kOk = 0;
constexpr uint8_t kRefused = 1;
constexpr uint8_t kUnknownSession = 2;
constexpr uint8_t kBadState = 3;
constexpr uint8_t kSessionFull = 9;
constexpr uint8_t kWrongPassword = 10;
constexpr uint8_t kNoFreeSession = 11;

// Values the server acts on.
constexpr uint16_t kSettingPassword = 1u << 3;
constexpr uint16_t kStatusGaming = 3;
constexpr uint8_t kTeamRed = 1;
constexpr uint8_t kTeamBlue = 2;
constexpr uint8_t kStatePrepare = 1;
constexpr uint8_t kStateLoading = 3;
constexpr uint8_t kStateGaming = 4;
constexpr uint8_t kExitLeft = 0;
constexpr uint8_t kExitLost = 1;

// The exact body length of a fixed client message; -1 for the relays
// (checked against their own count) and for ids that are not ours.
constexpr int FixedBodyLength(uint16_t id) {
  switch (id) {
    case kHeart:
    case kEnumSession:
    case kExitSession:
      return 0;
    case kLogin:
      return 8;
    case kCreateSession:
      return 78;
    case kDestroySession:
      return 4;
    case kEnterSession:
      return 36;
    case kModifyName:
    case kModifyPassword:
      return 32;
    case kModifySettings:
    case kModifyStatus:
    case kModifyMapId:
      return 2;
    case kModifyState:
    case kModifyTeam:
      return 1;
    default:
      return -1;
  }
}

}  // namespace RoomWire
