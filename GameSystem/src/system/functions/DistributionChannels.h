#pragma once
// Which distribution channel this build is for, from the shell's build
// settings: screens that behave apart on a channel ask here without
// pulling in the product texts. Every test compares the whole channel name,
// case and all.

// True when the build's channel is one of the partner-store set: partner
// store A's iOS channel, store B's two, store C's iOS channel and the partner
// platform's. Such builds lead players nowhere outside the store.
bool Common_IsPartnerStoreChannel();
// True when the build's channel is one of partner store B's two, the one
// partner store with a community page of its own.
bool IsPartnerStoreBChannel();
// True when the build's channel is partner store A's Android channel, which
// is outside the partner-store set and links to the cover page.
bool IsPartnerStoreAAndroidChannel();
// True when the build's distribution channel is the TV box's, whose remote
// cannot write mail.
bool IsTVBoxChannel();
