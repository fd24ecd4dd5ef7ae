// Cost of the host's battle frame with 11 remote players, against the same
// frame with 11 local bots, on the depot level (1007) with the local
// fighter standing in the first room. A recording battle runs once before
// both: 11 bots (half on the fighter's team, as the logic benches make
// them) fight for a while, then each introduces itself as a newcomer does
// (message 6 with its place) and its device's messages are recorded frame
// by frame as the game writes them: the move states of the player's own
// stream (message 7, full and delta bodies, at most
// "n_SendPlayerSyncPosMsgCountPerSecond" a second, with the speed the bot
// walked), its gun starting and stopping fire and reloading (1) as the
// bot's gun did, and a pick-up request (301) for one of the level's drop
// items every two seconds. The remote frame hands the frame's recorded
// messages to the room manager's OnGameMessage from the players' net ids,
// then runs the game system's update; the local frame runs the update with
// the bots. Both time the recorded frames after kWarmUpFrames (the bots
// fighting, the remote players entered and streaming); the fighters' hit
// points are kept high outside the time.
//
// Counters: "local_ms" and "remote_ms" the frame's thread processor time,
// "deliver_ms" the remote frame's share spent in OnGameMessage, "x_local"
// the remote frame's multiple of the local one (target at most 1.2);
// "players" the bots or remote players at the end, "fighters_hurt" the hit
// points the bots' fighting took a frame; per remote player "states_per_s",
// "actions_per_s", "requests_per_s" and "bytes_per_s" its device sent,
// "full_share" the full states' share of the states, "apart_m" how far the
// remote players ended from where their bots were at the same frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/CPlayerStateStream.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "ai/room/CSendRecordingRoom.h"
#include "bench/DepotLevelBench.h"
#include "bench/ThreadSeconds.h"
#include "net/room/NetRoomManagerSlot.h"

namespace {

constexpr int kPlayers = 11;
// The bots find each other before the recording, the remote players enter
// and settle before the timed frames.
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 600;
constexpr int kRecordedFrames = kWarmUpFrames + kTimedFrames;
constexpr int kFramesPerSecond = 30;
// Each player asks for an item every two seconds, the players in turn.
constexpr int kPickUpFrames = 2 * kFramesPerSecond;
// The streams' clock starts well after zero, as a device's does.
constexpr int32_t kClockStartMs = 5000;
constexpr int32_t kFirstRemotePsid = 100;

struct SRecordedMessage {
  int32_t sender;
  uint16_t id;
  size_t offset;
  uint32_t size;
};

// One remote player's introduction: the room's record of it and its 6.
struct SRemoteIntroduction {
  int32_t netId;
  int32_t psid;
  uint64_t uid;
  int32_t team;
  std::vector<uint8_t> body;
};

// What the 11 devices sent, frame by frame, with the bots' places at the
// last frame.
struct SPlayersRecording {
  std::vector<SRemoteIntroduction> introductions;
  std::vector<SRecordedMessage> messages;
  std::vector<uint8_t> bytes;
  std::vector<size_t> frameEnds;
  std::vector<float> lastPositions;
  size_t states = 0;
  size_t fullStates = 0;
  size_t actions = 0;
  size_t requests = 0;
  bool made = false;
};

// A bot's gun as last seen.
struct SGunWatch {
  uint32_t equipId = 0xFFFFFFFFu;
  int32_t clip = 0;
  bool firing = false;
};

// The depot battle with the bots fighting round the fighter, whose hit
// points stay high outside the time.
class CPlayersBattle : public CDepotLevelBench {
 public:
  CPlayersBattle() = default;

  void AddBots() {
    AddBotsAndMonsters(kPlayers, 0);
    m_neighbours.GetAIPlayers(&m_Bots);
  }
  void Steady() { KeepBattleSteady(0); }
  int32_t NowMs(int frame) const { return kClockStartMs + frame * 1000 / kFramesPerSecond; }
  const std::vector<CLivingObj*>& Bots() const { return m_Bots; }
  double FightersHurt() const { return m_fFightersHurt; }

