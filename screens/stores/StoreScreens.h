#pragma once
// The stores' parts the rest of the game reaches through the framework.

// Makes the store's buyer the one CBuyer::GetSharedInstance answers.
void InstallStoreBuyer();
// The shops' and stores' screens by class name and their jump marks.
void RegisterStoreScreens();
