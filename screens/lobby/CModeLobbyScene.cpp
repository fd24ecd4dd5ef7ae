/*
 * Turns controller keys into a chosen mode, a focused shop button or a press of the enter button.
 * OnKeyDown offers a key to HandleOwnKeyDown first and passes it to GameUI_normalScene when
 * nothing here takes it. m_nFocusArea decides whether the d-pad walks the icons or the shop
 * column, while the derived lobby supplies what selecting, entering and a trigger tap do.
 * UpdateFrame polls the held keys to keep the hints in step.
 */
#include "screens/lobby/CModeLobbyScene.h"

#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/LobbyControls.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;

namespace {

const char* const kModeLobbyClick = "ui_click.ogg";

bool IsModeLobbyPressable(extension::CCControl* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

}  // namespace

// The places are copied, so the caller's array need not outlive the call; an index in the vector
// is the mode number.
CModeLobbyScene::CModeLobbyScene(const CCPoint* places, int count) : m_vecPlaces(places, places + count) {}

int CModeLobbyScene::FindNeighbour(int from, int keyCode) const {
  return CLevelIcon::FindNeighbourIndex(m_vecPlaces, from, keyCode);
}

void CModeLobbyScene::BuildShopFocusFrame() {
  CCLayer* column = GetShopColumn();
  if (IsGamepadConnected() != 1 || column == nullptr) return;
  const float s = GetUIScale();
  // Without a controller the frame stays null, which ShowLobbyShopFocus accepts. Its place here is
  // provisional: focusing a button moves it there.
  m_pShopFocusFrame = PlaceUIPicture(column, "components", "GameUI_components_millitarysupport_1.png",
                                     CCSize(80 * s, 80 * s), CCPoint(0.5f, 1), CCPoint(0, 0), 4);
  if (m_pShopFocusFrame != nullptr) m_pShopFocusFrame->setVisible(false);
}

void CModeLobbyScene::SetShopButtonFocus(int tag, bool focused) {
  ShowLobbyShopFocus(this, m_pShopFocusFrame, m_pEnterButton, tag, focused);
}

void CModeLobbyScene::SetEnterButtonActive(bool active) {
  if (m_pEnterButton != nullptr) m_pEnterButton->SetActive(active);
}

// Steps through the tags 1000 to 1003 as a ring: 9002 on 1000 goes to 1003, 9004 or 9006 on 1003
// goes back to 1000.
bool CModeLobbyScene::HandleTopBarKey(int code) {
  switch (code) {
    case 9000:
      m_nFocusArea = kFocusIcons;
      SetShopButtonFocus(m_nFocusedShopTag, false);
      // Restores the earlier choice, so SelectMode(-1, false) must leave m_nSelectedMode as it was
      // when the focus moved to the column.
      SelectMode(m_nSelectedMode, true);
      return true;
    case 9002:
      m_nFocusedShopTag = m_nFocusedShopTag <= kUAVShopTag ? kArmoryBarTag : m_nFocusedShopTag - 1;
      SetShopButtonFocus(m_nFocusedShopTag, true);
      return true;
    case 9004:
    case 9006:
      m_nFocusedShopTag = m_nFocusedShopTag >= kArmoryBarTag ? kUAVShopTag : m_nFocusedShopTag + 1;
      SetShopButtonFocus(m_nFocusedShopTag, true);
      return true;
    default:
      return false;
  }
}

// Only 9004 with no neighbour leaves the icons. Another direction without a neighbour selects the
// present mode again, so the key still clicks and counts as handled.
bool CModeLobbyScene::HandleFocusKey(int code) {
  if (m_nFocusArea == kFocusTopBar) return HandleTopBarKey(code);
  if (code != 9000 && code != 9002 && code != 9004 && code != 9006) return false;
  const int next = FindNeighbour(m_nSelectedMode, code);
  if (next == -1 && code == 9004) {
    PlayUISound(kModeLobbyClick);
    m_nFocusArea = kFocusTopBar;
    m_nFocusedShopTag = kUAVShopTag;
    // Every icon looks unselected; the choice is kept for the way back.
    SelectMode(-1, false);
    SetShopButtonFocus(kUAVShopTag, true);
    return true;
  }
  SelectMode(next != -1 ? next : m_nSelectedMode, true);
  return true;
}

bool CModeLobbyScene::HandleOwnKeyDown(int code) {
  if (code == kConfirmKey) {
    // A hidden or disabled button leaves the key unhandled, and OnKeyDown then gives it to the
    // base class.
    if (!IsModeLobbyPressable(m_pEnterButton)) return false;
    PlayUISound(kModeLobbyClick);
    PressEnterButton();
    return true;
  }
  return HandleFocusKey(code);
}

bool CModeLobbyScene::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (!IsLobbyTriggerOrShoulderHeld() && HandleOwnKeyDown(code)) return true;
  // The press time is shared through the campaign lobby's static, so a press and its release can
  // be matched even when different lobbies receive them.
  if (IsLobbyLeftTrigger(code)) CGameUI_Scene_Lobby_Campaign::s_fTriggerDownTime = GetGameTime();
  return GameUI_normalScene::OnKeyDown(event);
}

bool CModeLobbyScene::OnKeyUp(CUIKeyEvent* event) {
  float& pressed = CGameUI_Scene_Lobby_Campaign::s_fTriggerDownTime;
  if (IsLobbyLeftTrigger(event->GetKeyCode()) &&
      GetGameTime() - pressed < CGameUI_Scene_Lobby_Campaign::kTriggerTapSeconds && OnTriggerTap()) {
    // Cleared so that one press is not taken for a second tap at a later release. A tap that
    // opened nothing keeps its time and goes on to the base class.
    pressed = 0;
    return true;
  }
  return GameUI_normalScene::OnKeyUp(event);
}

void CModeLobbyScene::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (m_pConfirmKeyIcon == nullptr) return;
  const bool held = IsLobbyTriggerOrShoulderHeld();
  // Equal means wrong here: a visible icon with a key held must hide, a hidden one with none held
  // must show.
  if (m_pConfirmKeyIcon->isVisible() == held) m_pConfirmKeyIcon->setVisible(!held);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetKeysActive(!held);
}

void CModeLobbyScene::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(enabled);
  if (enabled) SetEnterButtonActive(true);
}
