// The message box's further contents (picture with heading, input, item,
// reward, icon, icon choice) and button sets (invitation, partner-network
// authorisation), with their builders.
#include <algorithm>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/text/CCTextFieldTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using cocos2d::extension::CCControlButton;

namespace {

std::string TitleOr(const char* title, const char* key) {
  return title != nullptr ? std::string(title) : GetUITextByKey(key);
}

// False for null and for an empty string. Use it where an empty text should count as absent; a
// plain null test lets an empty text through.
bool Given(const char* text) { return text != nullptr && text[0] != '\0'; }

}  // namespace

// Puts a label on the panel at z 10, aligned by m_nAlign. It returns null, adding nothing, when
// the text is null or there is no panel, so callers can pass optional texts straight in but must
// test the result before using it. The panel holds the label as its child; the returned pointer is
// only borrowed.
CCLabelTTF* CGameUI_messagebox::AddText(const char* text, const CCSize& box, const CCPoint& anchor,
                                        const CCPoint& position, float size) {
  if (text == nullptr || m_pPanel == nullptr) return nullptr;
  CCLabelTTF* label = CCLabelTTF::create(text, box, m_nAlign, 1, GetUIFontName(0), size);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  m_pPanel->addChild(label, 10);
  return label;
}

// Fits the picture to the given size and puts it on the panel at the caller's z. Null means no
// name, no panel or no picture created, and callers use that to decide whether the layout moves
// down.
CCNode* CGameUI_messagebox::AddIcon(const char* picture, const CCSize& size, const CCPoint& anchor,
                                    const CCPoint& position, int z) {
  if (picture == nullptr || m_pPanel == nullptr) return nullptr;
  CCSprite* sprite = CreateUIPicture("icon", picture);
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, size);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  m_pPanel->addChild(sprite, z);
  return sprite;
}

// Stacks heading, picture and text from the content top downwards, centred in the space right of
// m_fContentLeft. Text and picture are both required: if either is null nothing is added, not even
// the heading.
void CGameUI_messagebox::initContent_PictureWithHeading(const char* text, const char* picture, const char* heading) {
  if (!RequireBase("initContent_PictureWithHeading") || m_pPanel == nullptr || text == nullptr || picture == nullptr) {
    return;
  }
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  // Leaves a margin of 10 units on each side of the content area. With a panel 480 wide, a content
  // left of 100 and scale 1, the width is 360 and the centre x is 290.
  const float width = m_pPanel->getContentSize().width - m_fContentLeft - 20 * s;
  const float x = m_fContentLeft + 10 * s + width / 2;
  float y = m_fContentTop;
  if (heading != nullptr) {
    AddText(heading, CCSize(width, 0), CCPoint(0.5f, 1), CCPoint(x, y), size);
    // The y axis points up, so moving to the next row subtracts: one line of text and a gap of 4
    // units.
    y -= size + 4 * s;
  }
  // The picture takes 0.65 of the space left above the text and buttons.
  const float room = std::max(0.0f, y - 54 * s - 2 * size);
  CCNode* icon = AddIcon(picture, CCSize(room * 0.65f * 2, room * 0.65f), CCPoint(0.5f, 1), CCPoint(x, y), 13);
  // Moves down only if the picture was really added; otherwise the text takes its place.
  if (icon != nullptr) y -= room * 0.65f + 4 * s;
  CCLabelTTF* label = AddText(text, CCSize(width, 0), CCPoint(0.5f, 1), CCPoint(x, y), size);
  if (label != nullptr) label->setColor(ccColor3B{255, 205, 0});
  m_pTextLabel = label;
}

