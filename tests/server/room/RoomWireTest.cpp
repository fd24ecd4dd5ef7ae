// The room server's codec against the frames both ends share byte for byte:
// the client's golden frames cut and read, and the server's replies, as
// written by its room logic, equal to the golden ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "server/CServerLog.h"
#include "server/room/CRoomFrameSplitter.h"
#include "server/room/CRoomSessions.h"
#include "server/room/IRoomOutlet.h"
#include "support/RoomGoldenFrames.h"

namespace {

// Checks the wire format without sockets, in both directions. Golden client frames go through the
// splitter, which cuts a byte stream into ids and bodies; the bodies then go into the session
// logic, whose replies are captured and compared with golden frames byte for byte. A frame is a
// 32-bit little-endian length, a 16-bit id and the body, where the length counts the id and the
// body but not itself.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

std::string Golden(const room_golden::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Stands in for the network: keeps the frames for each client in sending order, so a test can
// address a reply by its index.
struct SCapture : IRoomOutlet {
  void Send(uint32_t client, const std::string& frame) override { frames[client].push_back(frame); }
  std::map<uint32_t, std::vector<std::string>> frames;
};

uint32_t LengthOf(const std::string& frame) {
  // The casts matter: a plain char such as 0xC3 may be negative and would smear its sign over the
  // higher bits. The top byte is left out, as valid lengths end at 131068 and fit in three.
  return static_cast<uint8_t>(frame[0]) | (static_cast<uint8_t>(frame[1]) << 8) |
         (static_cast<uint8_t>(frame[2]) << 16);
}

uint16_t IdOf(const std::string& frame) {
  return static_cast<uint16_t>(static_cast<uint8_t>(frame[4]) | (static_cast<uint8_t>(frame[5]) << 8));
}

TEST(RoomWireTest, ClientGoldenFramesCutIntoTheirIdsAndBodiesAcrossAnySplit) {
  const std::string stream =
      Golden(room_golden::HeartBeat()) + Golden(room_golden::LoginPsid1()) + Golden(room_golden::SendToAllAABBCC());
  // Both ends are included, so the stream also arrives whole in the first part (cut at its size)
  // and whole in the second (cut 0).
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    CRoomFrameSplitter splitter;
    splitter.Append(stream.data(), cut);
    std::vector<std::pair<uint16_t, std::string>> frames;
    uint16_t id = 0;
    const uint8_t* body = nullptr;
    size_t size = 0;
    const char* reason = nullptr;
    // Takes out whatever is complete after the first part, then adds the rest and goes on, so a
    // frame cut in its length, id or body has to survive between two appends.
    for (int part = 0; part < 2; ++part) {
      while (splitter.Next(id, body, size, reason) == CRoomFrameSplitter::FRAME) {
        // The body is copied at once, before the splitter is called again.
        frames.emplace_back(id, std::string(reinterpret_cast<const char*>(body), size));
      }
      if (part == 0) splitter.Append(stream.data() + cut, stream.size() - cut);
    }
    ASSERT_EQ(frames.size(), 3u) << cut;
    EXPECT_EQ(frames[0], std::make_pair(uint16_t{100}, std::string()));
    EXPECT_EQ(frames[1], std::make_pair(uint16_t{101}, Bytes({1, 0, 0, 0, 1, 0, 0, 0})));
    // The 113 body starts with its own 16-bit count, 3, before the three data bytes.
    EXPECT_EQ(frames[2], std::make_pair(uint16_t{113}, Bytes({3, 0, 0xAA, 0xBB, 0xCC})));
    EXPECT_EQ(splitter.Held(), 0u);
  }
}

TEST(RoomWireTest, LengthFieldsOutsideTheFrameBoundsAreRefused) {
  const struct {
    uint32_t length;
    bool bad;
  } cases[] = {{0, true}, {1, true}, {2, false}, {131068, false}, {131069, true}, {0xFFFFFFFFu, true}};
  for (const auto& c : cases) {
    CRoomFrameSplitter splitter;
    // Just the four length bytes are given. A length within bounds must then ask for more, and one
    // outside must be refused without waiting for a body.
    const std::string head = Bytes({static_cast<int>(c.length & 0xFF), static_cast<int>((c.length >> 8) & 0xFF),
                                    static_cast<int>((c.length >> 16) & 0xFF), static_cast<int>(c.length >> 24)});
    splitter.Append(head.data(), head.size());
    uint16_t id = 0;
    const uint8_t* body = nullptr;
    size_t size = 0;
    const char* reason = nullptr;
    EXPECT_EQ(splitter.Next(id, body, size, reason), c.bad ? CRoomFrameSplitter::BAD : CRoomFrameSplitter::NEED_MORE)
        << c.length;
  }
}

TEST(RoomWireTest, RepliesAreWrittenWithTheClientsLengthsAndFields) {
  SCapture out;
  CServerLog log([](const std::string&) {});
  CRoomSessions sessions(out, log, 4);
  std::string reason;
  // Passes one whole frame the way a connection would. The splitter lives until OnFrame returns,
  // since the body is handed over as a pointer. A failed ASSERT leaves this lambda, not the test.
  auto feed = [&](uint32_t client, const std::string& frame) {
    CRoomFrameSplitter splitter;
    splitter.Append(frame.data(), frame.size());
    uint16_t id = 0;
    const uint8_t* body = nullptr;
    size_t size = 0;
    const char* bad = nullptr;
    ASSERT_EQ(splitter.Next(id, body, size, bad), CRoomFrameSplitter::FRAME);
    ASSERT_TRUE(sessions.OnFrame(client, id, body, size, reason)) << reason;
  };
  auto frame = [](uint16_t id, const std::string& body) {
    // The upper two length bytes are written as zero, so this suits bodies up to 65533 bytes.
    const uint32_t length = static_cast<uint32_t>(body.size() + 2);
    return Bytes({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8), 0, 0, id & 0xFF, id >> 8}) + body;
  };
  // Takes at most 32 characters; a longer text would wrap the unsigned subtraction.
  auto text32 = [](const std::string& text) { return text + std::string(32 - text.size(), '\0'); };
  sessions.Open(1, "a");
  sessions.Open(2, "b");
  // PSID 5 on connection 1, and 9 on 2, so mixing up the two kinds of number would show in the
  // replies.
  feed(1, frame(101, Bytes({5, 0, 0, 0, 1, 0, 0, 0})));
  ASSERT_EQ(out.frames[1].size(), 1u);
  EXPECT_EQ(out.frames[1][0], Golden(room_golden::LoginReply(5, 0)));
  feed(2, frame(101, Bytes({9, 0, 0, 0, 1, 0, 0, 0})));
  feed(2, frame(105, ""));
  EXPECT_EQ(out.frames[2].back(), Golden(room_golden::EnumSessionsEmpty()));

