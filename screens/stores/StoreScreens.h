#pragma once
// The stores' parts the rest of the game reaches through the framework.

// Makes the store's buyer the one CBuyer::GetSharedInstance answers.
void InstallStoreBuyer();
// The shops' screens by class name and their jump marks; the weapon
// storage by its class name (values: tab, bag, gun; a tab of -1 opens on
// the gun's own tab, as the notices ask).
void RegisterStoreScreens();
