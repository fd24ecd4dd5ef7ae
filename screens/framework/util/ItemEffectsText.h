#pragma once
// The effect lines of an item's skills as the shops and stores show them:
// for each skill in order a line break and the text of
// "GAME_ITEM_EFFECT_<type>" filled with the skill's first value (the text
// is data: it goes through the checked formatter, never printf), so the
// whole begins with a line break. A silent type gets an empty line. The
// whole stays within kItemEffectsLimit bytes; a line that would pass it is
// left out whole, so the text never ends inside a character. Main thread
// only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The old fixed buffer's 1,024 bytes, its terminator left out.
constexpr size_t kItemEffectsLimit = 1023;

// Skills as {type, first value}.
std::string ItemEffectsText(const std::vector<std::pair<int32_t, int32_t>>& skills,
                            const std::vector<int32_t>& silentTypes = {});
