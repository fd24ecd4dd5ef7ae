#pragma once
// The lucky house's entry screen and its winners' list, registered by
// name: the tool bar, the lobbies and the news links open the entry
// screen, the draw screen the list. Called once at start-up.
void RegisterLuckyHouseMainScreens();
