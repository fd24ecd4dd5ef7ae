/*
 * Maps a combo count or a run-time sound name to the same hashes as the header's constants,
 * without building a joined string.
 */
#include "GameSystem/src/system/GameKeywords.h"

namespace {

// HashName carried on over more text, as if joined to what was hashed.
uint32_t ContinueHash(uint32_t hash, const char* text) {
  for (; *text != '\0'; ++text) {
    // Slashes count as backslashes, so both spellings of a path hash alike.
    const char c = *text == '/' ? '\\' : *text;
    hash = hash * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  }
  return hash;
}

}  // namespace

uint32_t GetComboRewardSound(int count) {
  switch (count) {
    case 2: return kKeyword_ui_rewards_combo_2_ogg;
    case 3: return kKeyword_ui_rewards_combo_3_ogg;
    case 4: return kKeyword_ui_rewards_combo_4_ogg;
    case 5: return kKeyword_ui_rewards_combo_5_ogg;
    // Counts of 6, 7 or 40 share the top sound; 1, 0 and negative counts get the error sound.
    default: return count > 5 ? kKeyword_ui_rewards_combo_6_ogg : kKeyword_ui_error_ogg;
  }
}

uint32_t GetSoundNameHash(const char* baseName) {
  if (baseName == nullptr) return kKeyword_ui_error_ogg;
  return ContinueHash(Engine::HashName(baseName), ".ogg");
}