  // Level 2001, mode 101, settings 3 | password, Prepare, mask C3, 12 places, version 7.
  feed(1, frame(103, Bytes({0xD1, 0x07, 101, 0, 11, 0, 1, 0, 0xC3, 12, 7, 0, 0, 0}) + text32("Depot") + text32("pw")));
  // The login reply, then the creation's answer and the host and owner notices.
  ASSERT_EQ(out.frames[1].size(), 4u);
  const std::string& created = out.frames[1][1];
  EXPECT_EQ(LengthOf(created), 13u);
  // The session id is chosen by the server, so it is read from the reply and put into the golden
  // frame. Two bytes are enough for a small id.
  const uint32_t session = static_cast<uint8_t>(created[12]) | (static_cast<uint8_t>(created[13]) << 8);
  // Created, slot 0, Blue; the creator is host and owner.
  EXPECT_EQ(created, Golden(room_golden::CreateReply(0, 0, session, 2)));
  EXPECT_EQ(out.frames[1][2], Golden(room_golden::U32Notice(300, 5)));
  EXPECT_EQ(out.frames[1][3], Golden(room_golden::U32Notice(301, 5)));

  feed(2, frame(106, Bytes({static_cast<int>(session), static_cast<int>(session >> 8), 0, 0}) + text32("pw")));
  ASSERT_EQ(out.frames[2].size(), 3u);
  const std::string& entered = out.frames[2][2];
  EXPECT_EQ(out.frames[1].back(), entered);  // the member hears the same
  EXPECT_EQ(IdOf(entered), 206);
  // 2 for the id, then 1 + 4 + 1 + 4 bytes of fields, the block of 100 and 1 for the team: 113.
  EXPECT_EQ(LengthOf(entered), 113u);
  // Skips 6 bytes of length and id and the 10 bytes of fields before the block.
  const std::string block = entered.substr(16, 100);
  // Player 9 in slot 1 on Red, the smaller team.
  EXPECT_EQ(entered,
            Golden(room_golden::EnterReply(0, 9, 1, session, room_golden::Bytes(block.begin(), block.end()), 1)));
  EXPECT_EQ(block.substr(12, 8), Bytes({5, 0, 0, 0, 5, 0, 0, 0}));  // host, owner
  EXPECT_EQ(block.substr(20, 32), text32("Depot"));
  // The last byte counts the players, now 2; D1 07 is level 2001.
  EXPECT_EQ(block.substr(84, 11), Bytes({0xD1, 0x07, 101, 0, 11, 0, 1, 0, 0xC3, 12, 2}));

  // The list carries the block without the password.
  feed(2, frame(105, ""));
  const std::string& listed = out.frames[2].back();
  EXPECT_EQ(IdOf(listed), 205);
  // The id, a 16-bit count of rooms and one block: 2 + 2 + 100. The block therefore starts at byte
  // 8 of the frame.
  EXPECT_EQ(LengthOf(listed), 104u);
  EXPECT_EQ(listed.substr(8 + 20, 32), text32("Depot"));
  // Bytes 52 to 83 of the block are the password field, sent as zeros although this room has one.
  EXPECT_EQ(listed.substr(8 + 52, 32), std::string(32, '\0'));

  feed(2, frame(107, ""));
  const std::string& exited = out.frames[2].back();
  EXPECT_EQ(exited, Golden(room_golden::ExitNotice(9, 5, 5, 0)));
  EXPECT_EQ(out.frames[1].back(), exited);

  // The client's own creation frame: level 0x105, mode 2, 8 places, version 7.
  sessions.Open(3, "c");
  feed(3, frame(101, Bytes({3, 0, 0, 0, 1, 0, 0, 0})));
  feed(3, Golden(room_golden::CreateSessionMaskC3Version7()));
  // Frame 0 answers the login, so 1 is the creation's reply; byte 6 is the first of its body, the
  // result.
  EXPECT_EQ(out.frames[3][1][6], 0);
  std::vector<IRoomDirectory::SRoom> rooms;
  ASSERT_TRUE(sessions.TakeChanges(rooms));
  // Player 5 is still in the first room, so both are listed, with the new one second.
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1].mapId, 0x105);
  EXPECT_EQ(rooms[1].competitionMode, 2);
  EXPECT_EQ(rooms[1].maxPlayers, 8);
  EXPECT_EQ(rooms[1].roomLevel, 7);
  EXPECT_FALSE(rooms[1].hasPassword);
}

}  // namespace
