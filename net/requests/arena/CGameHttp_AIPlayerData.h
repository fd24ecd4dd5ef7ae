#pragma once
// "server/get_file": the whole public records of other players (arena
// opponents, their bodyguards). Sends the uid list ("get_uids"); applying a
// reply with code 0 stores each "file_list" record in the record store
// under its uid, adds the player as an AI room player and collects the
// uids of the player's bodyguards ("employ_list"). A record of a uid that
// was not asked for, or of my own uid, is refused with a log line.
#include <cstdint>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/IAIRoomPlayers.h"
#include "net/wire/ApiNames.h"

struct SWebSavePlayerData;

class CGameHttp_AIPlayerData : public CGameHttpBase {
 public:
  static CGameHttp_AIPlayerData* GetSharedInstance() { return SharedInstance<CGameHttp_AIPlayerData>(); }

  // Empties the notifications, the uid list and the collected bodyguards.
  virtual void Reset();
  void AddUid(int64_t uid) { m_vecUids.push_back(uid); }
  const std::vector<int64_t>& GetUids() const { return m_vecUids; }
  const std::vector<int64_t>& GetBodyguards() const { return m_vecBodyguards; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_AIPlayerData() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerGetFile; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  // The room-player record of a stored record.
  virtual void AddAIRoomPlayer(const SWebSavePlayerData& record);
  static SAIRoomPlayer RoomPlayerOf(const SWebSavePlayerData& record);
  static void SendToRoom(const SAIRoomPlayer& player);

 private:
  std::vector<int64_t> m_vecUids;
  std::vector<int64_t> m_vecBodyguards;
};
