/*
 * Shows a drone's picture beside a number and two text lines, with an optional button handled by
 * the base class. Creation builds every label even for the picture-only layout and colours the two
 * lines as the caller asks. SetUAV later reuses the same nodes for another drone, and from then on
 * the relation picks the colour of the lines as well as the picture.
 */
#include "UI/src/widgets/CGameUI_UAVInfo.h"

#include <cstdio>

#include "UI/src/widgets/InfoCardNodes.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor3B;

namespace {

const ccColor3B kGreen = {0, 255, 0};
const ccColor3B kRed = {255, 0, 0};

}  // namespace

const char* CGameUI_UAVInfo::KindPicture(int kind, int relation) {
  static const char* const kPictures[4][2] = {
      {"GameUI_icon_portrait_UBLV_g.png", "GameUI_icon_portrait_UBLV_r.png"},
      {"GameUI_icon_portrait_MINIGUN_g.png", "GameUI_icon_portrait_MINIGUN_r.png"},
      {"GameUI_icon_portrait_UCLV_g.png", "GameUI_icon_portrait_UCLV_r.png"},
      {"GameUI_icon_portrait_UCAV_g.png", "GameUI_icon_portrait_UCAV_r.png"}};
  // An unknown kind ignores the relation: kind 7 with relation 1 still gives the red picture of
  // row 0, while kind 2 with relation 1 gives the green one of row 2.
  if (kind < 0 || kind > 3) return kPictures[0][1];
  return kPictures[kind][relation == 1 ? 0 : 1];
}

CGameUI_UAVInfo* CGameUI_UAVInfo::create(const CCSize& size, cocos2d::CCObject* target,
                                         cocos2d::extension::SEL_CCControlHandler action, int kind, int relation,
                                         const char* first, const char* second, int number,
                                         const ccColor3B& textColour, bool hasButton, float pictureX, int layout) {
  auto* card = new CGameUI_UAVInfo();
  card->Init(size, target, action, kind, relation, textColour, hasButton, pictureX, layout);
  // Other players' texts: set as they are, never used as formats.
  if (first != nullptr && card->m_pFirstLabel != nullptr) card->m_pFirstLabel->setString(first);
  if (second != nullptr && card->m_pSecondLabel != nullptr) card->m_pSecondLabel->setString(second);
  card->SetNumber(number);
  return card;
}

void CGameUI_UAVInfo::Init(const CCSize& size, cocos2d::CCObject* target,
                           cocos2d::extension::SEL_CCControlHandler action, int kind, int relation,
                           const ccColor3B& textColour, bool hasButton, float pictureX, int layout) {
  CCLayer::init();
  autorelease();
  setContentSize(size);
  const float U = GetUIScale();
  const float midY = size.height * 0.5f;
  const float px = info_card::PortraitX(size.width, pictureX, layout, U);
  const bool full = layout != 1;
  // The base class links the button to the card on entering a scene, so the button has to be set
  // before then.
  if (hasButton) m_pButton = info_card::AddCardButton(this, target, action, size);
  m_pPicture = CreateUIPicture("icon", KindPicture(kind, relation));
  if (m_pPicture != nullptr) {
    ScaleNodeToSize(m_pPicture, CCSize(36 * U, 36 * U));
    m_pPicture->setAnchorPoint(CCPoint(0, 0.5f));
    m_pPicture->setPosition(CCPoint(px, midY));
    addChild(m_pPicture, 2);
  }
  // Offsets count from the picture's left edge. With px 10 and U 1 the picture spans 10 to 46, the
  // number is centred at 55 and both text lines start at 72; the number shares its height with the
  // second line.
  m_pNumberLabel = info_card::AddCardLabel(this, "", 0.8f, CCPoint(0.5f, 0), CCPoint(px + 45 * U, midY - 16 * U), 3);
  m_pFirstLabel = info_card::AddCardLabel(this, " ", 1.0f, CCPoint(0, 0), CCPoint(px + 62 * U, midY + 2 * U), 4);
  m_pSecondLabel = info_card::AddCardLabel(this, " ", 1.0f, CCPoint(0, 0), CCPoint(px + 62 * U, midY - 16 * U), 5);
  for (CCLabelTTF* label : {m_pNumberLabel, m_pFirstLabel, m_pSecondLabel}) {
    // Layout 1 only hides the labels. SetUAV does not know the layout and shows them again unless
    // hideTexts is set, so a picture-only card must pass it.
    if (label != nullptr) label->setVisible(full);
  }
  for (CCLabelTTF* label : {m_pFirstLabel, m_pSecondLabel}) {
    if (label != nullptr) label->setColor(textColour);
  }
}

void CGameUI_UAVInfo::SetNumber(int number) {
  if (m_pNumberLabel == nullptr) return;
  char text[16];
  // The longest int takes 11 characters and a terminator, which fits the 16 bytes.
  std::snprintf(text, sizeof text, "%d", number);
  m_pNumberLabel->setString(text);
}

void CGameUI_UAVInfo::SetUAV(int kind, int relation, const char* first, const char* second, int number,
                             bool hideTexts) {
  const char* texts[2] = {first, second};
  CCLabelTTF* labels[2] = {m_pFirstLabel, m_pSecondLabel};
  for (int i = 0; i < 2; ++i) {
    // A null text skips its label altogether, so its visibility and colour stay unchanged too,
    // even with hideTexts set.
    if (texts[i] == nullptr || labels[i] == nullptr) continue;
    labels[i]->setVisible(!hideTexts);
    // A hidden label keeps its old string and colour; the next call that shows it with a text
    // replaces both.
    if (hideTexts) continue;
    labels[i]->setString(texts[i]);
    labels[i]->setColor(relation == 1 ? kGreen : kRed);
  }
  if (m_pNumberLabel != nullptr) {
    m_pNumberLabel->setVisible(!hideTexts);
    if (!hideTexts) SetNumber(number);
  }
  info_card::SetPicture(m_pPicture, KindPicture(kind, relation));
}
