#pragma once
// The one thread that posts game-server requests: a FIFO queue under a
// condition variable, one kept-alive libcurl handle (http and https only,
// no redirects, no signals, peers verified), replies gzip-inflated and
// size-capped, their signature checked and their JSON parsed. A finished
// transfer is stored on its request (StoreReply) and nothing else is
// touched: the main thread delivers it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class CGameHttpBase;

class CGameHttpWorker {
 public:
  struct SJob {
    CGameHttpBase* request = nullptr;  // registered: lives as long as the process
    std::string url;
    std::string path;  // for the log
    std::string json;
    std::string secret;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
  };
  // The outcome of one exchange.
  struct SOutcome {
    int32_t code = -1;
    std::string msg;
    std::string failReason;
  };

  static CGameHttpWorker& Shared();
  ~CGameHttpWorker();

  // Takes the job; starts the thread on first use.
  void Queue(SJob job);
  // Finishes the queued jobs, then ends the thread; the next Queue starts it
  // again.
  void Stop();

  // A raw reply (status, body as received) into code, msg and the parsed
  // object; the same checks the worker makes, for the fuzz target too.
  static SOutcome ReadReply(long status, const std::string& body, const std::string& secret,
                            struct json_object** parsed);

 private:
  CGameHttpWorker() = default;
  void Run();
  void Post(SJob& job);

  std::mutex m_Lock;
  std::condition_variable m_Wake;
  std::deque<SJob> m_Jobs;
  std::thread m_Thread;
  bool m_bStopping = false;
  void* m_pCurl = nullptr;  // worker thread only
};
