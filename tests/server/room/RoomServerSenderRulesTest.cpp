// The sender rules: game messages only the host or the owner sends, ones no
// client sends, and ones that speak for another player are dropped and
// counted; the rightful sender's own go through.
#include <gtest/gtest.h>

#include "RoomServerFixture.h"

namespace {

using Rules = CRelaySenderRules;

// A room-player record: uid, title, nickname, avatar address, slot, team,
// PSID, state in room, level.
std::string PlayerRecord(uint32_t psid) {
  const std::string noText = CRoomTestClient::U32(0);
  return CRoomTestClient::U32(77) + CRoomTestClient::U32(0) + CRoomTestClient::U32(4) + "Nick" + noText + noText +
         std::string{'\x01', '\x02'} + CRoomTestClient::U32(psid) + std::string{'\x01', '\x05'};
}

class RoomServerSenderRulesTest : public RoomServerFixture {};

TEST_F(RoomServerSenderRulesTest, MessagesFromTheWrongSenderAreDroppedAndCounted) {
  // Player 1 made the room: host and owner. Player 2 is a member.
  std::unique_ptr<CRoomTestClient> host;
  std::unique_ptr<CRoomTestClient> member;
  HostAndMember(host, member);
  const struct {
    const char* what;
    bool fromHost;
    bool toOne;
    std::string data;
    Rules::EVerdict verdict;
  } cases[] = {
      {"a member's 103", false, false, CRoomTestClient::GameMessage(5, 103, -1, "rules"), Rules::NOT_HOST},
      {"the host's 103", true, false, CRoomTestClient::GameMessage(5, 103, -1, "rules"), Rules::PASS},
      {"a member's 203", false, true, CRoomTestClient::GameMessage(5, 203, 1, "pick"), Rules::NOT_HOST},
      {"a member's 406", false, false, CRoomTestClient::GameMessage(-1, 406, -1), Rules::NOT_OWNER},
      {"the owner's 406", true, false, CRoomTestClient::GameMessage(-1, 406, -1), Rules::PASS},
      {"a 404 naming another", false, false, CRoomTestClient::GameMessage(-1, 404, -1, CRoomTestClient::U32(1)),
       Rules::OTHER_PSID},
      {"a 404 naming its sender", false, false, CRoomTestClient::GameMessage(-1, 404, -1, CRoomTestClient::U32(2)),
       Rules::PASS},
      {"a 408 cut short", false, false, CRoomTestClient::GameMessage(-1, 408, -1, "\x02"), Rules::OTHER_PSID},
      {"a 402 with another's record", false, true, CRoomTestClient::GameMessage(-1, 402, 1, PlayerRecord(1)),
       Rules::OTHER_PSID},
      {"a 407 with its own record", false, true, CRoomTestClient::GameMessage(-1, 407, 1, PlayerRecord(2)),
       Rules::PASS},
      {"a 401", true, false, CRoomTestClient::GameMessage(-1, 401, -1, "settings"), Rules::NEVER_SENT},
      {"a 502", true, false, CRoomTestClient::GameMessage(5, 502, -1, "script"), Rules::NEVER_SENT},
      {"a member's own state", false, false, CRoomTestClient::GameMessage(6, 7, -1, "state"), Rules::PASS},
  };
  for (const auto& c : cases) {
    CRoomTestClient& from = c.fromHost ? *host : *member;
    CRoomTestClient& to = c.fromHost ? *member : *host;
    const uint64_t before = c.verdict == Rules::PASS ? 0 : Hooks().Dropped(c.verdict);
    from.SendBytes(c.toOne ? CRoomTestClient::ToPlayer(c.fromHost ? 2 : 1, c.data) : CRoomTestClient::ToAll(c.data));
    if (c.verdict == Rules::PASS) {
      const CRoomTestClient::SFrame relayed = to.Next();
      EXPECT_EQ(relayed.id, 210) << c.what;
      EXPECT_EQ(relayed.body, c.data) << c.what;
    } else {
      EXPECT_TRUE(to.Quiet()) << c.what;
      EXPECT_EQ(Hooks().Dropped(c.verdict), before + 1) << c.what;
    }
  }
  EXPECT_NE(Log().find("game message 406 from psid 2 dropped: not the owner"), std::string::npos) << Log();
}

// A member that floods what it may not send is counted whole but logged
// sparsely: the first ten, then one line a thousand.
TEST_F(RoomServerSenderRulesTest, AFloodOfDroppedMessagesLeavesAFewLogLines) {
  std::unique_ptr<CRoomTestClient> host;
  std::unique_ptr<CRoomTestClient> member;
  HostAndMember(host, member);
  const uint64_t before = Hooks().Dropped(Rules::NOT_HOST);
  const std::string frame = CRoomTestClient::ToAll(CRoomTestClient::GameMessage(5, 103, -1, "rules"));
  std::string flood;
  for (int i = 0; i < 2500; ++i) flood += frame;
  member->SendBytes(flood);
  // A message it may send, behind the flood, shows the flood was taken.
  const std::string state = CRoomTestClient::GameMessage(6, 7, -1, "state");
  member->SendBytes(CRoomTestClient::ToAll(state));
  const CRoomTestClient::SFrame relayed = host->Next();
  EXPECT_EQ(relayed.body, state);
  EXPECT_EQ(Hooks().Dropped(Rules::NOT_HOST), before + 2500);
  const std::string log = Log();
  size_t lines = 0;
  for (size_t at = log.find("game message 103 from psid 2 dropped"); at != std::string::npos;
       at = log.find("game message 103 from psid 2 dropped", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 12u);
  EXPECT_NE(log.find("(2000 dropped from it)"), std::string::npos);
}

}  // namespace
