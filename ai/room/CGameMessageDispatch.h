#pragma once
// Where a relayed game message goes, by its id's range: the room's own
// messages (400 to 499) to the room flow, even outside a battle; everything
// else needs the battle's players. Player messages (0 to 99) go to the
// sender's remote player, but a player entering (6) is made here and a death
// (10) goes to the registry; messages to one player (200 to 299) from a
// player of the battle to the local player (CActorPlayer::OnHostRequest),
// but the answer to an entering player (202) is made here; the host's broadcasts (100 to 199) and requests (300 to 399)
// to the handlers built so far; the AI's (500 to 599) to the AI manager.
// Bodies are outside data: each handler takes exactly one whole record or
// refuses it. Part of the room and host manager; main thread only.
#include <cstdint>

class CActorPlayer;
class CNetRoomManager;

class CGameMessageDispatch {
 public:
  explicit CGameMessageDispatch(CNetRoomManager& manager);

  // A relayed game message: the header's sender and id, exactly the body.
  // 1 when handled, 0 when ignored or refused.
  int OnGameMessage(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size);
  // A player was made for another participant (or this device's own): the
  // host admits it (101 to its net id) unless it is this device's own
  // human player. 0 for null, else 1.
  int OnRemotePlayerCreated(CActorPlayer* player);

 private:
  int OnPlayerEnterGame(int32_t sender, const uint8_t* body, uint32_t size);
  int OnHostAddPlayer(int32_t sender, const uint8_t* body, uint32_t size);
  int OnPlayerToPlayer(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size);
  // The owner of a Gaming room tells a newcomer the rules' state.
  void SendRulesStateToNewcomer();

  CNetRoomManager& m_Manager;
};
