#pragma once
// Where the arena's other players become AI room players: the room
// records of the battle's rooms take them. Installed by the room
// subsystem; without one nothing is added. Main thread only.
#include <cstdint>
#include <string>

struct SAIRoomPlayer {
  int64_t uid = 0;
  std::string title;
  std::string nickname;
  int32_t level = 1;
  std::string avatarUrl;
  // The protector flags: fights on my side, on the opponent's side.
  bool ownSide = false;
  bool opponentSide = false;
};

class IAIRoomPlayers {
 public:
  virtual ~IAIRoomPlayers() = default;
  virtual void AddAIRoomPlayer(const SAIRoomPlayer& player) = 0;

  // The process-wide one; null removes it.
  static void Install(IAIRoomPlayers* players) { Slot() = players; }
  static IAIRoomPlayers* Get() { return Slot(); }

 private:
  static IAIRoomPlayers*& Slot() {
    static IAIRoomPlayers* installed = nullptr;
    return installed;
  }
};
