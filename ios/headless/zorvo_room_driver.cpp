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
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ios/CGameServices.h"
#include "ios/CGameSystemEntry.h"
#include "ios/COfflineBattle.h"
#include "ios/CShellConfig.h"
#include "ios/DefaultContent.h"
#include "ios/GameEntryGlue.h"
#include "ios/headless/CGuestSignIn.h"
#include "ios/headless/CHeadlessView.h"
#include "ios/headless/CHeardRoomManager.h"
#include "ios/headless/CPrintingRoomFlow.h"
#include "ios/headless/CRoomWatch.h"
#include "ios/headless/DriverLines.h"
#include "ios/headless/SRoomDriverOptions.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpWorker.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/util/kit/IUIKit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;

struct SOptions : SRoomDriverOptions {
  SOptions() { resources = kDefaultContent; }
};

bool ReadOptions(int argc, char** argv, SOptions* options) {
  if (argc % 2 == 0) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    bool known = false;
    if (!options->Read(argv[i], argv[i + 1], &known)) return false;
  }
  return options->IsComplete();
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
    // Nobody sees these frames: they are drawn into one pixel.
    m_pView.reset(CHeadlessView::Create(960, 640, true));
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
    CGuestSignIn signIn(*m_pSystem, [this] { Frame(); });
    return signIn.LogIn({m_Options.apiUrl, m_Options.gameUrl, m_Options.device, m_Options.nickname, m_Options.title});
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
    m_pHeard = std::make_unique<CHeardRoomManager>(m_Battle.Room());
    SetNetRoomManager(m_pHeard.get());
    const int sent = m_Options.SendRoomRequest();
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
      while (ReadCommandLine(&pending, &line, &closed)) {
        if (line == "quit") return;
        if (line == "exit") SayLine(GLI_ExitRoom(0) ? "exited" : "error exit refused");
      }
    }
  }

 private:
  bool Fail(const std::string& why) {
    SayLine("error %s", why.c_str());
    return false;
  }
  // The frame as the director ticks it: the replies come in, the game
  // system's update (room client, room countdowns) runs.
  void Frame() {
    OnDirectorFrameTick(kFrameSeconds, 0);
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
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
  CPrintingRoomFlow m_Flow;
  std::unique_ptr<CHeardRoomManager> m_pHeard;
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
