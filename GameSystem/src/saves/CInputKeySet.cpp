/*
 * Keeps the key codes of each action, saves and restores them, and answers which action a code
 * belongs to. Lookups first pass the incoming code through the remap of the set's mode and then
 * scan the entries in ascending order. Reading empties the set before filling it, in one of two
 * forms picked by the version byte. The reader that reports pressed controls is shared by all key
 * sets, while the remap mode belongs to each one.
 */
#include "GameSystem/src/saves/CInputKeySet.h"

#include "GameSystem/src/saves/CSaveDataReader.h"
#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// Both ends count as controller codes in IsActionPressed.
constexpr int32_t kFirstPadCode = 9000;
constexpr int32_t kLastPadCode = 10000;

CInputKeySet::PadKeyReader g_PadKeyReader = nullptr;

struct SRemap {
  int32_t m_nFrom;
  int32_t m_nTo;
};
// Remap mode 1: controller codes to the key set's, and back.
constexpr SRemap kToSet[] = {{9042, 9063}, {9052, 9063}, {9043, 9060}, {9053, 9060}, {9012, 9010}, {9020, 9020},
                             {9010, 9021}, {9011, 9011}, {9021, 9050}, {9022, 9051}, {9040, 9052}, {9050, 9052},
                             {9041, 9053}, {9051, 9053}, {9062, 9030}, {9060, 9053}};
// Not an exact inverse of kToSet: 9042 and 9052 both become 9063 there, but 9063 comes back only
// as 9042.
constexpr SRemap kToPad[] = {{9063, 9042}, {9060, 9043}, {9010, 9012}, {9020, 9020}, {9021, 9010}, {9011, 9011},
                             {9050, 9021}, {9040, 9021}, {9051, 9022}, {9041, 9022}, {9052, 9050}, {9042, 9040},
                             {9053, 9051}, {9043, 9041}, {9030, 9062}, {9031, 9060}};

// Looks a code up once and does not remap the result again: in kToSet 9012 gives 9010, although
// 9010 has a row of its own that leads to 9021.
template <size_t N>
int32_t Remap(const SRemap (&table)[N], int32_t code) {
  for (const SRemap& remap : table) {
    if (remap.m_nFrom == code) return remap.m_nTo;
  }
  return code;
}

// The smallest saved entry: its word count.
constexpr size_t kMinEntryBytes = 4;
constexpr size_t kCodeBytes = 4;

}  // namespace

CInputKeySet::CInputKeySet() = default;

CInputKeySet::~CInputKeySet() = default;

// Clears the codes only; the remap mode stays as it was.
void CInputKeySet::Reset() {
  for (SKeyBinding& entry : m_Entries) entry = SKeyBinding();
}

void CInputKeySet::ResetToDefaults(int preset) {
  Reset();
  const IDefaultKeyMap* defaults = g_GameNeighbours.defaultKeyMap;
  // Without a default key map the set is left empty, not with its former keys.
  if (defaults == nullptr) return;
  for (int action = kFirstAction; action <= kLastAction; ++action) {
    SKeyBinding binding;
    // An action without a row keeps the empty entry that Reset gave it.
    if (defaults->GetDefaultBinding(preset, action, &binding)) m_Entries[action] = binding;
  }
}

bool CInputKeySet::HasBindings() const {
  for (const SKeyBinding& entry : m_Entries) {
    if (entry.m_nFirstDown != 0 || entry.m_nSecondDown != 0 || entry.m_nFirstUp != 0 || entry.m_nSecondUp != 0) {
      return true;
    }
  }
  return false;
}

const SKeyBinding* CInputKeySet::GetBinding(int action) const {
  return action >= 0 && action < kEntryCount ? &m_Entries[action] : nullptr;
}

void CInputKeySet::SetBinding(int action, const SKeyBinding& binding) {
  if (action >= 0 && action < kEntryCount) m_Entries[action] = binding;
}

void CInputKeySet::Write(CSaveDataWriter* writer) const {
  writer->WriteByte(kSavedVersion);
  writer->WriteInt(kEntryCount);
  for (const SKeyBinding& entry : m_Entries) {
    // The word count in front of each entry tells the reader where the next entry starts, even if
    // it keeps fewer codes than were written.
    writer->WriteInt(kCodesPerEntry);
    writer->WriteInt(entry.m_nFirstDown);
    writer->WriteInt(entry.m_nSecondDown);
    writer->WriteInt(entry.m_nFirstUp);
    writer->WriteInt(entry.m_nSecondUp);
  }
}