 protected:
  std::vector<CLivingObj*> m_Bots;
};

// The recording battle: the bots' devices' messages kept where the room
// would send them.
class CRecordingBattle : public CPlayersBattle {
 public:
  bool Record(SPlayersRecording* out) {
    if (!IsLoaded()) return false;
    AddBots();
    if (static_cast<int>(m_Bots.size()) != kPlayers) return false;
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    CDropItemSystem* drops = CDropItemSystem::GetSingleton();
    if (drops == nullptr || drops->GetItems().empty()) return false;
    for (const auto& item : drops->GetItems()) m_Items.push_back(static_cast<int32_t>(item.first));
    // The recorder installs itself as the process's room manager: the
    // battle's stays.
    CSendRecordingRoom recorder;
    SetNetRoomManager(&m_room);
    for (int i = 0; i < kPlayers; ++i) Introduce(i, &recorder, out);
    std::vector<CPlayerStateStream> streams(kPlayers);
    std::vector<SGunWatch> guns(kPlayers);
    std::vector<float> places;
    for (CLivingObj* bot : m_Bots) places.insert(places.end(), bot->GetPositionRef(), bot->GetPositionRef() + 3);
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
      Silently([&] { Frame(); });
      g_GameNeighbours.room = &recorder;
      for (int i = 0; i < kPlayers; ++i) {
        auto* bot = static_cast<CActorPlayer*>(m_Bots[static_cast<size_t>(i)]);
        recorder.m_Sent.clear();
        streams[static_cast<size_t>(i)].Update(NowMs(frame), StateOf(bot, &places[3 * static_cast<size_t>(i)]));
        RecordWeapon(bot, &guns[static_cast<size_t>(i)]);
        if ((frame + i * kPickUpFrames / kPlayers) % kPickUpFrames == 0) {
          SendHostPickupItem(m_Items[static_cast<size_t>(frame / kPickUpFrames + i) % m_Items.size()]);
        }
        Keep(bot->GetObjectId(), recorder, out);
      }
      g_GameNeighbours.room = &m_room;
      out->frameEnds.push_back(out->messages.size());
    }
    for (CLivingObj* bot : m_Bots) {
      out->lastPositions.insert(out->lastPositions.end(), bot->GetPositionRef(), bot->GetPositionRef() + 3);
    }
    return true;
  }

 private:
  void Frame() {
    Steady();
    m_system->Update(kFrame);
  }
  // The bot's state as a player's device writes it, with the speed it
  // walked since the last frame: a bot's own speed field is the player
  // model's, which its brain's steps do not use.
  static SSyncPlayerStateMsg StateOf(CActorPlayer* bot, float* lastPlace) {
    SSyncPlayerStateMsg state = bot->MakeNetState();
    const float* at = bot->GetPositionRef();
    state.m_fSpeed = std::hypot(at[0] - lastPlace[0], at[2] - lastPlace[2]) * kFramesPerSecond / kWorldUnitsPerMetre;
    for (int k = 0; k < 3; ++k) lastPlace[k] = at[k];
    return state;
  }
  // What the bot's gun did this frame, as its own device tells it: fire
  // started when the clip first goes down (or the trigger is held), stopped
  // when it no longer does, a reload when it fills again.
  static void RecordWeapon(CActorPlayer* bot, SGunWatch* watch) {
    CBaseWeapon* weapon = bot->GetCurrentWeapon();
    if (weapon == nullptr) return;
    CBaseWeapon::SInfo gun;
    weapon->FillInfo(&gun);
    const bool same = gun.m_dwEquipID == watch->equipId;
    const bool firing = bot->IsFireHeld() != 0 || (same && gun.m_nClip < watch->clip);
    if (same && gun.m_nClip > watch->clip) SendWeaponAction(kWeaponActionReload, gun.m_dwEquipID);
    if (firing != watch->firing) SendWeaponAction(firing ? kWeaponActionFire : kWeaponActionStopFire, gun.m_dwEquipID);
    watch->equipId = gun.m_dwEquipID;
    watch->clip = gun.m_nClip;
    watch->firing = firing;
  }
  // The bot's 6 from where it stands now, and its room record.
  void Introduce(int i, CSendRecordingRoom* recorder, SPlayersRecording* out) {
    auto* bot = static_cast<CActorPlayer*>(m_Bots[static_cast<size_t>(i)]);
    SPlayerInit init;
    for (int k = 0; k < 3; ++k) init.m_afRevivePosition[k] = bot->GetPositionRef()[k];
    init.m_fReviveFacing = bot->GetYaw();
    SSyncPlayerEnterGameMsg entered;
    MakeEnterGameMsg(*bot, init, &entered);
    recorder->m_Sent.clear();
    g_GameNeighbours.room = recorder;
    SendSyncMsg(entered, -1);
    g_GameNeighbours.room = &m_room;
    if (recorder->m_Sent.size() != 1) return;
    out->introductions.push_back({bot->GetObjectId(), kFirstRemotePsid + i, bot->GetPlayerInfo().m_uUserId,
                                  bot->GetTeam(), recorder->m_Sent[0].body});
  }
  // The player's messages of this frame, counted by kind.
  static void Keep(int32_t sender, const CSendRecordingRoom& recorder, SPlayersRecording* out) {
    for (const CSendRecordingRoom::SSent& sent : recorder.m_Sent) {
      out->messages.push_back({sender, sent.id, out->bytes.size(), static_cast<uint32_t>(sent.body.size())});
      out->bytes.insert(out->bytes.end(), sent.body.begin(), sent.body.end());
      if (sent.id == kMsgPlayerState) {
        ++out->states;
        // Flags bit 0 clear: a full state.
        if (!sent.body.empty() && (sent.body[0] & SSyncPlayerStateMsg::kFlagDelta) == 0) ++out->fullStates;
      } else if (sent.id == kMsgSyncWeaponAction) {
        ++out->actions;
      } else if (sent.id == kMsgRequireHostPickupItem) {
        ++out->requests;
      }
    }
  }

