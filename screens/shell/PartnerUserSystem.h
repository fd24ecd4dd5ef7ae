#pragma once
// Whose accounts this build uses: the game's own (guest, login and
// registration panels) or the partner platform's. The payment channel the
// shell reports decides: the twelve channels below belong to the game's own
// account system; any other is a partner's.

// Three app-store channels, two set-top boxes, and the maker's own seven:
// its own, carrier billing, prepaid cards and two wallets in two forms each.
extern const char* const kOwnAccountPaymentChannels[12];

// True when accounts come from the partner platform. Without a platform
// bridge, or when it names no channel, the game's own accounts are assumed.
bool Common_IsPartnerUserSystem();
