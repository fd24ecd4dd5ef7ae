/*
 * Turns the option record into its saved bytes and back, resets parts of it, and answers run-time
 * queries by combining stored values with the devices present. Write and ReadFields walk the
 * fields in one order, so a change to either needs the same change in the other and a version test
 * for older files. Reading works on a copy that replaces the record only on success. The resets
 * take their values from literals, g_GameSettings and the platform, so those need to be ready
 * first. Queries look up the platform and battle through g_GameNeighbours on each call and cope
 * with either being null.
 */
#include "GameSystem/src/saves/SGameOption.h"

#include <cstring>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/CSaveDataReader.h"
#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

// Constructed before main runs, when no key-map adapter may be installed yet; its key sets can
// therefore start without bindings until a later reset or load fills them.
SGameOption g_GameOption;

namespace {

// The smallest saved key set: its version byte and entry count.
constexpr size_t kMinKeySetBytes = 5;
const char kLeTVChannel[] = "CHANNEL_Android_LeTV";

// A mode outside the four falls to the touch range, so the result is always a valid reference into
// g_GameSettings.
const SDeviceSensitivityRange& ConfiguredRange(int inputMode) {
  switch (inputMode) {
    case SGameOption::kInputGyroscope:
      return g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityGyroscope];
    case SGameOption::kInputRemote:
      return g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityMouse];
    case SGameOption::kInputGamepad:
      return g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityStick];
    default:
      return g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityTouch];
  }
}

// Copies only the default values out of the range; GetSensitivityLimits hands out the whole range.
SLookSensitivity ConfiguredSensitivity(int inputMode) {
  const SDeviceSensitivityRange& range = ConfiguredRange(inputMode);
  SLookSensitivity sensitivity;
  sensitivity.m_fX = range.m_fDefaultSensX;
  sensitivity.m_fY = range.m_fDefaultSensY;
  sensitivity.m_fAimScale = range.m_fDefaultAimScale;
  return sensitivity;
}

IGamePlatformBridge* Platform() { return g_GameNeighbours.platform; }

bool IsGamepadConnected() { return Platform() != nullptr && Platform()->IsGamepadConnected() != 0; }

bool IsTrainingRules() { return g_GameNeighbours.battle != nullptr && g_GameNeighbours.battle->IsTrainingRules(); }

int PlatformGoreDefault() { return Platform() != nullptr ? Platform()->IsGoreDefaultOn() : 0; }

// Maps a stored volume linearly onto 0 to 1. With a configured range of 0 to 100, a stored 40
// gives 0.4.
float ScaledVolume(int32_t value) {
  const int32_t minimum = g_GameSettings.n_MinVolume;
  const int32_t maximum = g_GameSettings.n_MaxVolume;
  // An empty or reversed range counts as silence and keeps the division below away from zero.
  if (maximum <= minimum) return 0.0f;
  const float scaled = static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum);
  // Stored volumes are not limited when read or set, so one outside the configured range is
  // clamped here: 120 in a range of 0 to 100 gives 1.
  return scaled < 0.0f ? 0.0f : scaled > 1.0f ? 1.0f : scaled;
}

// The value is not shifted by the dead zone, so output jumps at its edge: with a zone of 0.2 and a
// scale of 1, 0.19 gives 0 and 0.2 stays 0.2. A null pointer is skipped, which lets a caller pass
// a single axis.
void ApplyDeadZone(float* value, float deadZone, float scale) {
  if (value == nullptr) return;
  *value = (*value > -deadZone && *value < deadZone) ? 0.0f : *value * scale;
}

// The sensitivity sets in saved order after the touch set.
constexpr int kSavedSensitivityOrder[] = {SGameOption::kInputGyroscope, SGameOption::kInputGamepad,
                                          SGameOption::kInputRemote};

// The version from which each first-visit flag is saved.
uint8_t FirstVisitVersion(int flag) {
  // The tests pick out flags that joined the format late, although some sit in the middle of the
  // enum. A version 7 file thus holds 25 of the 30 flags: all but the three store flags of version
  // 14 and the two of version 15.
  if (flag == SGameOption::kUI1stHint_ArenaChallenge) return 4;
  if (flag >= SGameOption::kUI1stHint_StoreWeapon && flag <= SGameOption::kUI1stHint_StoreUpgrade) return 14;
  if (flag == SGameOption::kUI1stHint_StoreWeapon_Add || flag == SGameOption::kUI1stHint_StoreArmor_Add) return 15;
  if (flag >= SGameOption::kUI1stHint_Gashapon) return 7;
  return 3;
}

}  // namespace

