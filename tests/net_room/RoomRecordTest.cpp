// The room records against the built content's level table: value names,
// the room's password flag and level, the status between host and guests,
// and the wire forms of the room settings and of a room player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "net_room/SessionRings.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/requests/server/SRoomListRow.h"
#include "net/room/records/RoomLevelQueries.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net/room/records/SRoomListItem.h"
#include "support/DemoTables.h"
#include "support/RoomGoldenFrames.h"

namespace {

using room_golden::Bytes;

// In the content: a real-time level for 16 players offered to client types
// 0 and 1 only, and a campaign level offered to every type.
constexpr int32_t kCrowdLevel = 1011;
constexpr int32_t kCampaignLevel = 1001;
// SetUp installs this as the local PSID; a record counts as local when its own PSID or owner
// equals it.
constexpr uint32_t kLocalPSID = 40;
// "房间" and "队长" repeated: three bytes a character.
const std::string kHan = "\xE6\x88\xBF\xE9\x97\xB4\xE9\x98\x9F\xE9\x95\xBF";

// Keeps a copy of each printed line, in order, so tests can compare the exact text and also see
// that nothing was printed. The first argument of Print is dropped.
class CLineConsole : public IDebugConsole {
 public:
  void Print(int, const char* text) override { m_Lines.emplace_back(text); }
  std::vector<std::string> m_Lines;
};

// The room logic with this device as host or as a guest (the host election
// comes with the room client's room logic).
class CRoleRoom : public CNetRoomManager {
 public:
  // Answers from m_bHost, which a test may flip between two calls to turn the same room from host
  // into guest.
  bool IsHost() override { return m_bHost; }
  bool m_bHost = true;
};

// Returns the record's body alone, with no length or id in front; an empty room player gives 28
// bytes.
template <class Record>
Bytes WriteRecord(Record& record) {
  return WriteGameMessageBodyBytes(4096, [&](CSerializer& out) { record.Serialize(out); });
}

// Reads the record from the bytes; false when the serializer failed.
template <class Record>
bool ReadRecord(Record& record, const Bytes& bytes) {
  // The extra byte keeps the storage non-empty when a test cuts the record to 0 bytes, so the ring
  // still has a buffer and a capacity of at least 1.
  std::vector<uint8_t> storage(bytes.size() + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  if (!bytes.empty()) ring.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  CSerializer in;
  in.BeginRead(&ring, false);
  record.Serialize(in);
  in.EndRead(false);
  // A false result does not mean an untouched record: a room player keeps the fields read before
  // the cut, while room settings stay as they were.
  return !in.IsFailed();
}

// Writes the room settings field by field instead of through SRoomInfo, so the reader is checked
// against a layout of its own. The password is written whatever the flags say, and it comes before
// them, which matters to the reader.
Bytes RoomSettings(const char* name, const char* password, uint32_t levelId, uint16_t flags) {
  return WriteGameMessageBodyBytes(256, [&](CSerializer& out) {
    out.WriteString(name);
    out.WriteString(password);
    out.U32(levelId);
    out.U16(flags);
  });
}

// Gives EXPECT_EQ a string to compare by content; two bare char32_t arrays would be compared by
// address.
std::u32string Wide(const char32_t* text) { return std::u32string(text); }

class RoomRecordTest : public testing::Test {
 protected:
  // Loaded once for a whole suite, since the tests only look things up. RoomRecordSendTest
  // inherits both functions, and gtest runs them again around that suite.
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  // The records reach the tables, the console, the local PSID and g_RoomInfo through globals, so
  // each test starts by setting all of them.
  void SetUp() override {
    SetRecordTables(CDemoTables::Get());
    IDebugConsole::Install(&m_Console);
    SetLocalPSID(kLocalPSID);
    g_RoomInfo.Reset();
    // Cleared last, so that a line printed during the set-up does not count for the test.
    m_Console.m_Lines.clear();
  }
  void TearDown() override {
    // Some tests point this at a room on their own stack, which is gone once the test body ends.
    // It is cleared before the other globals are put back.
    g_GameNeighbours.room = nullptr;
    SetLocalPSID(0xFFFFFFFFu);
    // m_Console is a member of the fixture and goes away with it, so the global must let go of it
    // here.
    IDebugConsole::Install(nullptr);
    SetRecordTables(nullptr);
    g_RoomInfo.Reset();
  }

  CLineConsole m_Console;
};

TEST_F(RoomRecordTest, LogNamesCoverTheirSetsAndSayNoneBeyond) {
  struct SCase {
    const char* (*name)(int32_t);
    int32_t value;
    const char* expected;
  };
  // The cases sit at the edges of each set: team 3 is the last with a name, 4 and -1 have none.
  // Competition modes have gaps, so 5 has no name although 13 and 212 do. At creation, -1 has a
  // name of its own, "Invalid", and not "None".
  const SCase cases[] = {
      {TeamColorName, 0, "Evil"},           {TeamColorName, 3, "Neutral"},
      {TeamColorName, 4, "None"},           {TeamColorName, -1, "None"},
      {PlayerStateInRoomName, 5, "Report"}, {PlayerStateInRoomName, 7, "None"},
      {RoomStatusName, 2, "Waiting"},       {RoomStatusName, 4, "None"},
      {CompetitionModeName, 13, "Arena_CP"}, {CompetitionModeName, 212, "CP_KillTarget"},
      {CompetitionModeName, 5, "None"},     {CompetitionModeName, -1, "None"},
      {CompetitionModeNameAtCreation, -1, "Invalid"}, {CompetitionModeNameAtCreation, 108, "PVP_TeamKill"},
      {CompetitionModeNameAtCreation, 109, "None"},
  };
  for (const SCase& c : cases) EXPECT_STREQ(c.name(c.value), c.expected) << c.value;
}

TEST_F(RoomRecordTest, APasswordIsTakenOnlyWhileThePasswordFlagIsSet) {
  // After Reset the password flag is clear, so the call returns false and the text stays empty.
  EXPECT_FALSE(g_RoomInfo.SetPassword("secret"));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "");
  g_RoomInfo.m_uFlags |= kRoomFlagPassword;
  // Null is refused even with the flag set.
  EXPECT_FALSE(g_RoomInfo.SetPassword(nullptr));
  EXPECT_TRUE(g_RoomInfo.SetPassword("secret"));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "secret");
  // A text that is too long still counts as taken: 25 characters go in, the first 19 stay.
  EXPECT_TRUE(g_RoomInfo.SetPassword("a-password-of-25-letters!"));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "a-password-of-25-le");
}

