#pragma once
// The analytics event of leaving a battle from a menu (the pause dialog's
// quit, the lost-login box): the pending floating texts are dropped, then,
// with a battle running on a level, its mode's exit event goes out with the
// level id.
void LogLevelExitEvent();
