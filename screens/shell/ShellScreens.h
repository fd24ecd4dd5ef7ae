#pragma once
// Registers the shell's screens with the screen builders (the cover under
// kScreenCover, the loading scene under kScreenLoading) and the shell
// panels built so far with the panel registry (the zone selector and the
// zone list). The program calls it once at start. Main thread only.
void RegisterShellScreens();
