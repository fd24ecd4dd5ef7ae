#pragma once
// The fast-join flag: the real-time lobby's quick start sets it; the fight
// settlement reads it and clears it once it has paid a lost quick-started
// match the smaller reward. One value for the process. Main thread only.

void SetFastJoin(bool on);
bool IsFastJoin();
