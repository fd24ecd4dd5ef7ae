#pragma once
// The three mail boxes registered under their screen names (values[0] the
// entry value each hands to the next) and the jump to the system box.
void RegisterMailBoxScreens();