TEST_F(RoomRecordTest, NamesAreCutAtACharacterBoundaryWithTheirWideCopy) {
  g_RoomInfo.SetName((kHan + kHan).c_str());  // 24 bytes: six characters fit in 19
  // Six characters of 3 bytes make 18. The 19th byte would be the start of a seventh character, so
  // it is left out and the wide copy holds six as well.
  EXPECT_EQ(std::string(g_RoomInfo.m_szName), kHan + kHan.substr(0, 6));
  EXPECT_EQ(Wide(g_RoomInfo.m_wszName), U"\u623F\u95F4\u961F\u957F\u623F\u95F4");
  // Null leaves the name as it was.
  g_RoomInfo.SetName(nullptr);
  EXPECT_EQ(std::string(g_RoomInfo.m_szName), kHan + kHan.substr(0, 6));

  SPlayerRoomAttrib player;
  std::string title;
  for (int i = 0; i < 30; ++i) title += kHan;  // 360 bytes; 85 characters fit in 255
  player.SetUserTitle(title.c_str());
  // 85 characters of 3 bytes fill the 255 bytes exactly, so nothing is lost at the boundary here.
  EXPECT_EQ(std::strlen(player.GetUserTitle()), 255u);
  EXPECT_EQ(Wide(player.m_wszUserTitle).size(), 85u);
  player.SetAvatarUrl(std::string(2000, 'u').c_str());
  EXPECT_EQ(std::strlen(player.GetAvatarUrl()), 1023u);
  // The text is far below its limit. The two stray bytes go because they do not make a whole
  // character, not because of the length.
  player.SetNickname("Vela\xE6\x88");  // a character its bytes do not complete
  EXPECT_STREQ(player.GetNickname(), "Vela");
  EXPECT_EQ(Wide(player.m_wszNickname), U"Vela");
}

