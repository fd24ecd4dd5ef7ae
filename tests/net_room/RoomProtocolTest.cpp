// The room-server messages on their own: whole frames written by Serialize
// against the shared golden bytes, bodies read back, and the bounds a read
// keeps (cut bodies, unterminated texts, long session lists).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/SocketLog.h"
#include "net/room/messages/SSessionBlock.h"
#include "net/room/messages/_MSG_C2S_CREATE_SESSION.h"
#include "net/room/messages/_MSG_C2S_HEART.h"
#include "net/room/messages/_MSG_C2S_LOGIN.h"
#include "net/room/messages/_MSG_C2S_SENDTO_PLAYER.h"
#include "net/room/messages/_MSG_C2S_SENDTO_PLAYER_ALL.h"
#include "net/room/messages/_MSG_S2C_ENTER_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENUM_SESSION.h"
#include "net/room/messages/_MSG_S2C_LOGIN.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_PASSWORD.h"
#include "support/RoomGoldenFrames.h"

using room_golden::Bytes;

namespace {

// A ring with its own storage, for one message.
struct SRing {
  // The default of 131,072 bytes takes the largest body written here: a 2-byte count and 1,100
  // session blocks of 100 bytes, 110,002 bytes.
  explicit SRing(uint32_t capacity = 1 << 17) : storage(capacity), ring(capacity, storage.data()) {}
  // Empties the ring, so a second call returns only what was written since. Read is skipped on an
  // empty ring, where out.data() may be null.
  Bytes Take() {
    Bytes out(ring.GetCount());
    if (!out.empty()) ring.Read(out.data(), static_cast<uint32_t>(out.size()));
    return out;
  }
  // Has to stay declared before ring: members are built in declaration order, and ring is given
  // storage.data().
  Bytes storage;
  CCacheBuffer ring;
};

// Returns the frame as it would travel, length and id included. A failed serializer is reported
// here, but the bytes still go back to the caller for comparison.
template <class TMessage>
Bytes Written(TMessage& message) {
  SRing out;
  CSerializer s;
  s.BeginWrite(&out.ring, false);
  message.Serialize(s);
  s.EndWrite(false);
  EXPECT_FALSE(s.IsFailed());
  return out.Take();
}

// The body as the dispatcher hands it over: length and id already taken,
// the length field set to the body size.
template <class TMessage>
bool ReadBody(TMessage& message, const Bytes& frame, SRing& in) {
  // Skips 4 length bytes and 2 id bytes. The frame must have at least 6 bytes, or the unsigned
  // subtraction wraps.
  in.ring.Write(frame.data() + 6, static_cast<uint32_t>(frame.size() - 6));
  // Taken from the bytes present, not from the frame's head: a frame of 117 bytes gives 111.
  message.m_uLength = static_cast<uint32_t>(frame.size() - 6);
  CSerializer s;
  s.BeginRead(&in.ring, false);
  message.Serialize(s);
  s.EndRead(false);
  return !s.IsFailed();
}

}  // namespace

// The log level is one setting for the whole program, so each test sets 0 and puts 1 back for the
// tests that follow.
class RoomProtocolTest : public testing::Test {
 protected:
  void SetUp() override { SetSocketLogLevel(0); }
  void TearDown() override { SetSocketLogLevel(1); }
};

TEST_F(RoomProtocolTest, MessagesWriteTheGoldenFrames) {
  const uint8_t data[] = {0xAA, 0xBB, 0xCC};
  struct SCase {
    const char* name;
    std::function<Bytes()> write;
    Bytes expected;
  };
  const std::vector<SCase> cases = {
      {"heart-beat", [] { _MSG_C2S_HEART m; return Written(m); }, room_golden::HeartBeat()},
      {"login", [] { _MSG_C2S_LOGIN m; m.m_uPSID = 1; return Written(m); }, room_golden::LoginPsid1()},
      {"relay to all",
       [&] {
         _MSG_C2S_SENDTO_PLAYER_ALL m;
         // The message holds only a pointer, so data has to outlive the write. It does: the lambda
         // runs in the loop below, while data is still in scope.
         m.m_pData = data;
         m.m_uDataLength = 3;
         return Written(m);
       },
       room_golden::SendToAllAABBCC()},
      {"create session",
       [] {
         _MSG_C2S_CREATE_SESSION m;
         m.m_uLevelId = 0x0105;
         m.m_uCompetitionMode = 2;
         m.m_uSettings = 3;
         m.m_uStatus = 1;
         m.m_uClientTypeMask = 0xC3;
         m.m_uMaxPlayers = 8;
         m.m_uLevelDataVersion = 7;
         _MSG_BASE::SetText(m.m_szName, "Depot");
         // Bytes behind the terminator never travel.
         std::memcpy(m.m_szPassword, "\0secret", 7);
         return Written(m);
       },
       room_golden::CreateSessionMaskC3Version7()},
      {"empty session list", [] { _MSG_S2C_ENUM_SESSION m; return Written(m); }, room_golden::EnumSessionsEmpty()},
  };
  for (const SCase& c : cases) EXPECT_EQ(c.write(), c.expected) << c.name;
  // 4 length bytes, 2 id bytes and a body of 78.
  EXPECT_EQ(room_golden::CreateSessionMaskC3Version7().size(), 84u);
}

