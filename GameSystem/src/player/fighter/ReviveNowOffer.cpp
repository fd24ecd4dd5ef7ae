/*
 * Holds one flag for the whole process; repeated offers or clears change nothing more.
 */
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"

namespace {

uint8_t g_ReviveNowOffer = 0;

}  // namespace

uint8_t GetReviveNowOffer() { return g_ReviveNowOffer; }

void ClearReviveNowOffer() { g_ReviveNowOffer = 0; }

void OfferReviveNow() { g_ReviveNowOffer = 1; }
