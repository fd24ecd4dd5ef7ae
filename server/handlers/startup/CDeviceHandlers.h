#pragma once
// "device/init": a device registers at start-up. A client older than the
// configured minimum is refused (2001) with the address of a new one;
// otherwise the device is remembered and gets the zones with their
// addresses, the invite settings and that same address.
#include <cstddef>
#include <string>

class CHandlerTable;
class CServerClock;
class CServerConfig;
struct SRequestContext;

class CDeviceHandlers {
 public:
  static constexpr size_t kMaxDeviceId = 128;
  static constexpr size_t kMaxDeviceText = 64;

  // `apiBase` ("http://127.0.0.1:<port>/a") is read at each request: it is
  // known once the port is bound. A zone's base is the same server's
  // "/z/<id>".
  CDeviceHandlers(const CServerConfig& config, const std::string& apiBase, const CServerClock& clock)
      : m_Config(config), m_ApiBase(apiBase), m_Clock(clock) {}
  void AddTo(CHandlerTable& table);

  // The base of a zone's game server beside the API base.
  static std::string ZoneBase(const std::string& apiBase, int zoneId);

 private:
  int Init(SRequestContext& request);

  const CServerConfig& m_Config;
  const std::string& m_ApiBase;
  const CServerClock& m_Clock;
};
