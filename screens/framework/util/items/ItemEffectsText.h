#pragma once
// The effect lines of an item's skills as the information panels show them:
// one line per skill {type, value 1}, each led by "\r\n", the text of
// "GAME_ITEM_EFFECT_<type>" formatted with value 1 through the checked
// formatter (a damaged text shows as written, never as a format). A type
// among the silent ones gives an empty line. The whole stays within
// kItemEffectsLimit bytes: a line that would pass it is left out whole, so
// the text never ends inside a line or a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The limit of the old fixed buffer, its terminator left out.
constexpr size_t kItemEffectsLimit = 1023;

std::string BuildItemEffectsText(const std::vector<std::pair<int32_t, int32_t>>& skills,
                                 const std::vector<int32_t>& silentTypes = {});
