#pragma once
// The running device class's HUD scales from "DeviceSetting.xml" (already
// times the screen factor): "spriteScale" for the in-battle widgets'
// pictures and "sizeScale" for their sizes. Each is read once and kept; 1.0
// while the game system or the device record is missing, and then read
// again at the next call. Main thread only.

float GetHudSpriteScale();
float GetHudSizeScale();
// The same scales under the names the screens' logic calls them by.
float GLI_GetSpriteScale();
float GLI_GetSizeScale();
// Forgets the kept values (a new device record, or a test).
void ResetHudScales();
