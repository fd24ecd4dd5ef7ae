#pragma once
// Fills the record of this device that the cover sends at registration and
// server entry (g_DeviceInfo) from the bridge functions. Called once at
// start, before the cover; main thread.
void FillShellDeviceInfo();
