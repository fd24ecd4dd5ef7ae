/*
 * Runs game-server transfers one at a time on a background thread, from signed body to checked
 * reply. Queue hands a job over under the lock, Run takes it out, and Post encodes, sends and
 * stores the outcome, with ReadReply judging the received bytes. Each path through Post ends in
 * one StoreReply, so a request gets its answer even when the transfer fails. The job list and stop
 * flag are shared under the lock; the transfer handle belongs to the thread.
 */
#include "net/http/CGameHttpWorker.h"

#include <json-c/json.h>

#include "cocos2d/platform/ZipUtils.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/HttpLog.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"
#include "platform/url/CCurlGlobal.h"
#include "platform/url/CCurlLibrary.h"

namespace {

struct SBodySink {
  std::string bytes;
  bool tooLarge = false;
};

size_t CollectHttpBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<SBodySink*>(user);
  const size_t length = size * count;
  // Checked before the append, so the kept bytes never pass the limit. Returning less than was
  // offered makes libcurl fail the transfer, and the flag lets Post tell this from a network
  // error.
  if (sink->bytes.size() + length > ApiNames::kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // ends the transfer
  }
  sink->bytes.append(data, length);
  return length;
}

}  // namespace

CGameHttpWorker& CGameHttpWorker::Shared() {
  static CGameHttpWorker worker;
  return worker;
}

CGameHttpWorker::~CGameHttpWorker() { Stop(); }

void CGameHttpWorker::Queue(SJob job) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Jobs.push_back(std::move(job));
  // Not joinable both before the first job and after Stop has joined, so either case starts a
  // thread. The stop flag is cleared first, or the new thread would end as soon as the queue ran
  // empty.
  if (!m_Thread.joinable()) {
    m_bStopping = false;
    m_Thread = std::thread([this] { Run(); });
  }
  m_Wake.notify_one();
}

void CGameHttpWorker::Stop() {
  {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_bStopping = true;
    m_Wake.notify_one();
  }
  // Joined with the lock released, since Run needs it to take the jobs still queued; holding it
  // here would deadlock.
  if (m_Thread.joinable()) m_Thread.join();
}

void CGameHttpWorker::Run() {
  m_pCurl = platform::CCurlGlobal::Init() ? platform::Curl().easyInit() : nullptr;
  for (;;) {
    SJob job;
    {
      std::unique_lock<std::mutex> hold(m_Lock);
      m_Wake.wait(hold, [this] { return m_bStopping || !m_Jobs.empty(); });
      // An empty queue after the wait means a stop was asked for; with two jobs left, both are
      // posted before the loop ends.
      if (m_Jobs.empty()) break;
      job = std::move(m_Jobs.front());
      m_Jobs.pop_front();
    }
    Post(job);
  }
  platform::Curl().easyCleanup(static_cast<CURL*>(m_pCurl));
  m_pCurl = nullptr;
}

