// A room client without a window: the game system headless with its room
// and host manager and the game's room client, logged in to the game server
// as a guest account with the game's own requests (register, back login,
// the profile's nickname and title, the zone entry, which brings the online
// record), then creating a room or entering one on the room server. The
// game server's address and secret come from the environment as for the
// game (CShellConfig: ZORVO_GAME_SERVER_URL, ZORVO_SIGNING_SECRET). The
// frames run at the game's pace through the director's frame tick. One
// line a room event on stdout, for a test to read:
//   "logged in <uid>", "room created <id>", "room entered <id>", "join <code>",
//   "create <code>", "player <psid> record <nickname>", "player left <psid>",
//   "state <name>", "got <game message id>", "exited", "error ...".
// Commands on stdin, one a line: "exit" leaves the room (GLI_ExitRoom),
// "quit" ends the program.
//
//   zorvo_room_driver --api-url URL --game-url URL --room-host H --room-port N
//                     --device ID --nickname NAME [--title T] --psid N
//                     --role create|enter [--room N] [--level N]
//                     [--timer SECONDS] [--resources DIR] [--seconds N]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ios/CGameServices.h"
#include "ios/CGameSystemEntry.h"
#include "ios/CShellConfig.h"
#include "ios/COfflineBattle.h"
#include "ios/DefaultContent.h"
#include "ios/GameEntryGlue.h"
#include "ios/headless/CHeadlessView.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/CGameHttp_Account_UpdateInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/util/CUIKit.h"
#include "screens/framework/util/IUIKit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;

void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

struct SOptions {
  std::string apiUrl;
  std::string gameUrl;
  std::string roomHost = "127.0.0.1";
  long roomPort = 0;
  std::string device;
  std::string nickname;
  std::string title = "Iron Wolves";
  long psid = 0;
  std::string role;
  long room = 0;
  long level = 1011;
  double timer = 0.5;
  long seconds = 60;
  std::string resources = kDefaultContent;
};

