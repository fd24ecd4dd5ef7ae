#pragma once
// libcurl's calls the game makes, loaded at the first of them instead of
// with the program: libcurl and the two dozen libraries it needs would
// otherwise be loaded, and searched by every symbol the GL driver binds, in
// the start-up before the first frame, where nothing transfers.
#include <curl/curl.h>

namespace platform {

class CCurlLibrary {
 public:
  // The loaded library's calls. When it cannot be loaded (logged once),
  // calls that fail as libcurl does: no handle, CURLE_FAILED_INIT.
  static const CCurlLibrary& Get();
  // The calls of the library of that name (Get's is libcurl's ABI name).
  explicit CCurlLibrary(const char* soname);

  CURLcode (*globalInit)(long flags) = nullptr;
  void (*globalCleanup)() = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easyPerform)(CURL* curl) = nullptr;
  CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  void (*easyReset)(CURL* curl) = nullptr;
  void (*easyCleanup)(CURL* curl) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;
  curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
  void (*slistFreeAll)(curl_slist* list) = nullptr;

  // True when the calls are libcurl's own.
  bool IsLoaded() const { return m_loaded; }

 private:
  void SetFailing();
  bool m_loaded = false;
};

// The calls, as the transfers write them: Curl().easySetopt(...).
inline const CCurlLibrary& Curl() { return CCurlLibrary::Get(); }

}  // namespace platform
