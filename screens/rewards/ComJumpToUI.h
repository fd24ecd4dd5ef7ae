#pragma once
// Opening a screen by its mark (100 news, 101 chart, 103 to 105 lobbies,
// 200 to 208 armory, 300 to 302 shops, 400 lucky house, 501 to 506 user
// centre, mail, friends, assistant, options, capsule toys): each screen
// registers its builder under its mark; an unknown mark logs and opens
// nothing. Main thread only.
#include <cstdint>

using JumpBuilder = void (*)(int32_t mark, int32_t from);
// Null removes.
void RegisterJumpTarget(int32_t mark, JumpBuilder builder);
// Opens the screen; `from` is the caller's own mark or -1. False when no
// builder is registered under the mark.
bool Com_JumpToUI(int32_t mark, int32_t from);
void ClearJumpTargets();