bool Number(const char* text, long* out) {
  char* end = nullptr;
  *out = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

bool ReadOptions(int argc, char** argv, SOptions* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    bool ok = true;
    if (name == "--api-url") {
      options->apiUrl = value;
    } else if (name == "--game-url") {
      options->gameUrl = value;
    } else if (name == "--room-host") {
      options->roomHost = value;
    } else if (name == "--room-port") {
      ok = Number(value, &options->roomPort) && options->roomPort > 0 && options->roomPort < 65536;
    } else if (name == "--device") {
      options->device = value;
    } else if (name == "--nickname") {
      options->nickname = value;
    } else if (name == "--title") {
      options->title = value;
    } else if (name == "--psid") {
      ok = Number(value, &options->psid) && options->psid > 0 && options->psid < 0x7FFFFFFF;
    } else if (name == "--role") {
      options->role = value;
    } else if (name == "--room") {
      ok = Number(value, &options->room) && options->room > 0;
    } else if (name == "--level") {
      ok = Number(value, &options->level) && options->level > 0 && options->level < 65536;
    } else if (name == "--timer") {
      char* end = nullptr;
      options->timer = std::strtod(value, &end);
      ok = end != value && *end == '\0' && options->timer > 0.0 && options->timer < 60.0;
    } else if (name == "--seconds") {
      ok = Number(value, &options->seconds) && options->seconds > 0;
    } else if (name == "--resources") {
      options->resources = value;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  if (argc % 2 == 0) return false;
  const bool enter = options->role == "enter";
  return !options->apiUrl.empty() && !options->gameUrl.empty() && options->roomPort > 0 &&
         !options->device.empty() && !options->nickname.empty() && options->psid > 0 &&
         (options->role == "create" || enter) && (!enter || options->room > 0);
}

// The lobby's room-flow controller: the room server's answers as lines.
class CPrintingFlow : public IRoomFlowController {
 public:
  void createRoomCallBack(int result) override {
    Say("create %d", result);
    if (result == 0) Say("room created %u", GetProxyServerClient()->GetSessionId());
  }
  void joinRoomCallBack(int result) override {
    Say("join %d", result);
    if (result == 0) Say("room entered %u", GetProxyServerClient()->GetSessionId());
  }
  void socketDisconnect(int code) override { Say("disconnected %d", code); }
  void NotifyAgentRoomJoined() override {}
  void StopRTMPAgent(int) override {}
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
};

// The room and host manager as the room client reaches it, telling each
// game message this device received before the manager takes it.
class CHeardManager : public INetRoomManager {
 public:
  explicit CHeardManager(INetRoomManager& manager) : m_Manager(manager) {}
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
  void SetCountdown(float seconds) override { m_Manager.SetCountdown(seconds); }
  void StartBeginGameCountdown() override { m_Manager.StartBeginGameCountdown(); }
  bool CanBeginGame() override { return m_Manager.CanBeginGame(); }
  void SendPlayersWithMasterEnterGame() override { m_Manager.SendPlayersWithMasterEnterGame(); }
  void OnPlayerLoadLevelFinish(uint32_t psid) override { m_Manager.OnPlayerLoadLevelFinish(psid); }
  void AddSystemMessage(int type, std::initializer_list<const char*> args) override {
    m_Manager.AddSystemMessage(type, args);
  }
  CActorPlayer* SelectVIP(int32_t team, int32_t excludedNetId) override {
    return m_Manager.SelectVIP(team, excludedNetId);
  }
  int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) override {
    Say("got %u from %d", static_cast<unsigned>(id), senderNetId);
    return m_Manager.OnGameMessage(senderNetId, id, body, size);
  }

 private:
  INetRoomManager& m_Manager;
};

// The room as last seen: the local state and the other players' records.
class CRoomWatch {
 public:
  void Look(INetRoomManager& manager) {
    const SPlayerRoomAttrib* local = manager.GetLocalRoomPlayer();
    const int32_t state = local != nullptr ? local->m_eStateInRoom : -1;
    if (state != m_nState && local != nullptr) Say("state %s", PlayerStateInRoomName(state));
    m_nState = state;
    const uint32_t me = GetLocalPSID();
    std::set<uint32_t> now;
    for (const auto& entry : manager.GetRoomPlayers()) {
      if (entry.first == me) continue;
      now.insert(entry.first);
      if (m_Seen.insert(entry.first).second) {
        Say("player %u record %s", entry.first, entry.second.GetNickname());
      }
    }
    for (auto it = m_Seen.begin(); it != m_Seen.end();) {
      if (now.count(*it) == 0) {
        Say("player left %u", *it);
        it = m_Seen.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  int32_t m_nState = -1;
  std::set<uint32_t> m_Seen;
};

// A line from stdin without waiting; false when none is complete.
bool ReadCommand(std::string* pending, std::string* line, bool* closed) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  while (!*closed && poll(&in, 1, 0) > 0) {
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      *closed = true;
      break;
    }
    pending->append(buffer, static_cast<size_t>(got));
    if (pending->size() > 4096) pending->erase(0, pending->size() - 4096);
  }
  const size_t end = pending->find('\n');
  if (end == std::string::npos) return false;
  *line = pending->substr(0, end);
  pending->erase(0, end + 1);
  return true;
}

// The headless game: the offline battle's wiring (whose room and host
// manager becomes the room's), the game system through the shell's entry.
class CDriver {
 public:
  explicit CDriver(const SOptions& options) : m_Options(options), m_pSystem(std::make_unique<CGameSystem>()) {}
  ~CDriver() {
    SetRoomFlowController(nullptr);
    if (GetNetRoomManager() == m_pHeard.get()) SetNetRoomManager(&m_Battle.Room());
    if (CSessionClient* client = GetProxyServerClient()) client->Disconnect();
    m_Services.StopRoomClient();
    m_Services.DisconnectGameServer();
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    InstallGameEntry(nullptr, nullptr);
    if (m_pSystem) m_pSystem->Exit();
    m_pSystem.reset();
    m_Battle.Remove();
    ResetGameEntryGlue();
    SetUIKit(nullptr);
    m_pView.reset();
    if (!m_SaveFolder.empty()) {
      std::error_code error;
      std::filesystem::remove_all(m_SaveFolder, error);
    }
  }

  bool Start() {
    m_pView.reset(CHeadlessView::Create(960, 640));
    if (!m_pView) return Fail("no GL ES window");
    m_pKit = std::make_unique<CUIKit>(m_Options.resources);
    SetUIKit(m_pKit.get());
    m_Battle.Install();
    m_pEntry = std::make_unique<CGameSystemEntry>(m_pSystem.get());
    InstallGameEntry(m_pEntry.get(), &m_Services);
    char save[] = "/tmp/zorvo_room_driver_XXXXXX";
    if (mkdtemp(save) == nullptr) return Fail("no save folder");
    m_SaveFolder = save;
    InitGameSystem(-1, 0, 0, 959, 639, 0, 0, m_SaveFolder.c_str());
    m_pEntry->LoadResourceFromPath(m_Options.resources.c_str());
    if (m_pEntry->GetLastLoadResult() != 1) return Fail("the resources did not load");
    // As the program connects: the shell's secret and server address.
    m_Services.ConnectGameServer(CShellConfig::Shared());
    if (g_GameNeighbours.serverRequests == nullptr) return Fail("no game server address (ZORVO_GAME_SERVER_URL)");
    return true;
  }

  bool LogIn() {
    g_AccountInfo.m_strApiBaseUrl = m_Options.apiUrl;
    g_AccountInfo.m_strGameServerUrl = m_Options.gameUrl;
    CGameHttpConfig::Shared().SetConnectTimeoutMs(30000);
    CGameHttpConfig::Shared().SetTotalTimeoutMs(30000);
    CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
    guest->SetDeviceUniqueId(m_Options.device);
    guest->SetAccountType(0);
    guest->SetUserName("");
    guest->SetPassword("");
    if (!Deliver(guest, "register")) return false;
    const SLoginValues registered = guest->GetLoginValues();
    CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
    back->SetDeviceUniqueId(m_Options.device);
    back->SetAccountType(0);
    back->SetUserName(registered.m_strUserName);
    back->SetLoginToken(registered.m_strLoginToken);
    if (!Deliver(back, "login")) return false;
    CGameHttp_Account_UpdateInfo* profile = CGameHttp_Account_UpdateInfo::GetSharedInstance();
    profile->SetNickname(m_Options.nickname);
    profile->SetUserTitle(m_Options.title);
    if (!Deliver(profile, "profile")) return false;
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    if (!Deliver(enter, "enter")) return false;
    const SWebSavePlayerData* mine = m_pSystem->GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
    if (mine == nullptr) return Fail("no online record after the entry");
    Say("logged in %lld %s", static_cast<long long>(mine->m_Role.m_nUid), mine->m_Role.m_sNickname.c_str());
    return true;
  }

  // Into the room by the role: the lobby's real-time mode, the room
  // client, short room timers (the entry set the server's).
  bool Join() {
    m_pSystem->SetGameMode(CGameSystem::kModeMultiPlayerVS);
    const float timer = static_cast<float>(m_Options.timer);
    g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer = timer;
    g_FormulaConstants.f_RoomMasterBeginGameTimer = timer;
    g_FormulaConstants.f_RoomGuestEnterGameTimer = timer;
    SetSocketLogLevel(0);
    m_Services.StartRoomClient();
    SetRoomFlowController(&m_Flow);
    m_pHeard = std::make_unique<CHeardManager>(m_Battle.Room());
    SetNetRoomManager(m_pHeard.get());
    const uint16_t port = static_cast<uint16_t>(m_Options.roomPort);
    const uint32_t psid = static_cast<uint32_t>(m_Options.psid);
    int sent = 0;
    if (m_Options.role == "create") {
      SRoomCreateParam param;
      param.m_nLevelId = static_cast<int32_t>(m_Options.level);
      sent = GLI_CreateRoom(m_Options.roomHost.c_str(), port, param, psid);
    } else {
      SRoomEnterParam param;
      param.m_nRoomId = static_cast<int32_t>(m_Options.room);
      param.m_nLevelId = static_cast<int32_t>(m_Options.level);
      sent = GLI_EnterRoom(m_Options.roomHost.c_str(), port, param, psid);
    }
    if (sent != kRoomJoinSent) return Fail("room request refused " + std::to_string(sent));
    return true;
  }

  // Frames until "quit", stdin's end or the time given.
  void Run() {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(m_Options.seconds);
    std::string pending;
    std::string line;
    bool closed = false;
    while (Clock::now() < end && !closed) {
      Frame();
      m_Watch.Look(m_Battle.Room());
      while (ReadCommand(&pending, &line, &closed)) {
        if (line == "quit") return;
        if (line == "exit") Say(GLI_ExitRoom(0) ? "exited" : "error exit refused");
      }
    }
  }

 private:
  bool Fail(const std::string& why) {
    Say("error %s", why.c_str());
    return false;
  }
  // The frame as the director ticks it: the replies come in, the game
  // system's update (room client, room countdowns) runs.
  void Frame() {
    OnDirectorFrameTick(kFrameSeconds, 0);
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
  }
  bool Deliver(CGameHttpBase* request, const char* what) {
    if (!request->Send()) return Fail(std::string(what) + " not sent");
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    while (request->IsInFlight() && Clock::now() < end) Frame();
    if (request->IsInFlight()) return Fail(std::string(what) + " unanswered");
    // The reply is applied by the next frame's dispatch.
    Frame();
    if (request->GetCode() != 0) return Fail(std::string(what) + " answered " + std::to_string(request->GetCode()));
    return true;
  }

  SOptions m_Options;
  COfflineBattle m_Battle;
  std::unique_ptr<CUIKit> m_pKit;
  std::unique_ptr<CGameSystem> m_pSystem;
  std::unique_ptr<CGameSystemEntry> m_pEntry;
  // Not handed to the director: no scene is shown, the context is the game's.
  std::unique_ptr<CHeadlessView> m_pView;
  std::string m_SaveFolder;
  CGameServices m_Services;
  CPrintingFlow m_Flow;
  std::unique_ptr<CHeardManager> m_pHeard;
  CRoomWatch m_Watch;
};

}  // namespace

int main(int argc, char** argv) {
  SOptions options;
  if (!ReadOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "zorvo_room_driver --api-url URL --game-url URL --room-port N --device ID --nickname NAME "
                 "--psid N --role create|enter [--room N] [--level N] [--timer S] [--seconds N] "
                 "[--room-host H] [--title T] [--resources DIR]\n");
    return 2;
  }
  CDriver driver(options);
  if (!driver.Start() || !driver.LogIn() || !driver.Join()) return 1;
  driver.Run();
  return 0;
}
