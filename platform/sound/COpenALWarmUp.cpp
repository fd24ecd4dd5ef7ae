/*
 * Opens the default device and creates a context on a worker thread, then passes both to a single
 * taker. The worker writes m_device and m_context, so the other methods join it before reading
 * them.
 */
#include "platform/sound/COpenALWarmUp.h"

#include <utility>

namespace platform {

namespace {
COpenALWarmUp* g_current = nullptr;
}  // namespace

COpenALWarmUp::COpenALWarmUp(std::vector<ALCint> contextAttributes) : m_attributes(std::move(contextAttributes)) {
  if (m_attributes.empty() || m_attributes.back() != 0) m_attributes.push_back(0);
  if (g_current == nullptr) g_current = this;
  // Started last, once the attributes it reads are complete.
  m_thread = std::thread([this] {
    m_device = alcOpenDevice(nullptr);
    if (m_device != nullptr) m_context = alcCreateContext(m_device, m_attributes.data());
  });
}

COpenALWarmUp::~COpenALWarmUp() {
  // Destroying a joinable std::thread would terminate the process.
  Join();
  if (g_current == this) g_current = nullptr;
  if (m_context != nullptr) alcDestroyContext(m_context);
  if (m_device != nullptr) alcCloseDevice(m_device);
}

COpenALWarmUp* COpenALWarmUp::Current() { return g_current; }

void COpenALWarmUp::Join() {
  if (m_thread.joinable()) m_thread.join();
}

bool COpenALWarmUp::Take(ALCdevice** device, ALCcontext** context, std::vector<ALCint>* contextAttributes) {
  Join();
  if (m_taken) return false;
  m_taken = true;
  *device = m_device;
  *context = m_context;
  *contextAttributes = m_attributes;
  // Clearing both keeps the destructor from closing what the taker now owns.
  m_device = nullptr;
  m_context = nullptr;
  return true;
}

ALCcontext* COpenALWarmUp::WaitForContext() {
  Join();
  return m_context;
}

}  // namespace platform
