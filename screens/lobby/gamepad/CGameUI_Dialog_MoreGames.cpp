#include "screens/lobby/gamepad/CGameUI_Dialog_MoreGames.h"

#include <string>

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/WebAddresses.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

const char* const kMoreGamesClick = "ui_click.ogg";
const char* const kMoreGamesTile = "GameUI_components_recharge_vip_0.png";
constexpr int kMoreGamesTimeout = 10;

// Tile by tile from the left: the address's text key and the controller key.
struct SMoreGamesTile {
  const char* urlKey;
  int key;
  cocos2d::extension::SEL_CCControlHandler action;
};
const SMoreGamesTile kMoreGamesTiles[CGameUI_Dialog_MoreGames::kTileCount] = {
    {"GAME_UI_MOREGAMES_RECOMMEND_1_URL", 9020, cccontrol_selector(CGameUI_Dialog_MoreGames::OnRecommend1Button)},
    {"GAME_UI_MOREGAMES_RECOMMEND_2_URL", 9010, cccontrol_selector(CGameUI_Dialog_MoreGames::OnRecommend2Button)},
    {"GAME_UI_MOREGAMES_RECOMMEND_3_URL", 9011, cccontrol_selector(CGameUI_Dialog_MoreGames::OnRecommend3Button)},
};

// The tile picture's address on the resource host; empty without one.
std::string MoreGamesPictureUrl(int index) {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* format = platform != nullptr ? platform->GetMoreGamesImageUrlFormat() : "";
  if (format == nullptr || format[0] == '\0') return std::string();
  std::string url;
  if (!CheckedFormat(&url, format, {index})) return std::string();
  return url;
}

}  // namespace

CCScene* CGameUI_Dialog_MoreGames::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_MoreGames* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_MoreGames* CGameUI_Dialog_MoreGames::create() {
  auto* dialog = new CGameUI_Dialog_MoreGames();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_MoreGames::Register() {
  RegisterScreenBuilder(kScreenMoreGames, [](const SScreenArgs&) { return scene(); });
}

bool CGameUI_Dialog_MoreGames::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_ASSISTANT_BTN_MORE_GAME").c_str());
  return true;
}

void CGameUI_Dialog_MoreGames::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  if (m_bTilesBuilt || GetContentLayer() == nullptr) return;
  m_bTilesBuilt = true;
  for (int i = 0; i < kTileCount; ++i) BuildTile(i);
}

void CGameUI_Dialog_MoreGames::BuildTile(int index) {
  CCLayer* content = GetContentLayer();
  const float s = GetUIScale();
  const float w = content->getContentSize().width;
  const float h = content->getContentSize().height;
  const CCSize size(0.3f * w, h - 20 * s);
  const SMoreGamesTile& tile = kMoreGamesTiles[index];
  GameUI_customBtn* button = GameUI_customBtn::create(" ", kMoreGamesTile, "GameUI_components_recharge_vip_1.png",
                                                      this, tile.action, size, GetUIFontName(1), GetUIFontSize(1));
  if (button == nullptr) return;
  m_apTiles[index] = button;
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(CCPoint(w / 2 + (index - 1) * (0.3f * w + 10 * s), h / 2));
  content->addChild(button, 3);

  const std::string url = MoreGamesPictureUrl(index);
  m_apPictures[index] =
      CCSpriteUrl::create(CheckImageFile("components", kMoreGamesTile).c_str(), url.c_str(), kMoreGamesTimeout);
  if (CCSpriteUrl* picture = m_apPictures[index]) {
    ScaleNodeToSize(picture, size);
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setPosition(CCPoint(0, 0));
    button->addChild(picture, 10);
  }
  if (IUIKit* kit = GetUIKit()) {
    CCNode* hint = kit->CreateGamepadKeyIcon(tile.key, button, CCPoint(size.width / 2, size.height / 2),
                                             CCPoint(0.5f, 0.5f), CCSize(64 * s, 64 * s), 0, nullptr);
    if (hint != nullptr) hint->runAction(PulseActionLarge());
  }
}

bool CGameUI_Dialog_MoreGames::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  for (int i = 0; i < kTileCount; ++i) {
    if (event->GetKeyCode() != kMoreGamesTiles[i].key) continue;
    PlayUISound(kMoreGamesClick);
    OpenRecommendation(i);
    break;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

void CGameUI_Dialog_MoreGames::OnRecommend1Button(CCObject*, unsigned int) { OpenRecommendation(0); }
void CGameUI_Dialog_MoreGames::OnRecommend2Button(CCObject*, unsigned int) { OpenRecommendation(1); }
void CGameUI_Dialog_MoreGames::OnRecommend3Button(CCObject*, unsigned int) { OpenRecommendation(2); }

void CGameUI_Dialog_MoreGames::OpenRecommendation(int index) {
  const std::string url = GetUITextByKey(kMoreGamesTiles[index].urlKey);
  // The address is a language text.
  OpenWebAddress(url, "CGameUI_Dialog_MoreGames", "tile " + std::to_string(index + 1) + "'s address");
}
