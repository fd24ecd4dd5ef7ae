// A relayed game message into the room and host manager's dispatch while a
// battle's registry holds the local player and one mirror of another
// device; the room knows that device's player and a second one by their
// user ids. The first byte picks the header's sender (the local player,
// the mirror, the second device, nobody, or the byte itself), the next two
// are the message id, the rest is the body. Whatever comes, the answer is
// taken or refused, at most the sender's own mirror is added, and nothing
// else of the registry changes.
#include <memory>

#include "FuzzTarget.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "ai/room/CGameMessageDispatch.h"
#include "ai/room/CNetRoomManager.h"
#include "net/room/records/SPlayerRoomAttrib.h"

namespace {

constexpr int32_t kMirrorNetId = 7;
constexpr int32_t kNewcomerNetId = 9;
constexpr uint64_t kLocalUid = 77;

// The fighters' battle without a world: no files, meshes or physics, so
// that players are their records alone.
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

SPlayerRoomAttrib RoomRecord(uint64_t uid, int32_t psid) {
  SPlayerRoomAttrib record;
  record.SetUid(uid);
  record.m_nPSID = psid;
  return record;
}

SPlayerInit PlayerInit(uint64_t uid, int32_t session) {
  SPlayerInit init;
  init.m_nUid = static_cast<int64_t>(uid);
  init.m_nSessionId = session;
  return init;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1u << 16)) return 0;
  static CBareBattle battle;
  g_PlayerNeighbours.battle = &battle;
  SetLocalPSID(5);
  CNetRoomManager room;
  room.SetRoomPlayer(RoomRecord(501, 11));
  room.SetRoomPlayer(RoomRecord(502, 13));
  CPlayerManager players;
  const SPlayerInit local = PlayerInit(kLocalUid, -1);
  CActorPlayer* me = players.CreatePlayer(&local, CPlayerManager::kLocalPlayerActor);
  fuzz::FuzzCheck(me != nullptr, "the local player was not made");
  fuzz::FuzzCheck(players.CreateRemotePlayer(kMirrorNetId, PlayerInit(501, 11)) != nullptr, "the mirror was not made");

  const int32_t senders[] = {me->GetObjectId(), kMirrorNetId, kNewcomerNetId, -1};
  const int32_t sender = data[0] < 4 ? senders[data[0]] : static_cast<int32_t>(data[0]);
  const auto id = static_cast<uint16_t>(data[1] | data[2] << 8);
  CGameMessageDispatch dispatch(room);
  const int taken = dispatch.OnGameMessage(sender, id, data + 3, static_cast<uint32_t>(size - 3));
  fuzz::FuzzCheck(taken == 0 || taken == 1, "a message answered neither taken nor refused");
  fuzz::FuzzCheck(players.GetLocalPlayer() == me, "the local player changed");
  fuzz::FuzzCheck(players.GetRemotePlayer(kMirrorNetId) != nullptr, "the mirror went");
  const int mirrors = players.GetRemotePlayerCount();
  fuzz::FuzzCheck(mirrors == 1 || (mirrors == 2 && players.GetRemotePlayer(sender) != nullptr),
                  "a mirror was made for another than the sender");
  return 0;
}
