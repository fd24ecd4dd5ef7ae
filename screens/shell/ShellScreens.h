#pragma once
// Registers the shell's screens with the screen builders: the cover under
// kScreenCover. The program calls it once at start. Main thread only.
void RegisterShellScreens();