// Uses literals instead of g_GameSettings, because the order in which globals of different source
// files are constructed is not fixed. The sensitivity sets take the member defaults of
// SLookSensitivity.
SGameOption::SGameOption()
    : m_bLeftHanded(0),
      m_nMoveStickMode(0),
      m_nLanguage(0),
      m_nControlScheme(0),
      m_nReserved(0),
      m_nSettingA(1),
      m_anHintCounters{1, 16, 16, 16, 16, 4, 0},
      m_abFirstVisit{},
      m_nAdvControlHintCount(1),
      m_nGamepadHintCount(1),
      m_nRenderQuality(1),
      m_bAutoQuality(1),
      m_bSoundMuted(0),
      m_nSoundVolume(100),
      m_nMusicVolume(40),
      m_nCrouchMode(0),
      m_nIronSightMode(0),
      m_nAutoFire(0),
      m_bAutoFireSet(0),
      m_bAimAssist(1),
      m_nSettingC(0),
      m_nGore(0),
      m_bGoreSet(0),
      m_nSettingD(1),
      m_bInBattleHints(1),
      m_nSettingE(1),
      m_nSettingF(1),
      m_bGyroscope(0),
      m_bInvertedLook(0),
      m_fMoveStickDeadZone(0.2f),
      m_fLookStickDeadZone(0.16f),
      m_fLeftTriggerThreshold(0.8f),
      m_fRightTriggerThreshold(0.8f),
      m_nDifficulty(kDifficultyNormal),
      m_nUpdateInstallFlag(0),
      m_nServerGoreDefault(0),
      m_nServerAutoFireDefault(0) {
  // The set's index is also its preset number; the seven sets match presets 0 to 6.
  for (int i = 0; i < kKeySetCount; ++i) m_KeySets[i].ResetToDefaults(i);
}

// Language, control scheme and the two server defaults are left out, so they do not survive a
// restart.
void SGameOption::Write(CSaveDataWriter* writer) const {
  writer->WriteByte(kSavedVersion);
  writer->WriteInt(m_nReserved);
  writer->WriteInt(m_nSettingA);
  writer->WriteInt(m_nRenderQuality);
  writer->WriteInt(m_bAutoQuality);
  writer->WriteInt(m_bSoundMuted);
  writer->WriteInt(m_nSoundVolume);
  writer->WriteInt(m_nMusicVolume);
  writer->WriteInt(m_nCrouchMode);
  writer->WriteInt(m_nIronSightMode);
  writer->WriteInt(m_nAutoFire);
  writer->WriteInt(m_bAutoFireSet);
  writer->WriteInt(m_bAimAssist);
  writer->WriteInt(m_nSettingC);
  writer->WriteInt(m_nGore);
  writer->WriteInt(m_bGoreSet);
  writer->WriteInt(m_bLeftHanded);
  writer->WriteInt(m_nSettingD);
  writer->WriteInt(m_bInBattleHints);
  writer->WriteInt(m_nMoveStickMode);
  writer->WriteInt(m_bGyroscope);
  writer->WriteInt(m_bInvertedLook);
  // The touch set goes first and apart from the others because files before version 12 hold no
  // other set.
  const SLookSensitivity& touch = m_Sensitivity[kInputTouch];
  writer->WriteFloat(touch.m_fX);
  writer->WriteFloat(touch.m_fY);
  writer->WriteFloat(touch.m_fAimScale);
  for (int mode : kSavedSensitivityOrder) {
    writer->WriteFloat(m_Sensitivity[mode].m_fX);
    writer->WriteFloat(m_Sensitivity[mode].m_fY);
    writer->WriteFloat(m_Sensitivity[mode].m_fAimScale);
  }
  writer->WriteFloat(m_fMoveStickDeadZone);
  writer->WriteFloat(m_fLookStickDeadZone);
  writer->WriteFloat(m_fLeftTriggerThreshold);
  writer->WriteFloat(m_fRightTriggerThreshold);
  writer->WriteInt(m_nSettingE);
  writer->WriteInt(m_nSettingF);
  writer->WriteInt(m_nDifficulty);
  // Flags are stored by position without a name, so a new enumerator in the middle would shift the
  // meaning of every later flag in existing files.
  for (int32_t flag : m_abFirstVisit) writer->WriteInt(flag);
  writer->WriteInt(m_nAdvControlHintCount);
  for (int32_t counter : m_anHintCounters) writer->WriteInt(counter);
  writer->WriteInt(m_nGamepadHintCount);
  // The count lets a reader step over more or fewer sets than it has itself and still find the
  // field that follows.
  writer->WriteInt(kKeySetCount);
  for (const CInputKeySet& keys : m_KeySets) keys.Write(writer);
  writer->WriteInt(m_nUpdateInstallFlag);
}

