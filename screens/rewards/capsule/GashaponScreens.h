#pragma once
// Registers the capsule-toy dialog under its name (kScreenGashapon: the
// tool bar, the armory shop and the news board push it) and as jump mark
// 506. Main thread only.

void RegisterGashaponScreens();
