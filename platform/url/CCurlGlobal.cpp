/*
 * Keeps libcurl's global set-up balanced with its clean-up through one flag under one lock; a
 * failed set-up leaves the flag false, so the next Init tries again.
 */
#include "platform/url/CCurlGlobal.h"

#include <mutex>

#include "platform/url/CCurlLibrary.h"

namespace platform {

namespace {
std::mutex g_Lock;
bool g_bReady = false;
}  // namespace

bool CCurlGlobal::Init() {
  std::lock_guard<std::mutex> hold(g_Lock);
  if (!g_bReady) g_bReady = Curl().globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return g_bReady;
}

void CCurlGlobal::Cleanup() {
  std::lock_guard<std::mutex> hold(g_Lock);
  if (!g_bReady) return;
  Curl().globalCleanup();
  g_bReady = false;
}

}  // namespace platform
