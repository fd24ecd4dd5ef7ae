#pragma once
// One download's state, shared by its owner on the main thread and the
// worker that fetches it. The owner may cancel at any time; the worker then
// stops soon and its bytes never count. Guarded by its own lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class CUrlDownload {
 public:
  enum class EState { kQueued, kRunning, kComplete, kFailed, kCancelled };

  explicit CUrlDownload(std::string url) : m_Url(std::move(url)) {}

  const std::string& GetUrl() const { return m_Url; }
  void Cancel() { m_bCancelled = true; }
  bool IsCancelled() const { return m_bCancelled; }
  EState GetState() const;
  // The whole body once complete (moved out: a second call gets nothing).
  bool TakeBytes(std::vector<uint8_t>* bytes);
  // Why a download failed, for the log.
  std::string GetError() const;

  // The worker's side.
  void SetRunning();
  void Finish(bool complete, std::vector<uint8_t> bytes, std::string error);

 private:
  const std::string m_Url;
  std::atomic<bool> m_bCancelled{false};
  mutable std::mutex m_Lock;
  EState m_State = EState::kQueued;
  std::vector<uint8_t> m_Bytes;
  std::string m_Error;
};

}  // namespace platform
