#pragma once
// The battle's ranking of its players (the players-top list): each player's
// place (1 first, 0 unranked) kept in its battle statistics. Everyone starts
// ranked by net id; a player who scores moves up above every player with a
// lower score, and those it passes move down by one. The host's list is the
// one that counts: it sends it after every score (117), the others apply
// it. Main thread only.
#include <cstdint>
#include <map>

class CActorPlayer;

class CPlayersTop {
 public:
  // The battle's players by net id.
  using Players = std::map<int32_t, CActorPlayer*>;
  // Net id to place.
  using Places = std::map<int32_t, uint8_t>;

  // Places 1, 2, 3, ... in ascending net id.
  static Places Initial(const Players& players);
  // The player's place after its score under the rules type; true when it
  // moved. Unranked players are neither passed nor moved.
  static bool Raise(CActorPlayer* player, int rulesType, const Players& players);
  // Every player's place, as the host sends it.
  static Places Current(const Players& players);
};
