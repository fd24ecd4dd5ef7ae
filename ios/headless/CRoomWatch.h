#pragma once
// The room as a headless driver last saw it: tells the local player's room
// state ("<prefix>state <name>") and the other players' comings and goings
// ("player <psid> record <nickname>", "player left <psid>") as lines.
#include <cstdint>
#include <set>
#include <string>

class INetRoomManager;

class CRoomWatch {
 public:
  explicit CRoomWatch(std::string statePrefix = "") : m_StatePrefix(std::move(statePrefix)) {}
  void Look(INetRoomManager& manager);

 private:
  std::string m_StatePrefix;
  int32_t m_nState = -1;
  std::set<uint32_t> m_Seen;
};
