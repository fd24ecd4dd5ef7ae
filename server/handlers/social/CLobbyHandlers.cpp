/*
 * Answers the lobby's queries: rooms to join, idle room servers, a slice of a ranking and a
 * player's uid by nickname. The room queries read a directory through a shared pointer that may be
 * null, and then answer with empty lists rather than an error. The ranking and the nickname search
 * read the request's database instead. Pages and places count from 1 on the wire and are turned
 * into zero-based positions here. None of the handlers opens a record session.
 */
#include "server/handlers/social/CLobbyHandlers.h"

#include <json-c/json.h>

#include <vector>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CArenaRoster.h"
#include "server/records/CRankBoard.h"
#include "server/records/RecordFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"

namespace {

namespace Lobby = ApiNames::Lobby;
namespace Record = ApiNames::Record;

// The largest signed 32-bit value. It also bounds the page number, which keeps the 64-bit paging
// arithmetic from overflowing.
constexpr int64_t kLobbyMaxInt = 2147483647;

}  // namespace

void CLobbyHandlers::AddTo(CHandlerTable& table) {
  // Every path checks the asker's token (in the store's transaction).
  auto add = [&table](const char* path, CHandlerTable::Handler handler) {
    // A fresh entry for each path, with everything but the handler left at its default.
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    table.Add(path, entry);
  };
  add(ApiNames::Path::kServerRoomList, [this](SRequestContext& r) { return RoomList(r); });
  add(ApiNames::Path::kServerFreePsList, [this](SRequestContext& r) { return FreeServers(r); });
  add(ApiNames::Path::kServerRankList, [this](SRequestContext& r) { return RankList(r); });
  add(ApiNames::Path::kServerSearchUid, [this](SRequestContext& r) { return SearchUid(r); });
}

// A room must pass every filter, and each has its own value for off: below 0 for mode and level, 0
// or below for the map, 0 for joining. The level is an upper bound, so 5 admits rooms of level 5
// and lower. The join filter wants a waiting room with a free seat.
bool CLobbyHandlers::Shows(const IRoomDirectory::SRoom& room, int64_t mode, int64_t mapId, int64_t roomLevel,
                           int64_t joinFilter) {
  if (mode >= 0 && room.competitionMode != mode) return false;
  if (mapId > 0 && room.mapId != mapId) return false;
  if (roomLevel >= 0 && room.roomLevel > roomLevel) return false;
  return joinFilter == 0 || (room.gameStatus == Lobby::kRoomWaiting && room.currPlayers < room.maxPlayers);
}

int CLobbyHandlers::RoomList(SRequestContext& request) {
  int64_t size = 0;
  int64_t page = 0;
  // These starting values are the off values of Shows, and they stay in place when the client
  // leaves a filter out.
  int64_t mode = -1;
  int64_t mapId = -1;
  int64_t roomLevel = -1;
  int64_t joinFilter = 0;
  const CRequestFields& fields = request.fields;
  // Absent filters take everything; a filter given takes its range.
  auto optional = [&fields](const char* key, int64_t low, int64_t high, int64_t* value) {
    // An absent key leaves the value untouched and passes; a key that is present but malformed or
    // out of range refuses the whole request.
    return !fields.Has(key) || fields.IntIn(key, low, high, value);
  };
  if (!fields.IntIn(Lobby::kPageSize, 1, Lobby::kMaxPageSize, &size) ||
      !fields.IntIn(Lobby::kPageIndex, 1, kLobbyMaxInt, &page) ||
      !optional(Lobby::kCompetionMode, -1, kLobbyMaxInt, &mode) || !optional(Lobby::kMapId, -1, kLobbyMaxInt, &mapId) ||
      !optional(Lobby::kRoomLvl, -1, kLobbyMaxInt, &roomLevel) || !optional(Lobby::kJoinFilter, 0, 1, &joinFilter)) {
    return ApiNames::kCodeInvalidArgument;
  }
  // Loaded once, so the null check and the call use the same pointer even if another thread
  // changes it meanwhile.
  const IRoomDirectory* directory = m_Rooms.load();
  const std::vector<IRoomDirectory::SRoom> rooms =
      directory != nullptr ? directory->Rooms() : std::vector<IRoomDirectory::SRoom>();
  CWireWriter list = CWireWriter::Array();
  int64_t count = 0;
  // Zero-based position among the matching rooms: page 3 of size 20 starts at 40 and takes
  // positions 40 to 59.
  const int64_t first = (page - 1) * size;
  for (const IRoomDirectory::SRoom& room : rooms) {
    if (!Shows(room, mode, mapId, roomLevel, joinFilter)) continue;
    if (count >= first && count < first + size) {
      CWireWriter entry;
      // Only whether a password exists is sent, as the text 1 or 0, not the password.
      entry.SetInt(Lobby::kRoomId, room.roomId).Set(Lobby::kRoomPwd, room.hasPassword ? "1" : "0");
      entry.Set(Lobby::kName, room.name).SetInt(Lobby::kMapId, room.mapId);
      entry.SetInt(Lobby::kMaxPlayer, room.maxPlayers).SetInt(Lobby::kCurrPlayer, room.currPlayers);
      entry.SetInt(Lobby::kCompetionMode, room.competitionMode).SetInt(Lobby::kGameStatus, room.gameStatus);
      entry.Set(Lobby::kRoomSetting, room.setting).Set(Lobby::kPsIp, room.serverIp);
      entry.SetInt(Lobby::kPsPort, room.serverPort);
      list.AppendValue(std::move(entry));
    }
    // Counts matches outside the page too, so the loop runs to the end and the reply carries the
    // full total. A page past the end gives an empty list with that total.
    ++count;
  }
  request.reply.SetInt(Lobby::kRoomCnt, count);
  request.reply.SetValue(Lobby::kRoomList, std::move(list));
  return ApiNames::kCodeOk;
}

