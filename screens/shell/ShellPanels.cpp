/*
 * Maps panel names to factory functions, so a caller can open a panel without including its class.
 * Registration fills the map; creation looks the name up and runs the factory anew.
 */
#include "screens/shell/ShellPanels.h"

#include <map>
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"

const char* const kShellPanelLogin = "GameUI_Shell_normalLogin";
const char* const kShellPanelRegister = "CGameUI_Shell_Register";
const char* const kShellPanelGuestRegister = "CGameUI_Shell_tempReg";
const char* const kShellPanelGuestAlert = "CGameUI_Shell_tempAlert";
const char* const kShellPanelProfile = "CGameUI_Shell_UpdateInfo";
const char* const kShellPanelUserCenter = "CGameUI_Shell_UserCenter";
const char* const kShellPanelChangePwd = "CGameUI_Shell_ChangePwd";
const char* const kShellPanelZoneSelector = "CGameUI_Shell_ZoneSelector";
const char* const kShellPanelZoneList = "CGameUI_Shell_ZoneList";

namespace {

// The local static is built on first use, so registering works even during static initialisation
// of another source.
std::map<std::string, ShellPanelFactory>& PanelFactories() {
  static std::map<std::string, ShellPanelFactory> factories;
  return factories;
}

}  // namespace

void RegisterShellPanel(const char* name, ShellPanelFactory factory) {
  if (name == nullptr) return;
  if (factory == nullptr) {
    PanelFactories().erase(name);
  } else {
    // A second registration under the same name replaces the first.
    PanelFactories()[name] = factory;
  }
}

bool IsShellPanelAvailable(const char* name) { return name != nullptr && PanelFactories().count(name) != 0; }

GameUI_Shell_normalUI* CreateShellPanel(const char* name) {
  if (!IsShellPanelAvailable(name)) {
    GameLog("Waring: the shell panel \"%s\" is not available yet", name != nullptr ? name : "");
    return nullptr;
  }
  // The check above matters here: operator[] would insert a null factory for an unknown name, and
  // calling that would crash.
  return PanelFactories()[name]();
}

void ClearShellPanels() { PanelFactories().clear(); }