bool CInputKeySet::Read(CSaveDataReader* reader) {
  uint8_t version = 0;
  if (!reader->ReadByte(&version)) return false;
  // Only a missing version byte leaves the old bindings in place. From here on a failure, an
  // unknown version included, leaves the set empty or partly filled.
  Reset();
  if (version == kSavedVersion) return ReadCurrentForm(reader);
  if (version == 0) return ReadOlderForm(reader);
  return false;
}

bool CInputKeySet::ReadCurrentForm(CSaveDataReader* reader) {
  int32_t entries = 0;
  if (!reader->ReadCount(&entries, kMinEntryBytes)) return false;
  for (int32_t i = 0; i < entries; ++i) {
    int32_t words = 0;
    if (!reader->ReadCount(&words, kCodeBytes)) return false;
    // Codes that the entry does not hold stay 0: an entry of two words gets both down codes and no
    // up codes.
    int32_t codes[kCodesPerEntry] = {};
    for (int32_t w = 0; w < words; ++w) {
      int32_t code = 0;
      if (!reader->ReadInt(&code)) return false;
      // Surplus words are still read, since skipping the read would leave the reader in the middle
      // of this entry.
      if (w < kCodesPerEntry) codes[w] = code;
    }
    if (i < kEntryCount) m_Entries[i] = SKeyBinding{codes[0], codes[1], codes[2], codes[3]};
  }
  return true;
}

bool CInputKeySet::ReadOlderForm(CSaveDataReader* reader) {
  // Pass 0 fills the first down codes and pass 1 the second. This form has no up codes, so those
  // keep the 0 from Reset.
  for (int pass = 0; pass < 2; ++pass) {
    int32_t count = 0;
    if (!reader->ReadCount(&count, kCodeBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t code = 0;
      if (!reader->ReadInt(&code)) return false;
      // Tested after the read, so that surplus codes are consumed and the second list is found at
      // its proper place.
      if (i >= kEntryCount) continue;
      if (pass == 0) {
        m_Entries[i].m_nFirstDown = code;
      } else {
        m_Entries[i].m_nSecondDown = code;
      }
    }
  }
  return true;
}

int CInputKeySet::FindDownAction(int32_t code) const {
  code = RemapToSet(code);
  // 0 marks an empty slot. Without this test, code 0 would match the first action that lacks one
  // of its two down codes.
  if (code == 0) return 0;
  for (int action = kFirstAction; action <= kLastAction; ++action) {
    if (m_Entries[action].m_nFirstDown == code || m_Entries[action].m_nSecondDown == code) return action;
  }
  return 0;
}

int CInputKeySet::FindUpAction(int32_t code) const {
  code = RemapToSet(code);
  // As for down codes, 0 would otherwise match an action with an empty up slot.
  if (code == 0) return 0;
  for (int action = kFirstAction; action <= kLastAction; ++action) {
    if (m_Entries[action].m_nFirstUp == code || m_Entries[action].m_nSecondUp == code) return action;
  }
  return 0;
}

int32_t CInputKeySet::GetActionCode(int action) const {
  return action >= 0 && action < kEntryCount ? m_Entries[action].m_nFirstDown : 0;
}

int CInputKeySet::IsActionPressed(int action) const {
  if (action < 0 || action >= kEntryCount || g_PadKeyReader == nullptr) return 0;
  for (int32_t code : {m_Entries[action].m_nFirstDown, m_Entries[action].m_nSecondDown}) {
    // The range test also drops the 0 of an empty slot, so the reader is called with controller
    // codes only.
    if (code >= kFirstPadCode && code <= kLastPadCode && g_PadKeyReader(code) != 0) return 1;
  }
  return 0;
}

void CInputKeySet::SetPadKeyReader(PadKeyReader reader) { g_PadKeyReader = reader; }

// In mode 1 code 9042 becomes 9063; in mode 0 it stays 9042.
int32_t CInputKeySet::RemapToSet(int32_t code) const { return m_nRemapMode == 1 ? Remap(kToSet, code) : code; }

int32_t CInputKeySet::RemapToPad(int32_t code) const { return m_nRemapMode == 1 ? Remap(kToPad, code) : code; }

// Compares the codes of all entries, entry 0 included, but not the remap mode: sets that differ
// only in mode are equal.
bool CInputKeySet::operator==(const CInputKeySet& other) const {
  for (int i = 0; i < kEntryCount; ++i) {
    const SKeyBinding& a = m_Entries[i];
    const SKeyBinding& b = other.m_Entries[i];
    if (a.m_nFirstDown != b.m_nFirstDown || a.m_nSecondDown != b.m_nSecondDown || a.m_nFirstUp != b.m_nFirstUp ||
        a.m_nSecondUp != b.m_nSecondUp) {
      return false;
    }
  }
  return true;
}
