#include "ios/BuildValues.h"

#include "ios/CShellConfig.h"
#include "screens/shell/PartnerUserSystem.h"

const char* GetAppKey() { return CShellConfig::Shared().GetAppKey().c_str(); }
const char* GetChannelName() { return "DOZIZAD_oDA_DA"; }
const char* GetPartnerChannelName() { return "ZOZADUD_OD_iZA"; }
const char* GetPaymentChannelName() { return kOwnAccountPaymentChannels[5]; }
const char* GetGameInfoId() { return "1001"; }
