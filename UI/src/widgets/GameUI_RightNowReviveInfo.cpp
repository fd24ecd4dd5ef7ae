/*
 * Offers a revive for credits through one button that carries the timer, price and caption as its
 * children. init builds the button switched off. UpdateReviveTimer then leads to UpdateOffer,
 * which hides everything and shows it again only when price, credits, the player's death and the
 * pending offer all agree. A tap and the shoulder key both end in OnReviveClicked, which sends the
 * purchase and clears the offer. Key events arrive only between onEnterTransitionDidFinish and
 * onExit.
 */
#include "UI/src/widgets/GameUI_RightNowReviveInfo.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_BuyRevive.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 3;
// The shared size of a controller key's hint.
constexpr float kKeyIconSize = 32.0f;
const char kPopSignClose[] = "GAME_EVENT_UI_POP_SIGN_CLOSE";
const char kTimerKey[] = "GAMEUI_REVIVE_TIMER";
const ccColor3B kPriceColour = {255, 255, 100};

CCLabelTTF* AddLabel(CCNode* parent, const char* text, const CCSize& dimensions, CCTextAlignment h,
                     const CCPoint& position, int z) {
  CCLabelTTF* label = CCLabelTTF::create(text, dimensions, h, kCCVerticalTextAlignmentCenter, GetUIFontName(kFont),
                                         GetUIFontSize(kFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 0));
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

// A missing local player counts as not dead, so a click then does nothing.
bool IsLocalPlayerDead() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  return player != nullptr && player->GetLifeState() == CActorPlayer::kDead;
}

}  // namespace

GameUI_RightNowReviveInfo* GameUI_RightNowReviveInfo::create() {
  auto* widget = new GameUI_RightNowReviveInfo();
  // The object isn't in the autorelease pool yet, so a failed one is deleted directly.
  if (!widget->init()) {
    delete widget;
    return nullptr;
  }
  widget->autorelease();
  return widget;
}

CCNode* GameUI_RightNowReviveInfo::CreateForFightScene() { return create(); }

bool GameUI_RightNowReviveInfo::init() {
  if (!CCLayer::init()) return false;
  const float s = GetUIScale();
  const float F = GetUIFontSize(kFont);
  const CCSize size = getContentSize();
  const CCSize button(500 * s, 80 * s);
  m_pButton = GameUI_customBtn::create("", "GameUI_components_recharge_vip_0.png",
                                       "GameUI_components_recharge_vip_1.png", this,
                                       cccontrol_selector(GameUI_RightNowReviveInfo::OnReviveClicked), button,
                                       GetUIFontName(kFont), F);
  // Without its button the widget still counts as built; the other methods test m_pButton before
  // they use it.
  if (m_pButton == nullptr) return true;
  m_pButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pButton->setPosition(CCPoint(size.width * 0.5f, 100 * s + size.height * 0.5f));
  addChild(m_pButton, 4);
  m_pButton->SetActive(false);

  // "1/1" is only a placeholder until UpdateOffer writes the first time. The label covers the
  // whole button with its text at the left, before the icon at 280 * s.
  m_pTimerLabel = AddLabel(m_pButton, "1/1", button, kCCTextAlignmentLeft, CCPoint(0, 0), 4);
  const float iconSide = 40 * s;
  const float iconX = 280 * s;
  if (CCSprite* credit = CreateUIPicture("icon", "GameUI_icon_credit.png")) {
    ScaleNodeToFit(credit, CCSize(iconSide, iconSide), 0);
    credit->setAnchorPoint(CCPoint(0, 0));
    credit->setPosition(CCPoint(iconX, (button.height - iconSide) * 0.5f));
    m_pButton->addChild(credit, 3);
  }
  // The price as it is now; later record loads change only the decision.
  const std::string price = std::to_string(g_RecordServerConfig.m_nRevivePrice);
  // The parts follow each other from left to right. At s = 1 the icon takes 280 to 320, the price
  // starts at 330 and is 2 * F wide, and the caption starts 10 after it.
  const float priceX = iconX + iconSide + 10 * s;
  m_pPriceLabel = AddLabel(m_pButton, price.c_str(), CCSize(2 * F, button.height), kCCTextAlignmentLeft,
                           CCPoint(priceX, 0), 3);
  if (m_pPriceLabel != nullptr) m_pPriceLabel->setColor(kPriceColour);
  const std::string caption = GetUITextByKey("GAMEUI_RIGHT_NOW_REVIVE");
  m_pCaptionLabel = AddLabel(m_pButton, caption.c_str(), CCSize(5 * F, button.height), kCCTextAlignmentLeft,
                             CCPoint(priceX + 2 * F + 10 * s, 0), 3);
  if (IUIKit* kit = GetUIKit()) {
    const CCSize own = m_pButton->getContentSize();
    kit->CreateGamepadKeyIcon(kShoulderKey, m_pButton, CCPoint(own.width * 0.5f, own.height * 0.5f),
                              CCPoint(0.5f, 0.5f), CCSize(1.5f * kKeyIconSize * s, 0.8f * kKeyIconSize * s), 0,
                              nullptr);
  }
  return true;
}

