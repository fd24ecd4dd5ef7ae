/*
 * Builds option files as versions 1 to 20 would hold them, loads them and checks where each value
 * came from. OptionFile writes the fields of SStoredOption that the chosen version has;
 * LoadVersion puts the bytes on disk and loads them through a new file system. Stored, configured
 * and preset values mostly differ, so the loaded number tells its source. The fields carry no
 * tags, so one read too many or too few shifts what follows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/saves/SaveFileFixture.h"

namespace {

// The values an older game wrote; OptionFile writes those its version held.
struct SStoredOption {
  int32_t settingA = 5, renderQuality = 0, settingB = 3, muted = 0, sound = 70, music = 20;
  // crouch and ironSight are 0 because the loader's fallback is 1, which tells a stored value from
  // a filled-in one.
  int32_t crouch = 0, ironSight = 0, autoFire = 0, autoFireSet = 1, aimAssist = 0, settingC = 2, gore = 1;
  int32_t goreSet = 1, lefty = 1, settingD = 4, hints = 0, moveStick = 1, gyroscope = 1, inverted = 1;
  // Look sensitivity X, Y and aim scale. They entered the file at versions 1, 6 and 5.
  float touch[3] = {4.0f, 2.0f, 0.5f};
  // Three values per further input mode; the gamepad's begin at 6.0.
  float others[9] = {5.0f, 2.5f, 0.6f, 6.0f, 3.0f, 0.7f, 7.0f, 3.5f, 0.8f};
  float deadZones[2] = {0.11f, 0.12f};
  float thresholds[2] = {0.61f, 0.62f};
  int32_t settingE = 2, settingF = 3, difficulty = 3;
  int32_t advHints = 9, counters[7] = {0, 1, 2, 3, 4, 5, 6}, gamepadHints = 8;
  // The key sets and their count (from version 11); -1 writes no count.
  int32_t keySetCount = 7;
  // How many sets are really written, apart from the announced keySetCount, so that the two can
  // disagree.
  int keySets = 7;
  // This set announces 100,000 entries and the file ends there; -1: none.
  int hugeSet = -1;
  int32_t updateFlag = 1;
};

// First-visit flag f (0 to 29) is written as f + 100, from its version on.
int FlagVersion(int flag) {
  // The steps do not rise with the flag number. A version 6 file, for example, holds flags 0 to 13
  // and 19 to 24.
  if (flag == 3) return 4;
  if (flag >= 14 && flag <= 16) return 14;
  if (flag == 17 || flag == 18) return 15;
  if (flag >= 25) return 7;
  return 3;
}

// A key set whose action 1 holds set + 500, set + 600, 0, 0.
void WriteKeySet(CSaveDataWriter* writer, int set) {
  writer->WriteByte(1);
  // Entry 0 stays empty because an entry's position is its action. Set 3 stores 503 and 603, which
  // cannot be taken for its preset code 3011.
  writer->WriteInt(1 + 1);
  for (int entry = 0; entry < 2; ++entry) {
    writer->WriteInt(4);
    writer->WriteInt(entry == 1 ? 500 + set : 0);
    writer->WriteInt(entry == 1 ? 600 + set : 0);
    writer->WriteInt(0);
    writer->WriteInt(0);
  }
}

std::string OptionFile(uint8_t version, const SStoredOption& s) {
  CSaveDataWriter w(42);
  w.WritePlainByte(0);
  // The number given to the writer also goes into the header by a plain write, ahead of the
  // version and the fields.
  w.WritePlainInt(42);
  w.WriteByte(version);
  // Writes the values if the version has reached the given one. The order of the calls below is
  // the order in the file, not that in which the fields were introduced.
  auto ints = [&](int from, std::initializer_list<int32_t> values) {
    if (version >= from)
      for (int32_t v : values) w.WriteInt(v);
  };
  auto floats = [&](int from, std::initializer_list<float> values) {
    if (version >= from)
      for (float v : values) w.WriteFloat(v);
  };
  ints(1, {0, s.settingA});
  ints(16, {s.renderQuality, s.settingB});
  ints(1, {s.muted, s.sound, s.music});
  ints(7, {s.crouch, s.ironSight});
  ints(2, {s.autoFire});
  ints(20, {s.autoFireSet});
  ints(1, {s.aimAssist, s.settingC, s.gore});
  ints(20, {s.goreSet});
  ints(1, {s.lefty, s.settingD, s.hints, s.moveStick, s.gyroscope, s.inverted});
  floats(1, {s.touch[0]});
  // Y lies between X and the aim scale but arrived after both, so a version 5 file goes straight
  // from X to the aim scale.
  floats(6, {s.touch[1]});
  floats(5, {s.touch[2]});
  if (version >= 12)
    for (float v : s.others) w.WriteFloat(v);
  floats(10, {s.deadZones[0], s.deadZones[1]});
  floats(12, {s.thresholds[0], s.thresholds[1]});
  ints(1, {s.settingE, s.settingF, s.difficulty});
  for (int flag = 0; flag < 30; ++flag) ints(FlagVersion(flag), {100 + flag});
  ints(7, {s.advHints});
  if (version >= 19)
    for (int32_t v : s.counters) w.WriteInt(v);
  ints(9, {s.gamepadHints});
  if (version >= 11) w.WriteInt(s.keySetCount);
  // Versions 8 to 10 hold two sets and no count, and earlier ones none.
  const int sets = version >= 11 ? s.keySets : version >= 8 ? 2 : 0;
  for (int set = 0; set < sets; ++set) {
    if (set == s.hugeSet) {
      w.WriteByte(1);
      w.WriteInt(100000);
      // Neither the announced entries nor the later sets are written, so the count runs far past
      // what is left.
      break;
    }
    WriteKeySet(&w, set);
  }
  ints(13, {s.updateFlag});
  return w.GetBytes();
}

class OptionFileVersionsTest : public SaveFileTest {
 protected:
  void SetUp() override {
    SaveFileTest::SetUp();
    // Configured values that no file holds.
    for (int i = 0; i < SGameSettings::kSensitivityCount; ++i) {
      // Each range gets numbers of its own: range 2 holds 12, 22 and 0.15. This must follow the
      // base SetUp, which resets g_GameSettings.
      SDeviceSensitivityRange& range = g_GameSettings.m_SensitivityRange[i];
      range.m_fDefaultSensX = 10.0f + i;
      range.m_fDefaultSensY = 20.0f + i;
      range.m_fDefaultAimScale = 0.05f * (i + 1);
    }
    g_GameSettings.f_LTStickDeadZone = 0.55f;
    g_GameSettings.f_RTStickDeadZone = 0.56f;
    g_GameSettings.b_GameAutofireDefault = 0;
    g_GameSettings.n_AdvControlHintMaxNum = 31;
    g_GameSettings.n_GamePadHintMaxNum = 32;
  }

  int LoadVersion(uint8_t version, const SStoredOption& stored = SStoredOption()) {
    WriteBytes(Path("Zorvo_option.bin"), OptionFile(version, stored));
    // Loops call this repeatedly, so the record starts afresh and no value from the previous file
    // can pass for a loaded one. The new file system gets the address of the same member.
    m_option = SGameOption();
    m_saves = std::make_unique<CSaveFileSystem>(&m_host, &m_option);
    m_saves->LoadAll();
    return m_saves->IsLoaded();
  }

  // Action 1 of the set as the file wrote it.
  void ExpectStoredSet(int set) {
    const SKeyBinding* binding = m_option.GetKeySet(set).GetBinding(1);
    EXPECT_EQ(binding->m_nFirstDown, 500 + set) << set;
    EXPECT_EQ(binding->m_nSecondDown, 600 + set) << set;
    // Action 2 is absent from the stored set and must be empty, not filled from the preset.
    EXPECT_EQ(m_option.GetKeySet(set).GetBinding(2)->m_nFirstDown, 0) << set;
  }
  // Action 1 of the set from the default key map.
  void ExpectDefaultSet(int set) {
    EXPECT_EQ(m_option.GetKeySet(set).GetBinding(1)->m_nFirstDown, set * 1000 + 11) << set;
  }
  // mode picks the loaded set and range the configured one it should equal. They are passed apart
  // because the two are indexed separately.
  void ExpectConfiguredSensitivity(int mode, int range) {
    const SLookSensitivity& set = m_option.m_Sensitivity[mode];
    EXPECT_FLOAT_EQ(set.m_fX, 10.0f + range) << mode;
    EXPECT_FLOAT_EQ(set.m_fY, 20.0f + range) << mode;
    EXPECT_FLOAT_EQ(set.m_fAimScale, 0.05f * (range + 1)) << mode;
  }
};

TEST_F(OptionFileVersionsTest, VersionOneFillsTheLaterFieldsFromConfiguration) {
  LoadVersion(1);
  EXPECT_EQ(m_option.m_nCrouchMode, 1);
  EXPECT_EQ(m_option.m_nIronSightMode, 1);
  EXPECT_EQ(m_option.m_nAutoFire, 0);  // "b_GameAutofireDefault"
  EXPECT_EQ(m_option.m_nSoundVolume, 70);
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fX, 4.0f);
  // Version 1 stored only X for touch, so Y and the aim scale come from range 0.
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fY, 20.0f);
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fAimScale, 0.05f);
  // No first-visit flag came from the file: the values after them read right.
  for (int32_t flag : m_option.m_abFirstVisit) EXPECT_EQ(flag, 0);
  EXPECT_EQ(m_option.m_nDifficulty, 3);
  EXPECT_EQ(m_option.m_nAdvControlHintCount, 31);
  EXPECT_EQ(m_option.m_nGamepadHintCount, 32);
  ExpectDefaultSet(0);
  // The stored value is 1 but enters the file at version 13, so 0 shows that it was not read.
  EXPECT_EQ(m_option.m_nUpdateInstallFlag, 0);
}

TEST_F(OptionFileVersionsTest, VersionSixTakesTheConfiguredSensitivitiesAndThresholds) {
  LoadVersion(6);
  EXPECT_EQ(m_option.m_nCrouchMode, 1);
  EXPECT_EQ(m_option.m_nIronSightMode, 1);
  EXPECT_EQ(m_option.m_nAutoFire, 0);
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fY, 2.0f);
  // The stored touch aim scale gives way to the configured one.
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fAimScale, 0.05f);
  // The other modes enter the file at version 12, so here they come whole from the configuration,
  // the gamepad from the stick range and the remote from the mouse range.
  ExpectConfiguredSensitivity(SGameOption::kInputGyroscope, SGameSettings::kSensitivityGyroscope);
  ExpectConfiguredSensitivity(SGameOption::kInputGamepad, SGameSettings::kSensitivityStick);
  ExpectConfiguredSensitivity(SGameOption::kInputRemote, SGameSettings::kSensitivityMouse);
  // The trigger thresholds fall back to f_LTStickDeadZone and f_RTStickDeadZone.
  EXPECT_FLOAT_EQ(m_option.m_fLeftTriggerThreshold, 0.55f);
  EXPECT_FLOAT_EQ(m_option.m_fRightTriggerThreshold, 0.56f);
  EXPECT_EQ(m_option.m_abFirstVisit[0], 100);
  EXPECT_EQ(m_option.m_abFirstVisit[3], 103);
  EXPECT_EQ(m_option.m_abFirstVisit[14], 0);
  EXPECT_EQ(m_option.m_abFirstVisit[24], 124);
  // Flag 25 starts at version 7, one later than this file, while flag 24 has been there since
  // version 3.
  EXPECT_EQ(m_option.m_abFirstVisit[25], 0);
  EXPECT_EQ(m_option.m_nDifficulty, 3);
}

TEST_F(OptionFileVersionsTest, VersionTwelveKeepsItsAimScaleAndTwoKeySets) {
  SStoredOption stored;
  stored.keySetCount = 2;
  stored.keySets = 2;
  LoadVersion(12, stored);
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputTouch].m_fAimScale, 0.5f);
  EXPECT_FLOAT_EQ(m_option.m_Sensitivity[SGameOption::kInputGamepad].m_fX, 6.0f);
  EXPECT_FLOAT_EQ(m_option.m_fMoveStickDeadZone, 0.11f);
  EXPECT_FLOAT_EQ(m_option.m_fRightTriggerThreshold, 0.62f);
  EXPECT_EQ(m_option.m_abFirstVisit[13], 113);
  EXPECT_EQ(m_option.m_abFirstVisit[14], 0);
  EXPECT_EQ(m_option.m_abFirstVisit[29], 129);
  EXPECT_EQ(m_option.m_nAdvControlHintCount, 9);
  EXPECT_EQ(m_option.m_nGamepadHintCount, 8);
  ExpectStoredSet(0);
  ExpectStoredSet(1);
  // Sets beyond the two in the file keep their presets.
  for (int set = 2; set < SGameOption::kKeySetCount; ++set) ExpectDefaultSet(set);
  EXPECT_EQ(m_option.m_nUpdateInstallFlag, 0);
}

TEST_F(OptionFileVersionsTest, VersionEighteenWithOtherKeySetCounts) {
  struct SCase {
    int32_t count;
    int sets;
    int stored;  // sets taken from the file
  };
  // Nine sets are two more than the record holds: seven are kept and the other two must still be
  // read past to reach the update flag. Three leave sets 3 to 6 on their presets.
  for (const SCase& c : {SCase{7, 7, 7}, SCase{9, 9, 7}, SCase{3, 3, 3}, SCase{0, 0, 0}}) {
    SCOPED_TRACE(c.count);
    SStoredOption stored;
    stored.keySetCount = c.count;
    stored.keySets = c.sets;
    ASSERT_EQ(LoadVersion(18, stored), 1);
    for (int set = 0; set < SGameOption::kKeySetCount; ++set) {
      if (set < c.stored) {
        ExpectStoredSet(set);
      } else {
        ExpectDefaultSet(set);
      }
    }
    // The fields after the key sets read from their place.
    EXPECT_EQ(m_option.m_nUpdateInstallFlag, 1);
    EXPECT_EQ(m_option.m_abFirstVisit[17], 117);
    EXPECT_EQ(m_option.m_anHintCounters[0], 1);  // counters come with version 19
  }
}

TEST_F(OptionFileVersionsTest, ABadKeySetCountRefusesTheFile) {
  const SGameOption defaults = ResetOption();
  for (int32_t count : {-1, 1000000}) {
    SCOPED_TRACE(count);
    SStoredOption stored;
    stored.keySetCount = count;
    LoadVersion(18, stored);
    // The whole record returns to its defaults, although the fields ahead of the count could be
    // read. Comparing saved forms covers the written fields at once.
    EXPECT_EQ(SavedForm(m_option), SavedForm(defaults));
  }
}

TEST_F(OptionFileVersionsTest, AKeySetThatDoesNotFitFallsBackToItsPreset) {
  SStoredOption stored;
  stored.hugeSet = 3;
  // Unlike a bad count, a set that does not fit leaves the load successful: sets 0 to 2 come from
  // the file, 3 to 6 from the presets.
  ASSERT_EQ(LoadVersion(20, stored), 1);
  for (int set = 0; set < 3; ++set) ExpectStoredSet(set);
  for (int set = 3; set < SGameOption::kKeySetCount; ++set) ExpectDefaultSet(set);
  // What came before the key sets loaded.
  EXPECT_EQ(m_option.m_abFirstVisit[17], 117);
  EXPECT_EQ(m_option.m_anHintCounters[6], 6);
  EXPECT_EQ(m_option.m_nSoundVolume, 70);
}

TEST_F(OptionFileVersionsTest, VersionTwentyIsWhatTheGameWrites) {
  LoadVersion(20);
  EXPECT_EQ(m_option.m_bAutoFireSet, 1);
  EXPECT_EQ(m_option.m_bGoreSet, 1);
  EXPECT_EQ(m_option.m_nRenderQuality, 0);
  EXPECT_EQ(m_option.m_anHintCounters[6], 6);
  ASSERT_EQ(m_saves->Save(1), 1);
  SGameOption again;
  // A second file system on the same host loads into a record of its own, so equality can only
  // come through the saved file.
  CSaveFileSystem other(&m_host, &again);
  ASSERT_EQ(other.Load(1), 1);
  EXPECT_EQ(SavedForm(again), SavedForm(m_option));
}

}  // namespace
