#pragma once
// One of a player record's five per-mode records (kinds 0 to 4): three
// values and three pending values the battle rules offer. Kinds 0 and 1
// keep the best value, kinds 2 to 4 accumulate.
#include <cstdint>

#include "VoEngine/src/core/VoKeyData.h"

struct SModeRecord {
  static constexpr int kSlots = 3;
  static constexpr int kKinds = 5;

  void Init(int32_t kind);
  // pending[slot] = the larger of it and the value; slots 0 to 2 of kinds
  // 0 and 1 only.
  void OfferPending(int slot, int32_t value);
  void Commit();
  void DropPending();

  int32_t m_nKind = 0;
  int32_t m_anValues[kSlots] = {};
  int32_t m_anFurther[kSlots] = {};
  Engine::CKeyData<int> m_aPending[kSlots];
};

// OfferPending of the value on every slot of the kind's record.
void OfferModeValue(SModeRecord* records, int32_t kind, int32_t value);
void CommitAllModes(SModeRecord* records);
void DropPendingAllModes(SModeRecord* records);
