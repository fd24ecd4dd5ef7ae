/*
 * Runs queued downloads on worker threads. Start checks the address, queues a job and adds a
 * thread only when the existing ones are too few. WorkerLoop takes jobs in order and hands each to
 * Run, which probes at most twice, then fetches the body into memory and calls Finish. m_Lock
 * guards the queue, the running list, the threads and the counts, and is let go while Run
 * transfers. Cancelling goes through the download's own flag, which the curl callbacks poll.
 */
#include "platform/url/CUrlDownloader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/url/CCurlGlobal.h"
#include "platform/url/CCurlLibrary.h"

namespace platform {

namespace {

struct SBody {
  CUrlDownload* download = nullptr;
  std::vector<uint8_t> bytes;
  size_t expected = 0;
};

size_t DiscardBody(char*, size_t, size_t, void*) {
  // The probe only wants the status and the length: stop at the first byte.
  return 0;
}

// libcurl takes any return other than the byte count it passed as a write error and ends the
// transfer, so 0 serves as the cancel and n must be returned even when part of the chunk is
// dropped. With 100 bytes expected and 90 held, a chunk of 16 adds 10 and returns 16. The held
// size never passes the expected one, so the subtraction for the room cannot wrap.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<SBody*>(user);
  const size_t n = size * count;
  if (body->download->IsCancelled()) return 0;
  // Surplus beyond the announced length is dropped, the transfer goes on.
  const size_t room = body->expected - body->bytes.size();
  body->bytes.insert(body->bytes.end(), data, data + std::min(room, n));
  return n;
}

// Covers the stretches where no body arrives, such as connecting; a non-zero return makes libcurl
// abort.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<CUrlDownload*>(user)->IsCancelled() ? 1 : 0;
}

// The options every transfer of an address takes.
CURL* NewHandle(const CUrlDownload& download, const SUrlLimits& limits) {
  CURL* curl = Curl().easyInit();
  if (curl == nullptr) return nullptr;
  Curl().easySetopt(curl, CURLOPT_URL, download.GetUrl().c_str());
  Curl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  Curl().easySetopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
  Curl().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
  Curl().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  Curl().easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Without this libcurl may use signals for its timeouts, which does not suit a program with
  // several threads.
  Curl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // libcurl calls the progress function only while this option is 0.
  Curl().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  Curl().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  Curl().easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<CUrlDownload*>(&download));
  return curl;
}

// Status 200 and the announced length (-1 when none); false when the try
// got no answer.
bool Probe(const CUrlDownload& download, const SUrlLimits& limits, bool headOnly, long* status,
           curl_off_t* length) {
  CURL* curl = NewHandle(download, limits);
  if (curl == nullptr) return false;
  // The HEAD try asks for headers only; the other try is a GET that DiscardBody breaks off.
  Curl().easySetopt(curl, CURLOPT_NOBODY, headOnly ? 1L : 0L);
  Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
  // The body limit is the download's business: a probe answers the length.
  Curl().easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
  const CURLcode result = Curl().easyPerform(curl);
  // A GET probe ends itself at the first body byte.
  const bool answered = result == CURLE_OK || (!headOnly && result == CURLE_WRITE_ERROR);
  if (answered) {
    Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, status);
    Curl().easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, length);
  }
  Curl().easyCleanup(curl);
  return answered;
}

}  // namespace

CUrlDownloader::CUrlDownloader(unsigned workers) : m_nWorkers(std::max(1u, workers)) {}

CUrlDownloader::~CUrlDownloader() { Shutdown(); }

CUrlDownloader& CUrlDownloader::Shared() {
  static CUrlDownloader shared;
  return shared;
}

bool CUrlDownloader::IsAllowedUrl(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t start = 0;
  if (head.compare(0, 7, "http://") == 0) {
    start = 7;
  } else if (head.compare(0, 8, "https://") == 0) {
    start = 8;
  } else {
    return false;
  }
  return url.size() > start && url[start] != '/';
}

