#pragma once
// The screens that end a battle, registered by name so that the bridge and
// the report open them: the battle report and death screen, its winner tab,
// the versus and co-operative charts, the card lottery and the in-battle
// score chart. Called once at start-up, after the lobbies and rooms.
void RegisterReportScreens();
