#pragma once
// A battle's registry without a world for the targets that feed game
// messages to the room and host manager: the local player and one mirror of
// another device, whose player the room knows by its user id beside a
// second device's. Players are their records alone: no files, meshes or
// physics.
#include <cstdint>

#include "FuzzTarget.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "net/room/records/SPlayerRoomAttrib.h"

namespace fuzz {

class CBareBattle : public IPlayerBattle {
 public:
  int LoadActorFile(CActor*, const char*) override { return 1; }
  const CTableMng* GetTables() override { return nullptr; }
  bool FindRoomPlayer(int64_t, SPlayerRoomRecord*) override { return false; }
  bool IsRealTimeOnlineMode() override { return true; }
  float GetTimeScale() override { return 1.0f; }
  bool IsMovementLocked() override { return false; }
  bool IsLookLocked() override { return false; }
  bool IsKillCameraRunning() override { return false; }
  float GetDipScale() override { return 1.0f; }
  void GetMoveLimits(int32_t* walk, int32_t* run) override { *walk = *run = 0; }
  int GetInputMode() override { return 0; }
  void TouchDeltaToAngles(float, float, float* dPitch, float* dYaw) override { *dPitch = *dYaw = 0.0f; }
  void PlaySound2D(const char*) override {}
  void Print(const char*) override {}
};

// Built in this order: the battle installed, the room's two records, the
// registry with the local player and the mirror.
struct SRoomBattle {
  static constexpr int32_t kMirrorNetId = 7;
  static constexpr int32_t kNewcomerNetId = 9;
  static constexpr uint64_t kLocalUid = 77;

  static SPlayerRoomAttrib RoomRecord(uint64_t uid, int32_t psid) {
    SPlayerRoomAttrib record;
    record.SetUid(uid);
    record.m_nPSID = psid;
    return record;
  }
  static SPlayerInit PlayerInit(uint64_t uid, int32_t session) {
    SPlayerInit init;
    init.m_nUid = static_cast<int64_t>(uid);
    init.m_nSessionId = session;
    return init;
  }

  explicit SRoomBattle(CNetRoomManager& room) {
    static CBareBattle battle;
    g_PlayerNeighbours.battle = &battle;
    SetLocalPSID(5);
    room.SetRoomPlayer(RoomRecord(501, 11));
    room.SetRoomPlayer(RoomRecord(502, 13));
    const SPlayerInit local = PlayerInit(kLocalUid, -1);
    me = players.CreatePlayer(&local, CPlayerManager::kLocalPlayerActor);
    FuzzCheck(me != nullptr, "the local player was not made");
    FuzzCheck(players.CreateRemotePlayer(kMirrorNetId, PlayerInit(501, 11)) != nullptr, "the mirror was not made");
  }
  // Neither player went and the local one is still this device's.
  void CheckPlayersStay() const {
    FuzzCheck(players.GetLocalPlayer() == me, "the local player changed");
    FuzzCheck(players.GetRemotePlayer(kMirrorNetId) != nullptr, "the mirror went");
  }

  CPlayerManager players;
  CActorPlayer* me = nullptr;
};

// The room logic as this device's or as a device that follows the mirror's
// as the host.
class CFuzzRoom : public CNetRoomManager {
 public:
  explicit CFuzzRoom(bool follower) : m_bFollower(follower) {}
  bool IsHost() override { return !m_bFollower; }
  int32_t GetHostNetId() override {
    return m_bFollower ? SRoomBattle::kMirrorNetId : CNetRoomManager::GetHostNetId();
  }

 private:
  bool m_bFollower;
};

// The feed (room, follower) runs once on the host and once on a device
// that follows the mirror's, with that room installed; both leave the
// battle's players where they were.
template <class Feed>
void FeedHostAndFollower(Feed feed) {
  for (const bool follower : {false, true}) {
    CFuzzRoom room(follower);
    SRoomBattle battle(room);
    g_GameNeighbours.room = &room;
    feed(room, follower);
    g_GameNeighbours.room = nullptr;
    battle.CheckPlayersStay();
  }
}

}  // namespace fuzz
