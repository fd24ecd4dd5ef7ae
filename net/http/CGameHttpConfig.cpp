/*
 * Holds the request layer's settings in one shared object and turns a request path into a full
 * address. UrlFor picks the base, checks its scheme and formats the result; the game-server and
 * API bases and the default time-out are read from globals at each call, so a change there counts
 * from the next one.
 */
#include "net/http/CGameHttpConfig.h"

#include <strings.h>

#include <cstdio>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"

CGameHttpConfig& CGameHttpConfig::Shared() {
  static CGameHttpConfig config;
  return config;
}

void CGameHttpConfig::SetSecret(const std::string& secret) {
  m_Secret = secret;
  RegisterLogSecret(secret);
}

long CGameHttpConfig::GetTotalTimeoutMs() const {
  if (m_nTotalTimeoutMs > 0) return m_nTotalTimeoutMs;
  // A zero or negative constant falls back to 25 seconds, giving 25000 and not 0, which libcurl
  // takes as no limit.
  const long seconds = g_FormulaConstants.n_HttpLoginTimeOut > 0 ? g_FormulaConstants.n_HttpLoginTimeOut : 25;
  return seconds * 1000;
}

std::string CGameHttpConfig::UrlFor(const std::string& path, std::string* why) {
  std::string base;
  if (path == ApiNames::Path::kServerGameInfo) {
    base = m_BootstrapUrl;
  } else {
    base = g_AccountInfo.m_strGameServerUrl;
    for (const char* prefix : ApiNames::kApiBasePrefixes) {
      if (path.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) base = g_AccountInfo.m_strApiBaseUrl;
    }
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  const bool secure = strncasecmp(base.c_str(), "https://", 8) == 0;
  const bool plain = strncasecmp(base.c_str(), "http://", 7) == 0;
  if (base.empty() || (!secure && !plain)) {
    if (why) *why = base.empty() ? "no base address for this path" : "base address is not http or https";
    return {};
  }
  // The bars mark where a base ends, so one that is only the start of an already warned, longer
  // base still gets its own warning.
  if (plain && m_WarnedBases.find("|" + base + "|") == std::string::npos) {
    m_WarnedBases += "|" + base + "|";
    HttpLog("Warning: the game server at %s is plain http: the login token travels unencrypted", base.c_str());
  }
  // The form adds the 8 characters of "/api/v1/" and the text ends in a zero byte, so 9 of the 16
  // spare bytes are used.
  std::vector<char> url(base.size() + path.size() + 16);
  std::snprintf(url.data(), url.size(), ApiNames::kUrlForm, base.c_str(), path.c_str());
  return url.data();
}
