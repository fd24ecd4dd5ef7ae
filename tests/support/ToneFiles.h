#pragma once
// Sine tones written under the given names into a folder (scrambled as the
// resource packages are), which the engine then serves as sound resources.
#include <initializer_list>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "platform_sound/SineFile.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tools/lib/CResourceScrambler.h"

inline void WriteToneFiles(const TempFolder& folder, std::initializer_list<const char*> names, double seconds = 0.25) {
  SSineTone tone;
  tone.seconds = seconds;
  const std::vector<unsigned char> wave = MakeSineFile(tone);
  for (const char* name : names) tools::CResourceScrambler::WriteScrambledFile(folder / name, wave.data(), wave.size());
  Quietly([&] { Engine::GetEngine()->LoadResourcePath(folder.path().c_str()); });
}
