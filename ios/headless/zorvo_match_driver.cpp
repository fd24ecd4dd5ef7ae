// One player of a real-time match without a window: the whole game headless
// (CHeadlessBattle with no level of its own, the shell's services, the UI
// bridge and the shell's screens), signed in to the game server as a guest
// account of its own with its own save folder, creating a room of the level
// or entering one on the room server. The room flow's countdowns, the
// loading scene and the battle scene run as in the game; in the battle a
// scripted duelist fights the other team through the screen's touches.
// Frames step at the game's fixed step, paced to the wall clock; the
// engine's random numbers come from the seed. One line an event on stdout:
//   everything zorvo_room_driver says ("room state <name>" for the room
//   state), "state <rules state>", "score red N blue M", "kills <net id> N",
//   "host <psid>", "local <net id> team <team>", "teams red N blue M" (the
//   players of each team), "notice <id> <texts...>",
//   "got <msg id> from <net id>", "bytes/s N" (sent, each second of battle),
//   "refused <state>" / "set <state>" (the local rules-state change),
//   "forged 103", "asked <item>", "exited", "error ...".
// Commands on stdin: "quit", "exit" (leave the room), "forge 103" (a rules
// broadcast with made-up scores, as if this device were the host), "rules
// <state number>" (a local rules-state change, unforced), "pick <item
// runtime id>" (the pick-up request to the host).
//
//   zorvo_match_driver --api-url URL --game-url URL --room-port N --device ID
//                      --nickname NAME --psid N --role create|enter [--room N]
//                      [--level N] [--players N] [--seed N] [--timer S]
//                      [--seconds N] [--room-host H] [--resources DIR]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/CGameServices.h"
#include "ios/CShellConfig.h"
#include "ios/DefaultContent.h"
#include "ios/headless/CGuestSignIn.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios/headless/CHeardRoomManager.h"
#include "ios/headless/CPrintingRoomFlow.h"
#include "ios/headless/CRoomWatch.h"
#include "ios/headless/CScriptedDuelist.h"
#include "ios/headless/DriverLines.h"
#include "ios/headless/SRoomDriverOptions.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpWorker.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/GameMessageSend.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/ShellScreens.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kRulesTDM = 103;

// The room drivers' options, and the match's own: the players the creator
// waits for and the seed of the battle's random numbers.
struct SMatchOptions : SRoomDriverOptions {
  SMatchOptions() {
    resources = kDefaultContent;
    level = 302;
    seconds = 110;
  }
  long players = 1;
  long seed = 1;
};

bool ReadMatchOptions(int argc, char** argv, SMatchOptions* options) {
  if (argc % 2 == 0) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    bool known = false;
    bool ok = options->Read(name, value, &known);
    if (!known && name == "--players") ok = SRoomDriverOptions::Number(value, 1, 16, &options->players);
    if (!known && name == "--seed") ok = SRoomDriverOptions::Number(value, 0, 0x7FFFFFFE, &options->seed);
    if (!ok) return false;
  }
  return options->IsComplete();
}

// The battle as last seen: the rules' state and scores, each player's
// kills, the host; a line for each change.
class CBattleWatch {
 public:
  void Look(CHeadlessBattle& battle) {
    CNetRoomManager& room = battle.Battle().Room();
    const int32_t host = room.GetHostPSID();
    if (host != m_nHost) SayLine("host %d", host);
    m_nHost = host;
    CCompetitionRulesBase* rules = battle.Rules();
    if (rules == nullptr) return;
    // The scores first: a state reached in the same frame follows them.
    if (rules->GetRedScore() != m_nRed || rules->GetBlueScore() != m_nBlue) {
      SayLine("score red %d blue %d", rules->GetRedScore(), rules->GetBlueScore());
    }
    m_nRed = rules->GetRedScore();
    m_nBlue = rules->GetBlueScore();
    if (const CPlayerManager* manager = CPlayerManager::GetSingleton()) {
      const int teams = manager->GetRedTeamCount() * 100 + manager->GetBlueTeamCount();
      if (teams != m_nTeams) SayLine("teams red %d blue %d", teams / 100, teams % 100);
      m_nTeams = teams;
    }
    CActorPlayer* local = battle.Fighter();
    if (local != nullptr && local->GetObjectId() != m_nLocal) {
      SayLine("local %d team %d", local->GetObjectId(), local->GetTeam());
      m_nLocal = local->GetObjectId();
    }
    std::vector<CLivingObj*> players;
    battle.Battle().Neighbours().GetRemotePlayers(&players);
    if (local != nullptr) players.push_back(local);
    for (CLivingObj* living : players) {
      auto* player = dynamic_cast<CActorPlayer*>(living);
      if (player == nullptr) continue;
      const int32_t kills = player->GetStatistics().m_nKills;
      auto seen = m_Kills.find(player->GetObjectId());
      if (seen == m_Kills.end() || seen->second != kills) SayLine("kills %d %d", player->GetObjectId(), kills);
      m_Kills[player->GetObjectId()] = kills;
    }
    if (rules->GetState() != m_nState) SayLine("state %s", CompetitionStateName(rules->GetState()));
    m_nState = rules->GetState();
  }
  bool Playing() const { return m_nState == kCompetitionPlaying; }

