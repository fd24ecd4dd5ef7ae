/*
 * Reads game configuration XML through CGameConfigReader into g_GameSettings and checks number
 * parsing, unit conversions, limits, rules between settings, the keys chosen by the kind of
 * device, and how a read ends on empty sections and broken documents. Order inside a document
 * matters: a value read earlier can bound a later one, and an empty section stops the read.
 * Settings carry over from one read to the next within a test, so tests that need defaults again
 * reset them. The last test goes through LoadConfig_GameParams and the installed host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSystem/config/ConfigReaderTest.h"
#include "GameSystem/src/config/CGameConfigReader.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

class GameConfigTest : public ConfigReaderTest<CGameConfigReader, SGameSettings, &g_GameSettings> {
 protected:
  GameConfigTest() : ConfigReaderTest("Game") {}
};

// Lengths are stored times 64: 20 gives 1280. Squared settings square the scaled length: 2 gives
// 128² = 16384, and 0.5 gives 32² = 1024. f_AI_ShootSkill_ArmsDist holds the square itself, while
// f_AI_MarchTo_Dist keeps the length and fills a squared companion. The aim rectangle takes its
// scales from the fake host's screen: 0.5 × 1024 = 512 across and 0.25 × 768 = 192 down.
TEST_F(GameConfigTest, ConversionsAndChecks) {
  // ExpectKeyCases resets the settings by assigning to the same object, so the addresses taken
  // through this reference stay valid from case to case.
  SGameSettings& s = g_GameSettings;
  // Angles are given in degrees and stored in radians. A turn speed of 0 is raised to a hundredth
  // of a degree, 0.00017453293.
  const float kDegree = 3.1415927f / 180.0f;
  // Values outside their limits are moved to the nearest one: n_AIPlayer_1vsN stays within 1 to 6,
  // the laser length stops at 50 × 64 = 3200, the smallest frame interval at a thirtieth, and dead
  // zones stay within 0.01 to 0.99. A missing attribute reads 0 first and is limited afterwards,
  // which is why n_AIPlayer_1vsN ends at 1. fGlobalGravityY sets both gravities, and
  // fJumpGravityY_Scale multiplies the global one: 2 × -9.8 = -19.6.
  const std::vector<SKeyCase> cases = {
      {"AudioSystem", "f_MaxDistance", "20", &s.f_MaxDistance, nullptr, 1280},
      {"AudioSystem", "n_maxchannels", "32", nullptr, &s.n_maxchannels, 32},
      {"CameraControlSystem", "Camera_Z_Near", "0.5", &s.Camera_Z_Near, nullptr, 32},
      {"AISystem", "f_AI_MaxDeltaAngle_InAim", "30", &s.f_AI_MaxDeltaAngle_InAim, nullptr, 30 * kDegree},
      {"AimSystem", "f_ValidRectScale_X", "0.5", &s.f_ValidRectScale_X, nullptr, 512},
      {"AimSystem", "f_ValidRectScale_Y", "0.25", &s.f_ValidRectScale_Y, nullptr, 192},
      {"AISystem", "f_AI_MarchTo_Dist", "2", &s.f_AI_MarchTo_Dist, nullptr, 128},
      {"AISystem", "f_AI_MarchTo_Dist", "2", &s.m_fAIMarchToDistSquared, nullptr, 16384},
      {"AISystem", "f_AI_ArriveMoving_Dist2D", "0.5", &s.m_fAIArriveMovingDist2DSquared, nullptr, 1024},
      {"AISystem", "f_AI_ShootSkill_ArmsDist", "2", &s.f_AI_ShootSkill_ArmsDist, nullptr, 16384},
      {"AISystem", "n_ChooseWaypointRandNum", "-3", nullptr, &s.n_ChooseWaypointRandNum, 1},
      {"AISystem", "n_ChooseWaypointRandNum", "5", nullptr, &s.n_ChooseWaypointRandNum, 5},
      {"AISystem", "f_AI_3rdLazerLenth", "60", &s.f_AI_3rdLazerLenth, nullptr, 3200},
      {"AISystem", "f_AI_3rdLazerLenth", "10", &s.f_AI_3rdLazerLenth, nullptr, 640},
      {"AISystem", "f_AI_3rdLazerEnd", "1.9", nullptr, &s.f_AI_3rdLazerEnd, 1},
      {"AISystem", "n_AIPlayer_1vsN", "0", nullptr, &s.n_AIPlayer_1vsN, 1},
      {"AISystem", "n_AIPlayer_1vsN", "9", nullptr, &s.n_AIPlayer_1vsN, 6},
      {"AISystem", "n_AIPlayer_1vsN", "3", nullptr, &s.n_AIPlayer_1vsN, 3},
      {"AISystem", "n_AIPlayer_1vsN", nullptr, nullptr, &s.n_AIPlayer_1vsN, 1},
      {"AISystem", "Stroll_bEnable", "1", nullptr, &s.Stroll_bEnable, 1},
      {"LevelSystem", "Level_fSurvivalWaveRedKill", "0.5", &s.Level_fSurvivalWaveRedKill, nullptr, 0.5},
      {"LevelSystem", "n_CS_AirStrike_MerchID", "7", nullptr, &s.n_CS_MerchID[SGameSettings::kCS_AirStrike], 7},
      {"CameraControlSystem", "f_3DRole_TurnSpeedFactor_GamePad", "0", &s.f_3DRole_TurnSpeedFactor_GamePad, nullptr,
       0.00017453293},
      {"CameraControlSystem", "f_3DRole_TurnSpeedFactor_GamePad", "90", &s.f_3DRole_TurnSpeedFactor_GamePad, nullptr,
       90 * kDegree},
      {"Others", "f_ServerHeart_TimeID", "10", &s.f_ServerHeart_TimeID, nullptr, 30},
      {"Others", "f_ServerHeart_TimeID", "45", &s.f_ServerHeart_TimeID, nullptr, 45},
      {"Others", "f_MinFrameInterval", "0.05", &s.f_MinFrameInterval, nullptr, 0.033333335},
      {"Others", "f_MinFrameInterval", "0.004", &s.f_MinFrameInterval, nullptr, 0.004},
      {"Others", "f_MaxFrameInterval", "0.5", &s.f_MaxFrameInterval, nullptr, 1},
      {"Others", "f_WebSaveSystemUpdateInterval", "0.2", &s.f_WebSaveSystemUpdateInterval, nullptr, 1},
      {"OptionSystem", "f_MoveStickDeadZone", "0", &s.f_MoveStickDeadZone, nullptr, 0.01},
      {"OptionSystem", "f_RTStickDeadZone", "1.5", &s.f_RTStickDeadZone, nullptr, 0.99},
      {"OptionSystem", "f_LTStickDeadZone", "0.5", &s.f_LTStickDeadZone, nullptr, 0.5},
      {"OptionSystem", "f_RotateStickScale", "0.5", &s.f_RotateStickScale, nullptr, 1},
      {"OptionSystem", "n_MaxVolume", "80", nullptr, &s.n_MaxVolume, 80},
      {"Physics", "fGlobalGravityY", "-10", &s.m_vGlobalGravity.y, nullptr, -640},
      {"Physics", "fGlobalGravityY", "-10", &s.m_vJumpGravity.y, nullptr, -640},
      {"Physics", "fJumpGravityY_Scale", "2", &s.m_vJumpGravity.y, nullptr, -19.6},
      {"log", "nSocketLogLevel_distribution", "3", nullptr, &s.nSocketLogLevel_distribution, 3},
      {"GunSystem", "nTeachPreLoadWeaponID", "10300", nullptr, &s.nTeachPreLoadWeaponID, 10300},
      // Numbers: a missing attribute or text without a number stores 0,
      // leading digits count, hexadecimal and words are no numbers.
      {"AudioSystem", "f_dopplerscale", nullptr, &s.f_dopplerscale, nullptr, 0},
      {"AudioSystem", "f_dopplerscale", "fast", &s.f_dopplerscale, nullptr, 0},
      {"AudioSystem", "f_dopplerscale", "inf", &s.f_dopplerscale, nullptr, 0},
      {"AudioSystem", "f_dopplerscale", "0x10", &s.f_dopplerscale, nullptr, 0},
      {"AudioSystem", "f_dopplerscale", " 1e2x", &s.f_dopplerscale, nullptr, 100},
      {"AudioSystem", "n_maxchannels", " -12abc", nullptr, &s.n_maxchannels, -12},
      {"AudioSystem", "n_maxchannels", "99999999999", nullptr, &s.n_maxchannels, 2147483647},
      {"AimSystem", "b_GunSightAutoTurn", "true", nullptr, &s.b_GunSightAutoTurn, 0},
  };
  // The slack has to be this small for the smallest expected angle: 1e-6 would let 0.00017453293
  // be off by more than half a percent.
  ExpectKeyCases(cases, 1e-9);
}

TEST_F(GameConfigTest, SectionAndKeyNamesIgnoreCase) {
  // The audio section appears twice under different spellings; both are read, and the second
  // leaves the first one's value alone.
  ASSERT_EQ(Read("<Game><AUDIOSYSTEM><F_DOPPLERSCALE value=\"2\"/></AUDIOSYSTEM>"
                 "<audiosystem><f_ROLLOFFSCALE value=\"3\"/></audiosystem>"
                 "<aisystem><n_aiplayer_maxiq value=\"7\"/></aisystem></Game>"),
            1);
  EXPECT_FLOAT_EQ(g_GameSettings.f_dopplerscale, 2.0f);
  EXPECT_FLOAT_EQ(g_GameSettings.f_rolloffscale, 3.0f);
  EXPECT_EQ(g_GameSettings.n_AIPlayer_MaxIQ, 7);
}

TEST_F(GameConfigTest, RulesUseTheSettingsReadBeforeThem) {
  // The walk and run keys are divisors: f_VTwalk 6 over 2 stores 3. Each limit stands before the
  // value it bounds.
  ASSERT_EQ(Read("<Game><MoveSystem>"
                 "<f_VTwalk value=\"6\"/><f_Player3rd3dMaxVelocityWalk value=\"2\"/>"
                 "<f_VTrun value=\"6\"/><f_Player3rd3dMaxVelocityRun value=\"0\"/>"
                 "</MoveSystem><AISystem>"
                 "<f_AI_FindPathFailedIntervalMin value=\"2\"/><f_AI_FindPathFailedIntervalMax value=\"1\"/>"
                 "<n_AIPlayer_MaxIQ value=\"9\"/><n_AIPlayer_DefaultIQ value=\"12\"/>"
                 "</AISystem></Game>"),
            1);
  const SGameSettings& s = g_GameSettings;
  EXPECT_FLOAT_EQ(s.f_Player3rd3dMaxVelocityWalk, 3.0f);
  // A zero ratio would divide by zero: the previous value stays.
  EXPECT_FLOAT_EQ(s.f_Player3rd3dMaxVelocityRun, 1.0f);
  // A maximum of 1 lies below the minimum of 2 and is raised to 2.5.
  EXPECT_FLOAT_EQ(s.f_AI_FindPathFailedIntervalMax, 2.5f);
  // The default of 12 is cut to the maximum of 9 read just before it, and the current value
  // follows the default.
  EXPECT_EQ(s.n_AIPlayer_DefaultIQ, 9);
  EXPECT_EQ(s.m_nCurrentAIIQ, 9);

  // The second read works on the settings the first one left; its new minimum of 2 lifts the
  // default of -1.
  ASSERT_EQ(Read("<Game><AISystem><n_AIPlayer_MinIQ value=\"2\"/><n_AIPlayer_DefaultIQ value=\"-1\"/>"
                 "</AISystem></Game>"),
            1);
  EXPECT_EQ(s.n_AIPlayer_DefaultIQ, 2);
  EXPECT_EQ(s.m_nCurrentAIIQ, 2);
}

TEST_F(GameConfigTest, TheKindOfDeviceChoosesTheTouchKeys) {
  // Phone and pad keys stand in the same document, and the host's answer decides which of them
  // fills the touch range.
  const std::string xml =
      "<Game><OptionSystem><f_Phone_MaxSensitivity value=\"50\"/><f_Pad_MaxSensitivity value=\"40\"/>"
      "<f_Mouse_DefaultSensAimScale value=\"0.7\"/><f_Gyroscopic_MinSensitivity value=\"0.2\"/>"
      "</OptionSystem></Game>";
  struct SCase {
    int phone;
    float touchMax;
  };
  for (const SCase& c : {SCase{1, 50.0f}, SCase{0, 40.0f}}) {
    SCOPED_TRACE(c.phone);
    // SetUp runs once for the whole loop, so without this reset the second device would start from
    // the values of the first.
    g_GameSettings = SGameSettings();
    m_host.m_bPhone = c.phone;
    ASSERT_EQ(Read(xml), 1);
    const SDeviceSensitivityRange* ranges = g_GameSettings.m_SensitivityRange;
    EXPECT_FLOAT_EQ(ranges[SGameSettings::kSensitivityTouch].m_fMaxSensitivity, c.touchMax);
    // The document has no key for this one or for the stick's maximum below, so both show their
    // defaults on either device.
    EXPECT_FLOAT_EQ(ranges[SGameSettings::kSensitivityTouch].m_fMinSensitivity, 0.1f);
    // The mouse and gyroscope keys are read on both kinds of device.
    EXPECT_FLOAT_EQ(ranges[SGameSettings::kSensitivityMouse].m_fDefaultAimScale, 0.7f);
    EXPECT_FLOAT_EQ(ranges[SGameSettings::kSensitivityGyroscope].m_fMinSensitivity, 0.2f);
    EXPECT_FLOAT_EQ(ranges[SGameSettings::kSensitivityStick].m_fMaxSensitivity, 12.0f);
  }
}

TEST_F(GameConfigTest, EverySensitivityKeyLandsInItsDeviceRange) {
  struct SDevice {
    const char* name;
    int range;
  };
  const SDevice devices[] = {{"Phone", SGameSettings::kSensitivityTouch},
                             {"Mouse", SGameSettings::kSensitivityMouse},
                             {"Stick", SGameSettings::kSensitivityStick},
                             {"Gyroscopic", SGameSettings::kSensitivityGyroscope}};
  struct SField {
    const char* suffix;
    // A pointer to member ties each key suffix to the field it must fill, so the same table serves
    // all four device ranges.
    float SDeviceSensitivityRange::*field;
  };
  const SField fields[] = {{"MaxSensitivity", &SDeviceSensitivityRange::m_fMaxSensitivity},
                           {"MinSensitivity", &SDeviceSensitivityRange::m_fMinSensitivity},
                           {"DefaultSensNormalX", &SDeviceSensitivityRange::m_fDefaultSensX},
                           {"DefaultSensNormalY", &SDeviceSensitivityRange::m_fDefaultSensY},
                           {"MaxAimSensScale", &SDeviceSensitivityRange::m_fMaxAimScale},
                           {"MinAimSensScale", &SDeviceSensitivityRange::m_fMinAimScale},
                           {"DefaultSensAimScale", &SDeviceSensitivityRange::m_fDefaultAimScale}};
  // Every key of every device in one section, each with its own value.
  std::string xml = "<Game><OptionSystem>";
  // The values are unique, so a key that lands in the wrong range or field shows up: Stick is
  // device 2 and MinAimSensScale field 5, which gives 305.
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 7; ++f) {
      xml += std::string("<f_") + devices[d].name + "_" + fields[f].suffix + " value=\"" +
             std::to_string(100 * (d + 1) + f) + "\"/>";
    }
  }
  // The fake host starts as a phone, which the f_Phone_ keys need to be taken.
  ASSERT_EQ(Read(xml + "</OptionSystem></Game>"), 1);
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 7; ++f) {
      SCOPED_TRACE(std::string(devices[d].name) + "_" + fields[f].suffix);
      EXPECT_FLOAT_EQ(g_GameSettings.m_SensitivityRange[devices[d].range].*fields[f].field,
                      static_cast<float>(100 * (d + 1) + f));
    }
  }
  // On a pad the same seven keys, named "Pad", fill the touch range.
  xml = "<Game><OptionSystem>";
  for (int f = 0; f < 7; ++f)
    xml += std::string("<f_Pad_") + fields[f].suffix + " value=\"" + std::to_string(f) + "\"/>";
  // The touch range still holds 100 to 106 from the first read, so a pad key that was not taken
  // could not pass for its expected 0 to 6.
  m_host.m_bPhone = 0;
  ASSERT_EQ(Read(xml + "</OptionSystem></Game>"), 1);
  for (int f = 0; f < 7; ++f) {
    EXPECT_FLOAT_EQ(g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityTouch].*fields[f].field,
                    static_cast<float>(f))
        << fields[f].suffix;
  }
}

TEST_F(GameConfigTest, TheSocketLogLevelIsSetAfterEveryChildOfTheLogSection) {
  ASSERT_EQ(Read("<Game><log><unknown/><nSocketLogLevel_distribution value=\"3\"/></log></Game>"), 1);
  // The unknown child already triggers a call with the default level 0; the second child's call
  // then passes 3.
  EXPECT_EQ(m_host.m_SocketLogLevels, (std::vector<int>{0, 3}));
}

TEST_F(GameConfigTest, TextsAreCutAtTheirBuffer) {
  std::string longName(300, 'n');
  ASSERT_EQ(ReadKey("CameraControlSystem", "sz_3DRoleMainmenuDesignName", longName.c_str()), 1);
  // 259 characters and the terminator fill a buffer of 260.
  EXPECT_EQ(std::string(g_GameSettings.sz_3DRoleMainmenuDesignName), longName.substr(0, 259));

  // A cut never leaves half a UTF-8 character behind.
  std::string accented = std::string(258, 'a') + "\xC3\xA9";
  // The two-byte character would take bytes 259 and 260. Only its first byte fits, so the whole
  // character is dropped and 258 remain.
  ASSERT_EQ(ReadKey("CameraControlSystem", "sz_3DRoleMainmenuMapName", accented.c_str()), 1);
  EXPECT_EQ(std::string(g_GameSettings.sz_3DRoleMainmenuMapName), std::string(258, 'a'));

  // A missing attribute empties the text that the read before had stored.
  ASSERT_EQ(ReadKey("CameraControlSystem", "sz_3DRoleMainmenuMapName", nullptr), 1);
  EXPECT_STREQ(g_GameSettings.sz_3DRoleMainmenuMapName, "");
}

TEST_F(GameConfigTest, AnEmptySectionStopsTheReadWithItsMessage) {
  struct SCase {
    const char* section;
    const char* message;
  };
  // The wording differs between sections, with a hyphen before "Params" in the first four and a
  // space in the others, and is compared literally.
  const SCase cases[] = {
      {"AudioSystem", "Not Find AudioSystem-Params"},
      {"VirtualInput", "Not Find VirtualInput-Params"},
      {"OptionSystem", "Not Find OptionSystem-Params"},
      {"RenderTextSystem", "Not Find RenderTextSystem-Params"},
      {"Physics", "Not Find Physics Params"},
      {"log", "Not Find log Params"},
      {"FreeAward", "Not Find FreeAward Params"},
      {"SaveFileSystem", "Not Find SaveFileSystem Params"},
      {"ProtectObjHintTextureInfo", "Not Find ProtectObjHintTextureInfo Params"},
      {"GunSystem", "Not Find GunSystem Params"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(Read(std::string("<Game><") + c.section + "/></Game>"), 0);
    // Only the beginning is compared, up to the space after the message.
    EXPECT_EQ(m_output.rfind(std::string("LoadConfig_Game Error: ") + c.message + " ", 0), 0u) << m_output;
  }
}

TEST_F(GameConfigTest, AnEmptySectionKeepsWhatCameBeforeAndSkipsWhatFollows) {
  // An open and close tag with nothing between them counts as empty, just like a self-closing tag.
  EXPECT_EQ(Read("<Game><AudioSystem><f_dopplerscale value=\"2\"/></AudioSystem><Physics></Physics>"
                 "<GunSystem><nTeachPreLoadWeaponID value=\"1\"/></GunSystem></Game>"),
            0);
  EXPECT_FLOAT_EQ(g_GameSettings.f_dopplerscale, 2.0f);
  // GunSystem follows the empty section and is not read, so the default remains.
  EXPECT_EQ(g_GameSettings.nTeachPreLoadWeaponID, 10220);
  // The stopped read does not get as far as building the sample table, which even an empty root
  // fills.
  EXPECT_TRUE(g_GameSettings.m_AISkillPosSampleTable.empty());

  // Missing sections are no error and log nothing.
  EXPECT_EQ(Read("<Game><GunSystem><nTeachPreLoadWeaponID value=\"1\"/></GunSystem></Game>"), 1);
  EXPECT_EQ(m_output, "");
  EXPECT_EQ(g_GameSettings.nTeachPreLoadWeaponID, 1);
}

TEST_F(GameConfigTest, ADocumentThatIsNotXmlFails) {
  // One document is left unclosed, one has no root element and one has no markup at all.
  for (const char* text : {"<Game><AudioSystem>", "<!-- nothing but a comment -->", "not xml"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), 0);
    EXPECT_EQ(m_output.rfind("LoadConfig_Game Error: file format ", 0), 0u) << m_output;
  }
  // Read() in the fixture builds its own stream, so the null stream has to be passed to a reader
  // directly.
  CGameConfigReader reader(&m_host);
  testing::internal::CaptureStdout();
  EXPECT_EQ(reader.Read(nullptr), 0);
  // The text is dropped, but the capture must still be ended: gtest allows only one at a time.
  testing::internal::GetCapturedStdout();
}

TEST_F(GameConfigTest, AnEmptyRootChangesNothingAndRebuildsTheSampleTable) {
  ASSERT_EQ(Read("<Game/>"), 1);
  // The default is kept as it stands; the factor of 64 applies to a value that is read.
  EXPECT_FLOAT_EQ(g_GameSettings.f_MaxDistance, 20.0f);
  EXPECT_EQ(g_GameSettings.n_AIPlayer_DefaultIQ, 8);
  EXPECT_EQ(g_GameSettings.m_AISkillPosSampleTable.size(), 18u);  // rings of 12 and 6 points
}

TEST_F(GameConfigTest, TheSampleTableRingCountIsBounded) {
  ASSERT_EQ(ReadKey("AISystem", "n_AI_FindCanDoSkillPosTabLayers", "100000"), 1);
  // The setting keeps the number as written; the bound applies only to the rings built from it.
  EXPECT_EQ(g_GameSettings.n_AI_FindCanDoSkillPosTabLayers, 100000);
  const size_t rings = CGameConfigReader::kMaxSampleRings;
  // Ring k has 6k points, so r rings hold 3r(r + 1): two rings give 6 + 12 = 18, the size after an
  // empty root.
  EXPECT_EQ(g_GameSettings.m_AISkillPosSampleTable.size(), 3 * rings * (rings + 1));
}

TEST_F(GameConfigTest, ALaterReadKeepsWhatItDoesNotMention) {
  // Each call uses a new reader and nothing is reset in between, so the first value can only
  // survive in g_GameSettings.
  ASSERT_EQ(ReadKey("AudioSystem", "f_dopplerscale", "2"), 1);
  ASSERT_EQ(ReadKey("AudioSystem", "f_rolloffscale", "3"), 1);
  EXPECT_FLOAT_EQ(g_GameSettings.f_dopplerscale, 2.0f);
  EXPECT_FLOAT_EQ(g_GameSettings.f_rolloffscale, 3.0f);
}

TEST_F(GameConfigTest, TheShippedFileReads) {
  Engine::CStream stream;
  ASSERT_EQ(stream.LoadFromFile(ZORVO_CONTENT_DIR "/Game.xml"), 1);
  // LoadConfig_GameParams has no host parameter, so the fake one is installed for the call.
  IGameConfigHost::Install(&m_host);
  testing::internal::CaptureStdout();
  int result = LoadConfig_GameParams(&stream);
  std::string output = testing::internal::GetCapturedStdout();
  // Taken out before the assertion, which may leave the test early and would then keep a pointer
  // to a fixture that is about to go.
  IGameConfigHost::Install(nullptr);
  ASSERT_EQ(result, 1) << output;
  const SGameSettings& s = g_GameSettings;
  EXPECT_FLOAT_EQ(s.f_MaxDistance, 20.0f * 64.0f);
  // A distance of 3 in the file: 3 × 64 = 192, stored squared.
  EXPECT_FLOAT_EQ(s.m_fAIMarchToDistSquared, 192.0f * 192.0f);
  EXPECT_FLOAT_EQ(s.f_Player3rd3dMaxVelocityWalk, 1.0f);
  EXPECT_STREQ(s.sz_3DRoleMainmenuDesignName, "preview.level");
  EXPECT_EQ(s.m_nCurrentAIIQ, 8);
  EXPECT_FALSE(s.m_AISkillPosSampleTable.empty());
  // The single entry means one child in the file's log section, with the level still 0 after it.
  EXPECT_EQ(m_host.m_SocketLogLevels, (std::vector<int>{0}));
}

}  // namespace
