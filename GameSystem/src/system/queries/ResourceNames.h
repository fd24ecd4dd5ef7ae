#pragma once
// Names of maps, level designs, actor files and wave tables arrive with
// downloaded data and become paths: only plain file names are accepted.
#include <cstddef>

// Longest name accepted, terminator excluded.
constexpr size_t kMaxResourceNameLength = 127;

// Non-empty, at most kMaxResourceNameLength bytes, no folder separator
// ('/' or '\'), no "..", no control characters.
bool IsSafeResourceName(const char* name);
