/*
 * One process-wide flag; it starts false and changes only through SetNoticed.
 */
#include "screens/lobby/menu/CLostPointNotice.h"

namespace {

bool s_bLostPointNoticed = false;

}  // namespace

bool CLostPointNotice::IsNoticed() { return s_bLostPointNoticed; }

void CLostPointNotice::SetNoticed(bool noticed) { s_bLostPointNoticed = noticed; }
