/*
 * Reset assigns a newly built card, so the header's member initializers define the empty state.
 */
#include "GameSystem/src/records/functions/SKillerCardInfo.h"

void SKillerCardInfo::Reset() { *this = SKillerCardInfo(); }