TEST_F(RoomRecordTest, TheLevelBringsItsModesAndAPlayerLimitOfAtMostTwelve) {
  g_RoomInfo.SetLevel(kCrowdLevel);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kCrowdLevel);
  // The level itself allows 16.
  EXPECT_EQ(g_RoomInfo.m_uMaxPlayers, 12);
  EXPECT_EQ(g_RoomInfo.m_eGameMode, 301);
  EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, 100);

  // A value no level has brought, so a failed look-up that still wrote the limit would show.
  g_RoomInfo.m_uMaxPlayers = 7;
  g_RoomInfo.SetLevelAndPrepare(-1);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, -1);
  // The status is set although the look-up fails.
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusPrepare);
  EXPECT_EQ(g_RoomInfo.m_uMaxPlayers, 7) << "a failed look-up changes only the level id";
  EXPECT_EQ(g_RoomInfo.m_eGameMode, 301);
  EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, 100);
}

TEST_F(RoomRecordTest, TheClientTypeMaskHasTheLevelsTypesAndTheTopTwoBits) {
  // 0xC0 for the top two bits, and bits 0 and 1 for the two client types the level is offered to.
  EXPECT_EQ(GetLevelClientTypeMask(kCrowdLevel), 0xC3);
  // All six lower bits, 0x3F, together with 0xC0.
  EXPECT_EQ(GetLevelClientTypeMask(kCampaignLevel), 0xFF);
  // A level the table does not have gives the top two bits alone, with no client type.
  EXPECT_EQ(GetLevelClientTypeMask(99999), 0xC0);
  EXPECT_EQ(GetLevelClientTypeMask(-1), 0xC0);
}

TEST_F(RoomRecordTest, RoomSettingsBringThePasswordOnlyOnceTheFlagWasSetBefore) {
  g_RoomInfo.m_uFlags |= kRoomFlagPassword;
  ASSERT_TRUE(g_RoomInfo.SetPassword("mine"));
  // Takes the flag away but leaves the text, so "mine" is still stored while the flag is clear.
  g_RoomInfo.m_uFlags = kRoomFlagsDefault;

  const uint16_t withPassword = kRoomFlagsDefault | kRoomFlagPassword;
  // The password stands before the flags in the bytes, so the flags from before the read decide
  // whether it is taken. This read sets the flag but keeps "mine".
  ASSERT_TRUE(ReadRecord(g_RoomInfo, RoomSettings("Docks", "theirs", kCrowdLevel, withPassword)));
  EXPECT_STREQ(g_RoomInfo.m_szName, "Docks");
  EXPECT_EQ(Wide(g_RoomInfo.m_wszName), U"Docks");
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kCrowdLevel);
  EXPECT_EQ(g_RoomInfo.m_uMaxPlayers, 12);
  EXPECT_EQ(g_RoomInfo.m_uFlags, withPassword);
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "mine");

  // The same bytes again: the flag set by the first read now lets the password in.
  ASSERT_TRUE(ReadRecord(g_RoomInfo, RoomSettings("Docks", "theirs", kCrowdLevel, withPassword)));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "theirs");

  // Written and read back the same.
  SRoomInfo copy;
  // Without the flag set beforehand, the copy would drop the password for the same reason.
  copy.m_uFlags = withPassword;
  ASSERT_TRUE(ReadRecord(copy, WriteRecord(g_RoomInfo)));
  EXPECT_STREQ(copy.m_szName, "Docks");
  EXPECT_STREQ(copy.m_szPassword, "theirs");
  EXPECT_EQ(copy.m_nLevelId, kCrowdLevel);
  EXPECT_EQ(copy.m_uFlags, withPassword);
}

TEST_F(RoomRecordTest, CutRoomSettingsChangeNothing) {
  g_RoomInfo.m_uFlags |= kRoomFlagPassword;
  g_RoomInfo.SetPassword("mine");
  g_RoomInfo.SetName("Mine");
  g_RoomInfo.SetLevel(kCampaignLevel);
  const Bytes settings = RoomSettings("Docks", "theirs", kCrowdLevel, 0x3F);
  // The whole is 25 bytes: 4 + 5 for the name, 4 + 6 for the password, 4 for the level and 2 for
  // the flags. The cuts fall before and inside the name's length, before and inside its text,
  // inside the password's length, right before the level, and inside the flags.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{8}, size_t{12}, size_t{19}, settings.size() - 1}) {
    SCOPED_TRACE(cut);
    // The same record takes each cut in turn. Nothing may be stored until the last field has been
    // read, or a later check finds the change.
    EXPECT_FALSE(ReadRecord(g_RoomInfo, Bytes(settings.begin(), settings.begin() + static_cast<long>(cut))));
    EXPECT_STREQ(g_RoomInfo.m_szName, "Mine");
    EXPECT_EQ(Wide(g_RoomInfo.m_wszName), U"Mine");
    EXPECT_STREQ(g_RoomInfo.m_szPassword, "mine");
    EXPECT_EQ(g_RoomInfo.m_nLevelId, kCampaignLevel);
    EXPECT_EQ(g_RoomInfo.m_uFlags, kRoomFlagsDefault | kRoomFlagPassword);
  }
}

