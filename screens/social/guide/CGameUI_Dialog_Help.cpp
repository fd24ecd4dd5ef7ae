/*
 * Builds a help dialog with a scrolling page list beside one page's title and body, and a button
 * to a web address. init makes the widgets with placeholder texts; the list gets its cells and the
 * labels their first page once the enter transition is done. List rests, taps and the up and down
 * keys all end in SetPage, which moves the list and rewrites both labels, so that these stay in
 * step. The button and its key share OpenHomePage.
 */
#include "screens/social/guide/CGameUI_Dialog_Help.h"

#include <algorithm>

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/util/actions/WebAddresses.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using namespace cocos2d;

namespace {

const char* const kHelpClickSound = "ui_click.ogg";
constexpr int kHelpOpenKey = 9010;
constexpr int kHelpUpKey = 9002;
constexpr int kHelpDownKey = 9006;
constexpr float kHelpKeyIconSide = 32;
// Shrinks the key picture for the top bar: 0.8 of 32 gives 25.6 units before the UI scale.
constexpr float kHelpTopBarIconShare = 0.8f;

// The text of the key that the format gives with the page's number.
std::string HelpPageText(const char* format, int page) { return GetUITextByKey(FormatUIText(format, page + 1).c_str()); }

}  // namespace

CCScene* CGameUI_Dialog_Help::scene() { return SceneWithNewDialog<CGameUI_Dialog_Help>(); }

// Pages count from 0 in the code but from 1 in the language keys: page 3 builds its key with the
// number 4. The range is not checked here; SetPage and BuildCatalogRow do that before they call.
std::string CGameUI_Dialog_Help::GetPageTitle(int page) { return HelpPageText("GAME_UI_HELP_TITLE_FMT", page); }

std::string CGameUI_Dialog_Help::GetPageContent(int page) { return HelpPageText("GAME_UI_HELP_CONTENT_FMT", page); }

CGameUI_Dialog_Help::~CGameUI_Dialog_Help() {
  // The catalogue was created with this dialog as its callback target; clearing it keeps a list
  // that is still alive from calling a destroyed dialog.
  if (m_pCatalog != nullptr) m_pCatalog->ClearTarget();
}

bool CGameUI_Dialog_Help::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  SwapUIPicture(dynamic_cast<CCSprite*>(m_pTitleOrnament), "frame", "GameUI_frame_dialogTitle_0.png");
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GLOBAL_LAB_HELP").c_str());
  CCLayer* content = GetContentLayer();
  // Without a content layer the dialog still counts as built, only without catalogue, labels and
  // button. SetPage and the entry step test their pointers for this reason.
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // The text column is what remains beside the list: 24 of margin, 260 of list and 24 of gap put
  // its left edge at 308, and 24 stay free on the right. At scale 1 an area 900 wide gives 568 of
  // text, centred on 592. The floor of 1 keeps a small area from giving a zero or negative size.
  const CCSize text(std::max(area.width - 260 * s - 72 * s, 1.0f), std::max(area.height - 48 * s, 1.0f));
  const float textLeft = 308 * s;
  const float textCentre = textLeft + text.width / 2;

  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_Help::BuildCatalogRow);
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_Help::OnCatalogRest);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_Help::OnCatalogTouched);
  m_pCatalog = GameUI_picker::create(false, CCSize(260 * s, area.height), CCSize(240 * s, 80 * s), 1, 0, 0, 0, false,
                                     0, callbacks);
  if (m_pCatalog != nullptr) {
    m_pCatalog->setAnchorPoint(CCPoint(0, 0));
    m_pCatalog->setPosition(CCPoint(24 * s, 0));
    content->addChild(m_pCatalog, 0);
  }
  m_pPageTitle = AddUILabel(content, " Title ", CCPoint(textCentre, area.height / 2 + 220 * s), CCPoint(0.5f, 1), 0,
                            3);
  if (m_pPageTitle != nullptr) m_pPageTitle->setColor(ccc3(255, 255, 255));
  // The body has a fixed box with top alignment and hangs from its upper left corner, so the first
  // line stays in place whatever the length of the page.
  m_pPageContent = CCLabelTTF::create(" Content ", text, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                      GetUIFontName(0), GetUIFontSize(0));
  if (m_pPageContent != nullptr) {
    m_pPageContent->setColor(ccc3(255, 255, 255));
    m_pPageContent->setAnchorPoint(CCPoint(0, 1));
    m_pPageContent->setPosition(CCPoint(textLeft, area.height / 2 + 160 * s));
    content->addChild(m_pPageContent, 0);
  }
  BuildHomePageButton(s, textCentre);
  if (IUIKit* kit = GetUIKit(); kit != nullptr && m_pTopBar != nullptr) {
    const float side = kHelpTopBarIconShare * kHelpKeyIconSide * s;
    kit->CreateGamepadKeyIcon(kHelpUpKey, m_pTopBar, CCPoint(140 * s, m_pTopBar->getContentSize().height / 2),
                              CCPoint(0, 0.5f), CCSize(side, side), 0,
                              "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_HELP_CATALOG");
  }
  return true;
}

