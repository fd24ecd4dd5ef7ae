#pragma once
// The room's flow on this device before and between battles: the automatic
// ready and start countdowns, the owner's test whether the game may begin,
// the players entering the battle with the owner, team changes and the
// automatic team balance, and the room messages (401 to 408) peers send
// each other through the room server. Part of the room and host manager,
// which owns one. Main thread.
#include <cstdint>
#include <utility>
#include <vector>

class CNetRoomManager;

class CRoomFlow {
 public:
  // The countdown's value when stopped.
  static constexpr float kCountdownOff = -2.0f;

  explicit CRoomFlow(CNetRoomManager& manager);
  CRoomFlow(const CRoomFlow&) = delete;
  CRoomFlow& operator=(const CRoomFlow&) = delete;

  // On: the owner starts its begin-game countdown; a guest arms its ready
  // (room preparing) or enter-game (room playing) countdown. Off: back to
  // Prepare while the room prepares, countdown stopped.
  void SetAutoReadyMode(bool on);
  bool GetAutoReadyMode() const { return m_bAutoReadyMode; }
  // Seconds; below -1 is off.
  void SetCountdown(float seconds) { m_fCountdown = seconds; }
  float GetCountdown() const { return m_fCountdown; }
  void StopCountdown() { m_fCountdown = kCountdownOff; }

  // Only for the owner in a preparing room: arms the start countdown (once)
  // while the game may begin, else stops it and posts the start timer -1.
  void StartBeginGameCountdown();
  // Once a frame: runs the countdown down, acts when it expires and posts
  // what the room screens show of it.
  void UpdateCountdown(float dt);
  // The owner's test by the room's competition mode.
  bool CanBeginGame();
  // The owner sends the PSIDs of its Ready players to all (403).
  void SendPlayersWithMasterEnterGame();
  // A player has loaded the level: the host's rules count down once the
  // last of those entering with the owner is in.
  void OnPlayerLoadLevelFinish(uint32_t psid);
  // {PSID, team} pairs; unknown PSIDs are skipped.
  void ApplyTeamColors(const std::vector<std::pair<uint32_t, int32_t>>& colors);
  // The host moves players from the larger team to the smaller when the
  // room asks for balance and the difference is beyond the tolerated one.
  void AutoBalanceTeams();
  // A room message (401 to 408) from a peer, exactly its body: 1 handled,
  // 0 ignored or refused.
  int OnRoomMessage(uint16_t id, const uint8_t* body, uint32_t size);

  const std::vector<uint32_t>& GetPlayersEnteringWithMaster() const { return m_PlayersEntering; }
  void ClearPlayersEntering() { m_PlayersEntering.clear(); }

 private:
  CNetRoomManager& m_Manager;
  float m_fCountdown = kCountdownOff;
  bool m_bAutoReadyMode = true;
  std::vector<uint32_t> m_PlayersEntering;
};