 private:
  int32_t m_nHost = -2;
  int32_t m_nState = -1;
  int32_t m_nRed = -1;
  int32_t m_nBlue = -1;
  int32_t m_nLocal = -1;
  int m_nTeams = -1;
  std::map<int32_t, int32_t> m_Kills;
};

class CMatchDriver {
 public:
  explicit CMatchDriver(const SMatchOptions& options) : m_Options(options), m_Duelist(0.0f) {}
  ~CMatchDriver() {
    SetRoomFlowController(nullptr);
    if (m_pBattle && GetNetRoomManager() == m_pHeard.get()) SetNetRoomManager(&m_pBattle->Battle().Room());
    if (CSessionClient* client = GetProxyServerClient()) client->Disconnect();
    m_Services.StopRoomClient();
    m_Services.DisconnectGameServer();
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    g_GameNeighbours.ui = nullptr;
    ClearScreenBuilders();
    m_pBattle.reset();
    if (!m_SaveFolder.empty()) {
      std::error_code error;
      std::filesystem::remove_all(m_SaveFolder, error);
    }
  }

  bool Start() {
    char save[] = "/tmp/zorvo_match_driver_XXXXXX";
    if (mkdtemp(save) == nullptr) return Fail("no save folder");
    m_SaveFolder = save;
    CHeadlessBattle::SOptions options;
    options.level = 0;
    options.seed = static_cast<uint32_t>(m_Options.seed);
    options.resourceRoot = m_Options.resources;
    options.saveFolder = m_SaveFolder;
    options.services = &m_Services;
    // Nobody sees these frames: they are drawn into one pixel.
    options.onePixel = true;
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    if (!m_pBattle->Start(&error)) return Fail(error);
    // As the program connects: the shell's secret and server address; the
    // game opens its screens through the bridge.
    m_Services.ConnectGameServer(CShellConfig::Shared());
    if (g_GameNeighbours.serverRequests == nullptr) return Fail("no game server address (ZORVO_GAME_SERVER_URL)");
    g_GameNeighbours.ui = &m_Bridge;
    RegisterShellScreens();
    m_pBattle->SetScript([this](CHeadlessBattle& battle) { m_Duelist(battle); });
    m_Paced = Clock::now();
    return true;
  }

  bool LogIn() {
    CGuestSignIn signIn(m_pBattle->System(), [this] { Frame(); });
    return signIn.LogIn({m_Options.apiUrl, m_Options.gameUrl, m_Options.device, m_Options.nickname, m_Options.title});
  }

  bool Join() {
    m_pBattle->System().SetGameMode(CGameSystem::kModeMultiPlayerVS);
    const float timer = static_cast<float>(m_Options.timer);
    g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer = timer;
    g_FormulaConstants.f_RoomGuestEnterGameTimer = timer;
    // The creator begins once the room holds the players asked for.
    g_FormulaConstants.f_RoomMasterBeginGameTimer = m_Options.players > 1 ? 3600.0f : timer;
    SetSocketLogLevel(0);
    m_Services.StartRoomClient();
    SetRoomFlowController(&m_Flow);
    m_pHeard = std::make_unique<CHeardRoomManager>(m_pBattle->Battle().Room());
    SetNetRoomManager(m_pHeard.get());
    const int sent = m_Options.SendRoomRequest();
    if (sent != kRoomJoinSent) return Fail("room request refused " + std::to_string(sent));
    return true;
  }

  void Run() {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(m_Options.seconds);
    std::string pending;
    std::string line;
    bool closed = false;
    while (Clock::now() < end && !closed) {
      Frame();
      m_RoomWatch.Look(m_pBattle->Battle().Room());
      m_BattleWatch.Look(*m_pBattle);
      BeginWhenFull();
      ReportBytes();
      while (ReadCommandLine(&pending, &line, &closed)) {
        if (line == "quit") return;
        Command(line);
      }
    }
  }

 private:
  bool Fail(const std::string& why) {
    SayLine("error %s", why.c_str());
    return false;
  }

