/*
 * Keeps one unowned pointer that the setter replaces, null included.
 */
#include "screens/framework/bridge/INewsGiftTabs.h"

namespace {
INewsGiftTabs* g_pNewsGiftTabs = nullptr;
}

void SetNewsGiftTabs(INewsGiftTabs* tabs) { g_pNewsGiftTabs = tabs; }
INewsGiftTabs* GetNewsGiftTabs() { return g_pNewsGiftTabs; }
