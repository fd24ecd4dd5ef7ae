/*
 * Keeps one unowned process-wide host pointer, null until Install stores one; Get returns it.
 */
#include "GameSystem/src/config/IFormulaAccessHost.h"

namespace {

IFormulaAccessHost* g_pHost = nullptr;

}  // namespace

void IFormulaAccessHost::Install(IFormulaAccessHost* host) { g_pHost = host; }

IFormulaAccessHost* IFormulaAccessHost::Get() { return g_pHost; }