// Places a framed input field around the middle of the panel and an optional hint below it. The
// field is kept in m_pInputField, from which GetMsgBoxInputText later reads what was typed.
void CGameUI_messagebox::initContent_Input(const char* hint) {
  if (!RequireBase("initContent_Input") || m_pPanel == nullptr) return;
  const float s = GetUIScale();
  // The frame's top edge is 10 units above the middle; being 30 high, it ends 20 below it.
  const float top = m_pPanel->getContentSize().height / 2 + 10 * s;
  const CCPoint corner(m_fContentLeft + 10 * s, top);
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(frame, CCSize(300 * s, 30 * s));
    frame->setAnchorPoint(CCPoint(0, 1));
    frame->setPosition(corner);
    m_pPanel->addChild(frame, 3);
  }
  if (IUIKit* kit = GetUIKit()) {
    // The field is 4 units smaller than the frame both ways and is shifted by 2 below, which
    // leaves an even border of 2. Input is limited by kInputMaxBytes.
    m_pInputField =
        kit->CreateTextBox("", GetUIFontName(2), GetUIFontSize(2), false, CCSize((300 - 4) * s, (30 - 4) * s),
                           kInputMaxBytes);
    if (m_pInputField != nullptr) {
      m_pInputField->setAnchorPoint(CCPoint(0, 1));
      m_pInputField->setPosition(CCPoint(corner.x + 2 * s, corner.y - 2 * s));
      // Frame and field share z 3, so the order of adding decides which is drawn on top: the frame
      // has to be added first.
      m_pPanel->addChild(m_pInputField, 3);
    }
  }
  if (hint != nullptr) {
    CCLabelTTF* label = CCLabelTTF::create(hint, CCSize(0, 0), 2, GetUIFontName(0), GetUIFontSize(0));
    label->setColor(ccColor3B{255, 0, 0});
    label->setAnchorPoint(CCPoint(0, 1));
    // The hint starts 40 units below the middle, 20 under the frame's lower edge.
    label->setPosition(CCPoint(m_fContentLeft + 10 * s, m_pPanel->getContentSize().height / 2 - 40 * s));
    m_pPanel->addChild(label, 11);
    m_pTextLabel = label;
  }
}

// Lays out a picture on the left and a text column beside it: name, old price, new price,
// description, coloured line. The column moves down row by row, while the picture stays at the top
// and does not affect it. No buttons are added here; MessageBoxGoods follows with a common set.
void CGameUI_messagebox::initContent_Goods(const SMsgBoxGoods& goods) {
  if (!RequireBase("initContent_Goods") || m_pPanel == nullptr) return;
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  const float left = m_fContentLeft + 10 * s;
  float y = m_fContentTop;
  if (goods.picture != nullptr) {
    if (CCSprite* sprite = CreateUIPicture("icon", goods.picture)) {
      // A fixed scale, not a fit to a box as in AddIcon, so the size on screen follows the
      // picture's own size.
      sprite->setScale(0.6f);
      sprite->setAnchorPoint(CCPoint(0, 1));
      sprite->setPosition(CCPoint(left, y));
      m_pPanel->addChild(sprite, 13);
    }
  }
  // The text column begins a quarter of the panel's width to the right of the picture's left edge.
  const float textLeft = left + m_pPanel->getContentSize().width * 0.25f;
  m_pTextLabel = AddText(goods.name, CCSize(0, 0), CCPoint(0, 1), CCPoint(textLeft, y), size);
  y -= size + 4 * s;
  const struct {
    const char* price;
    int32_t currency;
    // The old price comes first and is the only one struck through.
    bool crossed;
  } prices[2] = {{goods.oldPrice, goods.oldCurrency, true}, {goods.newPrice, goods.newCurrency, false}};
  for (const auto& price : prices) {
    // A missing price takes no row, because the step down at the end of the loop is skipped too;
    // the next row moves up.
    if (price.price == nullptr) continue;
    // Currency 100 selects the credit icon and the yellow text; any other value is shown as coins
    // in white.
    const bool credits = price.currency == 100;
    AddIcon(credits ? "GameUI_icon_credit.png" : "GameUI_icon_coin.png", CCSize(size, size), CCPoint(0, 1),
            CCPoint(textLeft, y), 13);
    CCLabelTTF* label = AddText(price.price, CCSize(0, 0), CCPoint(0, 1), CCPoint(textLeft + size + 4 * s, y), size);
    if (label != nullptr) {
      label->setColor(credits ? ccColor3B{255, 205, 0} : ccColor3B{255, 255, 255});
      if (price.crossed) {
        if (CCSprite* bar = CreateUIPicture("frame", "GameUI_frame_playerBar_1.png")) {
          // The strike bar is as wide as the finished label and 4 high. It sits half a font size
          // below the row's top, and z 14 draws it over the label at z 10.
          ScaleNodeToSize(bar, CCSize(label->boundingBox().size.width, 4));
          bar->setAnchorPoint(CCPoint(0, 0.5f));
          bar->setPosition(CCPoint(label->getPositionX(), y - size / 2));
          m_pPanel->addChild(bar, 14);
        }
      }
    }
    y -= size + 4 * s;
  }
  // What remains from the text column to the panel's right edge, less a margin of 10 units, so
  // that a long description wraps inside the panel.
  const float width = m_pPanel->getContentSize().width - textLeft - 10 * s;
  if (CCLabelTTF* description =
          AddText(goods.description, CCSize(width, 0), CCPoint(0, 1), CCPoint(textLeft, y), 0.9f * size)) {
    // Overrides the box's own alignment, which AddText applied, so that wrapped lines start at the
    // column's edge.
    description->setHorizontalAlignment(kCCTextAlignmentLeft);
    // Uses the label's real height, since the description may wrap over several lines and the
    // coloured line has to start below it.
    y -= description->getContentSize().height + 4 * s;
  }
  if (CCLabelTTF* line = AddText(goods.line, CCSize(0, 0), CCPoint(0, 1), CCPoint(textLeft, y), size)) {
    // The colour is packed as 0xRRGGBB: 0xFFCD00 gives red 255, green 205, blue 0. Bits above the
    // lowest 24 are ignored.
    line->setColor(ccColor3B{static_cast<GLubyte>((goods.colour >> 16) & 0xFF),
                             static_cast<GLubyte>((goods.colour >> 8) & 0xFF),
                             static_cast<GLubyte>(goods.colour & 0xFF)});
  }
}

