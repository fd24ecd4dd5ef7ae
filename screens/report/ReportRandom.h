#pragma once
// The random draws of the battle report (the offers, the later rate-me
// prompts): a value in 0..2^31-1 from rand() unless a test installs its own
// source. Main thread only.
#include <cstdint>

using ReportRandomSource = int32_t (*)();
// Null restores rand().
void SetReportRandomSource(ReportRandomSource source);
int32_t DrawReportRandom();
// An index in 0..count-1 from one draw: count × draw ÷ 2^31 in 64 bits, so
// that a large count cannot overflow; 0 for a count below 1.
int32_t DrawReportIndex(int32_t count);
