#pragma once
// The help dialog registered under its screen name.
void RegisterHelpScreens();