TEST_F(RoomRecordTest, AStatusFromTheServerIsTakenByGuestsOnly) {
  CRoleRoom room;
  g_GameNeighbours.room = &room;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  // True marks a status that comes from the server. The host ignores it and prints nothing.
  g_RoomInfo.SetStatus(kRoomStatusGaming, true);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusPrepare);
  EXPECT_TRUE(m_Console.m_Lines.empty());

  room.m_bHost = false;
  g_RoomInfo.SetStatus(kRoomStatusGaming, true);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusGaming);
  ASSERT_EQ(m_Console.m_Lines.size(), 1u);
  EXPECT_EQ(m_Console.m_Lines[0], "我不是主机，房间状态同步更新为Gaming\n\n");

  g_GameNeighbours.room = nullptr;
  g_RoomInfo.SetStatus(kRoomStatusWaiting, true);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusWaiting) << "without room logic nobody hosts";
}

TEST_F(RoomRecordTest, WithoutARoomClientTheHostKeepsItsOwnStatus) {
  CRoleRoom room;
  g_GameNeighbours.room = &room;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  // False asks the host to set the status itself. No room client is installed in this fixture, so
  // the change is not made locally either; RoomRecordSendTest shows the same call with a client.
  g_RoomInfo.SetStatus(kRoomStatusWaiting, false);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusPrepare);
  EXPECT_TRUE(m_Console.m_Lines.empty());
}

TEST_F(RoomRecordTest, TheOwnerAndAPlayerAreLocalByTheLocalPSID) {
  g_RoomInfo.m_nOwner = kLocalPSID;
  EXPECT_TRUE(g_RoomInfo.IsLocalOwner());
  g_RoomInfo.m_nOwner = kLocalPSID + 1;
  EXPECT_FALSE(g_RoomInfo.IsLocalOwner());

  SPlayerRoomAttrib player;
  EXPECT_STREQ(player.GetNickname(), "LocalPlayer");
  // A fresh player's PSID is not the local one, although its nickname reads "LocalPlayer".
  EXPECT_FALSE(player.IsLocal());
  player.m_nPSID = kLocalPSID;
  EXPECT_TRUE(player.IsLocal());
  player.SetStateInRoom(kInRoomReady);
  player.m_nPSID = 9;
  // A state without a name is stored as it is and printed as "None". The wording of the line
  // depends on whether the PSID is the local one.
  player.SetStateInRoom(7);
  EXPECT_EQ(player.m_eStateInRoom, 7);
  EXPECT_EQ(m_Console.m_Lines,
            (std::vector<std::string>{"我在房间中的状态为Ready！！\n\n", "PSID = 9在房间中的状态为None！！\n\n"}));
}

TEST_F(RoomRecordTest, TheAIKindIsOneOfTwoOrNone) {
  SPlayerRoomAttrib player;
  EXPECT_FALSE(player.IsAI());
  player.SetAIKind(true, false);
  EXPECT_EQ(player.m_bAISecondKind, 1);
  // The second argument picks the kind, and choosing one clears the other. With a false first
  // argument both are cleared, whatever the second says.
  player.SetAIKind(true, true);
  EXPECT_TRUE(player.IsAI());
  EXPECT_EQ(player.m_bAIFirstKind, 1);
  EXPECT_EQ(player.m_bAISecondKind, 0);
  player.SetAIKind(false, true);
  EXPECT_FALSE(player.IsAI());
}

SPlayerRoomAttrib SamplePlayer() {
  SPlayerRoomAttrib player;
  // Has bits in both halves, so a uid cut to 32 bits would show.
  player.SetUid(0x0000000100000005ull);
  player.SetUserTitle(kHan.c_str());
  player.SetNickname("Vela");
  player.SetAvatarUrl("https://a.example/v.png");
  player.SetSlotIndex(3);
  player.SetTeamColor(kTeamColorRed, false);
  player.m_nPSID = 77;
  // Set directly, because SetStateInRoom would print a line to the console.
  player.m_eStateInRoom = kInRoomLoading;
  player.m_nLevel = 45;
  return player;
}

