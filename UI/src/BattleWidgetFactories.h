#pragma once
// Fills every information-widget slot of the battle scene with its widget's
// factory, as the program runs the battle. The gun sight is installed apart
// (CGameUI_GunSight::InstallInBattleScene), only where a level runs.
void SetBattleWidgetFactories();
