#include "platform/url/CCurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {
std::mutex g_Lock;
bool g_bReady = false;
}  // namespace

bool CCurlGlobal::Init() {
  std::lock_guard<std::mutex> hold(g_Lock);
  if (!g_bReady) g_bReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return g_bReady;
}

void CCurlGlobal::Cleanup() {
  std::lock_guard<std::mutex> hold(g_Lock);
  if (!g_bReady) return;
  curl_global_cleanup();
  g_bReady = false;
}

}  // namespace platform
