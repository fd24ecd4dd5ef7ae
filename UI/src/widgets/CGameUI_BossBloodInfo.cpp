/*
 * Splits a boss's health over up to three stacked colour layers and blinks a mark over the part of
 * the top layer that changed. SetBoss drives a refresh: SetMaxHP shares out the capacities and
 * shows the layers in use, FillLayers sets widths and hides emptied layers, and FlashDamage
 * compares the returned width with the remembered one. The order matters, because FillLayers hides
 * layers but never shows one. The last width and the previous top layer are the state carried from
 * one refresh to the next.
 */
#include "UI/src/widgets/CGameUI_BossBloodInfo.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 3;
constexpr int kMarksZ = 5;
constexpr int kDamageZ = 9;
const ccColor4B kLayerColours[3] = {{150, 0, 0, 255}, {100, 200, 0, 255}, {200, 150, 0, 255}};

CCSprite* AddMark(CCNode* parent, const char* folder, const char* picture, const CCPoint& anchor,
                  const CCPoint& position, const CCSize& fit) {
  CCSprite* sprite = CreateUIPicture(folder, picture);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  ScaleNodeToFit(sprite, fit, 0);
  parent->addChild(sprite, kMarksZ);
  return sprite;
}

// The share of a capacity that the value fills, at most all of it.
float Fraction(int32_t value, int32_t capacity) {
  // Tested first, so a capacity of 0 gets past this line only with a negative value, and the
  // division below never sees it.
  if (value >= capacity) return 1.0f;
  return capacity == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(capacity);
}

}  // namespace

CGameUI_BossBloodInfo* CGameUI_BossBloodInfo::create(const CCSize& size, float portraitScale, float barScale,
                                                     int32_t maxHealth) {
  CGameUI_BossBloodInfo* bar = new CGameUI_BossBloodInfo();
  if (!bar->init(size, portraitScale, barScale, maxHealth)) {
    delete bar;
    return nullptr;
  }
  return bar;
}

bool CGameUI_BossBloodInfo::init(const CCSize& size, float u, float w, int32_t maxHealth) {
  if (!CCLayer::init()) return false;
  autorelease();
  setContentSize(size);
  m_fBarScale = w;
  m_fPortraitSide = 53 * u;
  const CCSize portrait(m_fPortraitSide, m_fPortraitSide);
  m_BarSize = CCSize(370 * w, 7 * w);
  m_fLastWidth = m_BarSize.width;

  m_pFrame = AddMark(this, "frame", "GameUI_frame_boss_bar.png", CCPoint(0, 1), CCPoint(0, size.height), size);
  // The portrait and the killed mark share this corner, so ShowKilled and ResetMarks show one and
  // hide the other.
  const CCPoint corner(size.width - 2 * w, 2 * w);
  m_pPortrait = AddMark(this, "icon", "GameUI_icon_portrait_default.png", CCPoint(1, 0), corner, portrait);
  m_pKilledMark = AddMark(this, "frame", "GameUI_frame_boss_killed.png", CCPoint(1, 0), corner, portrait);
  ShowNode(m_pKilledMark, false);

  m_pNameLabel = CCLabelTTF::create("", CCSize(0, 0), kCCTextAlignmentRight, kCCVerticalTextAlignmentCenter,
                                    GetUIFontName(kFont), GetUIFontSize(kFont));
  if (m_pNameLabel != nullptr) {
    m_pNameLabel->setAnchorPoint(CCPoint(1, 0.5f));
    m_pNameLabel->setPosition(CCPoint(size.width - 8 * w - 53 * u, 43 * u));
    addChild(m_pNameLabel, kMarksZ);
  }

  const CCPoint origin(5 * w, size.height - 3 * w - 7 * w);
  for (int i = 0; i < 3; ++i) {
    m_pLayers[i] = CCLayerColor::create(kLayerColours[i], m_BarSize.width, m_BarSize.height);
    if (m_pLayers[i] == nullptr) return false;
    m_pLayers[i]->ignoreAnchorPointForPosition(false);
    // With the anchor at the lower left, a new width moves just the right end of a layer.
    m_pLayers[i]->setAnchorPoint(CCPoint(0, 0));
    m_pLayers[i]->setPosition(origin);
    addChild(m_pLayers[i], 6 + i);
  }
  m_pDamagePicture = CreateUIPicture("frame", "GameUI_frame_boss_damage.png");
  if (m_pDamagePicture != nullptr) {
    m_pDamagePicture->setAnchorPoint(CCPoint(0, 0));
    m_pDamagePicture->setPosition(origin);
    m_fDamageHeight = 7 * w;
    ScaleNodeToSize(m_pDamagePicture, CCSize(20 * w, m_fDamageHeight));
    addChild(m_pDamagePicture, kDamageZ);
    m_pDamagePicture->setVisible(false);
  }
  SetMaxHP(maxHealth);
  return true;
}