int CLobbyHandlers::FreeServers(SRequestContext& request) {
  const IRoomDirectory* directory = m_Rooms.load();
  CWireWriter list = CWireWriter::Array();
  if (directory != nullptr) {
    for (const IRoomDirectory::SRoomServer& server : directory->FreeServers()) {
      CWireWriter entry;
      entry.Set(Lobby::kIp, server.ip).SetInt(Lobby::kPort, server.port);
      list.AppendValue(std::move(entry));
    }
  }
  request.reply.SetValue(Lobby::kPsList, std::move(list));
  return ApiNames::kCodeOk;
}

// Builds the whole board first, since the asker's own place is looked up in all of it, and then
// loads player files only for the requested places.
int CLobbyHandlers::RankList(SRequestContext& request) {
  CRankBoard::EType type;
  CRankBoard::ECycle cycle;
  int64_t start = 0;
  int64_t end = 0;
  // The order matters: start is read before it serves as the lower bound of end, which refuses
  // reversed ranges. Both ends are included, so 1 to 50 spans 50 places. Type and cycle have no
  // value until their parsers succeed.
  if (!CRankBoard::TypeOf(request.fields.Text(Lobby::kRankType), &type) ||
      !CRankBoard::CycleOf(request.fields.Text(Lobby::kRankCycle), &cycle) ||
      !request.fields.IntIn(Lobby::kRankStart, 1, kLobbyMaxInt, &start) ||
      !request.fields.IntIn(Lobby::kRankEnd, start, kLobbyMaxInt, &end) || end - start + 1 > Lobby::kMaxRankSpan) {
    return ApiNames::kCodeInvalidArgument;
  }
  const CArenaSettings& arena = m_Config.arena;
  const std::vector<CRankBoard::SPlace> places =
      CRankBoard(*request.db, request.zoneId, arena, m_Config.entry.utcOffsetSeconds)
          .Places(type, cycle, m_Clock.NowSeconds());
  // Stays -1 when the asker is not on the board; otherwise it is the place from 1, whether or not
  // it lies in the requested range.
  int64_t mine = -1;
  for (size_t i = 0; i < places.size() && mine < 0; ++i) {
    if (places[i].uid == request.uid) mine = static_cast<int64_t>(i) + 1;
  }
  CArenaRoster roster(*request.db, request.zoneId, arena, m_Config.entry.newPlayer, m_Config.entry.brokeragePrice);
  CWireWriter list = CWireWriter::Array();
  // An end past the board is cut to its length, and a start past it gives an empty list. Place 1
  // is index 0.
  for (int64_t place = start; place <= end && place <= static_cast<int64_t>(places.size()); ++place) {
    const CRankBoard::SPlace& at = places[static_cast<size_t>(place - 1)];
    // The role is a raw pointer obtained from this file, so the file has to stay alive until the
    // row is filled.
    CWireReader::JsonPtr file = roster.File(at.uid, 0);
    json_object* role = RecordFields::Object(file.get(), Record::kRoleInfo);
    CWireWriter row;
    row.SetInt(ApiNames::Arena::kUid, at.uid);
    row.Set(ApiNames::Arena::kPortraitUrl, RecordFields::Text(role, Record::kAvatarUrl));
    // The clan name field carries the player's title from the record.
    row.Set(ApiNames::Arena::kClanName, RecordFields::Text(role, Record::kUserTitle));
    row.Set(ApiNames::Arena::kNickName, RecordFields::Text(role, Record::kNickname));
    row.SetInt(ApiNames::Arena::kRankLevel, RecordFields::Int(role, Record::kLevel, 1));
    // The board's value is brought into 32-bit range before it goes on the wire.
    row.SetInt(Lobby::kCurrRankVal, RecordFields::Clamp32(at.value));
    list.AppendValue(std::move(row));
  }
  request.reply.SetValue(Lobby::kRankList, std::move(list));
  request.reply.SetInt(Lobby::kMyRank, mine);
  return ApiNames::kCodeOk;
}

// Finding nobody is a normal answer: the code is OK and the uid is 0. Only an empty or overlong
// nickname is refused, with the length counted in bytes.
int CLobbyHandlers::SearchUid(SRequestContext& request) {
  const std::string& nickname = request.fields.Text(Lobby::kSearchNickname);
  if (nickname.empty() || nickname.size() > ApiNames::Account::kMaxNickname) return ApiNames::kCodeInvalidArgument;
  int64_t found = CAccountStore(*request.db).NicknameOwner(nickname);
  // Only a player of this zone is found.
  std::string body;
  // Accounts are looked up without a zone, so an owner who has no record in this zone is turned
  // into 0. The record's text is needed only as an output argument and is not used.
  if (found != 0 && !CRecordStore(*request.db).Find(found, request.zoneId, body)) found = 0;
  request.reply.SetInt(Lobby::kSearchUid, found);
  return ApiNames::kCodeOk;
}
