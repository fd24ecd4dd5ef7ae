#pragma once
// The news dialog under its class name in the screen registry, values[0]
// the tab it opens on (the main menu and the jump table pass 7, the tool
// bar the tab waiting for the player).
void RegisterNewsScreens();
