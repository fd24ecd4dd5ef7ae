/*
 * Checks the readers of the item, icon and level tables and the rules built on them: which levels
 * are open, who may enter them and which weapons they admit. The fixture writes only the tables a
 * test asks for, so the same calls can be tried before and after loading. Level rules take their
 * facts about client, data version, save data and experience from a host, played here by a class
 * whose public fields the tests set between calls. The later tests need no fixture: they cover
 * weapon codes, the version file and the built content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderTest.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/text/CExcelString.h"
#include "GameSystem/src/text/CLanguageText.h"
#include "GameSystem/src/tables/levels/CLockedLevelWatch.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// A host whose answers are plain fields, so a test can change one condition at a time.
class CTestLevelHost : public ILevelQueryHost {
 public:
  int GetClientType() const override { return m_nClientType; }
  int GetInstalledLevelDataVersion() const override { return m_nVersion; }
  bool HasSaveFileSystem() const override { return m_bSaveSystem; }
  bool GetPlayerExperience(int64_t* experience) const override {
    // The output is left untouched on failure, so a caller has to look at the result first.
    if (!m_bPlayer) return false;
    *experience = m_nExperience;
    return true;
  }
  // Modes 1 and 2 are open and 3 is not, which is what keeps level 107 out of the real-time list.
  bool IsMPCompetitionModeOpen(int mode) const override { return mode == 1 || mode == 2; }
  int32_t Random() const override { return m_nRandom; }

  int m_nClientType = 0;
  int m_nVersion = 3;
  bool m_bSaveSystem = true;
  bool m_bPlayer = true;
  int64_t m_nExperience = 0;
  int32_t m_nRandom = 0;
};

// An item row: id, type (3), icon (5), passive-skill type (6), dummy (9).
std::vector<std::string> ItemRow(int id, int type, int icon, int passive, int dummy) {
  // Columns 2, 4, 7, 8, 10 and 11 are the same in every item, so the fill test can name their
  // values once.
  return WideRow(12, {{0, std::to_string(id)},
                      {2, "2"},
                      {3, std::to_string(type)},
                      {4, "40"},
                      {5, std::to_string(icon)},
                      {6, std::to_string(passive)},
                      {7, "1"},
                      {8, "0.25"},
                      {9, std::to_string(dummy)},
                      {10, "15"},
                      {11, "16"}});
}

// A level row: id, game mode, required data version, required experience,
// group, competition mode, availability for client type 1.
std::vector<std::string> LevelRow(int id, int mode, int version, int exp, int group, int competition, int client1) {
  // The text ids follow from the level id: level 101 has 1010 for its name and 1011 for its
  // description. Columns 54 and 55 are the availability for client types 0 and 1; the first is
  // always on.
  return WideRow(60, {{0, std::to_string(id)},
                      {2, "4"},
                      {3, std::to_string(mode)},
                      {5, "level" + std::to_string(id) + ".design"},
                      {6, std::to_string(id * 10)},
                      {7, std::to_string(id * 10 + 1)},
                      {9, std::to_string(version)},
                      {11, std::to_string(exp)},
                      {12, std::to_string(group)},
                      {13, std::to_string(competition)},
                      {54, "1"},
                      {55, std::to_string(client1)}});
}

// Nothing is loaded in advance; each test calls the loaders it needs.
class ItemIconLevelTest : public TableReaderTest {
 protected:
  void LoadItems() {
    // Item 1 is the defaults row. Item 40002 has a type, 7, and 40003 a passive-skill type, 40,
    // that the fill rejects; 40002 and 40004 share skill type 5 to test which one is found.
    TableRows rows = {WideRow(12, {{0, "ItemID"}}),  ItemRow(1, 0, 1, -1, -1),      ItemRow(40001, 1, 501, -1, 7),
                      ItemRow(40002, 7, 502, 5, -1), ItemRow(40003, 2, 503, 40, 8), ItemRow(40004, 2, 504, 5, -1)};
    LoadTable<CExcelItem>("Item.txt", rows);
  }
  void LoadIcons() {
    auto icon = [](const char* id, const char* name, const char* ext) {
      return WideRow(14, {{0, id}, {2, name}, {3, ext}, {4, "atlas"}, {5, "5"}, {13, "13"}});
    };
    TableRows rows = {WideRow(14, {{0, "IconID"}}), icon("1", "icon_unknown", "png"), icon("301", "gun_ak47", "png")};
    LoadTable<CExcelIcon>("Icon.txt", rows);
  }
  void LoadLevels(TableRows rows) {
    // The header goes in front of the caller's rows, so the first row a caller passes becomes the
    // defaults row. The list is taken by value and the caller's own stays as it was.
    rows.insert(rows.begin(), WideRow(60, {{0, "LevelID"}}));
    LoadTable<CExcelLevel>("LevelTable.txt", rows);
  }
  void LoadOpenLevelTable() {
    // Each row fails or passes for a reason of its own. The row with id 0 meets the version and
    // client conditions and still must not appear in the results.
    LoadLevels({LevelRow(1, 0, 0, 1, -1, -1, 1),  // defaults row, never open
                LevelRow(101, 101, 1, 0, 7, -1, 1), LevelRow(102, 101, 3, 1000, 7, -1, 0),
                LevelRow(103, 201, 4, 0, 7, -1, 1),  // needs data not installed
                LevelRow(104, 201, 2, 0, 8, -1, 1), LevelRow(105, 301, 1, 0, 8, 1, 1),
                LevelRow(106, 302, 2, 0, 8, 2, 1), LevelRow(107, 301, 2, 0, 8, 3, 1),  // mode 3 switched off
                LevelRow(108, 201, 2, 0, 8, -1, 1), LevelRow(0, 101, 1, 0, 7, -1, 1)});
  }

  CTestLevelHost m_host;
};

// The fill reports a missing table or row by its status, but a bad enumeration only by a console
// line: the field becomes -1 and the status stays kTableOk.
TEST_F(ItemIconLevelTest, ItemFillChecksIdAndEnumerations) {
  SItemDesc desc;
  EXPECT_EQ(FillItemDesc(&m_mng, 40001, &desc), kTableFail);  // not loaded
  EXPECT_EQ(FillItemDesc(nullptr, 40001, &desc), kTableFail);
  LoadItems();
  EXPECT_EQ(FillItemDesc(&m_mng, -1, &desc), kTableInvalidArgument);
  EXPECT_EQ(FillItemDesc(&m_mng, 49999, &desc), kTableFail);  // the getters would give row 1
  // The refused calls have not written the id into the record.
  EXPECT_EQ(desc.m_nItemId, -1);

  ASSERT_EQ(FillItemDesc(&m_mng, 40001, &desc, &m_console), kTableOk);
  EXPECT_EQ(desc.m_nItemId, 40001);
  EXPECT_EQ(desc.m_nColumn2, 2);
  EXPECT_EQ(desc.m_eType, 1);
  EXPECT_EQ(desc.m_nColumn4, 40);
  EXPECT_EQ(desc.m_nPassiveSkillGrantMode, 1);
  EXPECT_EQ(desc.m_nIconId, 501);
  EXPECT_FLOAT_EQ(desc.m_fColumn8, 0.25f);
  EXPECT_EQ(desc.m_nDummyId, 7);
  EXPECT_EQ(desc.m_ePassiveSkillType, -1);
  EXPECT_EQ(desc.m_nPassiveSkillValue1, 15);
  EXPECT_EQ(desc.m_nPassiveSkillValue2, 16);
  EXPECT_TRUE(m_console.m_Lines.empty());

  ASSERT_EQ(FillItemDesc(&m_mng, 40002, &desc, &m_console), kTableOk);
  EXPECT_EQ(desc.m_eType, -1);
  EXPECT_EQ(desc.m_ePassiveSkillType, 5);
  ASSERT_EQ(FillItemDesc(&m_mng, 40003, &desc, &m_console), kTableOk);
  // The same record held 5 from the item before, so -1 shows that a rejected value is overwritten
  // and not left standing.
  EXPECT_EQ(desc.m_ePassiveSkillType, -1);
  // The console gathers lines over several fills, so the two errors appear in the order of the
  // calls.
  EXPECT_EQ(m_console.m_Lines,
            (std::vector<std::string>{
                "Error: FillItemDesc(), read a invalid m_eType(=7) for ItemID(=40002)\n",
                "Error: FillItemDesc(), read a invalid m_ePassiveSkillType(=40) for ItemID(=40003)\n"}));
}

TEST_F(ItemIconLevelTest, ItemLookUps) {
  LoadItems();
  SItemDesc desc;
  EXPECT_EQ(FillItemDescBySkillType(&m_mng, -1, &desc), kTableInvalidArgument);
  EXPECT_EQ(FillItemDescBySkillType(&m_mng, 33, &desc), kTableInvalidArgument);
  // Type 6 is accepted as an argument but no item has it, so this is a failed search, while -1 and
  // 33 are refused outright.
  EXPECT_EQ(FillItemDescBySkillType(&m_mng, 6, &desc), kTableFail);
  ASSERT_EQ(FillItemDescBySkillType(&m_mng, 5, &desc), kTableOk);
  EXPECT_EQ(desc.m_nItemId, 40002);  // the first row of the type
  EXPECT_EQ(GetItemIdByDummyId(&m_mng, 8), 40003);
  // No item carries dummy id 9, and the search answers -1, the same as without a table.
  EXPECT_EQ(GetItemIdByDummyId(&m_mng, 9), -1);
  EXPECT_EQ(GetItemIconID(&m_mng, 40004), 504);
  EXPECT_EQ(GetItemIconID(&m_mng, -1), 0);
  CTableMng empty;
  EXPECT_EQ(GetItemIconID(&empty, 40004), 0);
  EXPECT_EQ(GetItemIdByDummyId(&empty, 8), -1);
}

TEST_F(ItemIconLevelTest, IconFileNamesStayInTheirBuffer) {
  char buffer[32] = "unchanged";
  EXPECT_EQ(MakeIconFilename(&m_mng, buffer, sizeof buffer, 301), kTableFail);
  // Without a table the buffer is not touched; a buffer that is too small is emptied instead, as
  // the calls below show.
  EXPECT_STREQ(buffer, "unchanged");
  LoadIcons();
  EXPECT_EQ(MakeIconFilename(&m_mng, buffer, sizeof buffer, 301), kTableOk);
  EXPECT_STREQ(buffer, "gun_ak47.png");
  EXPECT_EQ(MakeIconFilename(&m_mng, buffer, sizeof buffer, 999), kTableOk);  // the defaults row's picture
  EXPECT_STREQ(buffer, "icon_unknown.png");
  EXPECT_EQ(MakeIconFilename(&m_mng, buffer, sizeof buffer, -1), kTableInvalidArgument);

  // "gun_ak47.png" needs 13 bytes: 12 refuse it without writing past them.
  char small[16];
  // Filling with a visible letter makes any write beyond the given size detectable.
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(MakeIconFilename(&m_mng, small, 12, 301), kTableFail);
  EXPECT_STREQ(small, "");
  // Index 12 is the first byte outside the 12 that were offered.
  EXPECT_EQ(small[12], 'x');
  EXPECT_EQ(MakeIconFilename(&m_mng, small, 13, 301), kTableOk);
  EXPECT_STREQ(small, "gun_ak47.png");
  EXPECT_EQ(MakeIconFilename(&m_mng, nullptr, 13, 301), kTableInvalidArgument);

  SIconDesc icon;
  ASSERT_EQ(FillIconDesc(&m_mng, 301, &icon), kTableOk);
  EXPECT_STREQ(icon.m_szText3, "atlas");
  EXPECT_EQ(icon.m_nValues[0], 5);
  // Columns 5 to 13 go to nine consecutive values, so column 13 is at index 8.
  EXPECT_EQ(icon.m_nValues[8], 13);
}

TEST_F(ItemIconLevelTest, LevelFillReadsItsRowOnly) {
  // Starts from an ordinary level row and replaces the cells that are converted or limited on
  // reading.
  std::vector<std::string> wide = LevelRow(101, 101, 1, 0, 7, -1, 1);
  wide[2] = "20";
  wide[51] = "1.5";
  wide[53] = "-0.5";
  wide[32] = "40001";
  wide[33] = "2";
  LoadLevels({LevelRow(1, 0, 0, 1, -1, -1, 1), wide});

  SLevelInfoDesc desc;
  ASSERT_EQ(FillLevelInfoDesc(&m_mng, 101, &desc), kTableOk);
  EXPECT_EQ(desc.m_nLevelId, 101);
  // Column 2 asks for 20 players and the record holds 12, so the cell is limited on reading.
  EXPECT_EQ(desc.m_nPlayerLimit, 12);
  EXPECT_STREQ(desc.m_szDesignFile, "level101.design");
  // Lengths are scaled by 64: 1.5 becomes 96, and -0.5 in column 53 becomes -32.
  EXPECT_FLOAT_EQ(desc.m_fColumn51Length, 96.0f);
  EXPECT_FLOAT_EQ(desc.m_fFloorHeight, -32.0f);
  EXPECT_EQ(desc.m_Pairs[0][0].m_nFirst, 40001);
  EXPECT_EQ(desc.m_Pairs[0][0].m_nSecond, 2);
  EXPECT_EQ(desc.m_ClientAvailability, (std::vector<int32_t>{1, 1, 0, 0, 0, 0}));

  // An id without a row fails and leaves the record; the defaults row is
  // read only on request.
  SLevelInfoDesc fresh;
  EXPECT_EQ(FillLevelInfoDesc(&m_mng, 555, &fresh), kTableFail);
  EXPECT_EQ(fresh.m_nLevelId, -1);
  EXPECT_TRUE(fresh.m_ClientAvailability.empty());
  // A negative level id gives the same status as an unknown one, unlike items, where it is an
  // invalid argument.
  EXPECT_EQ(FillLevelInfoDesc(&m_mng, -3, &fresh), kTableFail);
  ASSERT_EQ(FillDefaultLevelInfoDesc(&m_mng, &fresh), kTableOk);
  EXPECT_EQ(fresh.m_nLevelId, 1);

  ResetLevelInfoDesc(&desc);
  // The reset values are not all zero or -1: a caller that resets a record gets a player limit of
  // 1 and a headshot target of 0.8.
  EXPECT_EQ(desc.m_nLevelId, -1);
  EXPECT_EQ(desc.m_nPlayerLimit, 1);
  EXPECT_FLOAT_EQ(desc.m_fHeadshotRatioTarget, 0.8f);
  EXPECT_FLOAT_EQ(desc.m_fColumn52Length, 5.0f);
  EXPECT_EQ(desc.m_Pairs[2][2].m_nFirst, -1);
  EXPECT_EQ(desc.m_ClientAvailability.size(), 6u);  // the reset keeps the vector

  EXPECT_EQ(GetLevelIdByDesignFile(&m_mng, "level101.design"), 101);
  EXPECT_EQ(GetLevelIdByDesignFile(&m_mng, "nowhere.design"), -1);
  EXPECT_EQ(GetLevelGameMode(&m_mng, 101), 101);
  EXPECT_EQ(GetLevelGameMode(&m_mng, -1), -1);
  // The design file getter answers a null pointer for a bad id, so its result has to be checked
  // before it is used as text.
  EXPECT_EQ(GetLevelDesignFile(&m_mng, -1), nullptr);
}

TEST_F(ItemIconLevelTest, LevelTextsAreLocalised) {
  LoadLevels({LevelRow(1, 0, 0, 1, -1, -1, 1), LevelRow(101, 101, 1, 0, 7, -1, 1)});
  // The text object is made before its string table exists and still finds it later, so the table
  // is looked up when a text is asked for.
  CLanguageText language(&m_mng, "en_US");
  EXPECT_EQ(GetLevelNameText(&m_mng, language, 101), "UnknownText");  // no string table
  // Only 1010, the name of level 101, is given; its description, 1011, is absent and falls back to
  // "UnknownText". The escaped bytes are UTF-8 and have to come through unchanged.
  TableRows strings = {{"TextID", "Text", ""}, {"0", "", ""}, {"1010", "Outpost \xC3\xA9t\xC3\xA9", ""}};
  m_mng.AddTable("en_US", new CExcelString(0, m_files.WriteRows("en_US_String.txt", strings).c_str(), nullptr));
  EXPECT_EQ(GetLevelNameText(&m_mng, language, 101), "Outpost \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(GetLevelDescText(&m_mng, language, 101), "UnknownText");
  // A bad level id gives an empty text, which tells it apart from a text that is merely missing.
  EXPECT_EQ(GetLevelNameText(&m_mng, language, -1), "");
}

// A level is open when its required version is not above the installed one and its client column
// allows it. With version 1 only 101 and 105 are left; a competition argument of -1 means no
// filter.
TEST_F(ItemIconLevelTest, OpenLevelsFollowDataVersionClientAndMode) {
  LoadOpenLevelTable();
  struct SCase {
    int clientType;
    int version;
    int competition;
    std::vector<int32_t> ids;
  };
  const SCase cases[] = {
      {0, 3, -1, {101, 102, 104, 105, 106, 107, 108}},
      {1, 3, -1, {101, 104, 105, 106, 107, 108}},       // 102 is not offered to client type 1
      {9, 3, -1, {101, 102, 104, 105, 106, 107, 108}},  // unknown client types see everything
      {0, 1, -1, {101, 105}},
      {0, 3, 2, {106}},
      {0, 0, -1, {}},
  };
  for (const SCase& c : cases) {
    // Packs the case into one number for the failure message: client 1, version 3, competition -1
    // gives 100 + 30 - 1 = 129.
    SCOPED_TRACE(c.clientType * 100 + c.version * 10 + c.competition);
    m_host.m_nClientType = c.clientType;
    m_host.m_nVersion = c.version;
    // The 7 stands for earlier content: the call has to append, and taking the front element off
    // leaves just what it added.
    std::vector<int32_t> ids = {7};
    GetOpenLevels(&m_mng, m_host, &ids, c.competition);
    ids.erase(ids.begin());
    EXPECT_EQ(ids, c.ids);
  }

  // The loop above ended with version 0, under which no level would be open.
  m_host.m_nVersion = 3;
  std::string text = "5;";
  ListOpenRealTimeLevels(&m_mng, m_host, -1, &text);
  // Level 107 is in the plain open list but not here, as this list also asks the host whether the
  // competition mode is open.
  EXPECT_EQ(text, "5;105;106;");  // appended; 107's mode is switched off
  text.clear();
  ListOpenRealTimeLevels(&m_mng, m_host, 2, &text);
  EXPECT_EQ(text, "106;");

  // Arena levels 104 and 108 are open; 103 needs data version 4.
  m_host.m_nRandom = 0;
  EXPECT_EQ(GetRandomArenaChallengeLevel(&m_mng, m_host), 104);
  // The largest positive number must still select within the list, here the last of two levels.
  m_host.m_nRandom = 0x7FFFFFFF;
  EXPECT_EQ(GetRandomArenaChallengeLevel(&m_mng, m_host), 108);
  m_host.m_nVersion = 1;
  // Both arena levels need version 2, so nothing is left to choose from, and the answer is -1.
  EXPECT_EQ(GetRandomArenaChallengeLevel(&m_mng, m_host), -1);
}

TEST_F(ItemIconLevelTest, EntryChecksAndLockedLevelWatch) {
  SLevelInfoDesc desc;
  desc.m_nRequiredDataVersion = 1;
  desc.m_nRequiredExp = 1000;
  m_host.m_nExperience = 999;
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 0), kLevelEntryLowExperience);
  // With 1 as the third argument the experience is not compared; 999 against 1000 passes.
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 1), kLevelEntryOk);
  m_host.m_nExperience = 1000;
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 0), kLevelEntryOk);
  m_host.m_bPlayer = false;
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 0), kLevelEntryNoSaveData);
  m_host.m_bSaveSystem = false;
  // Save data is still required when the experience check is waived.
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 1), kLevelEntryNoSaveData);
  desc.m_nRequiredDataVersion = 0;
  // The save system is still off here, so this result shows that level data is checked before save
  // data.
  EXPECT_EQ(CheckLevelEntry(m_host, desc, 1), kLevelEntryNoLevelData);
  m_host.m_bSaveSystem = true;
  m_host.m_bPlayer = true;

  LoadOpenLevelTable();
  // Enough for the levels of group 7 that need 0, too little for 102, which needs 1000.
  m_host.m_nExperience = 10;
  CLockedLevelWatch watch;
  watch.RememberLockedLevelsOfGroup(&m_mng, m_host, 7);
  EXPECT_EQ(watch.GetLevelIds(), (std::vector<int32_t>{102}));  // 103's data is not installed
  EXPECT_FALSE(watch.AnyRememberedLevelUnlocked(&m_mng, m_host));
  // A check that finds nothing unlocked empties the list, so the levels must be remembered again
  // before the next check.
  EXPECT_TRUE(watch.GetLevelIds().empty());
  watch.RememberLockedLevelsOfGroup(&m_mng, m_host, 7);
  // The low 32 bits of this number are zero: a comparison cut to 32 bits would see 0 and keep the
  // level locked.
  m_host.m_nExperience = int64_t{5} << 32;
  EXPECT_TRUE(watch.AnyRememberedLevelUnlocked(&m_mng, m_host));
  EXPECT_EQ(watch.GetLevelIds(), (std::vector<int32_t>{102}));
}

// Codes 1 and 3 bar the master gun, 2 and 4 the second gun, and 5 both; 6 restricts nothing, like
// 0.
TEST(LevelRulesTest, WeaponRestrictions) {
  struct SCase {
    int code;
    bool master;
    bool second;
  };
  const SCase cases[] = {{0, true, true},  {1, false, true},  {2, true, false}, {3, false, true},
                         {4, true, false}, {5, false, false}, {6, true, true}};
  for (const SCase& c : cases) {
    EXPECT_EQ(IsMasterGunAllowed(c.code), c.master) << c.code;
    EXPECT_EQ(IsSecondGunAllowed(c.code), c.second) << c.code;
  }
  struct SGunCase {
    int classCode;
    int kind;
    int type;
    bool matches;
  };
  // Types 1 and 3 look at the kind, types 2 and 4 at the class code. Type 1 takes kinds 2 and 3,
  // type 3 takes kind 1; types 0 and 9 admit any gun tried here.
  const SGunCase guns[] = {{0, 2, 1, true},   {0, 3, 1, true}, {0, 1, 1, false}, {52, 0, 2, true},
                           {54, 0, 2, false}, {0, 1, 3, true}, {0, 2, 3, false}, {55, 0, 4, true},
                           {53, 0, 4, false}, {0, 0, 0, true}, {0, 0, 9, true}};
  for (const SGunCase& g : guns) {
    EXPECT_EQ(GunMatchesRestriction(g.classCode, g.kind, g.type), g.matches)
        << g.classCode << " " << g.kind << " " << g.type;
  }
}

TEST(LevelDataVersionTest, ReadsTheLeadingInteger) {
  TableTestFiles files;
  struct SCase {
    const char* text;
    int version;
  };
  // Leading blanks are skipped and text after the digits is ignored; without a leading number the
  // version is 1.
  const SCase cases[] = {{"3\n", 3}, {"  12 levels", 12}, {"v3", 1}, {"", 1}, {"-", 1}};
  for (const SCase& c : cases) {
    const std::string path = files / "version";
    // The reader expects a scrambled file, so plain text written here would not be read back as
    // given.
    tools::CResourceScrambler::WriteScrambledFile(path, c.text, std::strlen(c.text));
    EXPECT_EQ(ReadVersionFileInt(path.c_str()), c.version) << c.text;
  }
  EXPECT_EQ(ReadVersionFileInt((files / "absent").c_str()), 1);
  EXPECT_EQ(ReadVersionFileInt(nullptr), 1);
}

TEST(LevelContentTest, DemoLevelsAndTheDepotOpenWithTheShippedVersion) {
  CTableMng mng;
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  CTestLevelHost host;
  // The version comes from the built content itself, so raising it there can open more levels and
  // change the list expected below.
  host.m_nVersion = ReadVersionFileInt(ZORVO_CONTENT_DIR "/version");
  EXPECT_EQ(host.m_nVersion, 1);
  std::vector<int32_t> ids;
  GetOpenLevels(&mng, host, &ids, -1);
  // The campaign's first chapter after the depot and the first death-match arena come with the shipped data.
  EXPECT_EQ(ids, (std::vector<int32_t>{1001, 1002, 1003, 1004, 1007, 1014, 1015, 1016, 1017, 1018, 1019, 1040}));
  char name[64];
  EXPECT_EQ(MakeIconFilename(&mng, name, sizeof name, GetLevelIconID(&mng, 1003)), kTableOk);
  // The name matters more than the status: an unknown icon id also returns kTableOk, with the
  // defaults row's picture.
  EXPECT_STREQ(name, "level_arena.jpg");
  SItemDesc grenade;
  ASSERT_EQ(FillItemDesc(&mng, 40001, &grenade), kTableOk);
  EXPECT_EQ(grenade.m_nIconId, 501);
}

}  // namespace
