/*
 * Turns name and value pairs into typed fields, checks that a run has enough of them, then builds
 * the room request. SendRoomRequest narrows the numbers without checking, so it relies on the
 * ranges Read enforces, and it treats a role other than "create" as entering, so IsComplete has to
 * pass first.
 */
#include "ios/headless/SRoomDriverOptions.h"

#include <cstdint>
#include <cstdlib>

#include "net/room/functions/RoomFunctions.h"

bool SRoomDriverOptions::Number(const char* text, long low, long high, long* out) {
  char* end = nullptr;
  *out = std::strtol(text, &end, 10);
  // "80x" stops at the x and fails; empty text leaves `end` at the start and fails too. *out is
  // overwritten even then.
  return end != text && *end == '\0' && *out >= low && *out <= high;
}

bool SRoomDriverOptions::Read(const std::string& name, const char* value, bool* known) {
  *known = true;
  if (name == "--api-url") {
    apiUrl = value;
  } else if (name == "--game-url") {
    gameUrl = value;
  } else if (name == "--room-host") {
    roomHost = value;
  } else if (name == "--room-port") {
    return Number(value, 1, 65535, &roomPort);
  } else if (name == "--device") {
    device = value;
  } else if (name == "--nickname") {
    nickname = value;
  } else if (name == "--title") {
    title = value;
  } else if (name == "--psid") {
    return Number(value, 1, 0x7FFFFFFE, &psid);
  } else if (name == "--role") {
    role = value;
  } else if (name == "--room") {
    return Number(value, 1, 0x7FFFFFFE, &room);
  } else if (name == "--level") {
    return Number(value, 1, 65535, &level);
  } else if (name == "--timer") {
    char* end = nullptr;
    timer = std::strtod(value, &end);
    // Both bounds are exclusive, and "nan" fails the comparisons.
    return end != value && *end == '\0' && timer > 0.0 && timer < 60.0;
  } else if (name == "--seconds") {
    return Number(value, 1, 3600, &seconds);
  } else if (name == "--resources") {
    resources = value;
  } else {
    *known = false;
    // A bad value leaves *known true, so a caller tries its own names only after this branch.
    return false;
  }
  return true;
}

bool SRoomDriverOptions::IsComplete() const {
  const bool enter = role == "enter";
  // The room number is required only for entering; a creator has none yet.
  return !apiUrl.empty() && !gameUrl.empty() && roomPort > 0 && !device.empty() && !nickname.empty() && psid > 0 &&
         (role == "create" || enter) && (!enter || room > 0);
}

int SRoomDriverOptions::SendRoomRequest() const {
  const uint16_t port = static_cast<uint16_t>(roomPort);
  const uint32_t session = static_cast<uint32_t>(psid);
  if (role == "create") {
    SRoomCreateParam param;
    param.m_nLevelId = static_cast<int32_t>(level);
    return GLI_CreateRoom(roomHost.c_str(), port, param, session);
  }
  SRoomEnterParam param;
  param.m_nRoomId = static_cast<int32_t>(room);
  param.m_nLevelId = static_cast<int32_t>(level);
  return GLI_EnterRoom(roomHost.c_str(), port, param, session);
}