  std::vector<int32_t> m_Items;
};

// Made once, before the first timed frame of either bench; `made` is false
// when it could not be.
const SPlayersRecording& PlayersRecording() {
  static const SPlayersRecording s_recording = [] {
    SPlayersRecording recording;
    CRecordingBattle battle;
    recording.made = battle.Record(&recording) &&
                     static_cast<int>(recording.introductions.size()) == kPlayers &&
                     static_cast<int>(recording.frameEnds.size()) == kRecordedFrames;
    return recording;
  }();
  return s_recording;
}

// The remote side: the recorded players entered through the room manager,
// their devices' messages handed to it frame by frame.
class CRemoteBattle : public CPlayersBattle {
 public:
  explicit CRemoteBattle(const SPlayersRecording& recording) : m_Recording(recording) {
    if (!IsLoaded()) return;
    for (const SRemoteIntroduction& player : recording.introductions) {
      SPlayerRoomAttrib record;
      record.SetUid(player.uid);
      record.m_nPSID = player.psid;
      record.m_eTeam = player.team;
      record.SetNickname("remote");
      m_room.SetRoomPlayer(record);
      Silently([&] {
        m_room.OnGameMessage(player.netId, kMsgPlayerEnterGame, player.body.data(),
                             static_cast<uint32_t>(player.body.size()));
      });
    }
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) {
        Steady();
        Deliver();
        m_system->Update(kFrame);
      }
    });
  }
  int Players() const { return CPlayerManager::GetSingleton()->GetRemotePlayerCount(); }
  // The steadying, then the timed delivery and update: their seconds.
  double Frame(double* delivering) {
    Steady();
    const double start = ThreadSeconds();
    Deliver();
    const double delivered = ThreadSeconds();
    m_system->Update(kFrame);
    *delivering += delivered - start;
    return ThreadSeconds() - start;
  }
  // Mean distance in metres from each remote player to its bot's last
  // recorded place.
  double ApartFromBots() const {
    double sum = 0.0;
    for (size_t i = 0; i < m_Recording.introductions.size(); ++i) {
      const CNetActorPlayer* player =
          CPlayerManager::GetSingleton()->GetRemotePlayer(m_Recording.introductions[i].netId);
      if (player == nullptr) continue;
      const float* at = player->GetPositionRef();
      const float* was = &m_Recording.lastPositions[3 * i];
      sum += std::hypot(at[0] - was[0], at[2] - was[2]) / kWorldUnitsPerMetre;
    }
    return sum / static_cast<double>(m_Recording.introductions.size());
  }

 private:
  // The next recorded frame's messages; nothing once the recording ends.
  void Deliver() {
    if (m_nFrame >= m_Recording.frameEnds.size()) return;
    const size_t begin = m_nFrame == 0 ? 0 : m_Recording.frameEnds[m_nFrame - 1];
    for (size_t i = begin; i < m_Recording.frameEnds[m_nFrame]; ++i) {
      const SRecordedMessage& message = m_Recording.messages[i];
      m_room.OnGameMessage(message.sender, message.id, m_Recording.bytes.data() + message.offset, message.size);
    }
    ++m_nFrame;
  }

  const SPlayersRecording& m_Recording;
  size_t m_nFrame = 0;
};

