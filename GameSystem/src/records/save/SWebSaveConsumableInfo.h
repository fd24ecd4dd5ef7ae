#pragma once
// One support-unit entry of a player record ("UAV" on the server): units
// ready, units called in the running battle, units under construction with
// the construction clock, and the unit's type (0 to 3) and level from the
// licence data of its merchandise.
#include <cstdint>

#include "VoEngine/src/core/VoKeyData.h"

struct SWebSaveConsumableInfo {
  SWebSaveConsumableInfo() { Reset(); }

  void Reset();
  // The merchandise with its type, level (type unchanged when the licence
  // data cannot be read) and build period ("Merchandise.txt" column 15).
  void SetResID(int32_t merchandiseId);
  // ready = n, used = 0.
  void SetCount(int32_t n);
  // ready - used.
  int32_t GetAvailable() const;
  // ready -= used (not below 0); used = 0.
  void CommitUsed();
  int32_t GetMerchandiseId() const { return m_nMerchandiseId; }

  int32_t m_nZero = 0;
  Engine::CKeyData<int> m_Ready;     // "c_cnt"
  Engine::CKeyData<int> m_Used;
  int32_t m_nBuildStart = 0;         // "b_s_t"
  Engine::CKeyData<int> m_Building;  // "b_cnt"
  float m_fBuildProgress = 0.0f;     // "b_p_t", seconds
  int32_t m_nMerchandiseId = -1;     // "rid"
  int32_t m_nType = -1;
  int32_t m_nLevel = 0;
  float m_fBuildPeriod = 0.0f;       // seconds per unit
};
