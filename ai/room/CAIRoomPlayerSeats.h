#pragma once
// Where the arena's other players take their seats: each player the arena
// requests bring becomes an AI room record of the room manager with a
// session id and a slot nobody else holds, so that his fighter is built
// with his names, portrait and level and a person id of its own. The
// protectors fighting on my side carry the first AI kind. Main thread only.
#include <cstdint>

#include "net/requests/arena/IAIRoomPlayers.h"

class CNetRoomManager;

class CAIRoomPlayerSeats : public IAIRoomPlayers {
 public:
  // AI session ids start far above those the room server hands out.
  static constexpr int32_t kFirstAISession = 0x40000000;

  explicit CAIRoomPlayerSeats(CNetRoomManager* room) : m_pRoom(room) {}
  // A player seated already keeps his seat and takes the new names.
  void AddAIRoomPlayer(const SAIRoomPlayer& player) override;

 private:
  CNetRoomManager* m_pRoom;
};
