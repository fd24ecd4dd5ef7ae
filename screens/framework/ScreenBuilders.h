#pragma once
// The screens the framework opens by name (pause and support dialogs, the
// in-battle chart, the battle report, the loading scene), each registered
// by the room that builds it. Asking for one that is not registered logs
// that it is not available and builds nothing. Main thread only.
#include <cstdint>

namespace cocos2d {
class CCScene;
}

// Names of the screens the bridge opens.
extern const char* const kScreenGamePause;
extern const char* const kScreenInBattleChart;
extern const char* const kScreenMilitarySupport;
extern const char* const kScreenBattleReport;
extern const char* const kScreenLoading;

struct SScreenArgs {
  int32_t values[3] = {0, 0, 0};
};

// An autoreleased scene, or null when it cannot be made.
using ScreenBuilder = cocos2d::CCScene* (*)(const SScreenArgs& args);

// A null builder removes the name.
void RegisterScreenBuilder(const char* name, ScreenBuilder builder);
bool IsScreenAvailable(const char* name);
// Null, with the warning logged, when nothing is registered under the name.
cocos2d::CCScene* BuildScreen(const char* name, const SScreenArgs& args);
void ClearScreenBuilders();
