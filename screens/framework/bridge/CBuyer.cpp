#include "screens/framework/bridge/CBuyer.h"

namespace {
CBuyer* g_pBuyer = nullptr;
}

CBuyer* CBuyer::GetSharedInstance() { return g_pBuyer; }

void CBuyer::SetSharedInstance(CBuyer* buyer) { g_pBuyer = buyer; }
