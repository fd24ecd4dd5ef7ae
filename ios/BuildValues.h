#pragma once
// The build's fixed identity: application key, channel names and the game's
// info id. Kept apart from the device bridge so that the analytics bridge,
// which the game entry starts, can read them without including the bridge.

#include "GameSystem/src/system/hooks/EStoreChannel.h"

const char* GetAppKey();
// The channel this build is made for: its own, outside every partner
// store's, since it uses the game's own accounts.
const char* GetChannelName();
// Tests build other editions: the channel reads as the one given until
// null puts the build's own back.
void OverrideChannelName(const char* channel);
// The partner platform's iOS channel, one of the partner-store set.
const char* GetPartnerChannelName();
// The partner stores' channels; "" for a value outside the enumeration.
const char* GetStoreChannelName(EStoreChannel store);
// One of the channels of the game's own account system.
const char* GetPaymentChannelName();
const char* GetGameInfoId();
