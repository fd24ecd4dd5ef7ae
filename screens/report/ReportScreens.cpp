#include "screens/report/ReportScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"

void RegisterReportScreens() {}
