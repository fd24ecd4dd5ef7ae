#pragma once
// Registers the lobby room's screens: the main menu under kScreenMainMenu
// and as jump mark 101, the campaign lobby under kScreenLobbyCampaign and as
// jump mark 103 (a jump pops to the root scene and replaces it).
// The program calls it once at start. Main thread only.
void RegisterLobbyScreens();
