#pragma once
// A room list's reply read by the shared list request as the frame's
// dispatch does; the request is emptied again afterwards. False when the
// data is no JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "net/requests/server/CGameHttp_roomList.h"
#include "net/wire/CWireReader.h"

namespace fuzz {

inline bool ReadRoomListReply(const uint8_t* data, size_t size, std::vector<SRoomListRow>* rows, int32_t* count) {
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return false;
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  list->StoreReply(0, "", std::move(reply), "");
  list->Dispatch();
  *rows = list->GetRooms();
  *count = list->GetRoomCount();
  list->ClearCache();
  return true;
}

}  // namespace fuzz
