/*
 * Hands a fetched body from the worker to the owner under the download's lock: Finish stores the
 * bytes, TakeBytes moves them out once.
 */
#include "platform/url/CUrlDownload.h"

namespace platform {

CUrlDownload::EState CUrlDownload::GetState() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  // A cancel outranks whatever the worker recorded, even a completed body.
  return m_bCancelled ? EState::kCancelled : m_State;
}

bool CUrlDownload::TakeBytes(std::vector<uint8_t>* bytes) {
  std::lock_guard<std::mutex> hold(m_Lock);
  if (m_bCancelled || m_State != EState::kComplete || m_Bytes.empty()) return false;
  *bytes = std::move(m_Bytes);
  // A moved-from vector has no promised content; clearing it makes the next call return false.
  m_Bytes.clear();
  return true;
}

std::string CUrlDownload::GetError() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_Error;
}

void CUrlDownload::SetRunning() {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_State = EState::kRunning;
}

void CUrlDownload::Finish(bool complete, std::vector<uint8_t> bytes, std::string error) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_State = complete ? EState::kComplete : EState::kFailed;
  if (complete) m_Bytes = std::move(bytes);
  m_Error = std::move(error);
}

}  // namespace platform
