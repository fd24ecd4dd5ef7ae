/*
 * Builds a dialog whose whole content is one friend panel in card mode, resting on the bottom
 * strip at the right edge. init creates the panel, places it and opens it while the dialog is
 * still off stage, so the panel's first tab is filled only after it has entered.
 */
#include "screens/social/friends/CGameUI_Dialog_Friends.h"

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/social/friends/CGameUI_friend_layer.h"

using namespace cocos2d;

CCScene* CGameUI_Dialog_Friends::scene() { return SceneWithNewDialog<CGameUI_Dialog_Friends>(); }

bool CGameUI_Dialog_Friends::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GLOBAL_LAB_FRIENDS").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr || m_pBottomStrip == nullptr) return false;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  m_pFriendPanel = CGameUI_friend_layer::create(this, CGameUI_friend_layer::kModeOpenCard, nullptr, 0, false,
                                                CCSize(240 * s, area.height + 10 * s),
                                                CGameUI_friend_layer::kSlideFromRight);
  if (m_pFriendPanel == nullptr) return false;
  m_pFriendPanel->ignoreAnchorPointForPosition(false);
  m_pFriendPanel->setAnchorPoint(CCPoint(1, 0));
  // Must come before Open: the slide ends at the point remembered here, and the lower right anchor
  // puts the panel's right edge on the content's.
  m_pFriendPanel->SetPanelPosition(CCPoint(area.width, m_pBottomStrip->getContentSize().height + 2 * s));
  m_pFriendPanel->Open();
  return true;
}

void CGameUI_Dialog_Friends::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Entering gave the dialog its keys; the open panel keeps them.
  if (m_pFriendPanel != nullptr && m_pFriendPanel->IsOpen()) DisableKeyEvents();
}
