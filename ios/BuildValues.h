#pragma once
// The build's fixed identity: application key, channel names and the game's
// info id. Kept apart from the device bridge so that the analytics bridge,
// which the game entry starts, can read them without including the bridge.

const char* GetAppKey();
const char* GetChannelName();
const char* GetPartnerChannelName();
// One of the channels of the game's own account system.
const char* GetPaymentChannelName();
const char* GetGameInfoId();
