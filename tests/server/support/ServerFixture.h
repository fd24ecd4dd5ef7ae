#pragma once
// A zorvo-server in this process on a fresh data folder, a client of it and
// every line it logged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "server/CGameServer.h"
#include "server/support/CServerClient.h"
#include "server/support/TestServerSettings.h"

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartServer(); }
  void TearDown() override { StopServer(); }

  void StartServer() {
    m_pServer = std::make_unique<CGameServer>([this](const std::string& line) {
      std::lock_guard<std::mutex> hold(m_LogLock);
      m_Log += line + "\n";
    });
    CGameServer::SSettings settings = TestServerSettings(m_Data / "data", m_strContent);
    settings.roomPort = m_nRoomPort;
    std::string error;
    ASSERT_TRUE(m_pServer->Start(settings, error)) << error;
    m_pClient = std::make_unique<CServerClient>(m_pServer->HttpPort(), m_pServer->Config().secret);
  }
  void StopServer() {
    m_pClient.reset();
    m_pServer.reset();
  }

  std::string Log() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  std::string DataFolder() const { return m_Data / "data"; }
  // Set before StartServer: 0 runs the room server on a free port.
  int m_nRoomPort = -1;
  // Set before StartServer: the content folder of its settings and tables.
  std::string m_strContent = ZORVO_SERVER_CONTENT;
  CServerClient& Client() { return *m_pClient; }
  CGameServer& Server() { return *m_pServer; }

  // Every row of every table, as text: equal before and after means nothing
  // was stored.
  std::string Rows() const {
    std::string rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2((DataFolder() + "/zorvo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
          return 0;
        },
        &tables, nullptr);
    for (const std::string& table : tables) {
      rows += table + ":";
      sqlite3_exec(
          db, ("SELECT * FROM " + table).c_str(),
          [](void* out, int count, char** values, char**) {
            for (int i = 0; i < count; ++i) *static_cast<std::string*>(out) += std::string(values[i] ? values[i] : "~") + "|";
            *static_cast<std::string*>(out) += "\n";
            return 0;
          },
          &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
  }

 private:
  TempFolder m_Data{"server"};
  std::mutex m_LogLock;
  std::string m_Log;
  std::unique_ptr<CGameServer> m_pServer;
  std::unique_ptr<CServerClient> m_pClient;
};
