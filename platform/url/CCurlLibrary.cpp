#include "platform/url/CCurlLibrary.h"

#include <dlfcn.h>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

// The library's name in its ABI, as the program would have linked it.
constexpr const char* kSoname = "libcurl.so.4";

template <class Call>
bool Find(void* library, const char* name, Call* call) {
  *call = reinterpret_cast<Call>(dlsym(library, name));
  return *call != nullptr;
}

// The two variadic calls' failing stand-ins: a lambda cannot take "...".
CURLcode FailSetopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode FailGetinfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

}  // namespace

void CCurlLibrary::SetFailing() {
  globalInit = [](long) { return CURLE_FAILED_INIT; };
  globalCleanup = [] {};
  easyInit = []() -> CURL* { return nullptr; };
  easySetopt = FailSetopt;
  easyPerform = [](CURL*) { return CURLE_FAILED_INIT; };
  easyGetinfo = FailGetinfo;
  easyReset = [](CURL*) {};
  easyCleanup = [](CURL*) {};
  easyStrerror = [](CURLcode) { return "libcurl is not available"; };
  slistAppend = [](curl_slist*, const char*) -> curl_slist* { return nullptr; };
  slistFreeAll = [](curl_slist*) {};
}

CCurlLibrary::CCurlLibrary(const char* soname) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    CPlatformLog::Error("libcurl: %s does not load (%s); no transfer can run", soname, dlerror());
    SetFailing();
    return;
  }
  m_loaded = Find(library, "curl_global_init", &globalInit) && Find(library, "curl_global_cleanup", &globalCleanup) &&
             Find(library, "curl_easy_init", &easyInit) && Find(library, "curl_easy_setopt", &easySetopt) &&
             Find(library, "curl_easy_perform", &easyPerform) && Find(library, "curl_easy_getinfo", &easyGetinfo) &&
             Find(library, "curl_easy_reset", &easyReset) && Find(library, "curl_easy_cleanup", &easyCleanup) &&
             Find(library, "curl_easy_strerror", &easyStrerror) && Find(library, "curl_slist_append", &slistAppend) &&
             Find(library, "curl_slist_free_all", &slistFreeAll);
  if (!m_loaded) {
    CPlatformLog::Error("libcurl: %s lacks a call the game makes; no transfer can run", soname);
    SetFailing();
    dlclose(library);
  }
  // Otherwise it stays loaded to the end: its handles may outlive anything here.
}

const CCurlLibrary& CCurlLibrary::Get() {
  // Loaded once, by whichever thread asks first.
  static const CCurlLibrary library(kSoname);
  return library;
}

}  // namespace platform
