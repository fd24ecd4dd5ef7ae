#pragma once
// The current player's brokerage price: the credits a hirer pays to hire
// him as a bodyguard. Server entry sets it ("brokerage_price"), and so does
// a successful change in the price dialog. Main thread only.
#include <cstdint>

extern int32_t g_nMyBrokeragePrice;
