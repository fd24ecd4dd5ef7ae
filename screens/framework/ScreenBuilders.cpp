/*
 * Keeps a map from screen names to builder functions; registering a name again replaces its
 * builder, and BuildScreen passes the caller's arguments to the one it finds.
 */
#include "screens/framework/ScreenBuilders.h"

#include <map>
#include <string>

#include "GameSystem/src/system/GameLog.h"

const char* const kScreenGamePause = "GamePause";
const char* const kScreenInBattleChart = "InBattleChart";
const char* const kScreenMilitarySupport = "MilitarySupport";
const char* const kScreenBattleReport = "BattleReport";
const char* const kScreenLoading = "Loading";

namespace {

// Made on first use, so even a registration during static initialisation finds the map built.
std::map<std::string, ScreenBuilder>& Builders() {
  static std::map<std::string, ScreenBuilder> builders;
  return builders;
}

}  // namespace

void RegisterScreenBuilder(const char* name, ScreenBuilder builder) {
  if (name == nullptr) return;
  if (builder == nullptr) {
    Builders().erase(name);
  } else {
    Builders()[name] = builder;
  }
}

bool IsScreenAvailable(const char* name) { return name != nullptr && Builders().count(name) != 0; }

cocos2d::CCScene* BuildScreen(const char* name, const SScreenArgs& args) {
  // Checked first because operator[] below would insert a null builder for an unknown name and
  // then call it.
  if (!IsScreenAvailable(name)) {
    GameLog("Waring: the screen \"%s\" is not available yet", name != nullptr ? name : "");
    return nullptr;
  }
  return Builders()[name](args);
}

void ClearScreenBuilders() { Builders().clear(); }
