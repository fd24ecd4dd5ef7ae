#pragma once
// The stores' parts the rest of the game reaches through the framework.

// Makes the store's buyer the one CBuyer::GetSharedInstance answers.
void InstallStoreBuyer();
// Makes the killer's card the one the UI bridge shows.
void InstallKillerCard();
// The shops' and stores' screens by class name and their jump marks; a
// storage's first value of -1 opens it on the item of its third, as the
// notices ask (values: tab or category, bag, item).
void RegisterStoreScreens();
