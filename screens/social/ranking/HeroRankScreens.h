#pragma once
// The arena hero ranking registered under its screen name.
void RegisterHeroRankScreens();