TEST_F(RoomRecordTest, ARoomPlayerTravelsInItsWireWidths) {
  SPlayerRoomAttrib empty;
  // 8 bytes of uid, three text lengths of 4, then slot 1, team 1, PSID 4, state 1 and level 1. The
  // texts add nothing, so the "LocalPlayer" that GetNickname gives for a fresh player does not
  // travel.
  EXPECT_EQ(WriteRecord(empty).size(), 28u);

  SPlayerRoomAttrib sent = SamplePlayer();
  const Bytes bytes = WriteRecord(sent);
  // Texts go out without a terminator: 28 + 12 + 4 + 23 = 67.
  EXPECT_EQ(bytes.size(), 28u + kHan.size() + 4 + 23);
  SPlayerRoomAttrib got;
  ASSERT_TRUE(ReadRecord(got, bytes));
  EXPECT_EQ(got.GetUid(), 0x0000000100000005ull);
  EXPECT_EQ(std::string(got.GetUserTitle()), kHan);
  EXPECT_EQ(Wide(got.m_wszUserTitle), U"\u623F\u95F4\u961F\u957F");
  EXPECT_STREQ(got.GetNickname(), "Vela");
  EXPECT_EQ(Wide(got.m_wszNickname), U"Vela");
  EXPECT_STREQ(got.GetAvatarUrl(), "https://a.example/v.png");
  EXPECT_EQ(got.m_nSlotIndex, 3);
  EXPECT_EQ(got.m_eTeam, kTeamColorRed);
  EXPECT_EQ(got.m_nPSID, 77);
  EXPECT_EQ(got.m_eStateInRoom, kInRoomLoading);
  EXPECT_EQ(got.m_nLevel, 45);
}

TEST_F(RoomRecordTest, ACutRoomPlayerReadsItsMissingFieldsByTheirRule) {
  SPlayerRoomAttrib sent = SamplePlayer();
  const Bytes bytes = WriteRecord(sent);
  // 67 - 8 = 59. A cut at slot + 5 leaves 3 of the PSID's 4 bytes, so the PSID keeps its earlier
  // value; slot + 6 is the first cut that has it whole.
  const size_t slot = bytes.size() - 8;  // slot, team, PSID (4), state, level
  struct SCase {
    size_t cut;
    bool texts;
    int32_t slot, team, psid, state, level;
  };
  // Missing: texts empty, team and state 0, level 1; slot and PSID as before.
  const SCase cases[] = {
      {0, false, 11, 0, 22, 0, 1},         {9, false, 11, 0, 22, 0, 1},         {slot, true, 11, 0, 22, 0, 1},
      {slot + 1, true, 3, 0, 22, 0, 1},    {slot + 2, true, 3, 1, 22, 0, 1},    {slot + 5, true, 3, 1, 22, 0, 1},
      {slot + 6, true, 3, 1, 77, 0, 1},    {slot + 7, true, 3, 1, 77, 3, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.cut);
    SPlayerRoomAttrib got;
    // The old values differ from the sent ones and from the fallbacks, so each check tells a kept
    // field from a read one and from a default.
    got.SetUid(99);
    got.SetNickname("Old");
    got.m_nSlotIndex = 11;
    got.m_eTeam = kTeamColorNeutral;
    got.m_nPSID = 22;
    got.m_eStateInRoom = kInRoomGaming;
    got.m_nLevel = 30;
    EXPECT_FALSE(ReadRecord(got, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.cut))));
    // The uid needs its 8 bytes; with fewer it stays at 99.
    EXPECT_EQ(got.GetUid(), c.cut >= 8 ? sent.GetUid() : 99u);
    // The missing nickname has become empty, and an empty one reads as "LocalPlayer". "Old" is
    // gone even when no byte arrived.
    EXPECT_STREQ(got.GetNickname(), c.texts ? "Vela" : "LocalPlayer");
    EXPECT_EQ(got.m_nSlotIndex, c.slot);
    EXPECT_EQ(got.m_eTeam, c.team);
    EXPECT_EQ(got.m_nPSID, c.psid);
    EXPECT_EQ(got.m_eStateInRoom, c.state);
    EXPECT_EQ(got.m_nLevel, c.level);
  }
}