// The observer is added only once the scene's transition is over, so a key pressed during it can't
// buy a revive.
void GameUI_RightNowReviveInfo::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(GameUI_RightNowReviveInfo::OnKeyDown), kUIKeyDownEvent, nullptr);
}

void GameUI_RightNowReviveInfo::onExit() {
  CCLayer::onExit();
  // The notification centre doesn't retain its observers, so the widget has to leave before it can
  // be destroyed.
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kUIKeyDownEvent);
}

void GameUI_RightNowReviveInfo::draw() { CCNode::draw(); }

bool GameUI_RightNowReviveInfo::IsOfferAffordable(int32_t price, int32_t credits, bool dead) {
  // The credits must exceed the price: at a price of 50, a player with 50 gets no offer and one
  // with 51 does. A price of 0 or less turns the offer off.
  return price > 0 && dead && credits > price;
}

int32_t GameUI_RightNowReviveInfo::SecondsToRevive(float deathCamera, float countdown) {
  // Times of 1.5 and 3.2 add up to 5.7 and give 5. Negative times count as 0 one by one, so
  // neither shortens the other and the result is at least 1.
  const float left = std::max(deathCamera, 0.0f) + std::max(countdown, 0.0f) + 1.0f;
  // A count-down far beyond any battle's length stays a sane number.
  return left < 1.0e6f ? static_cast<int32_t>(left) : 1000000;
}

void GameUI_RightNowReviveInfo::UpdateReviveTimer(CCNode* widget) {
  if (auto* revive = dynamic_cast<GameUI_RightNowReviveInfo*>(widget)) revive->UpdateOffer();
}

void GameUI_RightNowReviveInfo::UpdateOffer() {
  // Everything goes off first, so each early return below leaves the offer hidden. The button is
  // switched off as well as the layer because OnKeyDown asks the button, not the layer.
  setVisible(false);
  if (m_pButton != nullptr) m_pButton->SetActive(false);
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  if (player == nullptr || mine == nullptr) return;
  // The decision uses the current price, while the price label keeps the one read in init.
  if (!IsOfferAffordable(g_RecordServerConfig.m_nRevivePrice, mine->m_Role.GetCredits(),
                         player->GetLifeState() == CActorPlayer::kDead)) {
    return;
  }
  if (m_pTimerLabel != nullptr) {
    std::string text;
    // Here the format itself comes from the text table, with the seconds as its one value.
    CheckedFormat(&text, GetUITextByKey(kTimerKey).c_str(),
                  {SecondsToRevive(player->GetDeathCameraTimer(), player->GetReviveCountdown())});
    // The text holds whole seconds, so most frames leave the label alone.
    if (text != m_pTimerLabel->getString()) m_pTimerLabel->setString(text.c_str());
  }
  // The timer is written before the offer is asked for, so it is already current in the frame the
  // button appears.
  const bool offered = GetReviveNowOffer() == 1;
  setVisible(offered);
  if (m_pButton != nullptr) m_pButton->SetActive(offered);
}

void GameUI_RightNowReviveInfo::OnReviveClicked(CCObject*, unsigned int) {
  // The player may have revived since the last UpdateOffer, so the death is checked again before
  // anything is bought.
  if (!IsLocalPlayerDead()) return;
  // Hiding the button at once keeps a second tap or key press from sending another request before
  // the next UpdateOffer, which then asks for the offer cleared below.
  setVisible(false);
  if (m_pButton != nullptr) m_pButton->SetActive(false);
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kPopSignClose);
  CGameHttp_BuyRevive::GetSharedInstance()->Request();
  ClearReviveNowOffer();
}

void GameUI_RightNowReviveInfo::OnKeyDown(CCObject* object) {
  // While a message box is open, the shoulder key must not buy a revive behind it.
  if (IsMessageBoxOpen()) return;
  auto* key = dynamic_cast<CUIKeyEvent*>(object);
  if (key == nullptr) return;
  if (key->GetKeyCode() != kShoulderKey && key->GetKeyCode() != kShoulderKeyAlt) return;
  // A node's isVisible tells only its own flag, not its parent's, so this relies on the button
  // being switched together with the layer. The key then takes the same path as a tap.
  if (m_pButton != nullptr && m_pButton->isVisible() && m_pButton->isEnabled()) OnReviveClicked(m_pButton, 0);
}
