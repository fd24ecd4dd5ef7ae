#pragma once
// What the user sets on this device and the device's own tutorial state:
// layout and key sets, look sensitivities per input device, stick dead zones
// and trigger thresholds, switches, volumes, render quality, difficulty, the
// in-battle hints still to show and one flag per screen whose first-visit
// hint was shown. One global record (g_GameOption); the option screens change
// it and save it at once (SaveOptionFile), its file being "Zorvo_option.bin".
//
// Saved form (after the save file's header; version 20): Write gives every
// field in the file's order; Read takes any version from 1 on, a field that
// a version does not hold keeping or taking the value its rules say.
#include <cstdint>

#include "GameSystem/src/config/SDeviceSensitivityRange.h"
#include "GameSystem/src/saves/CInputKeySet.h"

class CSaveDataReader;
class CSaveDataWriter;

// Look sensitivity of one input device.
struct SLookSensitivity {
  float m_fX = 3.0f;
  float m_fY = 1.5f;
  float m_fAimScale = 0.3f;
};

struct SGameOption {
  static constexpr uint8_t kSavedVersion = 20;
  static constexpr int kKeySetCount = 7;
  static constexpr int kHintCounterCount = 7;
  // The hint counters: the first is the hints switch, the others the hints
  // of each kind still to show; the last one the rating prompt's.
  enum {
    kHintSwitch = 0, kHintReload = 1, kHintTurnBack = 2, kHintBulletTime = 3, kHintAutoAim = 4, kHintSupport = 5,
    kHintRateGame = 6
  };
  static constexpr int kFirstVisitFlagCount = 30;
  // Builds for a television remote never fire on their own.
  static constexpr bool kRemoteControlBuild = false;

  // Input modes (GetInputMode), which also index the sensitivity sets.
  enum { kInputTouch = 0, kInputGyroscope = 1, kInputRemote = 2, kInputGamepad = 3, kInputModeCount = 4 };
  // Key sets: 0 keyboard and remote keys, 2 controller buttons.
  enum { kKeySetKeyboard = 0, kKeySetGamepad = 2 };
  enum { kDifficultyEasy, kDifficultyNormal, kDifficultyHard, kDifficultyNightmare };
  // The first-visit flags, in saved order.
  enum {
    kUI1stHint_Signature, kUI1stHint_Campaign, kUI1stHint_Arena, kUI1stHint_ArenaChallenge,
    kUI1stHint_Multiplayer, kUI1stHint_ArmoryBar, kUI1stHint_Flag7, kUI1stHint_WeaponUpgradeROF,
    kUI1stHint_WeaponUpgradeDamage, kUI1stHint_WeaponModifyMagazine, kUI1stHint_WeaponModifySight,
    kUI1stHint_WeaponModifyMuzzie, kUI1stHint_WeaponBuy, kUI1stHint_ArmorUpgrade, kUI1stHint_StoreWeapon,
    kUI1stHint_StoreArmor, kUI1stHint_StoreUpgrade, kUI1stHint_StoreWeapon_Add, kUI1stHint_StoreArmor_Add,
    kUI1stHint_ItemBoost, kUI1stHint_ItemSupplies, kUI1stHint_ItemUAV, kUI1stHint_Flag23, kUI1stHint_Flag24,
    kUI1stHint_Flag25, kUI1stHint_Gashapon, kUI1stHint_EMailSystem, kUI1stHint_EMailPlayer,
    kUI1stHint_EMailApply, kUI1stHint_Quest,
  };

  SGameOption();

  // Saving and loading.
  void Write(CSaveDataWriter* writer) const;
  // False, with the record unchanged, when the saved form does not read whole.
  bool Read(CSaveDataReader* reader);
  // Save(1) on the save files; 0 when there are none or the save failed.
  int SaveOptionFile() const;

  // Resets.
  void ResetToDefaults();
  void ResetSettings();
  void ResetSensitivities();
  void ResetControls();
  void ResetHintCounters();
  // The advanced page's reset: aim assist on, auto fire to the configured
  // default (as the user's choice), left hand and inverted look off, and
  // every input mode's look sensitivities back to that mode's defaults.
  void ResetAdvancedToDefaults();
  // The tutorial again: its flags, the hint counters at their maxima and no
  // first-visit hint shown.
  void ResetTutorial() { ResetHintCounters(); }
  bool AreHintsOn() const { return m_anHintCounters[kHintSwitch] != 0; }
  // 0 for an index outside the counters.
  int32_t GetHintCounter(int index) const {
    return index >= 0 && index < kHintCounterCount ? m_anHintCounters[index] : 0;
  }
  // Nothing for an index outside the counters.
  void SetHintCounter(int index, int32_t value) {
    if (index >= 0 && index < kHintCounterCount) m_anHintCounters[index] = value;
  }
  // One hint of the kind fewer to show, not below 0.
  void LowerHintCounter(int index) {
    if (index > kHintSwitch && index < kHintCounterCount && m_anHintCounters[index] > 0) --m_anHintCounters[index];
  }
  // The control scheme from the devices present, and the LeTV build's key
  // set 1 when it has no bindings.
  void ApplyStartupInputMode();

