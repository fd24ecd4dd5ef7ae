#pragma once
// Screens opened by name, recorded in place of being built: a test
// registers RecordOpenedScreen<&kScreenX> under each name it expects the
// screen under test to open, and reads back which opened with what.
#include <string>
#include <vector>

#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"

namespace screens_test {

struct SOpenedScreen {
  std::string name;
  int value0;
  int value1;
};

inline std::vector<SOpenedScreen>& OpenedScreens() {
  static std::vector<SOpenedScreen> opened;
  return opened;
}

inline std::vector<std::string> OpenedScreenNames() {
  std::vector<std::string> names;
  for (const SOpenedScreen& opened : OpenedScreens()) names.push_back(opened.name);
  return names;
}

// An empty scene, so that the push goes through.
template <const char* const* kName>
cocos2d::CCScene* RecordOpenedScreen(const SScreenArgs& args) {
  OpenedScreens().push_back({*kName, args.values[0], args.values[1]});
  return cocos2d::CCScene::create();
}

}  // namespace screens_test
