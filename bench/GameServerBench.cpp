// Requests per second of zorvo-server in this process (its own temporary
// data folder) against a bare cpp-httplib POST handler that echoes the body,
// both on loopback, with the same signed "server/game_info" body from
// kept-alive libcurl clients. One client: the two servers in alternating
// blocks of the same run; "x_bare" is the server's rate as a share of the
// bare handler's (target at least 0.5). Eight clients: each server on its
// own, items_per_second being the requests per second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bench/AlternatingBlocks.h"
#include "net/wire/CWireCodec.h"
#include "server/CGameServer.h"
#include "server/support/ApiPaths.h"
#include "support/TempFolder.h"

namespace {

const char* const kGameInfoJson = R"({"game_type":"1001","plat":"linux","client_version":"1.0.0"})";

// Both servers, started once and kept for the whole run.
class CBenchServers {
 public:
  static CBenchServers& Get() {
    static CBenchServers servers;
    return servers;
  }

  ~CBenchServers() {
    m_Bare.stop();
    if (m_BareThread.joinable()) m_BareThread.join();
    m_Game.Stop();
  }

  bool Ready() const { return m_nBarePort > 0 && m_nGamePort > 0; }
  int BarePort() const { return m_nBarePort; }
  int GamePort() const { return m_nGamePort; }
  const std::string& Body() const { return m_Body; }
  const std::string& Secret() const { return m_Game.Config().secret; }

 private:
  CBenchServers() : m_Game([](const std::string&) {}) {
    if (m_Folder.path().empty()) return;
    CGameServer::SSettings settings;
    settings.dataFolder = m_Folder / "data";
    settings.contentFolder = ZORVO_SERVER_CONTENT;
    std::string error;
    if (!m_Game.Start(settings, error)) return;
    m_nGamePort = m_Game.HttpPort();
    m_Body = CWireCodec::Encode(kGameInfoJson, m_Game.Config().secret);

    m_Bare.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // As the game server does: without it each reply waits for a delayed
    // acknowledgement.
    m_Bare.set_tcp_nodelay(true);
    m_Bare.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body, "application/octet-stream");
    });
    int port = m_Bare.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    m_BareThread = std::thread([this] { m_Bare.listen_after_bind(); });
    while (!m_Bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_nBarePort = port;
  }

  TempFolder m_Folder{"server-bench"};
  CGameServer m_Game;
  httplib::Server m_Bare;
  std::thread m_BareThread;
  int m_nBarePort = -1;
  int m_nGamePort = -1;
  std::string m_Body;
};

void BM_GameInfoOneClient(benchmark::State& state) {
  CBenchServers& servers = CBenchServers::Get();
  if (!servers.Ready()) {
    state.SkipWithError("a server did not start");
    return;
  }
  CServerClient game(servers.GamePort(), servers.Secret());
  CServerClient bare(servers.BarePort(), servers.Secret());
  const std::string path = BootPath("server/game_info");
  if (game.Read(game.Send(path, servers.Body())).code != 0) {
    state.SkipWithError("the server refused the request");
    return;
  }
  bool failed = false;
  CAlternatingBlocks blocks(16);
  blocks.Start();
  for (auto _ : state) {
    failed = game.Send(path, servers.Body()).status != 200 || failed;
    blocks.AfterFrame(state, [&] { failed = bare.Send(path, servers.Body()).status != 200 || failed; });
  }
  if (failed) {
    state.SkipWithError("a request was not answered 200");
    return;
  }
  if (blocks.Ratio() > 0.0) {
    state.counters["x_bare"] = 1.0 / blocks.Ratio();
    state.counters["server_rps"] = 1.0 / blocks.FrameSeconds();
    state.counters["bare_rps"] = 1.0 / blocks.OtherFrameSeconds();
  }
}
BENCHMARK(BM_GameInfoOneClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Eight kept-alive clients at once against one server.
void GameInfoEightClients(benchmark::State& state, bool bare) {
  CBenchServers& servers = CBenchServers::Get();
  if (!servers.Ready()) {
    state.SkipWithError("a server did not start");
    return;
  }
  CServerClient client(bare ? servers.BarePort() : servers.GamePort(), servers.Secret());
  const std::string path = BootPath("server/game_info");
  bool failed = false;
  for (auto _ : state) failed = client.Send(path, servers.Body()).status != 200 || failed;
  if (failed) state.SkipWithError("a request was not answered 200");
  state.SetItemsProcessed(state.iterations());
}
void BM_GameInfoEightClientsServer(benchmark::State& state) { GameInfoEightClients(state, false); }
void BM_GameInfoEightClientsBare(benchmark::State& state) { GameInfoEightClients(state, true); }
BENCHMARK(BM_GameInfoEightClientsServer)->Threads(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GameInfoEightClientsBare)->Threads(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
