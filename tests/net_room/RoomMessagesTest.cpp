// The room messages' bodies as they travel: golden bytes and sizes, the
// lists that write nothing when empty, and what a reader makes of bodies
// that are cut, too long or carry counts beyond the room's twelve players.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribAckMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/gamemessages/SSyncRoomSettingMsg.h"
#include "net/room/records/RoomValueSets.h"

// Named around the file's own helpers: they stay apart in a unity batch.
namespace room_messages_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The lowest byte goes first, and just width bytes are written: 0x01020304 with width 4 gives 04
// 03 02 01, and any higher part of the value is dropped.
void PutLE(Bytes* out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The body is returned even when writing failed. EXPECT is used because an ASSERT cannot stand in
// a function that returns a value.
Bytes Written(SSyncMsgBase& message) {
  Bytes body;
  EXPECT_TRUE(WriteRoomMessage(message, &body)) << message.m_uMsgId;
  return body;
}

// A list body: the count as given, then the entries' bytes.
Bytes ListBody(int32_t count, const Bytes& entries) {
  // The count is not checked against the entries, so a test can make it disagree with them. A
  // count of -1 becomes FF FF FF FF.
  Bytes body;
  PutLE(&body, static_cast<uint32_t>(count), 4);
  body.insert(body.end(), entries.begin(), entries.end());
  return body;
}

// Entry i holds 100 + i, so a reader's result can be checked for order and position as well as for
// length.
Bytes PsidEntries(int n) {
  Bytes entries;
  for (int i = 0; i < n; ++i) PutLE(&entries, 100 + i, 4);
  return entries;
}

// The sizes follow from the fields: two players take 4 + 2 * 4 = 12 bytes, two colours 4 + 2 * 5 =
// 14, and the level message 3 * 4 = 12. An empty list writes not even its count, hence 0.
TEST(RoomMessagesTest, EachRecordCarriesItsIdAndItsBodyLength) {
  SSyncRoomPlayersWithMasterEnterGameMsg nobody;
  SSyncRoomPlayersWithMasterEnterGameMsg two;
  two.m_Players = {7, 9};
  SSyncRoomChangeTeamColorMsg colors;
  colors.m_Colors = {{7, kTeamColorBlue}, {0x01020304u, kTeamColorRed}};
  SSyncRoomChangeTeamColorMsg noColors;
  SSyncRoomLoadLevelFinishMsg finished;
  finished.m_nPSID = 7;
  SSyncRoomLoadLevelMsg load;
  SSyncPlayerRoomAttribLvlMsg level;
  const struct {
    SSyncMsgBase* message;
    uint16_t id;
    size_t size;
  } cases[] = {
      {&nobody, 403, 0}, {&two, 403, 12}, {&colors, 405, 14}, {&noColors, 405, 0},
      {&finished, 404, 4}, {&load, 406, 0}, {&level, 408, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.message->m_uMsgId, c.id);
    EXPECT_EQ(Written(*c.message).size(), c.size) << c.id;
  }
  EXPECT_EQ(SSyncRoomSettingMsg().m_uMsgId, 401);
  EXPECT_EQ(SSyncPlayerRoomAttribMsg().m_uMsgId, 402);
  EXPECT_EQ(SSyncPlayerRoomAttribAckMsg().m_uMsgId, 407);

  // The bytes read as count 2, then PSID 7 with Blue as 02, then PSID 0x01020304 with its lowest
  // byte first and Red as 01.
  const Bytes expected = {0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02,
                          0x04, 0x03, 0x02, 0x01, 0x01};
  EXPECT_EQ(Written(colors), expected);
  SSyncRoomChangeTeamColorMsg back;
  ASSERT_TRUE(ReadSyncMsgBody(back, expected.data(), static_cast<uint32_t>(expected.size())));
  EXPECT_EQ(back.m_Colors, colors.m_Colors);

  level.m_nPSID = 7;
  level.m_nLevel = 12;
  level.m_nNetId = 0x100;
  // Three 32-bit values in the order PSID, level, net id: 12 is 0C, and 0x100 has its set bit in
  // the second byte.
  const Bytes levelBody = {0x07, 0, 0, 0, 0x0C, 0, 0, 0, 0x00, 0x01, 0, 0};
  EXPECT_EQ(Written(level), levelBody);
}

// An empty list is written as no bytes at all, so a reader must take a body of length 0 as an
// empty list and not as an error. The lists hold entries beforehand to show that reading clears
// them.
TEST(RoomMessagesTest, AReaderThatFindsNoCountReadsAnEmptyList) {
  SSyncRoomPlayersWithMasterEnterGameMsg players;
  players.m_Players = {1, 2};
  ASSERT_TRUE(ReadSyncMsgBody(players, nullptr, 0));
  EXPECT_TRUE(players.m_Players.empty());
  SSyncRoomChangeTeamColorMsg colors;
  colors.m_Colors = {{1, 1}};
  ASSERT_TRUE(ReadSyncMsgBody(colors, nullptr, 0));
  EXPECT_TRUE(colors.m_Colors.empty());
  // A count cut short is no list, and a body with bytes left: refused.
  const Bytes cut = {0x01, 0x00};
  EXPECT_FALSE(ReadSyncMsgBody(players, cut.data(), 2));
  EXPECT_TRUE(players.m_Players.empty());
  // The load order has no body: any byte is one too many.
  SSyncRoomLoadLevelMsg load;
  EXPECT_TRUE(ReadSyncMsgBody(load, nullptr, 0));
  const Bytes one = {0x00};
  EXPECT_FALSE(ReadSyncMsgBody(load, one.data(), 1));
}

// A count beyond the room's twelve players or beyond what the body holds
// reads no further: no entry past the body, no list past twelve.
TEST(RoomMessagesTest, ListCountsBeyondTheRoomOrTheBodyAreRefused) {
  // A count outside the range 0 to 12 is refused before an entry is read, even when the body
  // really holds all thirteen. With a count in range, entries are read until the bytes run out, so
  // a refused body may leave some behind: count 5 with two entries returns false and keeps 2.
  // Callers must go by the return value, not by the list.
  const struct {
    const char* name;
    Bytes body;
    bool read;
    size_t entries;
  } cases[] = {
      {"twelve", ListBody(12, PsidEntries(12)), true, 12},
      {"thirteen", ListBody(13, PsidEntries(13)), false, 0},
      {"huge", ListBody(0x7FFFFFFF, PsidEntries(2)), false, 0},
      {"negative", ListBody(-1, PsidEntries(2)), false, 0},
      {"beyond the body", ListBody(5, PsidEntries(2)), false, 2},
      {"cut entry", ListBody(2, Bytes{100, 0, 0, 0, 101, 0}), false, 1},
      {"bytes left over", ListBody(1, PsidEntries(2)), false, 1},
      {"zero", ListBody(0, {}), true, 0},
  };
  for (const auto& c : cases) {
    SSyncRoomPlayersWithMasterEnterGameMsg message;
    EXPECT_EQ(ReadSyncMsgBody(message, c.body.data(), static_cast<uint32_t>(c.body.size())), c.read) << c.name;
    EXPECT_EQ(message.m_Players.size(), c.entries) << c.name;
    // The entries kept from a refused body are checked too: they must be whole ones from its
    // start, not leftovers of a cut value.
    for (size_t i = 0; i < message.m_Players.size(); ++i) EXPECT_EQ(message.m_Players[i], 100 + i) << c.name;
  }

  // Colours: five bytes an entry, the same bounds.
  Bytes thirteen;
  for (int i = 0; i < 13; ++i) {
    PutLE(&thirteen, 100 + i, 4);
    PutLE(&thirteen, 1, 1);
  }
  SSyncRoomChangeTeamColorMsg colors;
  const Bytes many = ListBody(13, thirteen);
  EXPECT_FALSE(ReadSyncMsgBody(colors, many.data(), static_cast<uint32_t>(many.size())));
  EXPECT_TRUE(colors.m_Colors.empty());
  // Ten bytes hold two whole entries, yet none is kept, so the count itself is refused first. At
  // five bytes an entry it would stand for 0x140000000 bytes, more than 32 bits can hold.
  const Bytes huge = ListBody(0x40000000, Bytes(thirteen.begin(), thirteen.begin() + 10));
  EXPECT_FALSE(ReadSyncMsgBody(colors, huge.data(), static_cast<uint32_t>(huge.size())));
  EXPECT_TRUE(colors.m_Colors.empty());
}

// The PSID was complete, so the entry stays in the list with the neutral team, although the read
// as a whole fails.
TEST(RoomMessagesTest, AColourEntryWithoutItsTeamByteReadsNeutral) {
  const Bytes body = ListBody(1, Bytes{9, 0, 0, 0});
  SSyncRoomChangeTeamColorMsg colors;
  EXPECT_FALSE(ReadSyncMsgBody(colors, body.data(), static_cast<uint32_t>(body.size())));
  ASSERT_EQ(colors.m_Colors.size(), 1u);
  EXPECT_EQ(colors.m_Colors[0].first, 9u);
  EXPECT_EQ(colors.m_Colors[0].second, kTeamColorNeutral);
}

// 401, 402 and 407 are their records' own forms, byte for byte.
TEST(RoomMessagesTest, SettingsAndPlayerRecordsTravelInTheirRecordsForm) {
  SPlayerRoomAttrib record;
  record.SetUid(0x1122334455667788ull);
  record.SetUserTitle("Sergeant");
  record.SetNickname("Moss");
  record.m_eTeam = kTeamColorRed;
  record.m_nPSID = 42;
  record.m_eStateInRoom = kInRoomReady;
  record.m_nLevel = 9;

  uint8_t storage[4096];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  // A copy is serialised, so the record that fills both messages below stays exactly as it was
  // set.
  SPlayerRoomAttrib copy = record;
  copy.Serialize(out);
  out.EndWrite(false);
  // The count is taken after EndWrite and gives the length of the record's own form, which all
  // later comparisons and cuts are based on.
  Bytes own(ring.GetCount());
  ring.Read(own.data(), static_cast<uint32_t>(own.size()));

  SSyncPlayerRoomAttribMsg request;
  request.m_Attrib = record;
  SSyncPlayerRoomAttribAckMsg answer;
  answer.m_Attrib = record;
  // Request and answer have the same body, so nothing but the message id, 402 or 407, tells them
  // apart.
  EXPECT_EQ(Written(request), own);
  EXPECT_EQ(Written(answer), own);

  SSyncPlayerRoomAttribAckMsg back;
  ASSERT_TRUE(ReadSyncMsgBody(back, own.data(), static_cast<uint32_t>(own.size())));
  EXPECT_EQ(back.m_Attrib.GetUid(), record.GetUid());
  EXPECT_STREQ(back.m_Attrib.GetNickname(), "Moss");
  EXPECT_EQ(back.m_Attrib.m_nPSID, 42);
  EXPECT_EQ(back.m_Attrib.m_eTeam, kTeamColorRed);
  EXPECT_EQ(back.m_Attrib.m_eStateInRoom, kInRoomReady);
  EXPECT_EQ(back.m_Attrib.m_nLevel, 9);
  // A record cut anywhere is refused.
  for (uint32_t size : {0u, 7u, static_cast<uint32_t>(own.size() - 1)}) {
    SSyncPlayerRoomAttribMsg cut;
    EXPECT_FALSE(ReadSyncMsgBody(cut, own.data(), size)) << size;
  }

  SSyncRoomSettingMsg settings;
  settings.m_RoomInfo.SetName("Depot");
  settings.m_RoomInfo.m_nLevelId = 3;
  settings.m_RoomInfo.m_uFlags = kRoomFlagsDefault;
  const Bytes settingsBody = Written(settings);
  Bytes expected;
  // The expected body is 4 + 5 + 4 + 4 + 2 = 19 bytes: the name's length and its letters with no
  // terminator, four zero bytes, the level and the 16-bit flags. Owner, status and player counts
  // of the room record do not travel.
  PutLE(&expected, 5, 4);
  for (char c : std::string("Depot")) expected.push_back(static_cast<uint8_t>(c));
  PutLE(&expected, 0, 4);
  PutLE(&expected, 3, 4);
  PutLE(&expected, kRoomFlagsDefault, 2);
  EXPECT_EQ(settingsBody, expected);
  SSyncRoomSettingMsg read;
  ASSERT_TRUE(ReadSyncMsgBody(read, settingsBody.data(), static_cast<uint32_t>(settingsBody.size())));
  EXPECT_STREQ(read.m_RoomInfo.m_szName, "Depot");
  EXPECT_EQ(read.m_RoomInfo.m_uFlags, kRoomFlagsDefault);
}

// A fixed body is accepted at its exact length alone. One byte short or one byte over both fail,
// so a field added on one side would be noticed by the other.
TEST(RoomMessagesTest, FixedBodiesMustBeWhole) {
  const Bytes finished = {7, 0, 0, 0};
  SSyncRoomLoadLevelFinishMsg message;
  ASSERT_TRUE(ReadSyncMsgBody(message, finished.data(), 4));
  EXPECT_EQ(message.m_nPSID, 7);
  for (uint32_t size : {0u, 3u}) {
    SSyncRoomLoadLevelFinishMsg cut;
    EXPECT_FALSE(ReadSyncMsgBody(cut, finished.data(), size)) << size;
  }
  // The thirteenth byte is a spare, so lengths 12, 13 and 11 can all be tried on the same array
  // without reading past its end.
  const Bytes level = {7, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0};
  SSyncPlayerRoomAttribLvlMsg lvl;
  EXPECT_TRUE(ReadSyncMsgBody(lvl, level.data(), 12));
  EXPECT_EQ(lvl.m_nLevel, 3);
  EXPECT_FALSE(ReadSyncMsgBody(lvl, level.data(), 13));
  EXPECT_FALSE(ReadSyncMsgBody(lvl, level.data(), 11));
}

}  // namespace
}  // namespace room_messages_test
