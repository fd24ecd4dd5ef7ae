/*
 * Shows a value by cropping the progress sprite, not by stretching it. create scales both sprites,
 * initWithSprites places them and remembers the uncropped size, and setValue turns the value into
 * a width of the texture rectangle. The range setters end in setValue too, so one path redraws the
 * bar.
 */
#include "screens/framework/widgets/GameUI_progress.h"

#include <cmath>

#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

GameUI_progress* GameUI_progress::create(CCSprite* background, CCSprite* progress, const CCSize& size) {
  if (background == nullptr || progress == nullptr) return nullptr;
  auto* bar = new GameUI_progress();
  // Scaling comes first because initWithSprites takes the bar's size from the background's scaled
  // bounding box.
  ScaleNodeToSize(background, size);
  ScaleNodeToSize(progress, size);
  if (!bar->initWithSprites(background, progress)) {
    delete bar;
    return nullptr;
  }
  bar->setMaximumValue(100);
  bar->setMinimumValue(0);
  bar->autorelease();
  return bar;
}

bool GameUI_progress::initWithSprites(CCSprite* background, CCSprite* progress) {
  if (!CCLayer::init()) return false;
  ignoreAnchorPointForPosition(false);
  m_pBackground = background;
  m_pProgress = progress;
  // Read before the first crop, since setTextureRect also changes the sprite's content size.
  m_BarSize = progress->getContentSize();
  const CCSize size = background->boundingBox().size;
  setContentSize(size);
  background->setAnchorPoint(CCPoint(0.5f, 0.5f));
  background->setPosition(CCPoint(size.width / 2, size.height / 2));
  addChild(background);
  progress->setAnchorPoint(CCPoint(0, 0.5f));
  progress->setPosition(CCPoint(0, size.height / 2));
  addChild(progress);
  m_fMinimum = 0;
  m_fMaximum = 1;
  m_fSnapping = -1;
  setValue(0);
  return true;
}

// With an interval of 10, 47 becomes floor(4.7 + 0.5) * 10 = 50.
void GameUI_progress::setValue(float value) {
  if (value < m_fMinimum) value = m_fMinimum;
  if (value > m_fMaximum) value = m_fMaximum;
  // An interval of 0 would divide by zero: no snapping.
  if (m_fSnapping > 0) value = std::floor(value / m_fSnapping + 0.5f) * m_fSnapping;
  m_fValue = value;
  if (m_pProgress == nullptr) return;
  CCRect rect = m_pProgress->getTextureRect();
  // In a range of 0 to 100, 25 shows 50 of a 200 wide sprite.
  rect.size.width = (value - m_fMinimum) / (m_fMaximum - m_fMinimum) * m_BarSize.width;
  m_pProgress->setTextureRect(rect);
}

void GameUI_progress::setMinimumValue(float value) {
  m_fMinimum = value;
  if (m_fMaximum <= value) m_fMaximum = value + 1;
  // Clamps the stored value to the new range; widening the range later does not bring the old
  // value back.
  setValue(m_fValue);
}

void GameUI_progress::setMaximumValue(float value) {
  m_fMaximum = value;
  if (m_fMinimum >= value) m_fMinimum = value - 1;
  setValue(m_fValue);
}
