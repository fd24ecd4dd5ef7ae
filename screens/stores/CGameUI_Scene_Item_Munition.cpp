/*
 * Shows how many of the selected merchandise the player owns and leads a new player through a
 * first purchase. The guide runs as a chain: OnEntered picks the guide's merchandise,
 * OnPricesSettled shows the first message, and OnFreshGuide answers each step by setting up the
 * next. TakesPurchase and TakesBack hand the matching button presses to the guide. While the first
 * message is up the top bar stays disabled, until OnFreshGuide receives that step.
 */
#include "screens/stores/CGameUI_Scene_Item_Munition.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

namespace {

// Guide steps of the shop.
constexpr int32_t kMunitionGuideMessageStep = 30;
constexpr int32_t kMunitionGuideBuyStep = 31;
constexpr int32_t kMunitionGuideBackMessageStep = 32;
constexpr int32_t kMunitionGuideBackStep = 33;
constexpr int32_t kMunitionGuideDoneStep = 34;

}  // namespace

cocos2d::CCScene* CGameUI_Scene_Item_Munition::scene(int context, int wantedSelection) {
  return MakeScene(new CGameUI_Scene_Item_Munition(), kNodeTag, context, wantedSelection);
}

int CGameUI_Scene_Item_Munition::HintFlag() const { return SGameOption::kUI1stHint_ItemSupplies; }

void CGameUI_Scene_Item_Munition::ShowHolding(const SMerchandiseDesc& row) {
  const SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  // Without a player record the label shows 0 owned.
  const int32_t owned = mine != nullptr ? mine->GetItemCount(row.m_nMerchandiseId) : 0;
  if (cocos2d::CCLabelTTF* label = GetStatusLabel()) {
    label->setString(FormatUIText("GAME_UI_ITEM_LAB_MY_NUM", owned).c_str());
  }
}

void CGameUI_Scene_Item_Munition::OnEntered() {
  if (GameUI_freshGuide::GetSharedInstance()->IsStepPending(kMunitionGuideMessageStep)) {
    // While the first guide step is pending this replaces the selection passed to scene(), so the
    // guide's purchase is about its own merchandise.
    SetWantedSelection(kGuideMerchandise);
  }
}

// Runs on failure too: online without a reply the guide or the hint can still appear, while
// offline without a reply neither does.
void CGameUI_Scene_Item_Munition::OnPricesSettled(bool replied) {
  m_bGuideMessageShown = false;
  // The guide needs a row to buy, so it starts only online with a filled list. The result of
  // ShowGuideMessage then decides whether the top bar is locked.
  if (IsOnline() && GetList() != nullptr && !GetRows().empty()) {
    m_bGuideMessageShown =
        GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(kMunitionGuideMessageStep, this, getParent());
  }
  if (m_bGuideMessageShown) {
    SetTopBarEnabled(false);
    return;
  }
  SetTopBarEnabled(true);
  // Entering offline keeps the hint for a visit with the shop's prices.
  if (replied || IsOnline()) ShowFirstVisitHint();
}

bool CGameUI_Scene_Item_Munition::TakesBack() {
  return GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kMunitionGuideBackStep, this);
}

bool CGameUI_Scene_Item_Munition::TakesPurchase() {
  return GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kMunitionGuideBuyStep, this);
}

bool CGameUI_Scene_Item_Munition::ListKeysAllowed() const {
  // Steps below 34 keep the list keys off, so keys cannot move the selection away from the guide's
  // merchandise.
  return GameUI_freshGuide::GetSharedInstance()->GetGuideStep() >= kMunitionGuideDoneStep;
}

void CGameUI_Scene_Item_Munition::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  switch (step) {
    case kMunitionGuideMessageStep:
      m_bGuideMessageShown = false;
      SetTopBarEnabled(true);
      // The buy button is activated before the pointer is put on it, as the guide now waits for
      // that press.
      if (GameUI_customBtn* buy = GetBuyButton()) {
        buy->SetActive(true);
        const cocos2d::CCSize size = buy->boundingBox().size;
        // The pointer sits at 20% of the width and 80% of the height: on a 200 by 50 button that
        // is (40, 40).
        guide->ShowGuidePointer(kMunitionGuideBuyStep, buy,
                                cocos2d::CCPoint(0.2f * size.width, 0.8f * size.height), 3);
      }
      break;
    case kMunitionGuideBuyStep:
      // Step 34 is sent as soon as the purchase step arrives, before the back message and pointer.
      // SetGuideStep with 34 follows only at the back step.
      guide->SendGuideStep(kMunitionGuideDoneStep);
      guide->ShowGuideMessage(kMunitionGuideBackMessageStep, this, getParent());
      break;
    case kMunitionGuideBackMessageStep:
      // Without a player bar there is no back button to point at, so no pointer for step 33 is
      // shown.
      if (GameUI_playerBar::IsCreated()) {
        GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
        bar->SetBackButtonEnabled(true);
        bar->ShowBackButton();
        guide->ShowGuidePointer(kMunitionGuideBackStep, bar, cocos2d::CCPoint(80, 10), 0);
      }
      break;
    case kMunitionGuideBackStep:
      // The guide's own step is set to 34 before the scene is popped, which also satisfies
      // ListKeysAllowed from here on.
      guide->SetGuideStep(kMunitionGuideDoneStep);
      guide->SendGuideStep(kMunitionGuideDoneStep);
      cocos2d::CCDirector::sharedDirector()->popScene();
      ResumeGame();
      break;
    default:
      break;
  }
}