  // One frame at the game's step, then a wait until the wall clock has
  // caught up with the game's.
  void Frame() {
    m_pBattle->Step();
    m_Paced += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(CHeadlessBattle::kStep));
    const Clock::time_point now = Clock::now();
    if (m_Paced > now) {
      std::this_thread::sleep_until(m_Paced);
    } else if (now - m_Paced > std::chrono::seconds(1)) {
      // A slow machine: the game time falls behind rather than racing.
      m_Paced = now;
    }
  }

  // The creator's begin countdown starts once every player asked for is
  // in the room and ready.
  void BeginWhenFull() {
    if (m_bBegun || m_Options.players <= 1 || !g_RoomInfo.IsLocalOwner()) return;
    CNetRoomManager& room = m_pBattle->Battle().Room();
    if (static_cast<long>(room.GetRoomPlayers().size()) < m_Options.players || !room.CanBeginGame()) return;
    m_bBegun = true;
    g_FormulaConstants.f_RoomMasterBeginGameTimer = static_cast<float>(m_Options.timer);
    room.SetCountdown(static_cast<float>(m_Options.timer));
    SayLine("begin");
  }

  // The bytes this device sent, once a second of the battle.
  void ReportBytes() {
    if (!m_BattleWatch.Playing()) return;
    CSessionClient* client = GetProxyServerClient();
    const Clock::time_point now = Clock::now();
    if (client == nullptr || now < m_NextBytes) return;
    m_NextBytes = now + std::chrono::seconds(1);
    SayLine("bytes/s %d", client->GetSendBytesPerSecond());
    if (CActorPlayer* me = m_pBattle->Fighter()) {
      const float* at = me->GetPositionRef();
      auto* target = dynamic_cast<CActorPlayer*>(m_Duelist.GetTarget(*m_pBattle));
      SayLine("fighter hp %.0f dead %d at %.0f %.0f target %d time %.2f", me->GetHP(), me->IsDead() ? 1 : 0, at[0], at[2],
              target != nullptr ? target->GetObjectId() : -1, GetGameTime());
    }
  }

  void Command(const std::string& line) {
    if (line == "exit") {
      SayLine(GLI_ExitRoom(0) ? "exited" : "error exit refused");
    } else if (line == "forge 103") {
      CCompetitionRulesBase* rules = m_pBattle->Rules();
      if (rules == nullptr) return (void)Fail("no rules to forge");
      // What a host would say with the red score made up.
      const int32_t red = rules->GetRedScore();
      rules->SetRedScore(red + 50);
      const std::vector<uint8_t> body = WriteHostRulesBody(kRulesTDM, *rules);
      rules->SetRedScore(red);
      SendTSMIMessage(kRulesTDM, body.data(), static_cast<uint32_t>(body.size()), -1, false);
      SayLine("forged 103");
    } else if (line.rfind("pick ", 0) == 0) {
      // Asks the host for a dropped item at once, as reaching it does.
      const int32_t item = std::atoi(line.c_str() + 5);
      SayLine(SendHostPickupItem(item) == 1 ? "asked %d" : "error pick %d not sent", item);
    } else if (line.rfind("rules ", 0) == 0) {
      CCompetitionRulesBase* rules = m_pBattle->Rules();
      if (rules == nullptr) return (void)Fail("no rules");
      const int32_t state = std::atoi(line.c_str() + 6);
      rules->SetState(state, false);
      SayLine(rules->GetState() == state ? "set %d" : "refused %d", state);
    } else {
      Fail("unknown command " + line);
    }
  }

  SMatchOptions m_Options;
  CGameServices m_Services;
  CGameUIBridge m_Bridge;
  std::unique_ptr<CHeadlessBattle> m_pBattle;
  std::string m_SaveFolder;
  CPrintingRoomFlow m_Flow;
  std::unique_ptr<CHeardRoomManager> m_pHeard;
  CRoomWatch m_RoomWatch{"room "};
  CBattleWatch m_BattleWatch;
  CScriptedDuelist m_Duelist;
  Clock::time_point m_Paced;
  Clock::time_point m_NextBytes;
  bool m_bBegun = false;
};

}  // namespace

int main(int argc, char** argv) {
  SMatchOptions options;
  if (!ReadMatchOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "zorvo_match_driver --api-url URL --game-url URL --room-port N --device ID --nickname NAME "
                 "--psid N --role create|enter [--room N] [--level N] [--players N] [--seed N] [--timer S] "
                 "[--seconds N] [--room-host H] [--resources DIR]\n");
    return 2;
  }
  CMatchDriver driver(options);
  if (!driver.Start() || !driver.LogIn() || !driver.Join()) return 1;
  driver.Run();
  return 0;
}
