#pragma once
// The battle scene for the benches that draw it, made as the program makes
// it: every widget the program sets, the gun sight installed. The factories
// stay set until ClearFightWidgetFactories.
#include <cstddef>

#include "UI/src/scene/BattleWidgetFactories.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "bench/RecordingDeviceBench.h"
#include "cocos2d/scene/CCScene.h"

// Null when it could not be made; *widgets counts the widgets it holds.
inline cocos2d::CCScene* MakeBattleScene(size_t* widgets) {
  *widgets = 0;
  cocos2d::CCScene* scene = nullptr;
  Silently([&] { scene = CreateBattleSceneWithWidgets(); });
  if (scene == nullptr) return nullptr;
  auto* layer = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  for (int i = 0; i < static_cast<int>(EFightWidget::Count); ++i) {
    *widgets += layer->GetWidget(static_cast<EFightWidget>(i)) != nullptr ? 1 : 0;
  }
  return scene;
}
