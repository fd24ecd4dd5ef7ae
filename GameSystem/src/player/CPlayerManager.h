#pragma once
// The battle's fighters: the local player, and the remote and AI players
// by net id, which it owns. Each frame every fighter takes its body update, its life-state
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

  int32_t Init() { return 0; }
  // Every fighter released and deleted (as Release).
  void Clear() { Release(); }

  // Creates, builds and registers a player of the kind (2 local, 3 remote
  // under its own net id, 41 AI through the battle, which brings its
  // brain); the player, or null for a null record, another kind, a local
  // player that exists already, a failed build or a net id already taken
  // (the new player is destroyed). The local player's creation tells every
  // other player (6).
  CActorPlayer* CreatePlayer(const SPlayerInit* init, int kind);
  // The same, true when made.
  bool CreatePlayer(const SPlayerInit& init, int actorType) { return CreatePlayer(&init, actorType) != nullptr; }

  // The remote player of another device, by that device's net id: null
  // when the id is this device's, already has one, or the build fails.
  // The init record's session id is the player's (its PSID).
  CNetActorPlayer* CreateRemotePlayer(int32_t netId, const SPlayerInit& init);
  CNetActorPlayer* GetRemotePlayer(int32_t netId) const;
  // The net id of the first remote player, by ascending net id, that the
  // session drives; -1 when none.
  int32_t GetRemotePlayerIdBySession(int32_t session) const;
  // Registers the player under its net id: 1, or 0 for null, a player
  // without a runtime id or a net id already registered (the entry stays;
  // the refused player is destroyed).
  int AddRemotePlayer(std::unique_ptr<CNetActorPlayer> player);
  int AddAIPlayer(std::unique_ptr<CActorPlayer> player);
  // A player the AI subsystem built with its brain, kept under the net id
  // of its seat; null (the player released and dropped) when the id has
  // one already.
  CActorPlayer* AddAIPlayer(int32_t netId, std::unique_ptr<CActorPlayer> player);
  CActorPlayer* GetAIPlayer(int32_t netId) const;
  // Released, deleted and forgotten: 0, or 1 when the player is not one of
  // the registry's remote (AI) players.
  int DeleteRemotePlayer(CActorPlayer* player);
  int DeleteAIPlayer(CActorPlayer* player);
  // The remote player's session left the room: the local player forgets
  // it, it is marked dead and buried (the dead-object list deletes it
  // later) and the rules drop it. 0, or 1 when no remote player has the id.
  int RemoveLeftPlayer(int32_t netId);

  // A received player message goes to the remote player of the sending
  // device only; a sender without one is refused. The remote player's
  // answer (1 handled), 0 when refused.
  int OnPlayerMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  // A death notice (10) from the victim's own device: the room's kill
  // notices take it, and an assist counts for its helper here. 1 when
  // applied, 0 when refused (another sender's victim, a malformed body).
  int OnDeadBroadcast(int32_t senderNetId, const uint8_t* body, uint32_t size);

  // Appended in net-id order. The living-object forms fill a neighbour
  // query's list directly, so a kept list takes no block.
  void GetRemotePlayers(std::vector<CActorPlayer*>* out) const;
  void GetAIPlayers(std::vector<CActorPlayer*>* out) const;
  void GetRemotePlayers(std::vector<CLivingObj*>* out) const;
  void GetAIPlayers(std::vector<CLivingObj*>* out) const;

  CActorPlayer* GetLocalPlayer() const { return m_pLocalPlayer.get(); }
  // The local player when the id is its own, else the remote, else the AI
  // player under the id; null when none.
  CActorPlayer* GetPlayerByNetId(int32_t netId) const;
  // The net id the registry keeps the player under (a mirror's may differ
  // from its runtime id); -1 for a player it does not hold.
  int32_t GetNetId(const CActorPlayer* player) const;
  // Local, then remote, then AI players; null when none has the uid.
  CActorPlayer* GetPlayerByUid(int64_t uid) const;
  int GetRemotePlayerCount() const { return static_cast<int>(m_mapRemotePlayers.size()); }

  // Teams: 0 evil, 1 red, 2 blue, 3 neutral. Every player on the team
  // counts, the departed and the dead too; the living ones are alive and
  // not marked dead.
  int CountTeamPlayers(int32_t team) const;
  int CountLivingTeamPlayers(int32_t team) const;
  int GetRedTeamCount() const { return CountTeamPlayers(kRedTeam); }
  int GetBlueTeamCount() const { return CountTeamPlayers(kBlueTeam); }
  int GetRedTeamAliveCount() const { return CountLivingTeamPlayers(kRedTeam); }
  int GetBlueTeamAliveCount() const { return CountLivingTeamPlayers(kBlueTeam); }
  // The list cleared, then the remote players on the team by ascending net
  // id, the local player, the AI players by ascending net id; the living
  // form leaves out players marked dead.
  void GetTeamPlayers(int32_t team, std::vector<CActorPlayer*>* out) const;
  void GetLivingTeamPlayers(int32_t team, std::vector<CActorPlayer*>* out) const;

  // The player becomes its team's only VIP: 1, or 0 when no player has the
  // id.
  int SetVIP(int32_t netId);
  int CountVIPs(int32_t team) const;
  bool HasVIP(int32_t team) const { return CountVIPs(team) > 0; }
  // The first VIP in GetTeamPlayers order; null when none.
  CActorPlayer* GetVIP(int32_t team) const;

  // Every AI player not marked dead ends itself (reason 1).
  void KillAllAIPlayers();
  // Around the rage system's state changes, for every player (local,
  // remote, AI): the begin stops the held weapon's looping sounds; the end
  // has nothing to undo.
  void NotifyRageStateBegin();
  void NotifyRageStateEnd();

 private:
  static constexpr int32_t kRedTeam = 1;
  static constexpr int32_t kBlueTeam = 2;
  using PlayerMap = std::map<int32_t, std::unique_ptr<CActorPlayer>>;

  template <class Visit>
  void ForEachPlayer(Visit visit) const;
  void CollectTeam(int32_t team, bool livingOnly, std::vector<CActorPlayer*>* out) const;
  static void Step(CActorPlayer* player, float dt);
  static void Destroy(std::unique_ptr<CActorPlayer>* player);
  // 0 when the player was in the map (now deleted), else 1.
  static int DeletePlayer(PlayerMap* players, CActorPlayer* player);

  std::unique_ptr<CActorPlayer> m_pLocalPlayer;
  PlayerMap m_mapRemotePlayers;
  PlayerMap m_mapAIPlayers;
};