TEST_F(RoomRecordTest, AnOverlongWireTextKeepsWholeCharactersAndTheFieldsAfterIt) {
  std::string title;
  for (int i = 0; i < 150; ++i) title += "\xC3\xA9";  // 300 bytes of two-byte characters
  // Written by hand, since SetUserTitle would shorten the title before it reached the bytes.
  const Bytes bytes = WriteGameMessageBodyBytes(1024, [&](CSerializer& out) {
    uint64_t uid = 7;
    int32_t slot = 4, team = kTeamColorRed, psid = 9, state = kInRoomReady, level = 12;
    out.U64(uid);
    out.WriteString(title.c_str());
    out.WriteString("Vela");
    out.WriteString("");
    out.Byte(slot);
    out.Byte(team);
    out.I32(psid);
    out.Byte(state);
    out.Byte(level);
  });
  SPlayerRoomAttrib got;
  ASSERT_TRUE(ReadRecord(got, bytes));
  // 255 bytes have room for 127 characters of 2 bytes and one half. The half is dropped, which
  // leaves 254.
  EXPECT_EQ(std::string(got.GetUserTitle()), title.substr(0, 254)) << "127 characters, the cut one dropped";
  EXPECT_EQ(Wide(got.m_wszUserTitle), std::u32string(127, U'\u00E9'));
  // Holds only if the reader also takes the rest of the 300 title bytes out of the ring; otherwise
  // the nickname's length would be read from inside the title.
  EXPECT_STREQ(got.GetNickname(), "Vela");
  EXPECT_EQ(got.m_nSlotIndex, 4);
  EXPECT_EQ(got.m_nPSID, 9);
  EXPECT_EQ(got.m_nLevel, 12);
}

TEST_F(RoomRecordTest, ATeamKeptWithoutTellingTheServerLogsNothing) {
  SPlayerRoomAttrib player;
  player.m_nPSID = kLocalPSID;
  player.SetTeamColor(kTeamColorRed, false);
  EXPECT_EQ(player.m_eTeam, kTeamColorRed);
  // The team is kept even though there is no one to tell, unlike the room status, which stays
  // unchanged without a client.
  player.SetTeamColor(kTeamColorBlue, true);  // no room client
  EXPECT_EQ(player.m_eTeam, kTeamColorBlue);
  EXPECT_TRUE(m_Console.m_Lines.empty());
}

TEST_F(RoomRecordTest, ARoomListEntryFillsTheItemButThePassword) {
  struct SCase {
    int64_t roomId;
    const char* setting;
    int32_t gameStatus;
    int32_t id, switchA, switchB, inGame;
  };
  // The first character of the setting goes to switch A and the second to B; with an empty setting
  // both are 1. Of the statuses tried, only 2 counts as in game. A room id that does not fit 32
  // bits becomes -1.
  const SCase cases[] = {
      {12, "01", 1, 12, 0, 1, 0},           // waiting for players
      {13, "10", 2, 13, 1, 0, 1},           // playing
      {14, "", 0, 14, 1, 1, 0},             // no setting, no status
      {int64_t{1} << 40, "11", 2, -1, 1, 1, 1},  // not a room server's session id
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.roomId);
    SRoomListRow row;
    row.m_nRoomId = c.roomId;
    row.m_Name = "A room with a long name";
    row.m_nMapId = kCrowdLevel;
    row.m_nMaxPlayers = 8;
    row.m_nCurrPlayers = 3;
    row.m_nCompetitionMode = 100;
    row.m_nGameStatus = c.gameStatus;
    row.m_RoomSetting = c.setting;
    row.m_PsIp = "127.0.0.1";
    row.m_nPsPort = 7001;
    SRoomListItem item;
    // Put in beforehand to show that filling the item leaves a password alone.
    std::strcpy(item.m_szPassword, "typed");
    item.FillFromRoomListEntry(row);
    EXPECT_EQ(item.m_nRoomId, c.id);
    EXPECT_STREQ(item.m_szPassword, "typed");
    EXPECT_EQ(item.m_nLevelId, kCrowdLevel);
    EXPECT_EQ(item.m_nSecondId, -1);
    EXPECT_EQ(item.m_eCompetitionMode, 100);
    EXPECT_STREQ(item.m_szServerAddress, "127.0.0.1");
    EXPECT_EQ(item.m_nServerPort, 7001);
    // The first 19 of 23 characters, which end in a space.
    EXPECT_STREQ(item.m_szName, "A room with a long ");
    EXPECT_EQ(item.m_bSettingA, c.switchA);
    EXPECT_EQ(item.m_bSettingB, c.switchB);
    EXPECT_EQ(item.m_nMaxPlayers, 8);
    EXPECT_EQ(item.m_nCurPlayers, 3);
    EXPECT_EQ(item.m_bInGame, c.inGame);
  }
}

