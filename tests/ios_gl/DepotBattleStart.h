#pragma once
// The depot battle as the battle driver tests start it: the built content,
// a save folder of the test's own, and the level run until its rules play.
#include <string>

#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/headless/CHeadlessBattle.h"
#include "support/TempFolder.h"

// The finger the look drags use: apart from the stick's and the buttons'.
constexpr int kLookFinger = 2;
// One metre in map units.
constexpr float kMetre = 64.0f;

inline CHeadlessBattle::SOptions DepotOptions(const TempFolder& save, int width = 960, int height = 640) {
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  options.width = width;
  options.height = height;
  // A test that reads frames back asks for them whole.
  options.onePixel = true;
  return options;
}

// Empty when the battle started and its rules play, else why not.
inline std::string StartUntilPlaying(CHeadlessBattle* battle) {
  std::string error;
  if (!battle->Start(&error)) return error.empty() ? "no start" : error;
  const bool playing = battle->RunUntil(
      [battle] { return battle->Rules() != nullptr && battle->Rules()->GetState() == kCompetitionPlaying; }, 300);
  return playing ? std::string() : "the rules never played";
}
