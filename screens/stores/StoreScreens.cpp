#include "screens/stores/StoreScreens.h"

#include "screens/stores/CStoreBuyer.h"

void InstallStoreBuyer() { CBuyer::SetSharedInstance(CStoreBuyer::GetSharedInstance()); }
