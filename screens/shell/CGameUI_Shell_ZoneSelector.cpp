/*
 * Lays out one row from left to right: the server caption, a box with the chosen zone's status,
 * name and mark, and the button that opens the zone list. BuildPanel reads the chosen zone from
 * g_AccountInfo on each entry, so a zone picked in the list shows the next time this panel enters.
 * Buttons and controller keys lead to the same methods for confirming, returning and opening the
 * list.
 */
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"

#include <string>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CZoneEntry.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Shell_ZoneList.h"

using namespace cocos2d;

namespace {

constexpr const char* kSelectorClickSound = "ui_click.ogg";

// Adds the label left-anchored at x on the row's centre line; the x after it.
float PlaceOnRow(CCNode* parent, CCLabelTTF* label, float x, float y) {
  // A missing label takes no room, so a zone without a mark needs no special case in the caller.
  if (label == nullptr) return x;
  label->setAnchorPoint(CCPoint(0, 0.5f));
  label->setPosition(CCPoint(x, y));
  parent->addChild(label, 1);
  // The content size leaves out the node's own scale, so the width is multiplied by it to get the
  // real right end.
  return x + label->getContentSize().width * label->getScaleX();
}

}  // namespace

CGameUI_Shell_ZoneSelector* CGameUI_Shell_ZoneSelector::create() { return CreatePanel<CGameUI_Shell_ZoneSelector>(); }

void CGameUI_Shell_ZoneSelector::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_ZoneSelector::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

void CGameUI_Shell_ZoneSelector::BuildPanel() {
  g_nCurShellPanel = kPanelMark;
  AddReturnButton("");
  AddConfirmButton("GameUI_Shell_normalLogin_login");

  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();
  const float y = content.height / 2;
  float left = PlaceOnRow(m_pContentLayer,
                          CGameUI_Shell_ZoneList::CreateZoneLabel(
                              GetUITextByKey("GAMEUI_SHELL_MORMALLOGIN_LBL_SERVER").c_str(), ccColor3B{255, 255, 255}),
                          0, y);
  // Without the button, the box may run up to the content's right edge.
  float right = content.width;
  const std::string caption = GetUITextByKey("GameUI_Shell_normalLogin_server");
  if (GameUI_customBtn* zones = GameUI_customBtn::create(
          caption.c_str(), "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png", this,
          cccontrol_selector(CGameUI_Shell_ZoneSelector::OnZoneButton), CCSize(160 * s, 60 * s), GetUIFontName(5),
          GetUIFontSize(5))) {
    zones->setAnchorPoint(CCPoint(1, 0.5f));
    zones->setPosition(CCPoint(content.width, y));
    m_pContentLayer->addChild(zones);
    zones->SetTouchPriority(kTouchPriority);
    if (IUIKit* kit = GetUIKit()) {
      kit->CreateGamepadKeyIcon(9021, zones, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f), CCSize(32 * s, 32 * s), 0,
                                nullptr);
    }
    // With content 800 wide and a button of 160, the box's limit moves to 640.
    right = zones->boundingBox().getMinX();
  }

  left += 10 * s;
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    // Fills what is left between caption and button, less a gap of 10. At scale 1, a left of 80
    // and a right of 640 give a width of 550; a row too narrow gives 0, not a negative width.
    ScaleNodeToSize(frame, CCSize(std::max(0.0f, right - 10 * s - left), 30 * s));
    frame->setAnchorPoint(CCPoint(0, 0.5f));
    frame->setPosition(CCPoint(left, y));
    m_pContentLayer->addChild(frame);
  }

  // The chosen zone's entry gives its status and mark; a zone the list no
  // longer holds shows its name alone.
  CCDictionary* zone =
      CZoneEntry::FindById(g_AccountInfo.m_pZoneList, std::to_string(g_AccountInfo.m_nZoneId));
  float x = left + 5 * s;
  // Each label starts where the one before ended. From x 85, a status 40 wide puts the name at 135
  // at scale 1.
  if (zone != nullptr) x = PlaceOnRow(m_pContentLayer, CGameUI_Shell_ZoneList::CreateStatusLabel(zone), x, y) + 10 * s;
  const std::string name =
      zone != nullptr ? CZoneEntry::Text(zone, ApiNames::Bootstrap::kZoneName) : g_AccountInfo.m_strZoneName;
  x = PlaceOnRow(m_pContentLayer, CGameUI_Shell_ZoneList::CreateZoneLabel(name.c_str(), ccColor3B{255, 255, 255}), x,
                 y);
  if (zone != nullptr) PlaceOnRow(m_pContentLayer, CGameUI_Shell_ZoneList::CreateNewMark(zone), x + 10 * s, y);
}

void CGameUI_Shell_ZoneSelector::ClearPanel() { ClearContent(); }

void CGameUI_Shell_ZoneSelector::OnConfirmButton() { SetCoverStateAndClose(kServerEnterState); }

void CGameUI_Shell_ZoneSelector::OnReturnButton() { ReturnBack(); }

void CGameUI_Shell_ZoneSelector::OpenZoneList() {
  // The list is shown over this panel's own parent, so there is nowhere to put it until that is
  // set.
  if (m_pParentScene == nullptr) {
    HttpLog("The zone list needs the zone selector to be shown first");
    return;
  }
  if (CGameUI_Shell_ZoneList* list = CGameUI_Shell_ZoneList::create()) list->ShowPanel(m_pParentScene, this, true);
}

void CGameUI_Shell_ZoneSelector::OnZoneButton(CCObject*, unsigned int) { OpenZoneList(); }

bool CGameUI_Shell_ZoneSelector::OnKeyDown(CUIKeyEvent* event) {
  // While the zone list is open its mark replaces this one, so the keys both panels use do not act
  // here as well.
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    case 9010:
    case 9060:
      PlayUISound(kSelectorClickSound);
      OnConfirmButton();
      return true;
    case 9011:
      PlayUISound(kSelectorClickSound);
      OnReturnButton();
      return true;
    case 9021:
      PlayUISound(kSelectorClickSound);
      OpenZoneList();
      return true;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
}