// Builds content and buttons in one go and shows the box itself, so MessageBoxItem calls no button
// initialiser after it.
void CGameUI_messagebox::initContent_Item(const char* heading, const char* description, const char* picture,
                                          const char* firstText, const char* thirdText) {
  if (!RequireBase("initContent_Item")) {
    // The step is still made when the base is missing, so this path ends in ShowStep like the
    // normal one.
    ShowStep();
    return;
  }
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  const float width = m_pPanel->getContentSize().width - m_fContentLeft - 20 * s;
  const float left = m_fContentLeft + 10 * s;
  AddText(heading, CCSize(width, 1.5f * size), CCPoint(0, 1), CCPoint(left, m_fContentTop), size);
  // The heading's box is one and a half lines high; picture and description start together 4 units
  // below it.
  const float y = m_fContentTop - 1.5f * size - 4 * s;
  AddIcon(picture, CCSize(135 * s, 60 * s), CCPoint(0, 1), CCPoint(left, y), 13);
  // The picture box is 135 units wide, so starting at 140 leaves a gap of 5 between the two.
  m_pTextLabel = AddText(description, CCSize(190 * s, 100 * s), CCPoint(0, 1), CCPoint(left + 140 * s, y), size);
  if (m_pTextLabel != nullptr) m_pTextLabel->setHorizontalAlignment(kCCTextAlignmentLeft);
  // Marks the button set as built, because the buttons come from this content and not from an
  // initButton method.
  m_bButtonsBuilt = true;
  const CCSize button(130 * s, 50 * s);
  if (thirdText != nullptr) AddButton(thirdText, false, button, CCPoint(0, 1), BottomLeft(), -1);
  if (firstText != nullptr) {
    // The last argument is the number the button reports: 1 for the first text at the right, -1
    // for the third at the left. Only the first text is also kept as the box's first title.
    AddButton(firstText, false, button, CCPoint(1, 1), BottomRight(), 1);
    m_strFirstTitle = firstText;
    m_bHasFirstTitle = true;
  }
  // Comes last, once labels and buttons are all on the panel.
  ShowStep();
}

