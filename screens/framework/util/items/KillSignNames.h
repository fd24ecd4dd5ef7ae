#pragma once
// What a kill signature's merchandise rows name: the kill text is the text
// of a kill-text row's name key, and a kill-sound row's name column names
// its sound file, played by the hash of that name + ".ogg".
#include <cstdint>
#include <string>

// The kill text of the merchandise; "" without its row.
std::string GetKillSignText(int32_t merchandiseId);
// The sound file name of the merchandise, without ".ogg"; "" without its row.
std::string GetKillSignSoundName(int32_t merchandiseId);
// Plays the named kill sound once; an empty name plays nothing.
void PlayKillSignSound(const std::string& soundName);