TEST_F(RoomProtocolTest, SessionBlockFieldsSitAtTheirOffsets) {
  // Host and owner differ in each byte, so swapped fields, shifted offsets or a wrong byte order
  // all show.
  const Bytes bytes = room_golden::SessionBlock(0x11223344, 0x55667788, "Depot", "pw", 0x0203, 8, 3);
  // Stops the test on a wrong size, because FromBytes gets a bare pointer and cannot know how many
  // bytes are behind it.
  ASSERT_EQ(bytes.size(), SSessionBlock::kSize);
  const SSessionBlock block = SSessionBlock::FromBytes(bytes.data());
  EXPECT_EQ(block.m_uHostId, 0x11223344u);
  EXPECT_EQ(block.m_uOwnerId, 0x55667788u);
  EXPECT_STREQ(block.m_szName, "Depot");
  EXPECT_STREQ(block.m_szPassword, "pw");
  EXPECT_EQ(block.m_uLevelId, 0x0203);
  // Mode, settings and status are not among the arguments above; these values come from the
  // helper's own block.
  EXPECT_EQ(block.m_uCompetitionMode, 1);
  EXPECT_EQ(block.m_uSettings, 3);
  EXPECT_EQ(block.m_uStatus, 2);
  EXPECT_EQ(block.m_uMaxPlayers, 8);
  EXPECT_EQ(block.m_uCurrentPlayers, 3);
  // Written back, the bytes the client does not read are as they came.
  SSessionBlock copy = block;
  SRing out;
  CSerializer s;
  s.BeginWrite(&out.ring, false);
  copy.Serialize(s);
  s.EndWrite(false);
  EXPECT_EQ(out.Take(), bytes);
}

TEST_F(RoomProtocolTest, AnUnterminatedTextIsCutInsideItsField) {
  // Fills the 32-byte field with no zero in it.
  Bytes body(32, 'x');
  const Bytes frame = room_golden::Frame(214, body);
  SRing in;
  _MSG_S2C_MODIFY_SESSION_PASSWORD message;
  ASSERT_TRUE(ReadBody(message, frame, in));
  EXPECT_EQ(std::strlen(message.m_szPassword), 31u);
  // All 32 bytes leave the ring although only 31 characters are kept, so a frame behind this one
  // would start at its right place.
  EXPECT_EQ(in.ring.GetCount(), 0u);

  char field[_MSG_BASE::kTextSize];
  _MSG_BASE::SetText(field, std::string(40, 'y').c_str());
  EXPECT_EQ(std::strlen(field), 31u);
}

TEST_F(RoomProtocolTest, ABodyShorterThanItsMessageIsNotReadAtAll) {
  // A 201 cut to 3 bytes, with the next frame behind it in the ring.
  const Bytes next = room_golden::LoginReply(9, 0);
  SRing in;
  // The size is given by hand because the text holds zero bytes.
  in.ring.Write("\x07\x00\x00", 3);
  in.ring.Write(next.data(), static_cast<uint32_t>(next.size()));
  _MSG_S2C_LOGIN message;
  // The ring holds 3 + 11 = 14 bytes, enough for the 5 a login reply needs. Only this length tells
  // the message that its own body is too short.
  message.m_uLength = 3;
  CSerializer s;
  s.BeginRead(&in.ring, false);
  message.Serialize(s);
  s.EndRead(false);
  EXPECT_TRUE(s.IsFailed());
  EXPECT_EQ(in.ring.GetCount(), 3 + next.size());
}

