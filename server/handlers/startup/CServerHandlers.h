#pragma once
// The "server/" paths answered at the bootstrap address.
#include <string>

class CHandlerTable;

class CServerHandlers {
 public:
  static constexpr const char* kGameType = "1001";

  // `apiBase` is read at each request (it is known once the port is bound).
  explicit CServerHandlers(const std::string& apiBase) : m_ApiBase(apiBase) {}
  void AddTo(CHandlerTable& table);

 private:
  const std::string& m_ApiBase;
};
