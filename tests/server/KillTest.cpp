// A server killed at random moments while a client registers and logs in:
// after each kill the database is sound and holds every account whose reply
// arrived, with the last token the client received.
// ZORVO_SERVER_KILL_TRIALS sets the number of kills (scripts/server-kill.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "support/TempFolder.h"
#include "server/handlers/account/CCredentials.h"
#include "server/support/ApiPaths.h"
#include "server/support/CServerChild.h"

namespace {

struct SKnownAccount {
  std::string name;
  std::string device;
  std::string token;
  // False once a login was cut off: it may have committed a token the client
  // never saw (the account must still exist).
  bool tokenKnown = true;
};

int Trials() {
  const char* text = getenv("ZORVO_SERVER_KILL_TRIALS");
  if (text != nullptr && atoi(text) > 0) return atoi(text);
#if defined(__SANITIZE_THREAD__)
  // A server under ThreadSanitizer takes seconds to start; the other builds
  // make the twenty kills, this one looks at the threads of a few.
  return 5;
#else
  return 20;
#endif
}

TEST(KillTest, EveryAnsweredAccountSurvivesSigkill) {
  TempFolder folder("kill");
  std::map<long long, SKnownAccount> known;
  std::mt19937 random(20261215);
  int trials = Trials();
  int checkedRequests = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    CServerChild child;
    int port = CServerChild::PortOf(child.Start(ZORVO_SERVER_PROGRAM,
                                                {"--data", folder / "data", "--http-port", "0", "--content",
                                                 ZORVO_SERVER_CONTENT},
                                                folder / "log"));
    ASSERT_GT(port, 0);
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::mutex lock;
    long long inFlight = 0;  // the account whose request may have committed unanswered
    std::thread client([&, seed = random()] {
      std::mt19937 choose(seed);
      CServerClient server(port, "zorvo-secret");
      while (!stop) {
        long long uid = 0;
        SKnownAccount account;
        {
          std::lock_guard<std::mutex> hold(lock);
          if (!known.empty() && choose() % 2 == 0) {
            auto it = std::next(known.begin(), static_cast<long>(choose() % known.size()));
            uid = it->first;
            account = it->second;
          }
          inFlight = uid;
        }
        if (uid == 0) account.device = "kill-" + std::to_string(choose());
        CServerClient::SReply reply = uid != 0 ? FrontLogin(server, 0, account.name, "", account.device)
                                               : RegisterGuest(server, account.device);
        if (reply.status == 0) break;  // killed
        std::lock_guard<std::mutex> hold(lock);
        if (reply.code != 0) continue;
        ++answered;
        if (uid == 0) {
          uid = std::stoll(reply.fields["uid"]);
          account.name = reply.fields["user_name"];
        }
        account.token = reply.fields["login_token"];
        account.tokenKnown = true;
        known[uid] = account;
        inFlight = 0;
      }
    });
    // One kill in four lands early (start-up, the first request); the others
    // once a reply arrived, so that every trial also has answers to check
    // however slow the disk's flushes are.
    if (random() % 4 != 0) {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (answered == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
    child.Signal(SIGKILL);
    child.Wait();
    stop = true;
    client.join();
    checkedRequests += answered;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "data/zorvo.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_stmt* token = nullptr;
    sqlite3_prepare_v2(db, "SELECT token FROM account WHERE uid = ?1", -1, &token, nullptr);
    for (const auto& entry : known) {
      sqlite3_reset(token);
      sqlite3_bind_int64(token, 1, entry.first);
      ASSERT_EQ(sqlite3_step(token), SQLITE_ROW) << "uid " << entry.first << " lost";
      if (entry.second.tokenKnown && entry.first != inFlight) {
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(token, 0)), CCredentials::TokenDigest(entry.second.token))
            << "uid " << entry.first;
      }
    }
    sqlite3_finalize(token);
    sqlite3_close(db);
    if (inFlight != 0) known[inFlight].tokenKnown = false;
  }
  EXPECT_GT(checkedRequests, 0);
  RecordProperty("answered", checkedRequests);
  printf("%d kills, %d answered requests, %zu accounts checked\n", trials, checkedRequests, known.size());
}

}  // namespace