double g_LocalSecondsPerFrame = 0.0;

void BM_LocalBotsFrame(benchmark::State& state) {
  if (!PlayersRecording().made) {
    state.SkipWithError("the bots' streams could not be recorded");
    return;
  }
  CPlayersBattle battle;
  if (battle.IsLoaded()) battle.AddBots();
  if (static_cast<int>(battle.Bots().size()) != kPlayers) {
    state.SkipWithError("the depot battle with its bots could not be made");
    return;
  }
  double seconds = 0.0;
  double hurt = 0.0;
  Silently([&] {
    for (int i = 0; i < kWarmUpFrames; ++i) {
      battle.Steady();
      battle.System().Update(1.0f / kFramesPerSecond);
    }
    hurt = battle.FightersHurt();
    for (auto _ : state) {
      battle.Steady();
      const double start = ThreadSeconds();
      battle.System().Update(1.0f / kFramesPerSecond);
      seconds += ThreadSeconds() - start;
    }
  });
  g_LocalSecondsPerFrame = seconds / static_cast<double>(state.iterations());
  state.counters["local_ms"] = g_LocalSecondsPerFrame * 1000.0;
  int living = 0;
  for (CLivingObj* bot : battle.Bots()) living += bot->IsDead() ? 0 : 1;
  state.counters["players"] = living;
  state.counters["fighters_hurt"] = (battle.FightersHurt() - hurt) / static_cast<double>(state.iterations());
}

void BM_RemotePlayersFrame(benchmark::State& state) {
  const SPlayersRecording& recording = PlayersRecording();
  if (!recording.made) {
    state.SkipWithError("the bots' streams could not be recorded");
    return;
  }
  CRemoteBattle battle(recording);
  if (!battle.IsLoaded() || battle.Players() != kPlayers) {
    state.SkipWithError("the remote players could not enter the depot battle");
    return;
  }
  double seconds = 0.0;
  double delivering = 0.0;
  Silently([&] {
    for (auto _ : state) seconds += battle.Frame(&delivering);
  });
  const double frames = static_cast<double>(state.iterations());
  const double remoteMs = seconds / frames * 1000.0;
  state.counters["remote_ms"] = remoteMs;
  state.counters["deliver_ms"] = delivering / frames * 1000.0;
  if (g_LocalSecondsPerFrame > 0.0) state.counters["x_local"] = remoteMs / (g_LocalSecondsPerFrame * 1000.0);
  state.counters["players"] = battle.Players();
  const double playerSeconds = kPlayers * static_cast<double>(kRecordedFrames) / kFramesPerSecond;
  state.counters["states_per_s"] = static_cast<double>(recording.states) / playerSeconds;
  state.counters["actions_per_s"] = static_cast<double>(recording.actions) / playerSeconds;
  state.counters["requests_per_s"] = static_cast<double>(recording.requests) / playerSeconds;
  state.counters["bytes_per_s"] = static_cast<double>(recording.bytes.size()) / playerSeconds;
  state.counters["full_share"] =
      recording.states > 0 ? static_cast<double>(recording.fullStates) / static_cast<double>(recording.states) : 0.0;
  state.counters["apart_m"] = battle.ApartFromBots();
}

}  // namespace

// The local frame first: the remote one is reported as its multiple. Both
// run the recorded frames after the warm-up, no more.
BENCHMARK(BM_LocalBotsFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
BENCHMARK(BM_RemotePlayersFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