int32_t CGameUI_BossBloodInfo::GetCapacity(int layer) const {
  return layer >= 1 && layer <= 3 ? m_nCapacity[layer - 1] : -1;
}

CCLayerColor* CGameUI_BossBloodInfo::GetLayer(int layer) const {
  return layer >= 1 && layer <= 3 ? m_pLayers[layer - 1] : nullptr;
}

int32_t CGameUI_BossBloodInfo::GetLayerTotal() const {
  int32_t total = 0;
  // Unused layers hold -1 and count as 0, so a maximum of 500 gives 250 + 250 = 500 and one of
  // 1000 gives 3 x 333 = 999.
  for (int32_t capacity : m_nCapacity) total += std::max(capacity, 0);
  return total;
}

void CGameUI_BossBloodInfo::SetMaxHP(int32_t m) {
  if (m < 0) return;
  const int layers = m <= 300 ? 1 : (m <= 600 ? 2 : 3);
  for (int i = 0; i < 3; ++i) {
    ShowNode(m_pLayers[i], i < layers);
    // A maximum of 250 gives one layer of 250 and -1 for the other two, which FillLayers reads as
    // not in use.
    m_nCapacity[i] = i < layers ? m / layers : -1;
  }
}

void CGameUI_BossBloodInfo::SetLayerWidth(int layer, float width) {
  CCLayerColor* colour = GetLayer(layer);
  if (colour != nullptr) colour->setContentSize(CCSize(std::max(width, 0.0f), m_BarSize.height));
}

// Finds the topmost layer that hp reaches; the layers below it are full and those above it hidden.
// With three capacities of 333, hp 700 leaves 700 - 666 = 34 for layer 3, about 0.10 of the width,
// while hp 400 hides layer 3 and gives layer 2 67 of 333, about 0.20. Negative health returns 0
// and leaves the top layer and the widths as they were.
float CGameUI_BossBloodInfo::FillLayers(int32_t hp) {
  const int32_t c1 = m_nCapacity[0], c2 = m_nCapacity[1], c3 = m_nCapacity[2];
  const float full = m_BarSize.width;
  auto width = [full](int32_t value, int32_t capacity) { return std::max(Fraction(value, capacity) * full, 0.0f); };
  if (c1 < 1) return 0.0f;
  if (c2 < 1) {
    if (hp > c1 || hp < 0) return 0.0f;
    m_nTopLayer = kTopLayer1;
    SetLayerWidth(1, width(hp, c1));
    return width(hp, c1);
  }
  const int32_t r = hp - c1;
  if (c3 < 1) {
    // At hp equal to c1 the remainder is 0 and layer 2 is still the top layer, with no width;
    // layer 1 takes over from the next point lost.
    if (r >= 0 && r <= c2) {
      m_nTopLayer = kTopLayer2;
      SetLayerWidth(2, width(r, c2));
      SetLayerWidth(1, full);
      return width(r, c2);
    }
    if (r > 0 || hp < 0) return 0.0f;
    m_nTopLayer = kTopLayer1;
    ShowNode(m_pLayers[1], false);
    SetLayerWidth(1, width(hp, c1));
    return width(hp, c1);
  }
  if (hp >= c1 + c2) {
    m_nTopLayer = kTopLayer3;
    SetLayerWidth(3, width(hp - c1 - c2, c3));
    SetLayerWidth(2, full);
    SetLayerWidth(1, full);
    return width(hp - c1 - c2, c3);
  }
  if (hp >= c1) {
    m_nTopLayer = kTopLayer2;
    ShowNode(m_pLayers[2], false);
    SetLayerWidth(2, width(r, c2));
    SetLayerWidth(1, full);
    return width(r, c2);
  }
  if (hp >= 0) {
    m_nTopLayer = kTopLayer1;
    SetLayerWidth(1, width(hp, c1));
    ShowNode(m_pLayers[1], false);
    ShowNode(m_pLayers[2], false);
    return width(hp, c1);
  }
  return 0.0f;
}

