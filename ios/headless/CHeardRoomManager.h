#pragma once
// The room and host manager as the room client reaches it, for a headless
// driver: each game message this device receives is told as a line before
// the manager takes it, and so is each notice; everything else goes
// straight through.
#include <cstdint>
#include <initializer_list>

#include "net/room/INetRoomManager.h"

class CHeardRoomManager : public INetRoomManager {
 public:
  explicit CHeardRoomManager(INetRoomManager& manager) : m_Manager(manager) {}
  bool IsHost() override { return m_Manager.IsHost(); }
  void SetHostPSID(int32_t psid) override { m_Manager.SetHostPSID(psid); }
  int32_t GetHostPSID() const override { return m_Manager.GetHostPSID(); }
  int ResetOnce() override { return m_Manager.ResetOnce(); }
  void Reset() override { m_Manager.Reset(); }
  void ResetAfterBattle() override { m_Manager.ResetAfterBattle(); }
  void ClearBattleState() override { m_Manager.ClearBattleState(); }
  void ResetRoomPlayers() override { m_Manager.ResetRoomPlayers(); }
  SPlayerRoomAttrib* GetLocalRoomPlayer() override { return m_Manager.GetLocalRoomPlayer(); }
  void SetLocalPlayerState(int32_t state) override { m_Manager.SetLocalPlayerState(state); }
  void SetRoomPlayer(const SPlayerRoomAttrib& record) override { m_Manager.SetRoomPlayer(record); }
  void RemoveRoomPlayer(uint32_t psid) override { m_Manager.RemoveRoomPlayer(psid); }
  bool HasRoomPlayer(uint32_t psid) override { return m_Manager.HasRoomPlayer(psid); }
  SPlayerRoomAttrib* FindRoomPlayerByPSID(uint32_t psid) override { return m_Manager.FindRoomPlayerByPSID(psid); }
  int CountTeamPlayers(int32_t team) override { return m_Manager.CountTeamPlayers(team); }
  const RoomPlayerMap& GetRoomPlayers() const override { return m_Manager.GetRoomPlayers(); }
  void SetAutoReadyMode(bool on) override { m_Manager.SetAutoReadyMode(on); }
  void SetCountdown(float seconds) override { m_Manager.SetCountdown(seconds); }
  void StartBeginGameCountdown() override { m_Manager.StartBeginGameCountdown(); }
  bool CanBeginGame() override { return m_Manager.CanBeginGame(); }
  void SendPlayersWithMasterEnterGame() override { m_Manager.SendPlayersWithMasterEnterGame(); }
  void OnPlayerLoadLevelFinish(uint32_t psid) override { m_Manager.OnPlayerLoadLevelFinish(psid); }
  // Told as "notice <type> <texts...>", then handed on.
  void AddSystemMessage(int type, std::initializer_list<const char*> args) override;
  CActorPlayer* SelectVIP(int32_t team, int32_t excludedNetId) override {
    return m_Manager.SelectVIP(team, excludedNetId);
  }
  // Told as "got <id> from <sender net id> [<the body's first i32>]", then
  // handed on.
  int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) override;

 private:
  INetRoomManager& m_Manager;
};
