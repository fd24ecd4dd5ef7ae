/*
 * Runs an automatic match search and shows either a spinner or a failure with a retry button.
 * scene stores the wanted modes and map after init, onEnter subscribes to the two failure events
 * and shows the mode, and the search starts only when the scene transition has finished.
 * StartSearch and ShowFailure are the two opposite states: each sets the buttons, spinner, status
 * text and waiting display. Failures arrive as notifications, not as a result of QuickJoin.
 */
#include "screens/rooms/CGameUI_Dialog_autoSearch.h"

#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCRotateBy.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/AutoMatchDialogState.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/RoomEntryTexts.h"

using namespace cocos2d;

namespace {

const char* const kNoValidLevelEvent = "game_event_CreateRoomFaild_NoHaveValidLevel";
const char* const kNoFreeServerEvent = "game_event_CreateRoomFaild_NoHaveFreePS";
constexpr int kSpinnerTag = 1;

extension::CCNotificationCenter* Centre() { return extension::CCNotificationCenter::sharedNotificationCenter(); }

}  // namespace

CCScene* CGameUI_Dialog_autoSearch::scene(int competitionMode, int gameMode, int mapId) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_autoSearch* dialog = create()) {
    // The search is stored after init has already run, so init still sees the default modes;
    // onEnter puts the right picture and name in place.
    dialog->SetSearch(competitionMode, gameMode, mapId);
    scene->addChild(dialog);
  }
  return scene;
}

CGameUI_Dialog_autoSearch* CGameUI_Dialog_autoSearch::create() {
  auto* dialog = new CGameUI_Dialog_autoSearch();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CGameUI_Dialog_autoSearch::CGameUI_Dialog_autoSearch() { setTag(kNodeTag); }

void CGameUI_Dialog_autoSearch::SetSearch(int competitionMode, int gameMode, int mapId) {
  m_nCompetitionMode = competitionMode;
  m_nGameMode = gameMode;
  m_nMapId = mapId;
}

bool CGameUI_Dialog_autoSearch::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_AUTOMATCH_TITLE").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // At scale 1 with the middle at y 300, the picture stands on 320, the name hangs from 316, the
  // status from 280, and the spinner is centred at 210.
  const CCPoint middle(area.width / 2, area.height / 2);
  m_pModePicture = PlaceUIPicture(content, "icon", BattleModePicture(m_nGameMode, m_nCompetitionMode).c_str(),
                                  CCSize(360 * s, 160 * s), CCPoint(0.5f, 0), CCPoint(middle.x, middle.y + 20 * s), 1);
  m_pModeName = CreateUILabel("", 0, GetUIFontSize(0));
  if (m_pModeName != nullptr) {
    m_pModeName->setAnchorPoint(CCPoint(0.5f, 1));
    m_pModeName->setPosition(CCPoint(middle.x, middle.y + 16 * s));
    content->addChild(m_pModeName, 2);
  }
  m_pStatus = CreateUILabel(GetUITextByKey("GAME_UI_AUTOMATCH_WORKING").c_str(), 0, GetUIFontSize(0));
  if (m_pStatus != nullptr) {
    m_pStatus->setAnchorPoint(CCPoint(0.5f, 1));
    m_pStatus->setPosition(CCPoint(middle.x, middle.y - 20 * s));
    content->addChild(m_pStatus, 2);
  }
  const CCPoint spinnerAt(middle.x, middle.y - 90 * s);
  m_pSpinner = PlaceUIPicture(content, "components", "GameUI_components_loading.png", CCSize(60 * s, 60 * s),
                              CCPoint(0.5f, 0.5f), spinnerAt, 2);
  m_pTryAgain = GameUI_customBtn::create(GetUITextByKey("GAME_UI_AUTOMATCH_TRYAGAIN").c_str(),
                                         "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                         this, cccontrol_selector(CGameUI_Dialog_autoSearch::OnTryAgain),
                                         CCSize(180 * s, 50 * s));
  if (m_pTryAgain != nullptr) {
    // The button takes the spinner's exact place, so the two must not be shown together;
    // StartSearch and ShowFailure switch them in opposite directions.
    m_pTryAgain->setPosition(spinnerAt);
    content->addChild(m_pTryAgain, 3);
  }
  // Both buttons start inactive and come on only through ShowFailure.
  SetButtonsActive(false);
  return true;
}

