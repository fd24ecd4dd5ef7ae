/*
 * Resets the card by assigning a newly built default one.
 */
#include "GameSystem/src/records/SKillerCardInfo.h"

void SKillerCardInfo::Reset() { *this = SKillerCardInfo(); }
