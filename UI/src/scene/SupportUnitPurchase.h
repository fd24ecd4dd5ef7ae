#pragma once
// Buying support units (UAVs) from the battle: the holding limit and the
// price are checked against my record before the purchase goes to the game
// server; the reply adds the units to the record. One purchase at a time.
// Main thread only.
#include <cstdint>

struct SMSvrInfo;

// 0 sent; -5 holding limit reached, -3 pops short, -1 credits short, -2
// coins short (by the pay type, against the discounted price x count);
// -99 without the server client or my record, with another purchase on its
// way, a count below 1 or a record without a merchandise id.
int32_t RequestBuySupportUnit(const SMSvrInfo& info, int32_t count);
// Whether a purchase waits for its reply.
bool IsSupportUnitPurchasePending();
