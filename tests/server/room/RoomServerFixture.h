#pragma once
// A room server in this process on a free loopback port, with every line
// it logged.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "CRoomTestClient.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"

class RoomServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartRoomServer(64); }
  void TearDown() override { m_pServer.reset(); }

  void StartRoomServer(size_t maxRooms, size_t outputCap = CRoomServer::SSettings().outputCap,
                       size_t maxConnections = CRoomServer::SSettings().maxConnections) {
    m_pServer.reset();
    m_pServer = std::make_unique<CRoomServer>(m_Log);
    CRoomServer::SSettings settings;
    settings.maxRooms = maxRooms;
    settings.outputCap = outputCap;
    settings.maxConnections = maxConnections;
    std::string error;
    ASSERT_TRUE(m_pServer->Start(settings, error)) << error;
  }

  std::unique_ptr<CRoomTestClient> Connect() { return std::make_unique<CRoomTestClient>(m_pServer->Port()); }
  // A client logged in as `psid`.
  std::unique_ptr<CRoomTestClient> Player(uint32_t psid) {
    std::unique_ptr<CRoomTestClient> client = Connect();
    EXPECT_EQ(client->Login(psid), 0) << psid;
    return client;
  }
  // Player 1 in a room it made (its host and owner) and player 2 entered,
  // the host's notice of the entry read.
  uint32_t HostAndMember(std::unique_ptr<CRoomTestClient>& host, std::unique_ptr<CRoomTestClient>& member) {
    host = Player(1);
    const uint32_t room = host->Create("Depot");
    member = Player(2);
    EXPECT_EQ(member->Enter(room), 0);
    EXPECT_EQ(host->WaitFor(206).U32(1), 2u);
    return room;
  }
  std::string Log() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Lines;
  }
  CRoomServer& Server() { return *m_pServer; }
  IRoomTestHooks& Hooks() { return m_pServer->TestHooks(); }

 private:
  std::mutex m_LogLock;
  std::string m_Lines;
  CServerLog m_Log{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Lines += line + "\n";
  }};
  std::unique_ptr<CRoomServer> m_pServer;
};