void CGameUI_messagebox::initContent_Reward(const char* picture, const char* amount, const char* line, int amountKind,
                                            const char* label, const ccColor3B& colour) {
  // Any kind other than 0, 1 and 2 gets the credit icon, so a reward always has an icon beside its
  // amount.
  const char* icon = amountKind == 0   ? "GameUI_icon_coin.png"
                     : amountKind == 1 ? "GameUI_icon_pop.png"
                     : amountKind == 2 ? "GameUI_icon_exp.png"
                                       : "GameUI_icon_credit.png";
  BuildAmountPanel("initContent_Reward", picture, amount, icon, line, label, colour);
}

void CGameUI_messagebox::initContent_Gift(const char* picture, const char* amount, const char* line, int giftType,
                                          const char* label, const ccColor3B& colour) {
  // Items carry their own picture; only currencies get the small icon.
  const char* icon = giftType == 0   ? "GameUI_icon_coin.png"
                     : giftType == 1 ? "GameUI_icon_pop.png"
                     : giftType == 3 ? "GameUI_icon_exp.png"
                     : giftType == 4 ? "GameUI_icon_credit.png"
                                     : nullptr;
  BuildAmountPanel("initContent_Gift", picture, amount, icon, line, label, colour);
}

// Shared by reward and gift: picture, amount with optional icon, line of text and one button, all
// set around one centre line. The content name is passed in so that RequireBase is called with the
// name of the actual initialiser. Like initContent_Item it adds its own button and ends in
// ShowStep.
void CGameUI_messagebox::BuildAmountPanel(const char* content, const char* picture, const char* amount,
                                          const char* icon, const char* line, const char* label,
                                          const ccColor3B& colour) {
  if (!RequireBase(content)) {
    ShowStep();
    return;
  }
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  // The middle of the area between the content's left edge and the panel's right edge: 290 for a
  // left of 100 and a width of 480.
  const float x = m_fContentLeft + (m_pPanel->getContentSize().width - m_fContentLeft) / 2;
  float y = m_fContentTop;
  // 94 units are the picture's height of 90 and a gap of 4. If no picture was added, the amount
  // moves up to the top.
  if (AddIcon(picture, CCSize(260 * s, 90 * s), CCPoint(0.5f, 1), CCPoint(x, y), 13) != nullptr) y -= 94 * s;
  if (amount != nullptr) {
    if (icon != nullptr) AddIcon(icon, CCSize(40 * s, 40 * s), CCPoint(1, 1), CCPoint(x - 4 * s, y), 13);
    // With an icon the two meet around the centre: the icon ends 4 units left of it and the amount
    // starts 4 units right of it. Without one the amount itself is centred. The label is kept in
    // m_pAmountLabel.
    m_pAmountLabel = AddText(amount, CCSize(0, 0), CCPoint(icon != nullptr ? 0 : 0.5f, 1),
                             CCPoint(icon != nullptr ? x + 4 * s : x, y), size);
    if (m_pAmountLabel != nullptr) m_pAmountLabel->setColor(colour);
    // The row is as high as the icon, 40 units, plus a gap of 4, and takes that space with or
    // without an icon.
    y -= 44 * s;
  }
  // The line is at most 460 units wide, and narrower when the content area is.
  m_pTextLabel = AddText(line, CCSize(std::min(460 * s, m_pPanel->getContentSize().width - m_fContentLeft), 30 * s),
                         CCPoint(0.5f, 1), CCPoint(x, y), size);
  m_bButtonsBuilt = true;
  // A null label becomes an empty caption and not a missing button, so the box keeps the one
  // button that can answer it.
  const char* text = label != nullptr ? label : "";
  AddButton(text, false, CCSize(130 * s, 50 * s), CCPoint(1, 1), BottomRight(), 1);
  m_strFirstTitle = text;
  m_bHasFirstTitle = true;
  ShowStep();
}

