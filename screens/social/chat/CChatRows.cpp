/*
 * Fills chat cells with their child nodes, without keeping state of its own, so a cell can be
 * filled again at will. The three fill methods empty the cell first, then lay pictures and labels
 * from the row size and the UI scale. Names and lines from players pass through ShownText before a
 * label gets them. Free-size labels are measured after creation, and that width places what stands
 * beside them, so the order of creation matters in world and private rows.
 */
#include "screens/social/chat/CChatRows.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/chat/SChatMessage.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/social/chat/SChatPartner.h"

using namespace cocos2d;

namespace {

const char* const kChatRowLine = "GameUI_frame_friend_list_line.png";
const char* const kChatRowMarker = "GameUI_frame_pve_Lottery_0.png";
const char* const kChatRowBubbleBody = "GameUI_frame_chat_bubble_body.png";
// Tail and front caps by side: mine (right), the partner's (left).
const char* const kChatRowCaps[2][2] = {
    {"GameUI_frame_chat_left_bubble_bottom.png", "GameUI_frame_chat_left_bubble_front.png"},
    {"GameUI_frame_chat_right_bubble_bottom.png", "GameUI_frame_chat_right_bubble_front.png"}};

// A positive box width gives a label of fixed size, centred vertically. A zero width gives one
// that takes the size of its text, which callers read back through getContentSize. Returns null
// when no label could be made, so callers test it before use.
CCLabelTTF* ChatRowLabel(CCNode* parent, const std::string& text, const CCSize& box, int align,
                         const CCPoint& anchor, const CCPoint& at, int z) {
  CCLabelTTF* label = box.width > 0 ? CCLabelTTF::create("", box, align, kCCVerticalTextAlignmentCenter,
                                                          GetUIFontName(0), GetUIFontSize(0))
                                    : CreateUILabel("", 0, GetUIFontSize(0));
  if (label == nullptr) return nullptr;
  // The boxed label got its alignment at creation; the free-size one has to be told here.
  if (box.width <= 0) label->setHorizontalAlignment(static_cast<CCTextAlignment>(align));
  // Set as text, never read as a format.
  label->setString(text.c_str());
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, z);
  return label;
}

CCSprite* ChatRowPiece(CCNode* parent, const char* name, const CCSize& size, const CCPoint& anchor,
                       const CCPoint& at, int z) {
  return PlaceUIPicture(parent, "frame", name, size, anchor, at, z);
}

}  // namespace

const ccColor3B CChatRows::kNameColour = {18, 146, 148};
const ccColor3B CChatRows::kBodyColour = {150, 255, 255};
const ccColor3B CChatRows::kSystemColour = {255, 205, 0};

// Masking runs before the cut, so a forbidden word that straddles the byte limit is still matched
// whole. When the filter reports 0, its output is not relied on and the text itself is cleaned.
std::string CChatRows::ShownText(const std::string& text) {
  std::string masked;
  const CKeyWordFilter filter(RecordTables(), [](const char* key) { return GetUITextByKey(key); });
  if (filter.FilterKeyWords(text, &masked) == 0) masked = text;
  return CleanPlayerText(masked, kMaxShownBytes);
}

void CChatRows::FillWorldRow(CCNode* cell, const SChatMessage& message, const CCSize& row) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  const float s = GetUIScale();
  ChatRowPiece(cell, kChatRowLine, CCSize(row.width, 1), CCPoint(0, 0), CCPoint(0, 0), 0);
  const std::string body = ShownText(message.m_sBody);
  // Sender 0 marks a system line: one label takes the whole row and no name is drawn.
  if (message.m_nSenderUid == 0) {
    CCLabelTTF* line = ChatRowLabel(cell, body, row, kCCTextAlignmentLeft, CCPoint(0.5f, 0.5f),
                                    CCPoint(row.width / 2, row.height / 2), 1);
    if (line != nullptr) line->setColor(kSystemColour);
    return;
  }
  // The colon is added after the cut, so a shortened name keeps it. The empty size asks for a
  // free-size label, whose width the line's box needs.
  CCLabelTTF* name = ChatRowLabel(cell, ShownText(message.m_sNickname) + ":", CCSize(), kCCTextAlignmentLeft,
                                  CCPoint(0, 0.5f), CCPoint(10 * s, row.height / 2), 1);
  const float nameWidth = name != nullptr ? name->getContentSize().width : 0;
  if (name != nullptr) name->setColor(kNameColour);
  // The 30 units are 10 left of the name, 10 after it and 10 at the right edge. At scale 1, a 600
  // row with a 90 name gives a 480 box from 110 to 590. The floor of 1 keeps the width positive;
  // at 0 ChatRowLabel would make a free-size label instead.
  const CCSize box(std::max(row.width - nameWidth - 30 * s, 1.0f), row.height);
  CCLabelTTF* text = ChatRowLabel(cell, body, box, kCCTextAlignmentLeft, CCPoint(0, 0.5f),
                                  CCPoint(nameWidth + 20 * s, row.height / 2), 1);
  if (text != nullptr) text->setColor(kBodyColour);
}

