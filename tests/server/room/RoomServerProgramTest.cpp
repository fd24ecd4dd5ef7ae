// The room server inside zorvo-server: started by --room-port, named in the
// ready line, and listing its rooms through the game API without their
// passwords.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>

#include "CRoomTestClient.h"
#include "server/room/CRoomServer.h"
#include "server/support/CServerChild.h"
#include "server/support/EnteredGuestFixture.h"
#include "support/TempFolder.h"

namespace {

// Checks the room server as part of the whole program: once in a child process, found through its
// ready line, and once in this process, where a room made over the room port is looked up through
// the game API. Both use whatever port the server reports, so nothing depends on a fixed number
// being free.
TEST(RoomServerProgramTest, TheReadyLineNamesTheRoomPortThatServes) {
  TempFolder folder("room-program");
  CServerChild child;
  const std::string ready = child.Start(ZORVO_SERVER_PROGRAM,
                                        {"--data", folder / "data", "--http-port", "0", "--room-port", "0",
                                         "--room-max", "2", "--content", ZORVO_SERVER_CONTENT},
                                        folder / "log");
  std::smatch found;
  // The whole line has to match, so an added or reordered field fails here.
  ASSERT_TRUE(std::regex_match(ready, found, std::regex(R"(\{"ready":1,"http_port":[0-9]+,"room_port":([0-9]+)\})")))
      << ready;
  const int port = std::stoi(found[1]);
  EXPECT_NE(port, CServerChild::PortOf(ready));
  CRoomTestClient client(port);
  ASSERT_TRUE(client.Connected());
  EXPECT_EQ(client.Login(7), 0);
  EXPECT_NE(client.Create("Depot"), ~0u);
  // The client is still connected and in its room, so the clean exit must not depend on the
  // players leaving first.
  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait(), 0);
}

class RoomServerListTest : public EnteredGuestFixture {
 protected:
  void SetUp() override {
    // Set before the base set-up, which starts the server with it.
    m_nRoomPort = 0;
    // Calls ServerFixture directly, passing over the set-up of EnteredGuestFixture, so the guest
    // has to be entered by hand below.
    ServerFixture::SetUp();
    EnterGuest("device-rooms", 1894766400LL * 1000);
  }
};

TEST_F(RoomServerListTest, TheGameApiListsARoomMadeOverTheRoomPortWithoutItsPassword) {
  ASSERT_NE(Server().RoomServer(), nullptr);
  const int port = Server().RoomServer()->Port();
  CRoomTestClient client(port);
  ASSERT_EQ(client.Login(7), 0);
  // 8 is the password bit, so the settings sent are 3 | 8 = 11.
  const uint32_t room = client.Create("Depot", "s3cret", 3 | 8, 6);
  ASSERT_NE(room, ~0u);
  const CServerClient::SReply list = Call("server/room_list", R"("page_index":"1","page_size":"10")");
  EXPECT_EQ(list.fields.at("room_cnt"), "1") << list.json;
  // room_pwd is a flag: "1" says that a password is set, without giving it.
  for (const char* expected : {R"("room_id":")", R"("room_pwd":"1")", R"("name":"Depot")", R"("max_player":"6")",
                               R"("curr_player":"1")", R"("ps_ip":"127.0.0.1")"}) {
    EXPECT_NE(list.json.find(expected), std::string::npos) << expected << " in " << list.json;
  }
  EXPECT_NE(list.json.find("\"ps_port\":\"" + std::to_string(port) + "\""), std::string::npos) << list.json;
  EXPECT_EQ(list.json.find("s3cret"), std::string::npos) << list.json;
  // The log must not show the password either.
  EXPECT_EQ(Log().find("s3cret"), std::string::npos) << Log();
  const CServerClient::SReply servers = Call("server/free_ps_list", "");
  EXPECT_NE(servers.json.find("\"port\":\"" + std::to_string(port) + "\""), std::string::npos) << servers.json;
}

}  // namespace
