/*
 * Lays out two score rows, A above B, over a scaled background and later updates them in place.
 * Creation places the parts and writes the starting scores into the labels; SetValues then drives
 * labels and bars together through one helper, so a row's text and bar always come from the same
 * value and limit. Creation takes one limit for both rows, while SetValues takes one for each.
 */
#include "UI/src/widgets/CGameUI_ScoreBar.h"

#include <cstdio>
#include <string>

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_progress.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;
const char kProgressBackground[] = "GameUI_components_ProProgressBG_0.png";

std::string ScoreText(int32_t value, int32_t limit) {
  // Two 32-bit numbers take at most 11 characters each, so with the separator and the terminator
  // 26 bytes are needed.
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", value, limit);
  return text;
}

CCLabelTTF* AddScoreLabel(CCNode* parent, int32_t value, int32_t limit, const CCPoint& position) {
  CCLabelTTF* label = CCLabelTTF::create(ScoreText(value, limit).c_str(), CCSize(0, 0), kCCTextAlignmentCenter,
                                         kCCVerticalTextAlignmentTop, GetUIFontName(kFont), GetUIFontSize(kFont));
  if (label == nullptr) return nullptr;
  // The anchor puts 60% of the text left of the position: a text 50 wide placed at x 120 spans 90
  // to 140, and it grows to both sides as the digits increase.
  label->setAnchorPoint(CCPoint(0.6f, 0));
  label->setPosition(position);
  parent->addChild(label, 3);
  return label;
}

GameUI_progress* AddProgress(CCNode* parent, CCSprite* progress, const CCSize& size, const CCPoint& position) {
  GameUI_progress* bar = GameUI_progress::create(CreateUIPicture("components", kProgressBackground), progress, size);
  if (bar == nullptr) return nullptr;
  bar->ignoreAnchorPointForPosition(false);
  bar->setAnchorPoint(CCPoint(0, 0));
  bar->setPosition(position);
  // The starting scores go to the labels only; the bar stands at 100 until the first SetValues.
  bar->setValue(100);
  parent->addChild(bar, 2);
  return bar;
}

void SetScore(CCLabelTTF* label, GameUI_progress* bar, int32_t value, int32_t limit) {
  if (label != nullptr) label->setString(ScoreText(value, limit).c_str());
  if (bar != nullptr) bar->setValue(CGameUI_ScoreBar::Fraction(value, limit) * bar->getMaximumValue());
}

}  // namespace

CGameUI_ScoreBar* CGameUI_ScoreBar::create(const char* background, const CCSize& size, float scale, int32_t limit,
                                           int32_t valueA, int32_t valueB, CCSprite* progressA, CCSprite* progressB,
                                           const char* folder) {
  CGameUI_ScoreBar* bar = new CGameUI_ScoreBar();
  if (!bar->init(background, size, scale, limit, valueA, valueB, progressA, progressB, folder)) {
    delete bar;
    return nullptr;
  }
  return bar;
}

bool CGameUI_ScoreBar::init(const char* background, const CCSize& size, float k, int32_t limit, int32_t valueA,
                            int32_t valueB, CCSprite* progressA, CCSprite* progressB, const char* folder) {
  if (!CCLayer::init()) return false;
  autorelease();
  setContentSize(size);
  const float w = size.width;
  const float h = size.height;
  m_pBackground = CreateUIPicture(folder != nullptr ? folder : "icon", background);
  if (m_pBackground == nullptr) return false;
  m_pBackground->setAnchorPoint(CCPoint(0, 0));
  m_pBackground->setPosition(CCPoint(0, 0));
  ScaleNodeToFit(m_pBackground, size, 0);
  addChild(m_pBackground, 1);
  // b is the height of the lower bar and also the base of the upper row. With h 60 and k 1 it is
  // 14.5: the lower bar spans 8 to 22.5 and the upper one starts at 26.2, so the gap stays 3.7 * k
  // at any height.
  const float b = 0.3f * h - 3.5f * k;
  m_pLabelA = AddScoreLabel(this, valueA, limit, CCPoint(0.6f * w, b + 13 * k));
  m_pProgressA = AddProgress(this, progressA, CCSize(0.7f * w, 0.45f * h), CCPoint(0.25f * w + 4 * k, b + 11.7f * k));
  m_pLabelB = AddScoreLabel(this, valueB, limit, CCPoint(0.6f * w, 6 * k));
  m_pProgressB = AddProgress(this, progressB, CCSize(0.7f * w, b), CCPoint(0.25f * w + 4 * k, 8 * k));
  return m_pLabelA != nullptr && m_pLabelB != nullptr && m_pProgressA != nullptr && m_pProgressB != nullptr;
}

float CGameUI_ScoreBar::Fraction(int32_t value, int32_t limit) {
  // Tested before the division, so 0 of 0 counts as full and a value past its limit stays at 1; 30
  // of 40 gives 0.75.
  if (value >= limit) return 1.0f;
  return limit == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(limit);
}

void CGameUI_ScoreBar::SetValues(const char* background, int32_t limitA, int32_t limitB, int32_t valueA,
                                 int32_t valueB, const char* folder) {
  const std::string file = CheckImageFile(folder != nullptr ? folder : "icon", background);
  // The texture cache returns an already loaded picture again, so repeated calls with one name are
  // cheap. If loading fails, the present background stays.
  if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str())) {
    if (m_pBackground->getTexture() != texture) m_pBackground->setTexture(texture);
  }
  SetScore(m_pLabelA, m_pProgressA, valueA, limitA);
  SetScore(m_pLabelB, m_pProgressB, valueB, limitB);
}