void CGameUI_Dialog_autoSearch::SetButtonsActive(bool on) {
  if (m_pTryAgain != nullptr) m_pTryAgain->SetActive(on);
  // A picture button has its own SetActive; another kind of back button is hidden and disabled
  // separately. A null back button fails the cast and the second test, so nothing happens.
  if (auto* close = dynamic_cast<CPictureButton*>(m_pBackButton)) {
    close->SetActive(on);
  } else if (m_pBackButton != nullptr) {
    m_pBackButton->setVisible(on);
    m_pBackButton->setEnabled(on);
  }
}

void CGameUI_Dialog_autoSearch::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Subscribed before StartSearch can run, so a failure posted during the QuickJoin call itself is
  // heard as well.
  Centre()->addObserver(this, callfuncO_selector(CGameUI_Dialog_autoSearch::OnNoValidLevel), kNoValidLevelEvent,
                        nullptr);
  Centre()->addObserver(this, callfuncO_selector(CGameUI_Dialog_autoSearch::OnNoFreeServer), kNoFreeServerEvent,
                        nullptr);
  SwapUIPicture(m_pModePicture, "icon", BattleModePicture(m_nGameMode, m_nCompetitionMode).c_str());
  if (m_pModeName != nullptr) m_pModeName->setString(BattleModeText(m_nCompetitionMode, false).c_str());
}

void CGameUI_Dialog_autoSearch::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Marked open before the search starts and cleared in onExit. cocos2d calls this method again
  // when a covered scene returns to the top, which starts a fresh search.
  SetAutoMatchDialogOpen(true);
  StartSearch();
}

void CGameUI_Dialog_autoSearch::StartSearch() {
  SetButtonsActive(false);
  if (m_pSpinner != nullptr) {
    m_pSpinner->setVisible(true);
    // Earlier turns are stopped first, or a retry could add a second rotation to one still running
    // and the spinner would turn at double speed.
    m_pSpinner->stopAllActions();
    // One full turn of 360 degrees each second, repeated until the actions are stopped.
    CCAction* turn = CCRepeatForever::create(CCRotateBy::create(1.0f, 360.0f));
    turn->setTag(kSpinnerTag);
    m_pSpinner->runAction(turn);
  }
  if (m_pStatus != nullptr) m_pStatus->setString(GetUITextByKey("GAME_UI_AUTOMATCH_WORKING").c_str());
  // Turned on before the request, so that ShowFailure can turn it off even when the failure comes
  // back within the call below.
  ShowHttpWaiting(1);
  // Only the competition mode and the map go into the request; the game mode is used here just to
  // choose the picture.
  GameUI_netInterface::GetSharedInstance()->QuickJoin(m_nCompetitionMode, m_nMapId);
}

// A retry repeats the search with the same stored modes and map.
void CGameUI_Dialog_autoSearch::OnTryAgain(CCObject*, unsigned int) { StartSearch(); }

void CGameUI_Dialog_autoSearch::ShowFailure(const char* textKey) {
  ShowHttpWaiting(0);
  // The close button becomes usable again here too, so after a failure the player can leave or try
  // again.
  SetButtonsActive(true);
  if (m_pSpinner != nullptr) {
    m_pSpinner->stopAllActions();
    m_pSpinner->setVisible(false);
  }
  if (m_pStatus != nullptr) m_pStatus->setString(GetUITextByKey(textKey).c_str());
}

void CGameUI_Dialog_autoSearch::OnNoValidLevel(CCObject*) {
  ShowFailure("GAME_UI_AUTOMATCH_CREATE_FAILED_INVALID_LEVEL");
}

void CGameUI_Dialog_autoSearch::OnNoFreeServer(CCObject*) {
  ShowFailure("GAME_UI_AUTOMATCH_CREATE_FAILED_NOT_HAVE_FREE_PS");
}

void CGameUI_Dialog_autoSearch::onExit() {
  // Pairs with addObserver in onEnter by target and event name; a subscription left behind would
  // let the events call a dialog that is no longer on stage.
  Centre()->removeObserver(this, kNoValidLevelEvent);
  Centre()->removeObserver(this, kNoFreeServerEvent);
  if (m_pSpinner != nullptr) m_pSpinner->stopAllActions();
  CGameUI_Dialog_normalDialog::onExit();
  // Cleared after the base exit, so the open mark holds until the dialog has finished leaving.
  SetAutoMatchDialogOpen(false);
}