// Runs from init after the content layer was checked, which is why the layer is used here without
// a test. centreX is the middle of the text column, so the button is centred under the page text
// and not in the dialog.
void CGameUI_Dialog_Help::BuildHomePageButton(float s, float centreX) {
  const bool partnerStore = Common_IsPartnerStoreChannel();
  const std::string name = partnerStore ? std::string("...") : GetUITextByKey("GAME_UI_GLOBAL_PRODUCT_HOMEPAGE_NAME");
  m_pHomePageButton = GameUI_customBtn::create(
      FormatUIText("GAME_UI_HELP_JUMP_LAB", {name}).c_str(), "GameUI_components_normalBtn_0.png",
      "GameUI_components_normalBtn_1.png", this, cccontrol_selector(CGameUI_Dialog_Help::OnHomePageButton),
      CCSize(600 * s, 40 * s));
  if (m_pHomePageButton == nullptr) return;
  m_pHomePageButton->setAnchorPoint(CCPoint(0.5f, 0));
  m_pHomePageButton->setPosition(CCPoint(centreX, 20 * s));
  GetContentLayer()->addChild(m_pHomePageButton, 3);
  // On the partner channel the button exists but is both hidden and disabled, and its label takes
  // dots in place of the product name.
  if (partnerStore) {
    m_pHomePageButton->setVisible(false);
    m_pHomePageButton->setEnabled(false);
  }
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kHelpOpenKey, m_pHomePageButton, CCPoint(4 * s, 20 * s), CCPoint(0, 0.5f),
                              CCSize(kHelpKeyIconSide * s, kHelpKeyIconSide * s), 0, nullptr);
  }
}

void CGameUI_Dialog_Help::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (m_pCatalog == nullptr) return;
  // Stays 0 up to this point, so OnKeyDown leaves the direction keys to the base class until the
  // catalogue is filled. The cells must be there before the list can scroll to one.
  m_nCatalogCells = kPageCount;
  m_pCatalog->SetCellCount(kPageCount);
  // Jumps without animation, so the book opens at its page instead of rolling there from the top;
  // SetPage then fills the labels.
  m_pCatalog->ScrollToIndex(kOpeningPage, false);
  SetPage(kOpeningPage);
}

void CGameUI_Dialog_Help::onExit() { CGameUI_Dialog_normalDialog::onExit(); }

void CGameUI_Dialog_Help::SetPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  if (m_pCatalog != nullptr) m_pCatalog->ScrollToIndex(page, true);
  m_nShownPage = page;
  if (m_pPageContent != nullptr) m_pPageContent->setString(GetPageContent(page).c_str());
  if (m_pPageTitle != nullptr) m_pPageTitle->setString(GetPageTitle(page).c_str());
}

void CGameUI_Dialog_Help::BuildCatalogRow(GameUI_picker* picker, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || index < 0 || index >= kPageCount) return;
  // Table cells are reused while the list scrolls, so the label of the page shown before has to go
  // first.
  cell->removeAllChildrenWithCleanup(true);
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  // The label takes 80 percent of the width and is centred: in a cell 240 wide it is 192, with 24
  // free on each side.
  CCLabelTTF* label = CCLabelTTF::create(GetPageTitle(index).c_str(), CCSize(size.width * 0.8f, size.height),
                                         kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, GetUIFontName(1),
                                         GetUIFontSize(1));
  if (label == nullptr) return;
  label->setColor(ccc3(255, 255, 0));
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(CCPoint(size.width / 2, size.height / 2));
  cell->addChild(label, 5);
}

void CGameUI_Dialog_Help::OnCatalogRest(int index) { SetPage(index); }

// The list reports no rest after its own animated scroll, so a tap shows
// its page at once.
void CGameUI_Dialog_Help::OnCatalogTouched(int index) {
  if (index < 0 || index >= kPageCount) return;
  // The list reports no rest after its own animated scroll: the page
  // changes now.
  SetPage(index);
}

void CGameUI_Dialog_Help::OnHomePageButton(CCObject*, unsigned int) { OpenHomePage(); }

void CGameUI_Dialog_Help::OpenHomePage() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (platform == nullptr) return;
  // May be null; the call below then gets an empty string in its place, so it is handed a valid
  // pointer either way.
  const char* address = platform->GetCoverPageUrl();
  // A build setting, but still an address handed to the system's opener.
  OpenWebAddress(address != nullptr ? address : "", "CGameUI_Dialog_Help", "the home page address");
}

bool CGameUI_Dialog_Help::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (code == kHelpOpenKey && IsControlUsable(m_pHomePageButton)) {
    PlayUISound(kHelpClickSound);
    OpenHomePage();
    return true;
  }
  // Asking for more than one cell also keeps the upper bound of the clamp above the lower one.
  if ((code == kHelpDownKey || code == kHelpUpKey) && m_pCatalog != nullptr && m_nCatalogCells > 1) {
    PlayUISound(kHelpClickSound);
    const int step = code == kHelpDownKey ? 1 : -1;
    // The step counts from the cell the list has chosen and stops at the ends: down from 48 asks
    // for 49 and stays at 48, up from 0 asks for -1 and stays at 0. The key counts as handled
    // there too.
    SetPage(std::clamp(m_pCatalog->GetChosenIndex() + step, 0, m_nCatalogCells - 1));
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