void CGameHttpWorker::Post(SJob& job) {
  CURL* curl = static_cast<CURL*>(m_pCurl);
  if (curl == nullptr) {
    job.request->StoreReply(-1, "", nullptr, "no transfer handle");
    return;
  }
  const std::string body = CWireCodec::Encode(job.json, job.secret);
  SBodySink sink;
  char error[CURL_ERROR_SIZE] = "";
  curl_slist* headers = nullptr;
  headers = platform::Curl().slistAppend(headers, "Accept-Encoding: gzip");
  headers = platform::Curl().slistAppend(headers, (std::string("Content-Type: ") + ApiNames::kContentType).c_str());
  // The empty value takes out the "Expect: 100-continue" header libcurl may add to larger posts,
  // which can cost a wait for the server's go-ahead.
  headers = platform::Curl().slistAppend(headers, "Expect:");
  // Clears the last job's options but keeps the open connections for reuse.
  platform::Curl().easyReset(curl);
  platform::Curl().easySetopt(curl, CURLOPT_URL, job.url.c_str());
  platform::Curl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  platform::Curl().easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  platform::Curl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  platform::Curl().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  platform::Curl().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  platform::Curl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
  platform::Curl().easySetopt(curl, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
  platform::Curl().easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  platform::Curl().easySetopt(curl, CURLOPT_POST, 1L);
  // libcurl does not copy these bytes, so body must outlive easyPerform; the explicit size keeps
  // it from measuring them with strlen.
  platform::Curl().easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
  platform::Curl().easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  platform::Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &CollectHttpBody);
  platform::Curl().easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  platform::Curl().easySetopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode result = platform::Curl().easyPerform(curl);
  long status = 0;
  platform::Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  platform::Curl().slistFreeAll(headers);
  // The handle outlives the freed list and must not keep pointing at it.
  platform::Curl().easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);

  const char* path = job.path.c_str();
  if (result != CURLE_OK) {
    const std::string reason =
        sink.tooLarge ? std::string("reply larger than the limit")
                      : std::string("transfer failed: ") + (error[0] ? error : platform::Curl().easyStrerror(result));
    HttpLog("Warning: game server request %s: %s", path, reason.c_str());
    job.request->StoreReply(-1, "", nullptr, reason);
    return;
  }
  json_object* parsed = nullptr;
  SOutcome outcome = ReadReply(status, sink.bytes, job.secret, &parsed);
  if (outcome.code == -1) HttpLog("Warning: game server request %s: %s", path, outcome.failReason.c_str());
  job.request->StoreReply(outcome.code, outcome.msg, CWireReader::JsonPtr(parsed), outcome.failReason);
}

CGameHttpWorker::SOutcome CGameHttpWorker::ReadReply(long status, const std::string& received,
                                                     const std::string& secret, json_object** parsed) {
  SOutcome outcome;
  *parsed = nullptr;
  if (status != 200) {
    outcome.failReason = "HTTP status " + std::to_string(status);
    return outcome;
  }
  std::string body = received;
  // The gzip mark is looked for in the bytes themselves: libcurl leaves them packed because
  // Accept-Encoding is set as a plain header. A body without the mark goes on unchanged.
  if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0x1F && static_cast<unsigned char>(body[1]) == 0x8B) {
    unsigned char* inflated = nullptr;
    const int length = cocos2d::ZipUtils::ccInflateMemoryWithHint(
        reinterpret_cast<const unsigned char*>(received.data()), static_cast<unsigned int>(received.size()), &inflated,
        64 * 1024, static_cast<unsigned int>(ApiNames::kMaxBodyBytes));
    if (length <= 0 || inflated == nullptr) {
      delete[] inflated;
      outcome.failReason = "gzip reply broken or larger than the limit";
      return outcome;
    }
    body.assign(reinterpret_cast<const char*>(inflated), static_cast<size_t>(length));
    delete[] inflated;
  }
  std::string json;
  const CWireCodec::EResult decoded = CWireCodec::Decode(body, secret, json);
  if (decoded != CWireCodec::OK) {
    outcome.failReason = std::string("reply refused: ") + CWireCodec::ResultName(decoded);
    return outcome;
  }
  std::string why;
  CWireReader::JsonPtr reply = CWireReader::Parse(json, &why);
  if (!reply) {
    outcome.failReason = "reply not JSON: " + why;
    return outcome;
  }
  int32_t code = -1;
  std::string msg;
  if (!CWireReader::ReadReplyHead(reply.get(), code, msg)) {
    outcome.failReason = "reply without an integer \"code\" and a \"msg\"";
    return outcome;
  }
  // -1 is kept for "no valid reply", so a server code of -5 also ends as -1, with the -5 only in
  // the reason.
  if (code < 0) {
    outcome.failReason = "reply with a negative code " + std::to_string(code);
    return outcome;
  }
  outcome.code = code;
  outcome.msg = msg;
  *parsed = reply.release();
  return outcome;
}
