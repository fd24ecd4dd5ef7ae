#pragma once
// The battle's fighters: the local player, and the remote and AI players
// by net id. Each frame every fighter takes its body update, its life-state
// step, an empty step and its update, in this order; the local player
// first, then the remote players, then the AI players. One instance at a
// time (the battle's player slot); main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CActorPlayer;
class CLivingObj;
class CNetActorPlayer;
struct SPlayerInit;

class CPlayerManager : public IBattleSubsystem, public CSingleton<CPlayerManager> {
 public:
  // Actor types CreatePlayer takes.
  enum { kLocalPlayerActor = 2, kRemotePlayerActor = 3, kAIPlayerActor = 41 };

  CPlayerManager();
  ~CPlayerManager() override;

  int32_t Initialise() override { return 0; }
  void Update(float dt) override;
  void DrawOverlay(float, int) override {}
  // Every fighter released and deleted; no local player afterwards.
  void Release() override;

  // Builds the local player from the record; false (nothing kept) when one
  // exists already or the build fails. AI players are made by the battle
  // with their brains (false without a battle that makes them).
  bool CreatePlayer(const SPlayerInit& init, int actorType);

  // The remote player of another device, by that device's net id: null
  // when the id is this device's, already has one, or the build fails.
  CNetActorPlayer* CreateRemotePlayer(int32_t netId, const SPlayerInit& init);
  CNetActorPlayer* GetRemotePlayer(int32_t netId) const;
  // The net id of the first remote player, by ascending net id, that the
  // session drives; -1 when none.
  int32_t GetRemotePlayerIdBySession(int32_t session) const;
  // The player left: released and deleted.
  void DeleteRemotePlayer(int32_t netId);
  // A received player message goes to the remote player of the sending
  // device only; a sender without one is refused. The remote player's
  // answer (1 handled), 0 when refused.
  int OnPlayerMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  // A death notice (10) from the victim's own device: the room's kill
  // notices take it, and an assist counts for its helper here. 1 when
  // applied, 0 when refused (another sender's victim, a malformed body).
  int OnDeadBroadcast(int32_t senderNetId, const uint8_t* body, uint32_t size);

  // A player the AI subsystem built with its brain, kept under the net id
  // of its seat; null (the player released and dropped) when the id has
  // one already.
  CActorPlayer* AddAIPlayer(int32_t netId, std::unique_ptr<CActorPlayer> player);
  CActorPlayer* GetAIPlayer(int32_t netId) const;
  // Appended in net-id order. The living-object forms fill a neighbour
  // query's list directly, so a kept list takes no block.
  void GetRemotePlayers(std::vector<CActorPlayer*>* out) const;
  void GetAIPlayers(std::vector<CActorPlayer*>* out) const;
  void GetRemotePlayers(std::vector<CLivingObj*>* out) const;
  void GetAIPlayers(std::vector<CLivingObj*>* out) const;

  CActorPlayer* GetLocalPlayer() const { return m_pLocalPlayer.get(); }
  // Local, then remote, then AI players; null when none has the uid.
  CActorPlayer* GetPlayerByUid(int64_t uid) const;
  int GetRemotePlayerCount() const { return static_cast<int>(m_mapRemotePlayers.size()); }
  int GetRedTeamCount() const { return CountTeam(kRedTeam, false); }
  int GetBlueTeamCount() const { return CountTeam(kBlueTeam, false); }
  int GetRedTeamAliveCount() const { return CountTeam(kRedTeam, true); }
  int GetBlueTeamAliveCount() const { return CountTeam(kBlueTeam, true); }

 private:
  static constexpr int32_t kRedTeam = 1;
  static constexpr int32_t kBlueTeam = 2;
  using PlayerMap = std::map<int32_t, std::unique_ptr<CActorPlayer>>;

  template <class Visit>
  void ForEachPlayer(Visit visit) const;
  int CountTeam(int32_t team, bool aliveOnly) const;
  static void Step(CActorPlayer* player, float dt);
  static void Destroy(std::unique_ptr<CActorPlayer>* player);

  std::unique_ptr<CActorPlayer> m_pLocalPlayer;
  PlayerMap m_mapRemotePlayers;
  PlayerMap m_mapAIPlayers;
};
