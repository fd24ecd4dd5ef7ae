#pragma once
// Registers the armory's screens under their names and jump marks: the
// weapon upgrade (201 damage, 202 rate of fire; values[0] a gun to
// preselect, values[1] the tab) and the armour upgrade (206; values[0] a
// piece to preselect). Main thread only.
void RegisterArmoryScreens();