// The copy starts from the current record, so a field the file's version lacks keeps its present
// value unless ReadFields assigns another. Unsaved fields such as the server defaults also come
// through a load unchanged.
bool SGameOption::Read(CSaveDataReader* reader) {
  SGameOption read = *this;
  if (!read.ReadFields(reader)) return false;
  *this = read;
  return true;
}

// Each version test must match the first version that stored the field; a wrong bound shifts every
// value read after it.
bool SGameOption::ReadFields(CSaveDataReader* reader) {
  uint8_t version = 0;
  if (!reader->ReadByte(&version)) return false;
  // Reads fail for good once one has, so the values are checked at the end.
  auto readInt = [reader](int32_t* value) { reader->ReadInt(value); };
  auto readFloat = [reader](float* value) { reader->ReadFloat(value); };

  readInt(&m_nReserved);
  readInt(&m_nSettingA);
  if (version >= 16) {
    readInt(&m_nRenderQuality);
    readInt(&m_bAutoQuality);
  }
  readInt(&m_bSoundMuted);
  readInt(&m_nSoundVolume);
  readInt(&m_nMusicVolume);
  if (version >= 7) {
    readInt(&m_nCrouchMode);
    readInt(&m_nIronSightMode);
  } else {
    // Files before version 7 get 1 for both modes, not the 0 that a new or reset record has.
    m_nCrouchMode = 1;
    m_nIronSightMode = 1;
  }
  if (version >= 2) {
    readInt(&m_nAutoFire);
  } else {
    m_nAutoFire = g_GameSettings.b_GameAutofireDefault;
  }
  // Where an older file leaves this flag at 0, IsAutoFire passes over the value just read and uses
  // the server's or the configured default. The gore flag below works the same way.
  if (version >= 20) readInt(&m_bAutoFireSet);
  readInt(&m_bAimAssist);
  readInt(&m_nSettingC);
  readInt(&m_nGore);
  if (version >= 20) readInt(&m_bGoreSet);
  readInt(&m_bLeftHanded);
  readInt(&m_nSettingD);
  readInt(&m_bInBattleHints);
  readInt(&m_nMoveStickMode);
  readInt(&m_bGyroscope);
  readInt(&m_bInvertedLook);

  SLookSensitivity& touch = m_Sensitivity[kInputTouch];
  const SLookSensitivity configuredTouch = ConfiguredSensitivity(kInputTouch);
  readFloat(&touch.m_fX);
  // The vertical value joined after the aim scale, though it is stored before it: a version 5 file
  // holds the horizontal value and then the aim scale directly.
  if (version >= 6) {
    readFloat(&touch.m_fY);
  } else {
    touch.m_fY = configuredTouch.m_fY;
  }
  if (version >= 5) {
    readFloat(&touch.m_fAimScale);
  } else {
    touch.m_fAimScale = configuredTouch.m_fAimScale;
  }
  if (version >= 12) {
    for (int mode : kSavedSensitivityOrder) {
      readFloat(&m_Sensitivity[mode].m_fX);
      readFloat(&m_Sensitivity[mode].m_fY);
      readFloat(&m_Sensitivity[mode].m_fAimScale);
    }
  } else {
    for (int mode : kSavedSensitivityOrder) m_Sensitivity[mode] = ConfiguredSensitivity(mode);
    // Versions 5 to 11 do store an aim scale, and it was read above to move past its bytes, but
    // the configured one replaces it here.
    touch.m_fAimScale = configuredTouch.m_fAimScale;
  }
  // Older files leave the stick dead zones as the record had them, while the trigger thresholds
  // below fall back to the configured values.
  if (version >= 10) {
    readFloat(&m_fMoveStickDeadZone);
    readFloat(&m_fLookStickDeadZone);
  }
  if (version >= 12) {
    readFloat(&m_fLeftTriggerThreshold);
    readFloat(&m_fRightTriggerThreshold);
  } else {
    m_fLeftTriggerThreshold = g_GameSettings.f_LTStickDeadZone;
    m_fRightTriggerThreshold = g_GameSettings.f_RTStickDeadZone;
  }
  readInt(&m_nSettingE);
  readInt(&m_nSettingF);
  readInt(&m_nDifficulty);
  // Flags absent from this version take up no bytes and are skipped, keeping the record's value.
  for (int flag = 0; flag < kFirstVisitFlagCount; ++flag) {
    if (version >= FirstVisitVersion(flag)) readInt(&m_abFirstVisit[flag]);
  }
  if (version >= 7) {
    readInt(&m_nAdvControlHintCount);
  } else {
    m_nAdvControlHintCount = g_GameSettings.n_AdvControlHintMaxNum;
  }
  if (version >= 19) {
    for (int32_t& counter : m_anHintCounters) readInt(&counter);
  }
  if (version >= 9) {
    readInt(&m_nGamepadHintCount);
  } else {
    m_nGamepadHintCount = g_GameSettings.n_GamePadHintMaxNum;
  }
  // A key set that does not fit falls back to its preset; what was read
  // before it still loads, what follows it cannot be found.
  const bool readBeforeKeySets = !reader->HasFailed();
  // Whether earlier reads succeeded is noted before this call, since a key set that fails can
  // leave the reader failed as well. On this path the update flag is not read and keeps its
  // previous value.
  if (ReadKeySets(reader, version)) {
    GameLog("Waring: a damaged key set in the option file was reset to its preset");
    return readBeforeKeySets;
  }
  if (version >= 13) readInt(&m_nUpdateInstallFlag);
  // Also catches an unreadable key-set count, for which ReadKeySets returns false; the whole
  // record is then refused.
  return !reader->HasFailed();
}