// Text, picture and coloured line at fixed heights, then a single button. It finishes the box
// itself, like initContent_Item.
void CGameUI_messagebox::initContent_IconPrimary(const char* text, const char* line, const char* picture,
                                                 const char* label, const ccColor3B& colour) {
  if (!RequireBase("initContent_IconPrimary")) {
    ShowStep();
    return;
  }
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  const float left = m_fContentLeft + 10 * s;
  float y = m_fContentTop;
  m_pTextLabel = AddText(text, CCSize(350 * s, 75 * s), CCPoint(0, 1), CCPoint(left, y), size);
  y -= 75 * s;
  AddIcon(picture, CCSize(200 * s, 80 * s), CCPoint(0, 1), CCPoint(left, y), 13);
  // Moves down whether or not the picture was added, so the coloured line always starts 155 units
  // below the content top.
  y -= 80 * s;
  if (CCLabelTTF* coloured = AddText(line, CCSize(0, 1.2f * size), CCPoint(0, 1), CCPoint(left, y), size)) {
    coloured->setColor(colour);
  }
  m_bButtonsBuilt = true;
  const char* caption = label != nullptr ? label : "";
  // Passes true as the second argument, where the other buttons added in these methods pass false.
  AddButton(caption, true, CCSize(130 * s, 50 * s), CCPoint(1, 1), BottomRight(), 1);
  m_strFirstTitle = caption;
  m_bHasFirstTitle = true;
  ShowStep();
}

// Places up to four buttons, either in a column with the fourth apart at the left, or in a grid of
// two by two. The positions differ but the reported numbers do not: third -1, second 0, first 1,
// fourth 2. The message text is added here as well, so the builders need no separate content step.
void CGameUI_messagebox::initButton_InviteFriend(const char* thirdText, const char* secondText, const char* firstText,
                                                 const char* fourthText, const char* content, bool grid) {
  if (!BeginButtons("initButton_InviteFriend", 12)) return;
  const float s = GetUIScale();
  const float width = m_pPanel->getContentSize().width;
  // The width follows the font, seven times its size, while the height follows the UI scale.
  const CCSize size(7 * GetUIFontSize(2), 50 * s);
  const CCPoint bottom(0.5f, 0);
  if (!grid) {
    // Centres the column in the part of the panel right of 240 units: x is 440 for a width of 640
    // at scale 1. The rows start at 4, 74 and 144, which leaves 20 between buttons 50 high.
    const float x = 240 * s + (width - 240 * s) / 2;
    // In the column only the third text is left out when empty; the other three are left out only
    // when null, so an empty string there still makes a button.
    if (Given(thirdText)) AddButton(thirdText, false, size, bottom, CCPoint(x, 140 * s + 4), -1);
    if (secondText != nullptr) AddButton(secondText, false, size, bottom, CCPoint(x, 70 * s + 4), 0);
    if (firstText != nullptr) AddButton(firstText, false, size, bottom, CCPoint(x, 4), 1);
    if (fourthText != nullptr) {
      AddButton(fourthText, false, CCSize(130 * s, 50 * s), CCPoint(1, 0), CCPoint((width - 240 * s) / 2, 4), 2);
    }
  } else {
    const float x1 = 55 * s + (width - 55 * s) / 2;
    // One button width plus 10 units to the right, so the two columns of the grid stand 10 apart.
    const float x2 = x1 + 10 * s + size.width;
    const float low = 70 * s + 4;
    // Here an empty text counts as absent for all four. The other buttons keep their places, so a
    // gap remains where one is left out.
    if (Given(thirdText)) AddButton(thirdText, false, size, bottom, CCPoint(x1, low + 70 * s), -1);
    if (Given(secondText)) AddButton(secondText, false, size, bottom, CCPoint(x2, low + 70 * s), 0);
    if (Given(firstText)) AddButton(firstText, false, size, bottom, CCPoint(x1, low), 1);
    if (Given(fourthText)) AddButton(fourthText, false, size, bottom, CCPoint(x2, low), 2);
  }
  if (firstText != nullptr) {
    m_strFirstTitle = firstText;
    m_bHasFirstTitle = true;
  }
  if (content != nullptr) {
    const float x = m_fContentLeft + (width - m_fContentLeft) / 2;
    m_pTextLabel = CCLabelTTF::create(content, CCSize(0, 0), m_nAlign, GetUIFontName(0), GetUIFontSize(0));
    // Anchored a quarter of the way up, so three quarters of the text's height lie above the
    // middle of the content area. Longer texts therefore grow mostly upwards, away from the
    // buttons.
    m_pTextLabel->setAnchorPoint(CCPoint(0.5f, 0.25f));
    m_pTextLabel->setPosition(CCPoint(x, m_fContentTop / 2));
    m_pPanel->addChild(m_pTextLabel, 10);
  }
  ShowStep();
}

