#pragma once
// What the request tests share: the loopback fixture server answering
// signed replies, the client pointed at it, a request class whose every
// step is counted, and a target for its callbacks.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "support/CHttpFixtureServer.h"

namespace http_test {

const std::string kSecret = "Zq7-secret-1";
const std::string kOtherSecret = "000000000000";
const std::string kToken = "tok-7f3a9c2e51";

// The JSON the client sent in a signed request body; empty when refused.
inline std::string OpenRequest(const std::string& body) {
  std::string json;
  return CWireCodec::Decode(body, kSecret, json) == CWireCodec::OK ? json : std::string();
}

// A signed reply with the code, a "msg" and the extra members.
inline std::string SignedReply(int code, const std::function<void(CWireWriter&)>& extra = nullptr,
                               const std::string& secret = kSecret) {
  CWireWriter reply;
  reply.SetJsonInt("code", code).Set("msg", "m" + std::to_string(code));
  if (extra) extra(reply);
  return CWireCodec::Encode(reply.ToJson(), secret);
}

inline CHttpFixtureServer::SAnswer Signed(int code, const std::function<void(CWireWriter&)>& extra = nullptr) {
  CHttpFixtureServer::SAnswer answer;
  answer.body = SignedReply(code, extra);
  return answer;
}

// Counts every step of its sends.
class CTestHttp_Probe : public CGameHttpBase {
 public:
  static CTestHttp_Probe* GetSharedInstance() { return SharedInstance<CTestHttp_Probe>(); }
  const char* GetPath() const override { return path.c_str(); }
  void FillFields(CWireWriter& fields) override {
    fields.Set("item", "7");
    if (!password.empty()) fields.Set("password", password);
  }
  void ParseResponse(cocos2d::CCDictionary* reply) override {
    ++parses;
    parseThread = std::this_thread::get_id();
    (void)reply;
  }
  void ApplyResponse(cocos2d::CCDictionary* reply) override {
    ++applies;
    applyThread = std::this_thread::get_id();
    if (auto* value = dynamic_cast<cocos2d::CCString*>(reply->objectForKey("value"))) applied = value->getCString();
  }
  void Reset() {
    parses = applies = 0;
    applied.clear();
    password.clear();
    path = "player/probe";
  }

  std::string path = "player/probe";
  std::string password;
  int parses = 0;
  int applies = 0;
  std::string applied;
  std::thread::id parseThread;
  std::thread::id applyThread;
};

// The callbacks' target.
class CReceiver : public cocos2d::CCObject {
 public:
  void OnSuccess(cocos2d::CCObject* request) {
    ++successes;
    last = request;
  }
  void OnFail(cocos2d::CCObject* request) {
    ++failures;
    last = request;
  }
  int successes = 0;
  int failures = 0;
  cocos2d::CCObject* last = nullptr;
};

// Until the request's transfer ended (false after 15 s).
inline bool WaitDone(const CGameHttpBase* request) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (request->IsInFlight()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Points the client at the fixture server with the tests' secret, short
// time-outs, a 64-bit uid and the token.
inline void PointClientAt(const CHttpFixtureServer& server) {
  CGameHttpConfig& config = CGameHttpConfig::Shared();
  config.SetSecret(kSecret);
  config.SetTotalTimeoutMs(2000);
  config.SetConnectTimeoutMs(2000);
  config.SetBootstrapUrl(server.Url("/boot"));
  g_AccountInfo.m_strApiBaseUrl = server.Url("/api-base/");
  g_AccountInfo.m_strGameServerUrl = server.Url("");
  g_AccountInfo.m_nUid = 9000000001LL;
  g_AccountInfo.m_strLoginToken = kToken;
}

// Nothing of one test reaches the next: every reply delivered, the worker
// ended (with its thread's TLS state), the account forgotten.
inline void SettleAndForget() {
  for (CGameHttpBase* request : CGameHttpBase::Registered()) {
    WaitDone(request);
    request->Dispatch();
  }
  CGameHttpWorker::Shared().Stop();
  g_AccountInfo.m_strApiBaseUrl.clear();
  g_AccountInfo.m_strGameServerUrl.clear();
  g_AccountInfo.m_nUid = 0;
  g_AccountInfo.m_strLoginToken.clear();
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Server.IsListening());
    PointClientAt(m_Server);
    m_pProbe = CTestHttp_Probe::GetSharedInstance();
    m_pProbe->Reset();
  }
  void TearDown() override { SettleAndForget(); }

  // Sends the probe with both callbacks and delivers its reply.
  void Exchange() {
    m_pProbe->SetSuccessCallback(&m_Receiver, callfuncO_selector(CReceiver::OnSuccess));
    m_pProbe->SetFailCallback(&m_Receiver, callfuncO_selector(CReceiver::OnFail));
    ASSERT_TRUE(m_pProbe->Send());
    ASSERT_TRUE(WaitDone(m_pProbe));
    DispatchAllHttpResponses();
  }

  CHttpFixtureServer m_Server;
  CTestHttp_Probe* m_pProbe = nullptr;
  CReceiver m_Receiver;
};

}  // namespace http_test
