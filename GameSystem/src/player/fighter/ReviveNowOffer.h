#pragma once
// The offer to revive at once for credits after the local player's death:
// a process-wide flag that the death sets in the modes that sell the revive
// and the battle's revive-now widget takes. It is also cleared when the
// local player revives and when a battle begins or ends, so an offer not
// taken never carries over to a later death, mode or battle. Main thread
// only.
#include <cstdint>

// 1 while the offer stands, else 0.
uint8_t GetReviveNowOffer();
void ClearReviveNowOffer();
// The local player's death in arena challenge (201), arena versus (202)
// and real-time versus (301) makes the offer (through the fight scene's
// revive timer).
void OfferReviveNow();
