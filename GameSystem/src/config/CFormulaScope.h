#pragma once
// While one lives, this thread's formula accessors read its constants,
// server time and VIP privilege instead of the process's. The game server's
// handlers run under one, so that the server's rules stay its own beside a
// client in the same process (the tests) and on every handler thread.
#include <cstdint>

#include "GameSystem/src/config/IFormulaAccessHost.h"

struct SFormulaConstants;

class CFormulaScope : private IFormulaAccessHost {
 public:
  CFormulaScope(const SFormulaConstants& constants, int64_t serverTime, int vipSureUpgrade);
  ~CFormulaScope() override;
  CFormulaScope(const CFormulaScope&) = delete;
  CFormulaScope& operator=(const CFormulaScope&) = delete;

  // This thread's scope's constants, else g_FormulaConstants.
  static const SFormulaConstants& Constants();
  // This thread's scope, else the installed host (may be null).
  static const IFormulaAccessHost* Host();

 private:
  int64_t GetServerTime() const override { return m_nServerTime; }
  int IsVIPSureUpgrade() const override { return m_nVipSureUpgrade; }

  const SFormulaConstants& m_Constants;
  int64_t m_nServerTime;
  int m_nVipSureUpgrade;
  const CFormulaScope* m_pOuter;
};
