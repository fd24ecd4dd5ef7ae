#pragma once
// Fetches pictures by address over HTTP or HTTPS with libcurl on a bounded
// pool of worker threads, into memory only. Each address is probed first
// (a header request, then a GET whose body is not read when the header
// request fails) for status 200 and an announced length; only then is the
// body fetched, never more than the byte cap. Other schemes are refused
// before any thread runs; connecting, the whole transfer and a stalled
// transfer all time out.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/url/CUrlDownload.h"

namespace platform {

struct SUrlLimits {
  long connectSeconds = 10;
  // The whole transfer, probe and body each.
  long totalSeconds = 30;
  // Slower than this many bytes a second for lowSpeedSeconds ends it.
  long lowSpeedBytes = 64;
  long lowSpeedSeconds = 10;
  // Bodies announced or sent beyond this are refused.
  size_t maxBytes = 4u << 20;
};

class CUrlDownloader {
 public:
  static constexpr unsigned kDefaultWorkers = 4;

  // The workers start with the first accepted download.
  explicit CUrlDownloader(unsigned workers = kDefaultWorkers);
  // Cancels every download and joins the workers.
  ~CUrlDownloader();
  CUrlDownloader(const CUrlDownloader&) = delete;
  CUrlDownloader& operator=(const CUrlDownloader&) = delete;

  // The process's pool.
  static CUrlDownloader& Shared();

  // "http://" or "https://" (any letter case) followed by a host.
  static bool IsAllowedUrl(const std::string& url);

  // Queued; null (and nothing started) for an address that is not allowed.
  std::shared_ptr<CUrlDownload> Start(const std::string& url, const SUrlLimits& limits);
  // Cancels the queue and every running download, joins the workers. Start
  // afterwards starts them again.
  void Shutdown();

  unsigned GetWorkerCount() const { return m_nWorkers; }
  // Threads started so far and the most downloads ever running at once.
  unsigned GetStartedThreads() const;
  unsigned GetPeakRunning() const;

 private:
  struct SJob {
    std::shared_ptr<CUrlDownload> download;
    SUrlLimits limits;
  };
  void WorkerLoop();
  static void Run(const SJob& job);

  const unsigned m_nWorkers;
  mutable std::mutex m_Lock;
  std::condition_variable m_Wake;
  std::deque<SJob> m_Queue;
  std::vector<std::shared_ptr<CUrlDownload>> m_Running;
  std::vector<std::thread> m_Threads;
  bool m_bStopping = false;
  unsigned m_nStarted = 0;
  unsigned m_nPeak = 0;
};

}  // namespace platform
