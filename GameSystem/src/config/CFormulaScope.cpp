/*
 * Keeps a stack of scopes per thread: the constructor saves the current top and takes its place,
 * the destructor puts it back, so scopes must end in reverse order on their own thread, before
 * their constants do.
 */
#include "GameSystem/src/config/CFormulaScope.h"

#include "GameSystem/src/config/SFormulaConstants.h"

namespace {

thread_local const CFormulaScope* t_pScope = nullptr;

}  // namespace

CFormulaScope::CFormulaScope(const SFormulaConstants& constants, int64_t serverTime, int vipSureUpgrade)
    : m_Constants(constants), m_nServerTime(serverTime), m_nVipSureUpgrade(vipSureUpgrade), m_pOuter(t_pScope) {
  t_pScope = this;
}

CFormulaScope::~CFormulaScope() { t_pScope = m_pOuter; }

const SFormulaConstants& CFormulaScope::Constants() {
  return t_pScope != nullptr ? t_pScope->m_Constants : g_FormulaConstants;
}

const IFormulaAccessHost* CFormulaScope::Host() {
  return t_pScope != nullptr ? static_cast<const IFormulaAccessHost*>(t_pScope) : IFormulaAccessHost::Get();
}
