#pragma once
// What the shell hands the request layer: the signing secret, the bootstrap
// address, the time-outs and the shell's hooks; and the routing of a path to
// its base address. Main thread only; the worker gets copies with each job.
#include <string>

class IGameClientInfo;
class IHttpShell;

class CGameHttpConfig {
 public:
  static constexpr long kConnectTimeoutMs = 15000;

  static CGameHttpConfig& Shared();

  void SetSecret(const std::string& secret);
  const std::string& GetSecret() const { return m_Secret; }
  void SetBootstrapUrl(const std::string& url) { m_BootstrapUrl = url; }
  const std::string& GetBootstrapUrl() const { return m_BootstrapUrl; }
  void SetConnectTimeoutMs(long ms) { m_nConnectTimeoutMs = ms; }
  long GetConnectTimeoutMs() const { return m_nConnectTimeoutMs; }
  // 0: "n_HttpLoginTimeOut" seconds of the formula constants.
  void SetTotalTimeoutMs(long ms) { m_nTotalTimeoutMs = ms; }
  long GetTotalTimeoutMs() const;
  void SetShell(IHttpShell* shell) { m_pShell = shell; }
  IHttpShell* GetShell() const { return m_pShell; }
  // Null until the shell installs one; the start-up requests then send
  // empty texts and level-data version 1.
  void SetClientInfo(IGameClientInfo* info) { m_pClientInfo = info; }
  IGameClientInfo* GetClientInfo() const { return m_pClientInfo; }

  // "server/game_info" goes to the bootstrap address; "device/", "update/",
  // "partner/" and "account/" to the API base; everything else to the
  // zone's game server (the bases from g_AccountInfo). The address is
  // "%s/api/v1/%s" with the base's trailing "/" dropped. Empty, with the
  // reason, when the base is missing or not http or https; an http base is
  // allowed with one warning per base (its token travels in the clear).
  std::string UrlFor(const std::string& path, std::string* why);

 private:
  std::string m_Secret;
  std::string m_BootstrapUrl;
  long m_nConnectTimeoutMs = kConnectTimeoutMs;
  long m_nTotalTimeoutMs = 0;
  IHttpShell* m_pShell = nullptr;
  IGameClientInfo* m_pClientInfo = nullptr;
  std::string m_WarnedBases;
};
