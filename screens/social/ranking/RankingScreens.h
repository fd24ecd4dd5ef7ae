#pragma once
// The ranking list dialog registered under its screen name.
void RegisterRankingScreens();