// Adds the text and up to three buttons, then shows the box. The first button stands at the bottom
// right and reports 1, the second beside it reports 0, the third at the bottom left reports -1.
// Only null leaves a button out; an empty string does not.
void CGameUI_messagebox::initButton_AuthorizeSNS(const char* firstText, const char* secondText, const char* thirdText,
                                                 const char* content) {
  if (!RequireBase("initButton_AuthorizeSNS")) {
    ShowStep();
    return;
  }
  // The text is optional and goes in through the ordinary text content, before the buttons are
  // marked as built.
  if (content != nullptr) initContent_Text(content);
  m_bButtonsBuilt = true;
  const float s = GetUIScale();
  const CCSize size(130 * s, 50 * s);
  if (firstText != nullptr) AddButton(firstText, false, size, CCPoint(1, 1), BottomRight(), 1);
  if (secondText != nullptr) AddButton(secondText, false, size, CCPoint(1, 1), Beside(), 0);
  if (thirdText != nullptr) AddButton(thirdText, false, size, CCPoint(0, 1), BottomLeft(), -1);
  ShowStep();
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxPictureCustom(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                                const char* title, const char* picture,
                                                                const char* caption, const char* thirdText,
                                                                const char* secondText, const char* firstText,
                                                                int align, const char* pictureText, bool vertical) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAMEUI_PVE_LOTTEY_MSG_TITLE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), true, align, 1);
  box->initContent_Picture(picture, caption, pictureText, 0, -1);
  box->initButton_Custom(thirdText, secondText, firstText, vertical);
  return box;
}

// Two independent choices: withPicture selects the content and type selects the button set.
// Without the picture, the picture name, caption and picture kind are not used.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxLottery(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                          const char* title, const char* picture, const char* caption,
                                                          int pictureKind, const char* primaryText, bool portrait,
                                                          int type, const char* text, bool withPicture, int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAMEUI_PVE_LOTTEY_MSG_TITLE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, 1);
  if (withPicture) {
    box->initContent_Picture(picture, caption, text, 1, pictureKind);
  } else {
    box->initContent_Text(text);
  }
  // Only types 10 and 11 use primaryText. Any other type gets a common set with null titles, and
  // the caller's text is dropped.
  if (type == 10 || type == 11) {
    box->initButton_Primary(type, primaryText);
  } else {
    box->initButton_Common(type, nullptr, nullptr);
  }
  return box;
}

// Takes two headings: title goes to the window, with a default when null, and heading goes above
// the picture, where null simply leaves it out.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxPictureTitle(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                               const char* title, const char* text, const char* picture,
                                                               bool portrait, int type, const char* heading,
                                                               int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string top = TitleOr(title, "GAMEUI_PVE_LOTTEY_MSG_TITLE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, top.c_str(), portrait, align, 1);
  // With a null text or picture this adds nothing, yet the buttons below are still built.
  box->initContent_PictureWithHeading(text, picture, heading);
  box->initButton_Common(type, nullptr, nullptr);
  return box;
}

