#pragma once
// The shell panels the cover opens by name (the login, registration, guest,
// profile, user-centre, password and zone panels), each registered by the room that
// builds it. Asking for one that is not registered logs it and makes
// nothing. Main thread only.
class GameUI_Shell_normalUI;

// Names of the panels, after their classes.
extern const char* const kShellPanelLogin;
extern const char* const kShellPanelRegister;
extern const char* const kShellPanelGuestRegister;
extern const char* const kShellPanelGuestAlert;
extern const char* const kShellPanelProfile;
extern const char* const kShellPanelUserCenter;
extern const char* const kShellPanelChangePwd;
extern const char* const kShellPanelZoneSelector;
extern const char* const kShellPanelZoneList;

// An autoreleased panel, or null when it cannot be made.
using ShellPanelFactory = GameUI_Shell_normalUI* (*)();

// A null factory removes the name.
void RegisterShellPanel(const char* name, ShellPanelFactory factory);
bool IsShellPanelAvailable(const char* name);
// Null, with the warning logged, when nothing is registered under the name.
GameUI_Shell_normalUI* CreateShellPanel(const char* name);
void ClearShellPanels();