TEST_F(RoomProtocolTest, ASessionListKeepsAtMostItsBoundAndNoMoreThanItsBodyHolds) {
  std::vector<Bytes> blocks;
  // Each block carries its index as host id, so a kept block shows which one it was.
  for (uint32_t i = 0; i < 1100; ++i) blocks.push_back(room_golden::SessionBlock(i, i, "r", "", 1, 8, 1));
  // One byte more than the list may fill; the 0x77 at the end shows a write past the bound.
  std::vector<uint8_t> kept(_MSG_S2C_ENUM_SESSION::kMaxKept * SSessionBlock::kSize + 1, 0x77);
  {
    SRing in;
    _MSG_S2C_ENUM_SESSION message;
    message.m_pBlocks = kept.data();
    ASSERT_TRUE(ReadBody(message, room_golden::EnumReply(blocks, 1100), in));
    // The count is the announced one; m_uKept says how many blocks were really stored.
    EXPECT_EQ(message.m_uCount, 1100);
    EXPECT_EQ(message.m_uKept, 1024);
    EXPECT_EQ(SSessionBlock::FromBytes(kept.data() + 1023 * SSessionBlock::kSize).m_uHostId, 1023u);
    EXPECT_EQ(kept.back(), 0x77) << "written past the kept blocks";
    EXPECT_EQ(in.ring.GetCount(), 76u * SSessionBlock::kSize) << "the rest is left for the dispatcher";
  }
  {
    // Three blocks announced, two and a half sent: the whole ones are kept.
    SRing in;
    _MSG_S2C_ENUM_SESSION message;
    message.m_pBlocks = kept.data();
    blocks.resize(3);
    Bytes frame = room_golden::EnumReply(blocks, 3);
    frame.resize(frame.size() - 50);
    // The length field counts the id and the body: 258 bytes in all give 254. ReadBody passes on
    // 252, which is the count and 250 bytes of blocks, so two are whole and 50 bytes stay.
    frame[0] = static_cast<uint8_t>(frame.size() - 4);
    frame[1] = static_cast<uint8_t>((frame.size() - 4) >> 8);
    ASSERT_TRUE(ReadBody(message, frame, in));
    EXPECT_EQ(message.m_uKept, 2);
    EXPECT_EQ(in.ring.GetCount(), 50u);
  }
}

TEST_F(RoomProtocolTest, ARelayWritesTheCallersDataAndReadsOnlyItsFields) {
  const uint8_t data[] = {1, 2, 3, 4};
  _MSG_C2S_SENDTO_PLAYER out;
  out.m_uTargetId = 0x01020304;
  out.m_uDataLength = 4;
  out.m_pData = data;
  const Bytes frame = Written(out);
  // Target id and data length are little-endian, and the data follows them with nothing between.
  EXPECT_EQ(frame, room_golden::Frame(112, {0x04, 0x03, 0x02, 0x01, 0x04, 0x00, 1, 2, 3, 4}));
  SRing in;
  _MSG_C2S_SENDTO_PLAYER back;
  ASSERT_TRUE(ReadBody(back, frame, in));
  EXPECT_EQ(back.m_uTargetId, 0x01020304u);
  EXPECT_EQ(back.m_uDataLength, 4);
  // Reading stops after the 6 bytes of fields. The data waits in the ring for whoever handles the
  // relay.
  EXPECT_EQ(in.Take(), Bytes(data, data + 4));
}

TEST_F(RoomProtocolTest, AnEntryReplyReadsItsBlockAndTeam) {
  const Bytes frame =
      room_golden::EnterReply(0, 42, 3, 77, room_golden::SessionBlock(42, 41, "Depot", "", 5, 8, 2), 2);
  // The block takes 100 bytes of the body and the fields around it 11.
  ASSERT_EQ(frame.size(), 6u + 111u);
  SRing in;
  _MSG_S2C_ENTER_SESSION message;
  ASSERT_TRUE(ReadBody(message, frame, in));
  EXPECT_EQ(message.m_uPlayerId, 42u);
  EXPECT_EQ(message.m_uSlotIndex, 3);
  EXPECT_EQ(message.m_uSessionId, 77u);
  EXPECT_STREQ(message.m_Session.m_szName, "Depot");
  EXPECT_EQ(message.m_Session.m_uCurrentPlayers, 2);
  EXPECT_EQ(message.m_uTeam, 2);
}