std::shared_ptr<CUrlDownload> CUrlDownloader::Start(const std::string& url, const SUrlLimits& limits) {
  if (!IsAllowedUrl(url)) return nullptr;
  auto download = std::make_shared<CUrlDownload>(url);
  std::lock_guard<std::mutex> hold(m_Lock);
  // Set while Shutdown joins the workers; a job queued then would have no thread to run it.
  if (m_bStopping) return nullptr;
  m_Queue.push_back({download, limits});
  // The new job is already in the queue and counts here. One busy thread and one new job give 1 <
  // 2, so a second thread starts; one idle thread gives 1 < 1, so it is reused.
  if (m_Threads.size() < m_nWorkers && m_Threads.size() < m_Queue.size() + m_Running.size()) {
    // Set up before the thread exists, so that no worker transfers ahead of it. The result is not
    // needed: without libcurl the transfers fail by themselves.
    CCurlGlobal::Init();
    m_Threads.emplace_back(&CUrlDownloader::WorkerLoop, this);
    ++m_nStarted;
  }
  m_Wake.notify_one();
  return download;
}

void CUrlDownloader::Shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_bStopping = true;
    // Owners of jobs that never ran see kCancelled instead of waiting on kQueued.
    for (const SJob& job : m_Queue) job.download->Cancel();
    m_Queue.clear();
    for (const auto& running : m_Running) running->Cancel();
    // Moved out so that the joins can happen without the lock, which each worker takes again after
    // Run; joining under it would deadlock.
    threads.swap(m_Threads);
  }
  m_Wake.notify_all();
  for (std::thread& thread : threads) thread.join();
  std::lock_guard<std::mutex> hold(m_Lock);
  // Lowered only after the joins, as a worker that missed the flag would go on waiting and its
  // join would not return.
  m_bStopping = false;
}

unsigned CUrlDownloader::GetStartedThreads() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_nStarted;
}

unsigned CUrlDownloader::GetPeakRunning() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_nPeak;
}

// The lock is held everywhere but around Run. Being in m_Running during that gap is what lets
// Shutdown reach the download and cancel it.
void CUrlDownloader::WorkerLoop() {
  std::unique_lock<std::mutex> hold(m_Lock);
  for (;;) {
    m_Wake.wait(hold, [this] { return m_bStopping || !m_Queue.empty(); });
    if (m_bStopping) return;
    SJob job = std::move(m_Queue.front());
    m_Queue.pop_front();
    m_Running.push_back(job.download);
    m_nPeak = std::max(m_nPeak, static_cast<unsigned>(m_Running.size()));
    hold.unlock();
    // A job cancelled while it was queued is dropped here without any request.
    if (!job.download->IsCancelled()) Run(job);
    hold.lock();
    m_Running.erase(std::find(m_Running.begin(), m_Running.end(), job.download));
  }
}

void CUrlDownloader::Run(const SJob& job) {
  CUrlDownload& download = *job.download;
  download.SetRunning();
  long status = 0;
  curl_off_t length = -1;
  bool found = false;
  // The first try is a HEAD, the second a GET for servers that refuse HEAD. Both values are reset
  // each time, so the error reports the last try's status, or 0 when it got no answer.
  for (int attempt = 0; attempt < 2 && !found && !download.IsCancelled(); ++attempt) {
    status = 0;
    length = -1;
    found = Probe(download, job.limits, attempt == 0, &status, &length) && status == 200;
  }
  if (!found) {
    download.Finish(false, {}, "no answer 200 (status " + std::to_string(status) + ")");
    return;
  }
  // Covers both -1 (no length) and 0 (empty body), so a complete download has at least one byte.
  if (length <= 0) {
    download.Finish(false, {}, "no length announced");
    return;
  }
  // Checked before the reserve below, so a huge announced length cannot claim that much memory.
  if (static_cast<unsigned long long>(length) > job.limits.maxBytes) {
    download.Finish(false, {}, "announced " + std::to_string(static_cast<long long>(length)) +
                                   " bytes, over the limit of " + std::to_string(job.limits.maxBytes));
    return;
  }
  SBody body;
  body.download = &download;
  body.expected = static_cast<size_t>(length);
  body.bytes.reserve(body.expected);
  CURL* curl = NewHandle(download, job.limits);
  if (curl == nullptr) {
    download.Finish(false, {}, "no transfer handle");
    return;
  }
  Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  Curl().easySetopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode result = Curl().easyPerform(curl);
  Curl().easyCleanup(curl);
  // A transfer can end well and still be short of the announced length; that counts as a failure
  // too.
  const bool complete = result == CURLE_OK && body.bytes.size() == body.expected;
  std::string error;
  if (!complete) {
    error = result != CURLE_OK ? Curl().easyStrerror(result)
                               : "body ended after " + std::to_string(body.bytes.size()) + " of " +
                                     std::to_string(body.expected) + " bytes";
  }
  download.Finish(complete, std::move(body.bytes), std::move(error));
}

}  // namespace platform
