#pragma once
// Registers the armory's screens under their names and jump marks: the
// pack screen (200), the weapon upgrade (201 damage, 202 rate of fire;
// values[0] a gun to preselect, values[1] the tab), the armour upgrade (206; values[0] a
// piece to preselect), the armory shop (207, 208 with the merchandise
// to focus; values[0] that merchandise, values[1] the tab), the weapon
// modification (values[0] the gun, below 1 the bag's; values[1] the tab,
// 0 sight, 1 muzzle, 2 magazine, -1 chosen from the gun) and the
// level-up's gun and armour pickers (their slot and the ids taken). Main
// thread only.
void RegisterArmoryScreens();
