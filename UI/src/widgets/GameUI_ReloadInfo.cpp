/*
 * Runs the reload count-down as two states told apart by m_fRemaining: below kEnded the widget is
 * idle, otherwise a reload is followed. While idle, Refresh polls the local player's weapon, and a
 * time above kEnded becomes the total and starts the display. While running, UpdateReload takes
 * over the weapon's time, redraws the number and widens the fill, until the time falls below
 * kEnded and everything is hidden.
 */
#include "UI/src/widgets/GameUI_ReloadInfo.h"

#include <cstdio>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 3;
// Times below a thousandth of a second count as ended, so a tiny float remainder can't keep a
// reload open.
constexpr float kEnded = 0.001f;

void SetShown(CCNode* node, bool shown) {
  if (node != nullptr && node->isVisible() != shown) node->setVisible(shown);
}

// The reload pictures' place: below the window's centre.
CCPoint PictureCentre() {
  const CCSize window = GetLandscapeWinSize();
  return CCPoint(window.width * 0.5f, window.height * 0.5f - 60 * GetUIScale());
}

}  // namespace

CCNode* GameUI_ReloadInfo::CreateForFightScene() { return create(); }

bool GameUI_ReloadInfo::BuildNodes() {
  const float s = GetUIScale();
  const CCSize window = GetLandscapeWinSize();
  m_pTimeLabel = CreateUILabel("", kFont, GetUIFontSize(kFont));
  if (m_pTimeLabel == nullptr) return false;
  m_pTimeLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pTimeLabel->setPosition(CCPoint(window.width * 0.5f, window.height * 0.5f));
  addChild(m_pTimeLabel, 2);
  m_PictureSize = CCSize(120 * s, 120 * s);
  m_pFramePicture = CreateUIPicture("frame", "GameUI_frame_reload_0.png");
  if (m_pFramePicture != nullptr) {
    ScaleNodeToSize(m_pFramePicture, m_PictureSize);
    m_pFramePicture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pFramePicture->setPosition(PictureCentre());
    addChild(m_pFramePicture, 3);
    m_pFramePicture->setVisible(false);
  }
  return true;
}

bool GameUI_ReloadInfo::ReadReloadLeft(float* seconds) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  CBaseWeapon* weapon = player != nullptr ? player->GetCurrentWeapon() : nullptr;
  if (weapon == nullptr) return false;
  *seconds = weapon->GetRemainingReloadTime();
  return true;
}

void GameUI_ReloadInfo::Refresh() {
  if (m_fRemaining >= kEnded) {
    UpdateReload();
    return;
  }
  float left = -1.0f;
  if (!ReadReloadLeft(&left)) return;
  m_fRemaining = left;
  if (m_fRemaining > kEnded) {
    // The total is the time left when the reload is first seen, so the fill starts at 0 even if
    // part of the reload has already passed. Both times must be set before StartReload, which
    // prints m_fRemaining.
    m_fTotal = m_fRemaining;
    StartReload();
  } else {
    m_fRemaining = -1.0f;
    HideReload();
  }
}

void GameUI_ReloadInfo::ShowTime(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%0.2f", seconds);
  m_pTimeLabel->setString(text);
  SetShown(m_pTimeLabel, true);
}

void GameUI_ReloadInfo::StartReload() {
  ShowTime(m_fRemaining);
  // Each reload gets a new fill sprite. The old one is taken off its parent first, and the pointer
  // is cleared in case the new picture can't be made.
  if (m_pFillPicture != nullptr) {
    m_pFillPicture->removeFromParentAndCleanup(true);
    m_pFillPicture = nullptr;
  }
  m_pFillPicture = CreateUIPicture("frame", "GameUI_frame_reload_1.png");
  if (m_pFillPicture != nullptr) {
    m_pFillPicture->ignoreAnchorPointForPosition(false);
    // Anchored at the middle of its left edge, the fill keeps that edge in place and grows to the
    // right.
    m_pFillPicture->setAnchorPoint(CCPoint(0, 0.5f));
    const CCPoint centre = PictureCentre();
    m_pFillPicture->setPosition(CCPoint(centre.x - m_PictureSize.width * 0.5f, centre.y));
    addChild(m_pFillPicture, 3);
    // Scale before emptying the rectangle: setTextureRect also changes the sprite's content size,
    // and a scale worked out from an empty size would be useless.
    ScaleNodeToSize(m_pFillPicture, m_PictureSize);
    m_pFillPicture->setTextureRect(CCRect(0, 0, 0, 0));
  }
  SetShown(m_pFramePicture, true);
}

void GameUI_ReloadInfo::UpdateReload() {
  float left = -1.0f;
  // Without a player or weapon the last time and fill stay on screen, and Refresh comes back here
  // until a weapon can be read again.
  if (!ReadReloadLeft(&left)) return;
  m_fRemaining = left;
  // m_fRemaining keeps the ended value, which sends the next Refresh to its idle branch.
  if (m_fRemaining < kEnded) {
    m_fTotal = -1.0f;
    HideReload();
    return;
  }
  ShowTime(m_fRemaining);
  if (m_pFillPicture != nullptr && m_pFillPicture->getTexture() != nullptr) {
    // The done share of the picture's own width, whatever its pixel size:
    // the sprite's scale makes the whole of it the picture size.
    const CCSize texture = m_pFillPicture->getTexture()->getContentSize();
    m_pFillPicture->setTextureRect(CCRect(0, 0, texture.width * GetReloadProgress(), texture.height));
  }
}

void GameUI_ReloadInfo::HideReload() {
  SetShown(m_pTimeLabel, false);
  SetShown(m_pFramePicture, false);
  SetShown(m_pFillPicture, false);
}

float GameUI_ReloadInfo::GetReloadProgress() const {
  // The test of the total also keeps the division below from dividing by 0.
  if (m_fRemaining < kEnded || m_fTotal <= 0.0f) return 0.0f;
  // With a total of 2.5 and 1.0 left the share is 0.6, so a texture 200 wide shows its first 120.
  // If the time left grows past the total, say to 3.0, the share would be -0.2 and is held at 0.
  const float done = 1.0f - m_fRemaining / m_fTotal;
  return done < 0.0f ? 0.0f : (done > 1.0f ? 1.0f : done);
}