void CGameUI_BossBloodInfo::SetPortraitIcon(int32_t iconId) {
  if (iconId == m_nShownIconId || m_pPortrait == nullptr) return;
  // Stored before the file is looked up, so an id without a picture is not tried again until a
  // different id comes.
  m_nShownIconId = iconId;
  CGameSystem* system = ActiveGameSystem();
  char file[CUITexts::kBufferSize] = {};
  if (MakeIconFilename(system != nullptr ? system->GetTableMng() : nullptr, file, sizeof file, iconId) < 0) return;
  // The node keeps its place among the children and its anchor.
  if (m_pPortrait->initWithFile(CheckImageFile("icon", file).c_str())) {
    ScaleNodeToFit(m_pPortrait, CCSize(m_fPortraitSide, m_fPortraitSide), 0);
  }
}

void CGameUI_BossBloodInfo::SetBoss(const std::string& name, int32_t maxHealth, int32_t health, int32_t iconId,
                                    bool killed, bool noBlink) {
  SetMaxHP(maxHealth);
  SetPortraitIcon(iconId);
  if (m_pNameLabel != nullptr) m_pNameLabel->setString(name.c_str());
  // The capacities drop the remainder of their shares: a boss above their
  // total fills every layer rather than none.
  const float x = FillLayers(std::min(health, GetLayerTotal()));
  if (noBlink) m_fLastWidth = x;
  // Has to follow the noBlink line, which it overrides: widths on two different layers cannot be
  // compared with each other.
  if (m_nTopLayer != m_nPreviousTopLayer) {
    // A new top layer blinks from its full width.
    m_fLastWidth = m_BarSize.width;
    m_nPreviousTopLayer = m_nTopLayer;
  }
  FlashDamage(x, killed);
}

void CGameUI_BossBloodInfo::FlashDamage(float x, bool killed) {
  if (m_fLastWidth != x && m_pDamagePicture != nullptr) {
    const CCPoint origin = m_pDamagePicture->getPosition();
    // Health regained marks the part between the two widths as well.
    const float left = std::min(x, m_fLastWidth);
    // With w = 1, a last width of 370 and x of 296 put the mark at 296 + 5 = 301, the 5 being the
    // bar's left edge, and make it 74 wide. Only the y of the old position is kept.
    m_pDamagePicture->setPosition(CCPoint(left + 5 * m_fBarScale, origin.y));
    ScaleNodeToSize(m_pDamagePicture, CCSize(std::fabs(m_fLastWidth - x), m_fDamageHeight));
    // A new hit restarts the blink rather than piling another onto it.
    m_pDamagePicture->stopAllActions();
    // CCBlink toggles the mark's visibility itself, and the callback hides it once the blinks are
    // over.
    m_pDamagePicture->runAction(CCSequence::createWithTwoActions(
        CCBlink::create(kBlinkSeconds, kBlinks),
        CCCallFunc::create(this, callfunc_selector(CGameUI_BossBloodInfo::OnFlashDone))));
  }
  // An emptied layer of a boss not yet killed is remembered as a full bar, since the layer below
  // it is full. A killed boss keeps 0, so another call with 0 finds no change and does not blink.
  m_fLastWidth = x == 0.0f && !killed ? m_BarSize.width : x;
}

void CGameUI_BossBloodInfo::OnFlashDone() { ShowNode(m_pDamagePicture, false); }

void CGameUI_BossBloodInfo::ShowKilled() {
  ShowNode(m_pPortrait, false);
  ShowNode(m_pKilledMark, true);
}

void CGameUI_BossBloodInfo::ResetMarks() {
  ShowNode(m_pPortrait, true);
  ShowNode(m_pKilledMark, false);
  ShowNode(m_pDamagePicture, false);
}
