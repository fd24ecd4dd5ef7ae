/*
 * Checks how an XML configuration document fills global settings, and how accessor functions work
 * out game numbers from such settings. In the first half a document goes through Read or ReadKey
 * into g_TestSettings, and the tests compare the return value, the stored fields and the log text
 * in m_output. In the second half no document is read: the accessors are called directly, with
 * their limits taken from g_GameSettings. Both settings objects are globals, so expected numbers
 * hold only from freshly constructed settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/config/ConfigReaderTest.h"
#include "GameSystem/src/config/CTestConfigReader.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"

namespace {

// The template arguments tie the shared fixture to one reader class, one settings type and the
// address of the global that the reader fills. The tests can therefore inspect g_TestSettings
// directly after a read.
class TestConfigTest : public ConfigReaderTest<CTestConfigReader, STestSettings, &g_TestSettings> {
 protected:
  TestConfigTest() : ConfigReaderTest("System") {}
};

TEST_F(TestConfigTest, WithoutAReadTheDefaultsHold) {
  const STestSettings& s = g_TestSettings;
  EXPECT_EQ(s.n_LogEventTimes, 3);
  EXPECT_EQ(s.b_PlayerGod, 0);
  EXPECT_EQ(s.b_HideAllUI, 0);
  EXPECT_EQ(s.n_GameMode, -1);
  EXPECT_EQ(s.n_LevelID, -1);
  EXPECT_STREQ(s.sz_ProxyServer_IP, "");
}

TEST_F(TestConfigTest, KeysLandInTheirSettingsAndTheModeGoesToTheHost) {
  // Names match without regard to case: the section is written test here and Test further down,
  // and B_PLAYERGOD still sets b_PlayerGod.
  ASSERT_EQ(Read("<System><test><n_GameMode value=\"202\" /><B_PLAYERGOD value=\"1\" /><n_LevelID value=\"7\" />"
                 "</test><TestServer><sz_ProxyServer_IP value=\"127.0.0.1\" /><n_ProxyServer_Port value=\"8080\" />"
                 "</TestServer></System>"),
            1)
      << m_output;
  const STestSettings& s = g_TestSettings;
  EXPECT_EQ(s.n_GameMode, 202);
  EXPECT_EQ(s.b_PlayerGod, 1);
  EXPECT_EQ(s.n_LevelID, 7);
  EXPECT_STREQ(s.sz_ProxyServer_IP, "127.0.0.1");
  EXPECT_EQ(s.n_ProxyServer_Port, 8080);
  // The mode is stored in the settings and also handed to the host, exactly once: a second call
  // would make the vector longer than {202}.
  EXPECT_EQ(m_host.m_GameModes, (std::vector<int>{202}));
}

TEST_F(TestConfigTest, AProxyAddressIsCutAt259Bytes) {
  const std::string address(400, '9');
  ASSERT_EQ(ReadKey("TestServer", "sz_ProxyServer_IP", address.c_str()), 1);
  // Building a std::string from the char array stops at the first zero byte, so this equality
  // proves both that 259 of the 400 bytes were kept and that the text is terminated.
  EXPECT_EQ(std::string(g_TestSettings.sz_ProxyServer_IP), address.substr(0, 259));
}

TEST_F(TestConfigTest, EmptySectionsStopTheReadKeepingWhatCameBefore) {
  struct SCase {
    const char* name;
    std::string xml;
    std::vector<std::string> lines;  // in the log, in order
  };
  // Put in front of each failing part, so every case has a valid section that is read before the
  // error.
  const std::string earlier = "<Test><n_LogEventTimes value=\"5\" /></Test>";
  const std::vector<SCase> cases = {
      {"empty TestServer",
       "<System>" + earlier + "<TestServer></TestServer><Test><b_HideAllUI value=\"1\" /></Test></System>",
       {"Warning: Not Find 'TestServer' Params !\n", "LoadConfig_Game Error: Not Find 'TestServer' Params "}},
      {"empty Test", "<System>" + earlier + "<Test />" + "</System>",
       {"LoadConfig_Game Error: Not Find Test-Params "}},
      {"not XML", "<System>" + earlier, {"LoadConfig_Game Error: file format "}},
      {"nested too deep", "<System>" + earlier + std::string(300, ' ') + [] {
         // Builds 300 nested open tags; this depth must end in the same file format error as text
         // that is not XML.
         std::string deep;
         for (int i = 0; i < 300; ++i) deep += "<a>";
         return deep;
       }(),
       {"LoadConfig_Game Error: file format "}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_TestSettings = STestSettings();
    // Planted before the read and checked after it: a failing read must not put fields it never
    // reached back to other values.
    g_TestSettings.n_ProxyServer_Port = 21;
    EXPECT_EQ(Read(c.xml), 0);
    size_t at = 0;
    for (const std::string& line : c.lines) {
      // Each search starts where the previous line was found, so the lines must appear in this
      // order, while other log text may stand between them.
      at = m_output.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << " in " << m_output;
    }
    EXPECT_EQ(g_TestSettings.b_HideAllUI, 0);  // after the error: not read
    EXPECT_EQ(g_TestSettings.n_ProxyServer_Port, 21);
  }
  // The read before the failure stays.
  g_TestSettings = STestSettings();
  // A result of 0 does not mean that nothing changed: the 5 from the first section replaces the
  // default 3 although the next section fails.
  EXPECT_EQ(Read("<System>" + earlier + "<TestServer></TestServer></System>"), 0);
  EXPECT_EQ(g_TestSettings.n_LogEventTimes, 5);
}

// Resets the global before each test and again after it, so a limit changed in one test cannot
// reach the next one or another fixture.
class ConfigAccessorsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_GameSettings = SGameSettings(); }
  void TearDown() override { g_GameSettings = SGameSettings(); }
};

TEST_F(ConfigAccessorsTest, TheDefaultsGiveTheDocumentedValues) {
  struct SCase {
    const char* name;
    int32_t actual;
    int32_t expected;
  };
  // All accessors run while this array is built, after SetUp has restored the defaults. Monster
  // ids are 990 plus the IQ held to 0..9, so 15 gives 999 and -3 gives 990. The challenge values
  // fit 1000 + 30 * (n - 1) * (n - 1): n = 4 gives 1000 + 270 = 1270. An n of 0 gives 0, and a
  // result too large for 32 bits stops at INT32_MAX.
  const SCase cases[] = {
      {"reticule 1", GetSightReticuleID(1), 301104},
      {"reticule 2", GetSightReticuleID(2), 301105},
      {"reticule 3", GetSightReticuleID(3), 301103},
      {"reticule 0", GetSightReticuleID(0), -1},
      {"reticule 4", GetSightReticuleID(4), -1},
      {"AI monster of IQ 15", GetAIPlayerMonsterID(15), 999},
      {"AI monster of IQ -3", GetAIPlayerMonsterID(-3), 990},
      {"AI monster of IQ 4", GetAIPlayerMonsterID(4), 994},
      {"current AI monster", GetCurrentAIPlayerMonsterID(), 998},
      {"IQ (0.5, 3)", CalcAIPlayerIQ(0.5f, 3), 0},
      {"IQ (1.5, 25)", CalcAIPlayerIQ(1.5f, 25), 9},
      {"IQ (1.0, 12)", CalcAIPlayerIQ(1.0f, 12), 5},
      {"IQ (0.8, 7)", CalcAIPlayerIQ(0.8f, 7), 2},
      {"IQ (1.2, 17)", CalcAIPlayerIQ(1.2f, 17), 8},
      {"opponents (1.3, 22)", CalcAIOpponentCount(1.3f, 22), 6},
      {"opponents (0.5, 1)", CalcAIOpponentCount(0.5f, 1), 1},
      {"opponents (1.0, 9)", CalcAIOpponentCount(1.0f, 9), 3},
      {"stamina 1", CalcBuyStaminaCost(1), 20},
      {"stamina 2", CalcBuyStaminaCost(2), 25},
      {"stamina 3", CalcBuyStaminaCost(3), 31},
      {"stamina 0", CalcBuyStaminaCost(0), 0},
      {"challenge pop 0", CalcChallengeWinPop(0), 0},
      {"challenge pop 1", CalcChallengeWinPop(1), 1000},
      {"challenge pop 2", CalcChallengeWinPop(2), 1030},
      {"challenge pop 3", CalcChallengeWinPop(3), 1120},
      {"challenge pop 4", CalcChallengeWinPop(4), 1270},
      {"challenge pop far out", CalcChallengeWinPop(2000000000), INT32_MAX},
      {"rank 1 name", GetRankNameTextID(1), 13001},
      {"rank 5 name", GetRankNameTextID(5), 13005},
  };
  for (const SCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The same arguments gave 6 opponents and IQ 9 under the defaults. Lowering the limits to 3 and 5
// changes the answers at once, so the accessors must not cache the settings.
TEST_F(ConfigAccessorsTest, TheLimitsComeFromTheSettingsOfTheMoment) {
  g_GameSettings.n_AIPlayer_1vsN = 3;
  g_GameSettings.n_AIPlayer_MaxIQ = 5;
  g_GameSettings.m_nCurrentAIIQ = 2;
  EXPECT_EQ(CalcAIOpponentCount(1.3f, 22), 3);
  EXPECT_EQ(CalcAIPlayerIQ(1.5f, 25), 5);
  EXPECT_EQ(GetCurrentAIPlayerMonsterID(), 992);
  // Makes the cost far larger than an int32_t can hold; the result must stop at INT32_MAX, because
  // converting such a float directly is undefined.
  g_GameSettings.f_BuyStaminaParam_A = 1e30f;
  EXPECT_EQ(CalcBuyStaminaCost(100000), INT32_MAX);
}

}  // namespace