// Files before version 8 hold no key sets, versions 8 to 10 hold exactly two without a count, and
// later ones store a count first. Sets read before a damaged one stay loaded, and those after it
// keep what the record had.
bool SGameOption::ReadKeySets(CSaveDataReader* reader, uint8_t version) {
  if (version < 8) return false;
  if (version <= 10) {
    for (int i = 0; i < 2; ++i) {
      if (m_KeySets[i].Read(reader)) continue;
      m_KeySets[i].ResetToDefaults(i);
      return true;
    }
    return false;
  }
  // A count other than seven (which this writer never stores) fills the sets
  // it holds; the others keep their defaults and further ones are dropped.
  int32_t count = 0;
  // The minimum size per set bounds the count by the bytes left: 35 remaining bytes can hold at
  // most 7 sets.
  if (!reader->ReadCount(&count, kMinKeySetBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (i < kKeySetCount) {
      if (!m_KeySets[i].Read(reader)) {
        m_KeySets[i].ResetToDefaults(i);
        return true;
      }
    } else {
      // A surplus set is read only to move past its bytes, so that the update flag after it is
      // found.
      CInputKeySet dropped;
      if (!dropped.Read(reader)) return false;
    }
  }
  return false;
}

// Writes the record that the save system was constructed with, which is this one only if the same
// record was passed there.
int SGameOption::SaveOptionFile() const {
  CSaveFileSystem* saves = CSaveFileSystem::GetSingleton();
  return saves != nullptr ? saves->Save(CSaveFileSystem::kTypeOption) : 0;
}

// The partial resets overlap, as each also serves on its own. Hint counters, first-visit flags,
// language, the update flag and the marks that the user chose gore or auto fire are left alone.
void SGameOption::ResetToDefaults() {
  ResetSettings();
  ResetSensitivities();
  ResetControls();
  m_Sensitivity[kInputRemote] = ConfiguredSensitivity(kInputRemote);
  m_KeySets[kKeySetKeyboard].ResetToDefaults(kKeySetKeyboard);
}

void SGameOption::ResetSettings() {
  m_nReserved = 0;
  m_nRenderQuality = 1;
  m_bAutoQuality = 1;
  m_bSoundMuted = 0;
  m_nSoundVolume = 100;
  m_nMusicVolume = 40;
  m_nCrouchMode = 0;
  m_nIronSightMode = 0;
  // m_bGoreSet stays as it is: if the user had chosen before, IsGoreOn now returns this platform
  // value and still ignores the server's default.
  m_nGore = PlatformGoreDefault();
  m_bGyroscope = 0;
  for (int i = 0; i < kKeySetCount; ++i) m_KeySets[i].ResetToDefaults(i);
}

// Reaches further than look sensitivity: auto fire, aim assist, left hand, stick mode, in-battle
// hints and difficulty go back too.
void SGameOption::ResetSensitivities() {
  m_nAutoFire = g_GameSettings.b_GameAutofireDefault;
  m_bAimAssist = 1;
  m_nSettingC = 0;
  m_bLeftHanded = 0;
  m_nSettingD = 1;
  m_bInBattleHints = 1;
  m_nMoveStickMode = 0;
  m_bInvertedLook = 0;
  for (int mode = 0; mode < kInputModeCount; ++mode) m_Sensitivity[mode] = ConfiguredSensitivity(mode);
  m_nSettingE = 1;
  m_nSettingF = 1;
  m_nDifficulty = kDifficultyNormal;
}

// Of the sensitivity sets only the controller's is reset, but all seven key sets are, including
// keyboard bindings.
void SGameOption::ResetControls() {
  m_fMoveStickDeadZone = g_GameSettings.f_MoveStickDeadZone;
  m_fLookStickDeadZone = g_GameSettings.f_RotateStickDeadZone;
  m_fLeftTriggerThreshold = g_GameSettings.f_LTStickDeadZone;
  m_fRightTriggerThreshold = g_GameSettings.f_RTStickDeadZone;
  m_Sensitivity[kInputGamepad] = ConfiguredSensitivity(kInputGamepad);
  for (int i = 0; i < kKeySetCount; ++i) m_KeySets[i].ResetToDefaults(i);
}

void SGameOption::ResetHintCounters() {
  m_nSettingA = 1;
  // In the order of the kHint enum: the switch goes on, the five kinds of hint get their
  // configured maxima, and the rating prompt's counter starts at 0.
  const int32_t counters[kHintCounterCount] = {1,
                                               g_GameSettings.n_RealoadHintMaxNum,
                                               g_GameSettings.n_TurnbackHintMaxNum,
                                               g_GameSettings.n_BullettimeHintMaxNum,
                                               g_GameSettings.n_AutoAimingHintMaxNum,
                                               g_GameSettings.n_MilliatrySupportHintMaxNum,
                                               0};
  std::memcpy(m_anHintCounters, counters, sizeof counters);
  m_nAdvControlHintCount = g_GameSettings.n_AdvControlHintMaxNum;
  m_nGamepadHintCount = g_GameSettings.n_GamePadHintMaxNum;
  for (int32_t& flag : m_abFirstVisit) flag = 0;
}

void SGameOption::ResetAdvancedToDefaults() {
  ResetSensitivities();
  // The value is already set by the call above; this one also marks it as chosen. With a server
  // default of 1 and a configured 0, IsAutoFire then returns 0.
  SetAutoFire(g_GameSettings.b_GameAutofireDefault);
}

// Belongs after the option file is loaded: it checks the bindings that were loaded, and a later
// load could replace the key sets it prepares. A controller takes precedence over a secondary
// device.
void SGameOption::ApplyStartupInputMode() {
  IGamePlatformBridge* platform = Platform();
  if (IsGamepadConnected()) {
    m_nControlScheme = 1;
  } else if (platform != nullptr && platform->IsSecondaryInputDevice() != 0) {
    m_nControlScheme = 2;
  } else {
    m_nControlScheme = 0;
  }
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  const bool leTV = channel != nullptr && std::strcmp(channel, kLeTVChannel) == 0;
  // Only an empty set is filled, so bindings the user saved are kept.
  if (leTV && !m_KeySets[1].HasBindings()) m_KeySets[1].ResetToDefaults(1);
  // That remote's buttons arrive under other controller codes.
  m_KeySets[kKeySetGamepad].SetRemapMode(leTV ? 1 : 0);
}

// Worked out anew on each call, so connecting a controller switches sensitivity sets at once. The
// order decides when several devices are present: controller, secondary device, gyroscope, touch.
int SGameOption::GetInputMode() const {
  IGamePlatformBridge* platform = Platform();
  if (IsGamepadConnected()) return kInputGamepad;
  if (platform != nullptr && platform->IsSecondaryInputDevice() != 0) {
    // With kRemoteControlBuild false, a secondary device uses the touch set, even when the
    // gyroscope is switched on.
    return kRemoteControlBuild ? kInputRemote : kInputTouch;
  }
  if (platform != nullptr && platform->IsDeviceMotionAvailable() != 0 && m_bGyroscope != 0) return kInputGyroscope;
  return kInputTouch;
}

const SLookSensitivity& SGameOption::GetSensitivitySet() const { return m_Sensitivity[GetInputMode()]; }

const SDeviceSensitivityRange& SGameOption::GetSensitivityLimits() const { return ConfiguredRange(GetInputMode()); }

// The aim scale is a factor on the normal value: 3.0 with a scale of 0.3 gives 0.9 while aiming.
float SGameOption::GetLookSensitivityX(bool aiming) const {
  const SLookSensitivity& set = GetSensitivitySet();
  return aiming ? set.m_fX * set.m_fAimScale : set.m_fX;
}

float SGameOption::GetLookSensitivityY(bool aiming) const {
  const SLookSensitivity& set = GetSensitivitySet();
  return aiming ? set.m_fY * set.m_fAimScale : set.m_fY;
}

// Each axis is tested by itself, not the stick's distance from the centre: with a zone of 0.2,
// (0.1, 0.9) loses its x part and keeps a scaled y.
void SGameOption::ApplyMoveStickDeadZone(float* x, float* y) const {
  ApplyDeadZone(x, m_fMoveStickDeadZone, g_GameSettings.f_MoveStickScale);
  ApplyDeadZone(y, m_fMoveStickDeadZone, g_GameSettings.f_MoveStickScale);
}

void SGameOption::ApplyLookStickDeadZone(float* x, float* y) const {
  ApplyDeadZone(x, m_fLookStickDeadZone, g_GameSettings.f_RotateStickScale);
  ApplyDeadZone(y, m_fLookStickDeadZone, g_GameSettings.f_RotateStickScale);
}

int SGameOption::IsLefty() const { return IsTrainingRules() ? 0 : m_bLeftHanded; }

int SGameOption::GetMoveStickMode() const {
  return IsTrainingRules() || IsGamepadConnected() ? 0 : m_nMoveStickMode;
}

// Does not look at m_bSoundMuted; a caller has to consider the mute switch itself.
float SGameOption::GetSoundVolume() const { return ScaledVolume(m_nSoundVolume); }

float SGameOption::GetMusicVolume() const { return ScaledVolume(m_nMusicVolume); }

float SGameOption::GetZombieAttackFactor() const {
  // The default case serves normal difficulty and also any number outside the enum that a file may
  // hold.
  switch (m_nDifficulty) {
    case kDifficultyEasy: return g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Easy;
    case kDifficultyHard: return g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Hard;
    case kDifficultyNightmare: return g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Nightmare;
    default: return g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Normal;
  }
}

float SGameOption::GetZombieTakeDamageFactor() const {
  switch (m_nDifficulty) {
    case kDifficultyEasy: return g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Easy;
    case kDifficultyHard: return g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Hard;
    case kDifficultyNightmare: return g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Nightmare;
    default: return g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Normal;
  }
}

int SGameOption::IsGoreOn() const {
  if (m_bGoreSet) return m_nGore;
  // A server value of 0 means none given, so the server can turn gore on but not off.
  if (m_nServerGoreDefault != 0) return m_nServerGoreDefault;
  return PlatformGoreDefault();
}

void SGameOption::SetGore(int value) {
  m_nGore = value;
  m_bGoreSet = 1;
}

int SGameOption::IsAutoFire() const {
  if (kRemoteControlBuild) return 0;
  if (m_bAutoFireSet) return m_nAutoFire;
  if (m_nServerAutoFireDefault != 0) return m_nServerAutoFireDefault;
  return g_GameSettings.b_GameAutofireDefault;
}

void SGameOption::SetAutoFire(int value) {
  m_nAutoFire = value;
  m_bAutoFireSet = 1;
}

// Has no visible effect on a setting the user has already chosen, since the choice is tested
// first.
void SGameOption::SetServerDefaults(int gore, int autoFire) {
  m_nServerGoreDefault = gore;
  m_nServerAutoFireDefault = autoFire;
}
