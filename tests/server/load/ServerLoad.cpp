// The game server under load: a child zorvo-server on a fresh folder and
// many client threads, each with a guest account of its own, doing a front
// login (new token) then a back login with it, over and over, for the given
// seconds from the moment every client has its account. Every reply
// is verified and must name the client's own uid. Prints the counts and the
// latencies; fails unless every request was answered without an HTTP
// error, a foreign uid or a refused token.
//   zorvo_server_load --program PATH --content DIR [--seconds N] [--clients N]
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/ApiNames.h"
#include "server/CServerConfig.h"
#include "server/support/ApiPaths.h"
#include "server/support/CServerChild.h"
#include "support/TempFolder.h"

namespace {

constexpr size_t kLogTailBytes = 64 * 1024;

struct SLoadCounts {
  long sent = 0;
  long answered = 0;
  long httpErrors = 0;
  long foreignUids = 0;
  long badTokens = 0;
  long otherCodes = 0;
  std::vector<double> milliseconds;

  void Add(const SLoadCounts& other) {
    sent += other.sent;
    answered += other.answered;
    httpErrors += other.httpErrors;
    foreignUids += other.foreignUids;
    badTokens += other.badTokens;
    otherCodes += other.otherCodes;
    milliseconds.insert(milliseconds.end(), other.milliseconds.begin(), other.milliseconds.end());
  }
};

// The timed run starts once every client has its account: registrations
// are serialised writes that would otherwise eat into it.
struct SStartGate {
  std::mutex lock;
  std::condition_variable changed;
  int waiting = 0;
  bool open = false;
  std::chrono::steady_clock::time_point deadline;

  // Counts this client in and waits for the run to start; its deadline.
  std::chrono::steady_clock::time_point Wait() {
    std::unique_lock<std::mutex> hold(lock);
    ++waiting;
    changed.notify_all();
    changed.wait(hold, [this] { return open; });
    return deadline;
  }
  void OpenWhenAllWait(int clients, int seconds) {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return waiting == clients; });
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    open = true;
    changed.notify_all();
  }
};

// One client: its account, then front and back logins until the deadline.
void RunClient(int port, const std::string& secret, int index, SStartGate& gate, SLoadCounts& counts) {
  CServerClient client(port, secret);
  const std::string device = "load-" + std::to_string(index);
  CServerClient::SReply account = RegisterGuest(client, device);
  auto deadline = gate.Wait();
  if (account.code != 0 || account.fields["uid"].empty()) {
    ++counts.sent;
    ++counts.httpErrors;
    return;
  }
  const std::string uid = account.fields["uid"];
  const std::string name = account.fields["user_name"];
  std::string token = account.fields["login_token"];
  auto call = [&](bool front) {
    ++counts.sent;
    auto start = std::chrono::steady_clock::now();
    CServerClient::SReply reply = front ? FrontLogin(client, 0, name, "", device) : BackLogin(client, name, token);
    counts.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (reply.status != 200 || reply.code < 0) {
      ++counts.httpErrors;
      return false;
    }
    ++counts.answered;
    if (reply.code == ApiNames::kCodeBadToken) ++counts.badTokens;
    else if (reply.code != ApiNames::kCodeOk) ++counts.otherCodes;
    else if (reply.fields["uid"] != uid) ++counts.foreignUids;
    else {
      if (front) token = reply.fields["login_token"];
      return true;
    }
    return false;
  };
  while (std::chrono::steady_clock::now() < deadline) {
    if (!call(true) || !call(false)) return;
  }
}

double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0.0;
  size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  std::string program;
  std::string content;
  int seconds = 60;
  int clients = 64;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--program") program = argv[i + 1];
    else if (option == "--content") content = argv[i + 1];
    else if (option == "--seconds") seconds = atoi(argv[i + 1]);
    else if (option == "--clients") clients = atoi(argv[i + 1]);
    else {
      fprintf(stderr, "zorvo_server_load: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (program.empty() || content.empty() || seconds <= 0 || clients <= 0 || argc % 2 == 0) {
    fprintf(stderr, "usage: zorvo_server_load --program PATH --content DIR [--seconds N] [--clients N]\n");
    return 2;
  }
  CServerConfig config;
  std::string error;
  if (!config.Load(content + "/" + CServerConfig::kFileName, error)) {
    fprintf(stderr, "zorvo_server_load: %s\n", error.c_str());
    return 1;
  }
  const TempFolder folder("load");
  if (folder.path().empty()) {
    perror("zorvo_server_load: temporary folder");
    return 1;
  }
  int status = 1;
  {
    CServerChild server;
    int port = CServerChild::PortOf(server.Start(
        program, {"--data", folder / "data", "--http-port", "0", "--content", content}, folder / "server.log"));
    if (port <= 0) {
      fprintf(stderr, "zorvo_server_load: the server did not start (see its log)\n");
      return 1;
    }
    SStartGate gate;
    std::vector<SLoadCounts> counts(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back(RunClient, port, config.secret, i, std::ref(gate), std::ref(counts[static_cast<size_t>(i)]));
    }
    gate.OpenWhenAllWait(clients, seconds);
    for (std::thread& thread : threads) thread.join();
    server.Signal(SIGTERM);
    int exitStatus = server.Wait();

    SLoadCounts total;
    for (const SLoadCounts& one : counts) total.Add(one);
    bool pass = total.sent > 0 && total.answered == total.sent && total.httpErrors == 0 && total.foreignUids == 0 &&
                total.badTokens == 0 && total.otherCodes == 0 && exitStatus == 0;
    printf("%d clients, %d s: sent %ld, answered %ld, HTTP errors %ld, foreign uids %ld, code 3 %ld, other codes %ld, "
           "%.0f requests/s, p50 %.2f ms, p99 %.2f ms, server exit %d: %s\n",
           clients, seconds, total.sent, total.answered, total.httpErrors, total.foreignUids, total.badTokens,
           total.otherCodes, static_cast<double>(total.answered) / seconds, Percentile(total.milliseconds, 0.50),
           Percentile(total.milliseconds, 0.99), exitStatus, pass ? "pass" : "FAIL");
    status = pass ? 0 : 1;
  }
  if (status != 0) {
    // The server's own account of what went wrong, before the folder goes.
    std::ifstream log(folder / "server.log", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    if (text.size() > kLogTailBytes) text.erase(0, text.size() - kLogTailBytes);
    fprintf(stderr, "-- the server's log (its end):\n%s", text.c_str());
  }
  return status;
}
