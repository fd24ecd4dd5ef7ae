#pragma once
// The bindings of one control set: for each battle action (1 to 32; entry 0
// is not used) four key codes, first and second "down" code and first and
// second "up" code, 0 for none. The option record holds seven sets and saves
// them with its own file. Looking keys up for battle input is not here.
//
// Saved form: byte 1; entry count (32-bit); per entry a word count (32-bit)
// and that many 32-bit codes, of which the first four are kept (first down,
// second down, first up, second up). Entries beyond 33 are read and dropped.
// The older form starts with byte 0: a count and one code per action (first
// down codes), then a count and one code per action (second down codes).
//
// Looking keys up: a code's down (up) action is the lowest action that has
// it as a down (up) code. In remap mode 1 (one television channel's remote)
// codes pass through a fixed remap first.
#include <cstdint>

#include "GameSystem/src/saves/IDefaultKeyMap.h"

class CSaveDataReader;
class CSaveDataWriter;

class CInputKeySet {
 public:
  static constexpr int kEntryCount = 33;
  static constexpr int kFirstAction = 1;
  static constexpr int kLastAction = 32;
  static constexpr int kCodesPerEntry = 4;
  static constexpr uint8_t kSavedVersion = 1;

  CInputKeySet();
  virtual ~CInputKeySet();
  CInputKeySet(const CInputKeySet&) = default;
  CInputKeySet& operator=(const CInputKeySet&) = default;

  // Every entry without keys.
  void Reset();
  // Reset, then every action the default key map has a row for takes its
  // codes of that preset (0 to 6).
  void ResetToDefaults(int preset);

  // Any action has a key.
  bool HasBindings() const;
  // Null outside 0 to 32.
  const SKeyBinding* GetBinding(int action) const;
  void SetBinding(int action, const SKeyBinding& binding);

  void Write(CSaveDataWriter* writer) const;
  // False when the record does not read whole (or has an unknown form);
  // what was read so far then stays, so a caller reads into a copy.
  bool Read(CSaveDataReader* reader);

  bool operator==(const CInputKeySet& other) const;

  // The action of the key going down (up); 0 for none.
  int FindDownAction(int32_t code) const;
  int FindUpAction(int32_t code) const;
  // The first down code of the action; 0 for none or an action outside 0 to 32.
  int32_t GetActionCode(int action) const;
  // 1 when a down code of the action is a controller code (9000 to 10000)
  // whose control the installed reader reports pressed.
  int IsActionPressed(int action) const;
  using PadKeyReader = int (*)(int32_t code);
  // Installed by the controller input; null: no key is pressed.
  static void SetPadKeyReader(PadKeyReader reader);

  void SetRemapMode(int mode) { m_nRemapMode = mode == 1 ? 1 : 0; }
  int GetRemapMode() const { return m_nRemapMode; }
  // The code as the key set knows it, and back to the controller's code;
  // unchanged in mode 0 and for codes without a remap.
  int32_t RemapToSet(int32_t code) const;
  int32_t RemapToPad(int32_t code) const;

 private:
  bool ReadCurrentForm(CSaveDataReader* reader);
  bool ReadOlderForm(CSaveDataReader* reader);

  SKeyBinding m_Entries[kEntryCount];
  int32_t m_nRemapMode = 0;
};
