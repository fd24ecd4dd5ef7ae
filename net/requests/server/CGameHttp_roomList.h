#pragma once
// "server/room_list": one page of the open rooms. The room list screen, the
// room flow's automatic match and the matchmaking agent share the one
// instance: each sets the query and sends with its own completion, which
// alone hears that send's outcome (a send while another waits is refused at
// once, so a reply never reaches the wrong caller). The reply's count and
// rooms are kept until the next send.
#include <cstdint>
#include <vector>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/requests/server/SRoomListRow.h"
#include "net/wire/ApiNames.h"

class CGameHttp_roomList : public CGameHttpRecordRequest {
 public:
  static CGameHttp_roomList* GetSharedInstance() { return SharedInstance<CGameHttp_roomList>(); }

  void SetCompetitionMode(int32_t mode) { m_nCompetitionMode = mode; }
  void SetPageSize(int32_t size) { m_nPageSize = size; }
  void SetPageIndex(int32_t index) { m_nPageIndex = index; }
  void SetJoinFilter(int32_t filter) { m_nJoinFilter = filter; }
  void SetRoomLevel(int32_t level) { m_nRoomLevel = level; }
  void SetMapId(int32_t mapId) { m_nMapId = mapId; }
  int32_t GetMapId() const { return m_nMapId; }

  // The reply's "room_cnt": the rooms of every page that pass the filters.
  int32_t GetRoomCount() const;
  // A copy of the kept rooms.
  std::vector<SRoomListRow> GetRooms() const;
  // Drops a kept room (a caller that tried it); false past the end.
  bool RemoveRoom(size_t index);
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_roomList() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerRoomList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nCompetitionMode = -1;
  int32_t m_nPageSize = 10;
  int32_t m_nPageIndex = -1;
  int32_t m_nJoinFilter = 0;
  int32_t m_nRoomLevel = 1;
  int32_t m_nMapId = -1;
  int32_t m_nRoomCount = 0;
  std::vector<SRoomListRow> m_vecRooms;
};
