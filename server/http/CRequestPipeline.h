#pragma once
// One request from its HTTP form to its HTTP answer, in order: method,
// size, signature, path and base, JSON form, numeric fields, the account's
// token, the handler inside its transaction, the signed (and, when accepted
// and large, gzipped) reply. A refused request stores nothing; a reply goes
// out only after its transaction committed.
#include <cstdint>
#include <string>

class CHandlerTable;
class CServerConfig;
class CServerLog;
class CStore;

struct SHttpRequest {
  std::string method;
  std::string path;
  std::string body;
  bool acceptsGzip = false;
  std::string peer;
};

struct SHttpAnswer {
  int status = 200;
  std::string body;
  bool gzipped = false;
  // The reply code, -1 when the answer is an HTTP error.
  int code = -1;
};

class CRequestPipeline {
 public:
  static constexpr size_t kMaxBodyBytes = 256 * 1024;
  // Replies past this size go gzipped to clients that accept it.
  static constexpr size_t kGzipFromBytes = 1024;
  static constexpr const char* kVersionPart = "/api/v1/";
  static constexpr const char* kApiBase = "/a";
  static constexpr const char* kZoneBase = "/z/";

  CRequestPipeline(const CServerConfig& config, const CHandlerTable& handlers, CStore& store, CServerLog& log)
      : m_Config(config), m_Handlers(handlers), m_Store(store), m_Log(log) {}

  SHttpAnswer Handle(const SHttpRequest& request) const;
  // The log line of a request refused before it reached Handle.
  void LogRefused(const std::string& path, int status) const;

  // The API path of `urlPath` when it is one the server answers under the
  // base it came in at; empty otherwise. `zoneId`, when given, gets the zone
  // of a zone base (0 for the others).
  std::string ResolvePath(const std::string& urlPath, int* zoneId = nullptr) const;

 private:
  SHttpAnswer Answer(const SHttpRequest& request, int64_t& logUid) const;
  SHttpAnswer Signed(const SHttpRequest& request, int code, class CReply& reply) const;

  const CServerConfig& m_Config;
  const CHandlerTable& m_Handlers;
  CStore& m_Store;
  CServerLog& m_Log;
};
