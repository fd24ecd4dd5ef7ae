/*
 * Appends one led line per skill to a bounded text, in the order of the list.
 */
#include "screens/framework/util/items/ItemEffectsText.h"

#include <algorithm>
#include <cstdio>

#include "GameSystem/src/text/CheckedFormat.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/CBoundedText.h"

std::string BuildItemEffectsText(const std::vector<std::pair<int32_t, int32_t>>& skills,
                                 const std::vector<int32_t>& silentTypes) {
  CBoundedText text(kItemEffectsLimit);
  for (const auto& [type, value] : skills) {
    std::string line;
    // A silent type skips only the formatting; its "\r\n" is still added, so the lines after it
    // keep their row.
    if (std::find(silentTypes.begin(), silentTypes.end(), type) == silentTypes.end()) {
      // The prefix takes 17 characters and a 32-bit number at most 11, so the key fits.
      char key[48];
      std::snprintf(key, sizeof key, "GAME_ITEM_EFFECT_%d", type);
      CheckedFormat(&line, GetUITextByKey(key).c_str(), {value});
    }
    text.Append("\r\n" + line);
  }
  return text.Get();
}
