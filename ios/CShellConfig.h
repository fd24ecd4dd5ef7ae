#pragma once
// Values the shell used to have built in: the publisher key, the analytics
// application keys and the server addresses. Each comes from the environment
// when set there, else from the default below. Keys are secrets: nothing
// here or in its callers ever logs them.
//
//   ZORVO_APP_KEY               publisher key sent as "app_key"
//   ZORVO_ANALYTICS_KEY_FIRST   first analytics client's key (20 A-Z, 0-9)
//   ZORVO_ANALYTICS_KEY_SECOND  second analytics client's key (24 hex digits)
//   ZORVO_GAME_SERVER_URL       base address of the game server
//   ZORVO_RESOURCE_HOST_URL     base address of the picture downloads
//   ZORVO_SITE_URL              base address of the web pages the game opens
//                               (forgotten password, terms)
//   ZORVO_SIGNING_SECRET        the 12 characters both sides sign bodies with
//                               (default: content/net/signing_secret, built in)
//   ZORVO_HTTP_TIMEOUT_MS       a request's whole time (default: the formula
//                               constant "n_HttpLoginTimeOut")
//   ZORVO_HTTP_CONNECT_TIMEOUT_MS  a request's connect time (default 15 s)
#include <string>

class CShellConfig {
 public:
  static constexpr const char* kDefaultAppKey = "zorvo-demo-app-key";
  static constexpr const char* kDefaultFirstAnalyticsKey = "ZORVO2013SHELLDEMO01";
  static constexpr const char* kDefaultSecondAnalyticsKey = "7a6f72766f73686c6c303031";
  static constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8080";
  static const char* const kDefaultSigningSecret;

  // The process's values, read from the environment on first use.
  static const CShellConfig& Shared();
  // Reads the environment again (after a test changed it).
  static void Reload();
  static CShellConfig FromEnvironment();

  const std::string& GetAppKey() const { return m_appKey; }
  const std::string& GetFirstAnalyticsKey() const { return m_firstAnalyticsKey; }
  const std::string& GetSecondAnalyticsKey() const { return m_secondAnalyticsKey; }
  // Without a trailing "/".
  const std::string& GetGameServerUrl() const { return m_gameServerUrl; }
  const std::string& GetResourceHostUrl() const { return m_resourceHostUrl; }
  const std::string& GetSiteUrl() const { return m_siteUrl; }
  const std::string& GetSigningSecret() const { return m_signingSecret; }
  // 0: the request layer's default.
  long GetHttpTimeoutMs() const { return m_httpTimeoutMs; }
  long GetHttpConnectTimeoutMs() const { return m_httpConnectTimeoutMs; }
  // Whether the game server's address was given (the environment), not the
  // built-in default.
  bool HasGameServerUrl() const { return m_bGameServerUrlGiven; }
  // The game server runs on this machine (a loopback host).
  bool IsGameServerLocal() const { return IsLoopbackUrl(m_gameServerUrl); }

  // A key must be 1 to 256 printable ASCII characters; a base address an
  // http or https address without query or fragment.
  static bool IsValidKey(const std::string& key);
  static bool IsValidBaseUrl(const std::string& url);
  // The host of the address is localhost, 127.x.y.z or [::1].
  static bool IsLoopbackUrl(const std::string& url);
  // Exactly 12 printable ASCII characters.
  static bool IsValidSecret(const std::string& secret);
  // 1 to 600000 milliseconds, in decimal.
  static bool IsValidTimeout(const std::string& ms);

 private:
  std::string m_appKey = kDefaultAppKey;
  std::string m_firstAnalyticsKey = kDefaultFirstAnalyticsKey;
  std::string m_secondAnalyticsKey = kDefaultSecondAnalyticsKey;
  std::string m_gameServerUrl = kDefaultServerUrl;
  std::string m_resourceHostUrl = kDefaultServerUrl;
  std::string m_siteUrl = kDefaultServerUrl;
  std::string m_signingSecret = kDefaultSigningSecret;
  long m_httpTimeoutMs = 0;
  long m_httpConnectTimeoutMs = 0;
  bool m_bGameServerUrlGiven = false;
};