// A real session client as the room client, logged in and inside a session
// by the server's replies, its sends read back from its send ring.
class RoomRecordSendTest : public RoomRecordTest {
 protected:
  // The order matters: the base fixture sets the globals, the two replies bring the client into a
  // session, and only then is it installed as the room client. The console is cleared at the end
  // so that the tests see their own lines only.
  void SetUp() override {
    RoomRecordTest::SetUp();
    SetSocketLogLevel(0);
    // Logs in under the local PSID, so the client's player and the local player are the same one.
    Receive(room_golden::LoginReply(kLocalPSID, 0));
    Receive(room_golden::CreateReply(0, 2, 41, kTeamColorBlue));
    ASSERT_TRUE(m_Client.IsInSession());
    // The replies must not have caused a send, or the tests would find that frame in front of
    // their own.
    ASSERT_TRUE(Sent().empty());
    SetProxyServerClient(&m_Client);
    g_GameNeighbours.room = &m_Room;
    m_Console.m_Lines.clear();
  }
  void TearDown() override {
    // The client is a member of the fixture, so the global pointer is taken back before it is
    // destroyed.
    SetProxyServerClient(nullptr);
    SetSocketLogLevel(1);
    RoomRecordTest::TearDown();
  }

  void Receive(const Bytes& frame) {
    FeedSessionClient(m_Client, frame);
    // Dispatches what was just fed. A step of 0 seconds keeps the client's clock where it is.
    m_Client.Update(0.0f);
  }
  Bytes Sent() { return TakeSessionClientSent(m_Client); }

  CSessionClient m_Client;
  CRoleRoom m_Room;
};

TEST_F(RoomRecordSendTest, OnlyTheHostSetsAndSendsTheRoomStatus) {
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  g_RoomInfo.SetStatus(kRoomStatusGaming, true);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusPrepare) << "the host owns the status";
  g_RoomInfo.SetStatus(kRoomStatusWaiting, false);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusWaiting);
  // The status travels as two bytes, the low one first.
  EXPECT_EQ(Sent(), room_golden::Frame(111, {kRoomStatusWaiting, 0}));
  // A single line: the ignored notice before it printed nothing.
  EXPECT_EQ(m_Console.m_Lines, (std::vector<std::string>{"我是主机，设置房间状态为Waiting\n\n"}));

  m_Room.m_bHost = false;
  // A guest may not set the status itself: nothing changes and nothing is sent.
  g_RoomInfo.SetStatus(kRoomStatusGaming, false);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusWaiting);
  EXPECT_TRUE(Sent().empty());
  g_RoomInfo.SetStatus(kRoomStatusGaming, true);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusGaming);
  EXPECT_TRUE(Sent().empty()) << "a notice is not sent back";
}

TEST_F(RoomRecordSendTest, OnlyTheLocalPlayerTellsTheServerItsTeamAndOnlyWhenAsked) {
  SPlayerRoomAttrib player;
  player.m_nPSID = kLocalPSID;
  player.SetTeamColor(kTeamColorRed, false);
  EXPECT_EQ(player.m_eTeam, kTeamColorRed);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(m_Console.m_Lines.empty());

  player.SetTeamColor(kTeamColorBlue, true);
  EXPECT_EQ(player.m_eTeam, kTeamColorBlue);
  // Only the team travels, as one byte, with no player id.
  EXPECT_EQ(Sent(), room_golden::Frame(117, {kTeamColorBlue}));
  EXPECT_EQ(m_Console.m_Lines, (std::vector<std::string>{"我是Blue队的！！\n\n"}));

  SPlayerRoomAttrib other;
  other.m_nPSID = kLocalPSID + 1;
  // Asking to tell the server has no effect for a player who is not the local one. The team is
  // still stored in the record.
  other.SetTeamColor(kTeamColorRed, true);
  EXPECT_EQ(other.m_eTeam, kTeamColorRed);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
