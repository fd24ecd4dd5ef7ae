/*
 * Keeps one training bubble in step with the radar hint of the level script. BuildNodes hands a
 * background, a touch label, a controller label and its shadow to the bubble once. Refresh then
 * passes the current hint and input mode to ShowTraining, which hides the bubble or picks the text
 * to show. The widget remembers neither value, so a changed hint or input mode is taken up at the
 * next refresh.
 */
#include "UI/src/widgets/GameUI_RadarInfo.h"

#include <cstring>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// The language's second font (kit numbers count from 0).
constexpr int kFont = 1;

}  // namespace

GameUI_RadarInfo::GameUI_RadarInfo() : CBattleInfoWidget("RadMapUI", CCSize(0, 0)) {}

CCNode* GameUI_RadarInfo::CreateForFightScene() { return create(); }

bool GameUI_RadarInfo::BuildNodes() {
  const float S = GetHudSpriteScale();
  const float Z = GetHudSizeScale();
  const float size = 1.5f * GetUIFontSize(kFont);
  const CCPoint bubble(23 * Z, -30 * Z);
  const CCSize box(478 * S, 80 * S);
  // An anchor outside the label's box shifts it from the bubble's top left corner: -0.1 moves it
  // right by a tenth of the width (47.8 * S), 1.2 moves it down by a fifth of the height (16 * S).
  const CCPoint anchor(-0.1f, 1.2f);
  // The last label is the controller text's shadow: same text and box, 2 * S further right and
  // down, one layer below the text.
  m_Training.Set(
      AddWidgetPicture(this, "icon", "FightUI_icon_ui_hint_bg_left_top.png", CCPoint(0, 1), bubble, box, 16),
      AddWidgetLabel(this, "Teach RadarInfoUI", box, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, kFont,
                     size, anchor, bubble, 17),
      AddWidgetLabel(this, "No touch Teach RadarInfoUI", box, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                     kFont, size, anchor, bubble, 17),
      AddWidgetLabel(this, "No touch Teach RadarInfoUI", box, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                     kFont, size, anchor, CCPoint(bubble.x + 2 * S, bubble.y - 2 * S), 16));
  return true;
}

std::string GameUI_RadarInfo::StickText() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  // Without a platform bridge or a channel name the general stick text is used.
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  const bool atet = channel != nullptr && std::strcmp(channel, "CHANNEL_Android_ATET_TV") == 0;
  return GetUITextByKey(atet ? "GAME_UI_TRAINNING_RADAR_STICK_ATET" : "GAME_UI_TRAINNING_RADAR_STICK");
}

void GameUI_RadarInfo::Refresh() { ShowTraining(GetRadarHintTextId(), g_GameOption.GetInputMode()); }

void GameUI_RadarInfo::ShowTraining(int32_t hintId, int inputMode) {
  // The hint is tested before the input mode, so a hint that ends hides the bubble in every mode,
  // the TV remote's too.
  if (hintId == -1) {
    m_Training.Hide();
    return;
  }
  if (inputMode == SGameOption::kInputGamepad) {
    m_Training.ShowPadText(StickText());
  } else if (inputMode == SGameOption::kInputTouch || inputMode == SGameOption::kInputGyroscope) {
    char text[CUITexts::kBufferSize] = {};
    GetBattleText(text, sizeof text, hintId);
    m_Training.ShowTouchText(text);
  }
  // The TV remote has no radar bubble of its own: it keeps its state.
}