// The bubble is three pictures, tail, body and front, laid outwards from the name. My side mirrors
// the partner's by anchoring at right edges. The text label is made first at x 0, because its
// measured size decides the bubble, and is moved into place at the end.
void CChatRows::FillPrivateRow(CCNode* cell, const SChatMessage& message, bool mine, const CCSize& row) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  const float s = GetUIScale();
  const float w = row.width;
  const float middle = row.height / 2;
  CCLabelTTF* name = ChatRowLabel(cell, ShownText(message.m_sNickname), CCSize(),
                                  mine ? kCCTextAlignmentRight : kCCTextAlignmentLeft,
                                  mine ? CCPoint(1, 0) : CCPoint(0, 0), mine ? CCPoint(w - 30 * s, 2 * s)
                                                                             : CCPoint(20 * s, 2 * s),
                                  1);
  const float n = name != nullptr ? name->getContentSize().width : 0;
  const float capDesign = kCapWidth * s;
  // Wider lines are clipped to the room the caps and the name leave.
  const float room = std::max(w - 2 * capDesign - n, 1.0f);
  CCLabelTTF* body = ChatRowLabel(cell, ShownText(message.m_sBody), CCSize(), mine ? kCCTextAlignmentRight
                                                                                   : kCCTextAlignmentLeft,
                                  mine ? CCPoint(1, 0.5f) : CCPoint(0, 0.5f), CCPoint(0, middle), 1);
  if (body == nullptr) return;
  CCSize text = body->getContentSize();
  // The local size was copied before setDimensions, so its width is corrected too; the bubble's
  // body is drawn from it.
  if (text.width > room) {
    body->setDimensions(CCSize(room, text.height));
    text.width = room;
  }
  // At scale 1 a 60 row gives a 40 bubble, or the full 60 when the text is taller than the row.
  // The cap keeps its 21 to 90 proportion: 21 * 40 / 90 is about 9.3.
  const float bubble = text.height > row.height ? row.height : row.height - 20 * s;
  const float cap = kCapWidth * bubble / kCapHeight;
  const float piece = std::min(text.width, room);
  const char* const* caps = kChatRowCaps[mine ? 1 : 0];
  if (mine) {
    // My name ends 30 units from the right edge, so this is its left edge, where the tail begins:
    // 600 - 80 - 30 = 490 for an 80 name at scale 1.
    const float tailRight = w - n - 30 * s;
    ChatRowPiece(cell, caps[0], CCSize(cap, bubble), CCPoint(1, 0.5f), CCPoint(tailRight, middle), 0);
    ChatRowPiece(cell, kChatRowBubbleBody, CCSize(piece, bubble), CCPoint(1, 0.5f),
                 CCPoint(tailRight - cap, middle), 0);
    ChatRowPiece(cell, caps[1], CCSize(cap, bubble), CCPoint(1, 0.5f), CCPoint(tailRight - cap - piece, middle),
                 0);
    body->setPosition(CCPoint(tailRight - cap, middle));
  } else {
    const float tailLeft = n + 20 * s;
    ChatRowPiece(cell, caps[0], CCSize(cap, bubble), CCPoint(0, 0.5f), CCPoint(tailLeft, middle), 0);
    ChatRowPiece(cell, kChatRowBubbleBody, CCSize(piece, bubble), CCPoint(0, 0.5f),
                 CCPoint(tailLeft + cap, middle), 0);
    ChatRowPiece(cell, caps[1], CCSize(cap, bubble), CCPoint(0, 0.5f), CCPoint(tailLeft + cap + piece, middle), 0);
    body->setPosition(CCPoint(tailLeft + cap, middle));
  }
}

void CChatRows::FillPartnerRow(CCNode* cell, const SChatPartner& partner, int markers, const CCSize& row) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  ChatRowLabel(cell, ShownText(partner.m_sNickname), row, kCCTextAlignmentCenter, CCPoint(0, 0), CCPoint(0, 0), 1);
  // Markers lie at z 3, above the name at z 1; a count of zero or less draws none.
  for (int i = 0; i < markers; ++i) {
    ChatRowPiece(cell, kChatRowMarker, row, CCPoint(0.5f, 0.5f), CCPoint(row.width / 2, row.height / 2), 3);
  }
}
