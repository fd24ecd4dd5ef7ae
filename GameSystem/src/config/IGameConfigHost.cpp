/*
 * Keeps the readers' process-wide host pointer, unowned and null until Install runs.
 */
#include "GameSystem/src/config/IGameConfigHost.h"

namespace {

IGameConfigHost* g_pHost = nullptr;

}  // namespace

void IGameConfigHost::Install(IGameConfigHost* host) { g_pHost = host; }

IGameConfigHost* IGameConfigHost::Get() { return g_pHost; }