  // Input.
  int GetInputMode() const;
  const SLookSensitivity& GetSensitivitySet() const;
  // The set of the input mode in use, to change in place.
  SLookSensitivity& GetSensitivity() { return m_Sensitivity[GetInputMode()]; }
  const SDeviceSensitivityRange& GetSensitivityLimits() const;
  float GetLookSensitivityX(bool aiming) const;
  float GetLookSensitivityY(bool aiming) const;
  // Each component strictly inside the dead zone becomes 0, any other is
  // scaled by "f_MoveStickScale" ("f_RotateStickScale").
  void ApplyMoveStickDeadZone(float* x, float* y) const;
  void ApplyLookStickDeadZone(float* x, float* y) const;
  bool IsLeftTriggerDown(float value) const { return value >= m_fLeftTriggerThreshold; }
  bool IsRightTriggerDown(float value) const { return value >= m_fRightTriggerThreshold; }
  CInputKeySet& GetKeySet(int index) { return m_KeySets[index]; }
  const CInputKeySet& GetKeySet(int index) const { return m_KeySets[index]; }
  const CInputKeySet& GetKeyMap() const { return m_KeySets[kKeySetKeyboard]; }
  const CInputKeySet& GetGamepadKeyMap() const { return m_KeySets[kKeySetGamepad]; }
  // The switch, but never in the training level.
  int IsLefty() const;
  void SetLefty(int value) { m_bLeftHanded = value; }
  // 0 in the training level or with a controller.
  int GetMoveStickMode() const;
  void SetMoveStickMode(int mode) { m_nMoveStickMode = mode; }

  // Volumes scaled to 0..1 between the configured minimum and maximum.
  float GetSoundVolume() const;
  float GetMusicVolume() const;

  float GetZombieAttackFactor() const;
  float GetZombieTakeDamageFactor() const;

  // The user's choice when made, else the server's default when not 0, else
  // the platform's (gore) or the configured one (auto fire).
  int IsGoreOn() const;
  void SetGore(int value);
  int IsAutoFire() const;
  void SetAutoFire(int value);
  void SetServerDefaults(int gore, int autoFire);

  int GetLanguage() const { return m_nLanguage; }
  void SetLanguage(int index) { m_nLanguage = index; }
  bool IsLanguage(int index) const { return m_nLanguage == index; }

  int32_t m_bLeftHanded;
  int32_t m_nMoveStickMode;
  int32_t m_nLanguage;       // not saved
  int32_t m_nControlScheme;  // 1 controller, 2 secondary device, 0 touch; not saved
  int32_t m_nReserved;
  CInputKeySet m_KeySets[kKeySetCount];
  int32_t m_nSettingA;
  int32_t m_anHintCounters[kHintCounterCount];
  int32_t m_abFirstVisit[kFirstVisitFlagCount];
  int32_t m_nAdvControlHintCount;
  int32_t m_nGamepadHintCount;
  int32_t m_nRenderQuality;
  int32_t m_bAutoQuality;  // the device's preset in place of m_nRenderQuality
  int32_t m_bSoundMuted;
  int32_t m_nSoundVolume;
  int32_t m_nMusicVolume;
  int32_t m_nCrouchMode;
  int32_t m_nIronSightMode;
  int32_t m_nAutoFire;
  int32_t m_bAutoFireSet;
  int32_t m_bAimAssist;
  int32_t m_nSettingC;
  int32_t m_nGore;
  int32_t m_bGoreSet;
  int32_t m_nSettingD;
  int32_t m_bInBattleHints;
  int32_t m_nSettingE;
  int32_t m_nSettingF;
  int32_t m_bGyroscope;
  int32_t m_bInvertedLook;
  // By input mode: touch, gyroscope, remote, controller.
  SLookSensitivity m_Sensitivity[kInputModeCount];
  float m_fMoveStickDeadZone;
  float m_fLookStickDeadZone;
  float m_fLeftTriggerThreshold;
  float m_fRightTriggerThreshold;
  int32_t m_nDifficulty;
  // The process-wide flag that an update waits to be installed; saved here.
  int32_t m_nUpdateInstallFlag;
  // Defaults the game server gives (0: none).
  int32_t m_nServerGoreDefault;
  int32_t m_nServerAutoFireDefault;

 private:
  bool ReadFields(CSaveDataReader* reader);
  // True when a key set did not fit and was reset to its preset.
  bool ReadKeySets(CSaveDataReader* reader, uint8_t version);
};

extern SGameOption g_GameOption;