// Once the player has answered, the typed text can be read with GetMsgBoxInputText while the box
// still exists.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxInput(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                        const char* title, const char* hint, bool portrait, int type,
                                                        int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAME_UI_EXCHANGE_INPUT_TITLE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, 1);
  box->initContent_Input(hint);
  box->initButton_Common(type, nullptr, nullptr);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxIconChoice(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                             const char* title, const char* picture,
                                                             const char* caption, const char* text,
                                                             const char* firstText, const char* secondText,
                                                             const char* thirdText) {
  CGameUI_messagebox* box = CreateOn(parent);
  // A null title becomes an empty one; no default key is used here.
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title != nullptr ? title : "", true, 0, 1);
  // An empty picture name counts as none, so the box then shows only the caption and the text.
  if (Given(picture)) {
    box->initContent_Picture(picture, caption, text, 1, 1);
  } else {
    box->initContent_TwoTexts(caption, text);
  }
  box->initButton_Custom(thirdText, secondText, firstText, false);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxInviteFriend(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                               const char* title, const char* text,
                                                               const char* thirdText, const char* secondText,
                                                               const char* firstText, const char* fourthText,
                                                               int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  // The message text is handed to the button initialiser, which adds it itself. The last argument
  // selects the column; MessageBoxInviteFriendGrid differs only in passing true.
  box->initButton_InviteFriend(thirdText, secondText, firstText, fourthText, text, false);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxInviteFriendGrid(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                                   const char* title, const char* text,
                                                                   const char* thirdText, const char* secondText,
                                                                   const char* firstText, const char* fourthText,
                                                                   int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  box->initButton_InviteFriend(thirdText, secondText, firstText, fourthText, text, true);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxAuthorizeSNS(int networkKind, CCNode* parent, int tag,
                                                               CMsgBoxDelegate* delegate, const char* title,
                                                               const char* text, const char* firstText,
                                                               const char* secondText, const char* thirdText,
                                                               int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  // Set before initBase, so the network kind is already in place while the window and the buttons
  // are built.
  box->m_nNetworkKind = networkKind;
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  box->initButton_AuthorizeSNS(firstText, secondText, thirdText, text);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxSnsChoice(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                            const char* title, const char* text, const char* firstText,
                                                            const char* secondText, const char* thirdText,
                                                            const char* fourthText) {
  // The invitation grid reports its third, second, first and fourth texts
  // as -1, 0, 1 and 2, and leaves out the empty ones.
  return MessageBoxInviteFriendGrid(parent, tag, delegate, title, Given(text) ? text : nullptr, firstText, secondText,
                                    thirdText, fourthText, 0);
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxItem(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                       const char* title, const char* heading, const char* description,
                                                       const char* picture, const char* firstText,
                                                       const char* thirdText, int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  // The last step: this content adds the buttons and shows the box. An initButton call after it
  // would add a second set.
  box->initContent_Item(heading, description, picture, firstText, thirdText);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxReward(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                         const char* title, const char* picture, const char* amount,
                                                         const char* line, int amountKind, const char* label,
                                                         const ccColor3B& colour, int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  box->initContent_Reward(picture, amount, line, amountKind, label, colour);
  return box;
}

// The builder takes amount and line before the picture, while initContent_Gift wants the picture
// first. All three are plain strings, so the compiler does not catch a mix-up. Alignment is fixed
// at 0.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxGift(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                       const char* title, const char* amount, const char* line,
                                                       const char* picture, int giftType, const char* label,
                                                       const ccColor3B& colour) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, 0, 1);
  box->initContent_Gift(picture, amount, line, giftType, label, colour);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxIconPrimary(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                              const char* title, const char* text, const char* line,
                                                              const char* picture, const char* label,
                                                              const ccColor3B& colour, int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  box->initContent_IconPrimary(text, line, picture, label, colour);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxGoods(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                        const char* title, const SMsgBoxGoods& goods, int type,
                                                        int align, int variant) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, variant);
  box->initContent_Goods(goods);
  // Needed here, unlike after the item, reward and gift contents, because initContent_Goods adds
  // no buttons of its own.
  box->initButton_Common(type, nullptr, nullptr);
  return box;
}

// Returns a copy, so the text stays valid after the box is gone. A null box, a box without an
// input field, a field of another type and a field without text all give an empty string, so the
// caller cannot tell these cases from an empty entry.
std::string GetMsgBoxInputText(CGameUI_messagebox* box) {
  if (box == nullptr) return std::string();
  // The cast gives null both for a null field and for a node that is not a CCTextFieldTTF, so one
  // test below covers the two.
  auto* field = dynamic_cast<cocos2d::CCTextFieldTTF*>(box->GetInputField());
  const char* text = field != nullptr ? field->getString() : nullptr;
  return text != nullptr ? std::string(text) : std::string();
}
