#pragma once
// A client of zorvo-server for tests, benches and the load program: one
// kept-alive libcurl handle, bodies signed with the wire codec, replies
// verified and read.
#include <cstdint>
#include <map>
#include <string>

class CServerClient {
 public:
  struct SRaw {
    long status = 0;  // 0: no answer
    std::string body;
    bool gzipped = false;
  };
  struct SReply {
    long status = 0;
    // -1 unless the reply was signed and had an integer code.
    int code = -1;
    std::map<std::string, std::string> fields;
    std::string json;
  };

  CServerClient(int port, std::string secret);
  ~CServerClient();
  CServerClient(const CServerClient&) = delete;
  CServerClient& operator=(const CServerClient&) = delete;

  // `urlPath` starts with "/"; `method` POST unless given.
  SRaw Send(const std::string& urlPath, const std::string& body, const char* method = "POST", bool acceptGzip = false);
  // Signs `json`, posts it and reads the signed reply (scalars as text).
  SReply Call(const std::string& urlPath, const std::string& json);
  SReply Read(const SRaw& raw) const;

  const std::string& Secret() const { return m_Secret; }

 private:
  void* m_pCurl;
  int m_nPort;
  std::string m_Secret;
};
