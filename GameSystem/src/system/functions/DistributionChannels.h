#pragma once
// Which distribution channel this build is for, from the shell's build
// settings: screens that behave apart on a channel ask here without
// pulling in the product texts.

// True when the build's distribution channel is the partner store's.
bool Common_IsPartnerStoreChannel();
// True when the build's distribution channel is the TV box's, whose remote
// cannot write mail.
bool IsTVBoxChannel();
