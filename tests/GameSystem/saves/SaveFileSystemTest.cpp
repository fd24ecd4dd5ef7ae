/*
 * Saves the options, the HUD layout, the passed levels and the account file to a test folder and
 * reads them back, often through a second CSaveFileSystem whose lists can then only come from the
 * file. The type number picks the file: 1 options, 2 layout, 3 levels, 4 account. The bytes are a
 * plain zero, a plain four-byte key and a body written under that key. The damage tests cut such
 * bytes short or build them with CSaveDataWriter, and check what Load refuses and what it leaves
 * in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "GameSystem/saves/SaveFileFixture.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

namespace fs = std::filesystem;

// Draws given as fractions of 2^31, one after the other.
class CFractionDraws : public Engine::IRandomSource {
 public:
  // The object installs itself as the global random source and its destructor sets that source to
  // null, so it must stay in scope for as long as its draws are wanted.
  CFractionDraws(std::initializer_list<double> fractions) : m_Fractions(fractions) { Engine::SetRandomSource(this); }
  ~CFractionDraws() override { Engine::SetRandomSource(nullptr); }
  int32_t Next() override {
    // The index wraps at the end of the list, so three fractions can serve more than fifty saves.
    // The list must not be empty, or the modulo would divide by zero.
    const double fraction = m_Fractions[m_nNext++ % m_Fractions.size()];
    // A fraction of 0.5 becomes 1073741823. Scaling by 2^31 - 1 keeps even 1.0 within int32_t.
    return static_cast<int32_t>(fraction * 2147483647.0);
  }

 private:
  std::vector<double> m_Fractions;
  size_t m_nNext = 0;
};

int32_t KeyOf(const std::string& bytes) {
  // The key is little-endian in bytes 1 to 4, so the string needs at least five bytes. The uint8_t
  // casts stop a char with its high bit set from spreading its sign, and the top byte is widened
  // to uint32_t because 0x80 << 24 does not fit in an int.
  return static_cast<int32_t>(static_cast<uint8_t>(bytes[1]) | static_cast<uint8_t>(bytes[2]) << 8 |
                              static_cast<uint8_t>(bytes[3]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[4])) << 24);
}

TEST_F(SaveFileTest, EveryFileTypeReadsBackWhatWasSaved) {
  m_option.m_nSoundVolume = 63;
  m_option.m_fLookStickDeadZone = 0.33f;
  m_option.m_abFirstVisit[SGameOption::kUI1stHint_Quest] = 1;
  m_option.GetKeySet(3).SetBinding(4, SKeyBinding{7, 8, 9, 10});
  m_option.m_nUpdateInstallFlag = 1;
  m_saves->SetUIPosition("RadarUI", 12, -30, 0);
  m_saves->SetUIPosition("FireButton", 800, 500, 1);
  m_saves->AddPassedLevel(1001);
  m_saves->AddPassedLevel(1002);
  // The repeated 1001 must not be stored twice: the list read back is {1001, 1002}.
  m_saves->AddPassedLevel(1001);
  m_saves->SetAccountUserId(123456);
  for (int type = 1; type <= 3; ++type) ASSERT_EQ(m_saves->Save(type), 1) << type;

  SGameOption loaded;
  CSaveFileSystem other(&m_host, &loaded);
  for (int type = 1; type <= 3; ++type) EXPECT_EQ(other.Load(type), 1) << type;
  EXPECT_EQ(SavedForm(loaded), SavedForm(m_option));
  ASSERT_NE(other.GetUIPosition("RadarUI", 0), nullptr);
  EXPECT_EQ(other.GetUIPosition("RadarUI", 0)->m_nY, -30);
  // A position is found by its name together with the last argument, so RadarUI saved under 0 is
  // absent under 1.
  EXPECT_EQ(other.GetUIPosition("RadarUI", 1), nullptr);
  ASSERT_NE(other.GetUIPosition("FireButton", 1), nullptr);
  EXPECT_EQ(other.GetUIPosition("FireButton", 1)->m_nX, 800);
  EXPECT_EQ(other.GetPassedLevels(), (std::vector<int32_t>{1001, 1002}));
}

TEST_F(SaveFileTest, AFileStartsWithAZeroByteAndAFreshKey) {
  // Each save takes one draw and maps it to a key from 0 to 100: 0.5 gives 50 and 0.999999 gives
  // 100.
  CFractionDraws draws({0.5, 0.999999, 0.0});
  std::string first, second;
  ASSERT_EQ(m_saves->Save(1), 1);
  first = ReadBytes(Path("Zorvo_option.bin"));
  ASSERT_EQ(m_saves->Save(1), 1);
  second = ReadBytes(Path("Zorvo_option.bin"));
  ASSERT_GE(first.size(), 5u);
  EXPECT_EQ(first[0], '\0');
  EXPECT_EQ(KeyOf(first), 50);
  EXPECT_EQ(KeyOf(second), 100);
  // The options did not change between the two saves, so past the five header bytes only the key
  // can make the bodies differ.
  EXPECT_NE(first.substr(5), second.substr(5));
  SGameOption loaded;
  CSaveFileSystem other(&m_host, &loaded);
  EXPECT_EQ(other.Load(1), 1);
  EXPECT_EQ(SavedForm(loaded), SavedForm(m_option));
  for (int i = 0; i < 50; ++i) {
    m_saves->Save(1);
    const int32_t key = KeyOf(ReadBytes(Path("Zorvo_option.bin")));
    EXPECT_GE(key, 0);
    EXPECT_LE(key, 100);
  }
}

TEST_F(SaveFileTest, TheAccountFileKeepsEveryDigitOfTheUserId) {
  EXPECT_STREQ(m_saves->GetFileName(4), "-1_Zorvo_account_new_bind_sns.bin");
  m_saves->SetAccountUserId(123456);
  EXPECT_STREQ(m_saves->GetFileName(4), "123456_Zorvo_account_new_bind_sns.bin");
  // This is 2^32 + 5. An id cut to 32 bits would give a file name starting with 5.
  m_saves->SetAccountUserId(4294967296LL + 5);
  EXPECT_STREQ(m_saves->GetFileName(4), "4294967301_Zorvo_account_new_bind_sns.bin");
  EXPECT_EQ(m_saves->GetFileName(5), nullptr);
  EXPECT_EQ(m_saves->Load(5), 0);
  EXPECT_TRUE(ConsoleHas("Error: The type(5) hasn't file when calls CSaveFileSystem::Load...\n"));
}

TEST_F(SaveFileTest, ANewlyBoundNetworkCountsWhileItIsBound) {
  m_saves->SetAccountUserId(77);
  // The key given to the writer has to be the one written into the header, since the reader has
  // only the header to decode the body with.
  CSaveDataWriter writer(9);
  writer.WritePlainByte(0);
  writer.WritePlainInt(9);
  writer.WriteByte(0);
  writer.WriteInt(2);
  writer.WriteInt(1);
  writer.WriteInt(2);
  WriteBytes(Path("77_Zorvo_account_new_bind_sns.bin"), writer.GetBytes());
  ASSERT_EQ(m_saves->Load(4), 1);
  EXPECT_EQ(m_saves->GetNewlyBoundSns(), 0);
  // The entries in the file do not count by themselves; the platform must also report the network
  // as bound.
  m_platform.m_abSnsBound[1] = 1;
  EXPECT_EQ(m_saves->GetNewlyBoundSns(), 1);
  m_platform.m_abSnsBound[2] = 1;
  EXPECT_EQ(m_saves->GetNewlyBoundSns(), 2);
  m_saves->ClearSnsBindState();
  EXPECT_EQ(m_saves->GetNewlyBoundSns(), 0);
  // Both networks are still bound here, so a 0 after loading again shows that the clear is not
  // undone by the file.
  ASSERT_EQ(m_saves->Load(4), 1);
  EXPECT_EQ(m_saves->GetNewlyBoundSns(), 0);
}

TEST_F(SaveFileTest, AHudLayoutOfAnotherScreenIsRefused) {
  m_saves->SetUIPosition("RadarUI", 1, 2, 0);
  ASSERT_EQ(m_saves->Save(2), 1);
  m_host.m_nWidth = 1136;
  CSaveFileSystem other(&m_host, &m_option);
  // This entry exists before the load, to show that a refused layout also drops the positions
  // already in memory.
  other.SetUIPosition("Old", 3, 4, 1);
  EXPECT_EQ(other.Load(2), 0);
  EXPECT_TRUE(ConsoleHas("本地的UI自定义存档的分辨率与当前的分辨率不一致，读档(Zorvo_ui_custom.bin)失败！\n"));
  EXPECT_EQ(other.GetUIPosition("RadarUI", 0), nullptr);
  EXPECT_EQ(other.GetUIPosition("Old", 1), nullptr);
}

TEST_F(SaveFileTest, AFailedSaveLeavesTheOldFileWhole) {
  ASSERT_EQ(m_saves->Save(1), 1);
  const std::string before = ReadBytes(Path("Zorvo_option.bin"));
  // The temporary file cannot be made: a folder holds its name, and the save
  // folder is read-only (which a root user would not notice).
  fs::create_directory(Path("Zorvo_option.bin.tmp"));
  chmod(m_folder.path().c_str(), 0500);
  m_option.m_nMusicVolume = 5;
  // This is an EXPECT so that a failure still reaches the chmod below; with an ASSERT the folder
  // would stay read-only.
  EXPECT_EQ(m_saves->Save(1), 0);
  chmod(m_folder.path().c_str(), 0700);
  EXPECT_TRUE(ConsoleHas("when calls CSaveFileSystem::SaveOption... \n"));
  EXPECT_EQ(ReadBytes(Path("Zorvo_option.bin")), before);
}

TEST_F(SaveFileTest, ATruncatedOptionFileLoadsNothingButWhatPrecedesACutKeySet) {
  m_option.m_nMusicVolume = 5;
  m_option.GetKeySet(6).SetBinding(1, SKeyBinding{1, 2, 3, 4});
  ASSERT_EQ(m_saves->Save(1), 1);
  const std::string whole = ReadBytes(Path("Zorvo_option.bin"));
  const SGameOption defaults = ResetOption();
  int cutInKeySets = 0;
  // Short prefixes are tried byte by byte up to 200, longer ones in steps of 97. The whole file is
  // never among them, as length stays below its size.
  for (size_t length = 0; length < whole.size(); length += (length < 200 ? 1 : 97)) {
    SCOPED_TRACE(length);
    WriteBytes(Path("Zorvo_option.bin"), whole.substr(0, length));
    SGameOption loaded = defaults;
    CSaveFileSystem other(&m_host, &loaded);
    if (other.Load(1) == 0) {
      EXPECT_EQ(SavedForm(loaded), SavedForm(defaults));
      continue;
    }
    // A key set cut short falls back to its preset; the fields before the
    // key sets loaded.
    ++cutInKeySets;
    EXPECT_EQ(loaded.m_nMusicVolume, 5);
    EXPECT_TRUE(loaded.GetKeySet(6) == defaults.GetKeySet(6));
  }
  // Without this check the test could pass with each cut refused and the key set fallback never
  // reached.
  EXPECT_GT(cutInKeySets, 0);
}

TEST_F(SaveFileTest, BytesInMemoryReadAsTheFileWould) {
  m_option.m_nMusicVolume = 5;
  ASSERT_EQ(m_saves->Save(1), 1);
  const std::string bytes = ReadBytes(Path("Zorvo_option.bin"));
  SGameOption loaded;
  CSaveFileSystem other(&m_host, &loaded);
  EXPECT_EQ(other.LoadFromBytes(1, bytes), 1);
  EXPECT_EQ(loaded.m_nMusicVolume, 5);
  EXPECT_EQ(other.LoadFromBytes(7, bytes), 0);
  // The explicit length of 12 (five header bytes and seven letters) is needed because the text
  // starts with a zero byte, where a plain C string would end.
  EXPECT_EQ(other.LoadFromBytes(3, std::string("\0\1\0\0\0garbage", 12)), 0);
  EXPECT_EQ(other.LoadFromBytes(2, ""), 0);
}

TEST_F(SaveFileTest, LoadAllResetsThenLoadsOnce) {
  m_option.m_nMusicVolume = 5;
  m_option.m_anHintCounters[1] = 0;
  ASSERT_EQ(m_saves->Save(1), 1);
  g_GameSettings.n_RealoadHintMaxNum = 9;
  m_option = SGameOption();
  m_saves->LoadAll();
  EXPECT_EQ(m_option.m_nMusicVolume, 5);
  EXPECT_EQ(m_option.m_anHintCounters[1], 0);
  // The file still holds 5, so a 6 that survives the second call proves that it neither resets nor
  // reads again.
  m_option.m_nMusicVolume = 6;
  m_saves->LoadAll();
  EXPECT_EQ(m_option.m_nMusicVolume, 6);
}

TEST_F(SaveFileTest, AFirstStartWithNewLevelDataMarksAnUpdate) {
  struct SCase {
    int version;
    int flag;
  };
  for (const SCase& c : {SCase{1, 0}, SCase{2, 1}, SCase{3, 1}}) {
    SCOPED_TRACE(c.version);
    m_host.m_nVersion = c.version;
    // No option file was saved, so each Load returns 0 and may still set this flag. It is cleared
    // per case to keep one result from leaking into the next.
    m_option.m_nUpdateInstallFlag = 0;
    EXPECT_EQ(m_saves->Load(1), 0);
    EXPECT_EQ(m_option.m_nUpdateInstallFlag, c.flag);
  }
}

TEST_F(SaveFileTest, WithoutASaveFolderNothingIsWritten) {
  m_host.m_sPath.clear();
  EXPECT_EQ(m_saves->Save(1), 0);
  EXPECT_EQ(m_saves->Load(3), 0);
  EXPECT_TRUE(ConsoleHas("Error: GameSystem doesn't set m_szAppSavePath param when calls CSaveFileSystem::Save...\n"));
  EXPECT_TRUE(ConsoleHas("Error: GameSystem doesn't set m_szAppSavePath param when calls CSaveFileSystem::Load...\n"));
}

TEST_F(SaveFileTest, DamagedListsAreRefusedWhole) {
  struct SCase {
    const char* name;
    int type;
    int32_t count;
  };
  // Two values follow each count. 0x7FFFFFFF entries of four bytes overflow a 32-bit size, -4
  // tests the sign, and 3 is just one more than the file holds.
  for (const SCase& c : {SCase{"huge count", 3, 0x7FFFFFFF}, SCase{"negative count", 3, -4},
                         SCase{"count past the end", 3, 3}, SCase{"layout count", 2, 100000}}) {
    SCOPED_TRACE(c.name);
    CSaveDataWriter writer(3);
    writer.WritePlainByte(0);
    writer.WritePlainInt(3);
    writer.WriteByte(0);
    if (c.type == 2) {
      writer.WriteInt(960);
      writer.WriteInt(640);
    }
    writer.WriteInt(c.count);
    writer.WriteInt(1001);
    writer.WriteInt(1002);
    WriteBytes(Path(c.type == 2 ? "Zorvo_ui_custom.bin" : "Zorvo_pass_level.bin"), writer.GetBytes());
    CSaveFileSystem other(&m_host, &m_option);
    other.AddPassedLevel(5);
    EXPECT_EQ(other.Load(c.type), 0);
    // A refused level file also empties the list that held 5; a refused layout need not touch the
    // levels.
    EXPECT_TRUE(other.GetPassedLevels().empty() || c.type == 2);
    EXPECT_TRUE(ConsoleHas("is damaged"));
  }
}

}  // namespace
