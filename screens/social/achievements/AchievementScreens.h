#pragma once
// The achievement list registered under its screen name.
void RegisterAchievementScreens();
