// The chat table's kept row contents on bare table cells, without GL: a row
// shown the same way gets its content back from whichever cell held it, a
// row shown twice at once gets a second content, and past the bound the
// contents no shown cell holds go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCNode.h"
#include "screens/social/chat/CChatRowNodes.h"

namespace {

using cocos2d::CCNode;
using cocos2d::extension::CCTableViewCell;

// Drives CChatRowNodes::Place on bare cells and tells reuse from refilling by counting calls of
// the fill callback: an unchanged m_nFilled means a kept content came back, a rise by one means a
// new one was filled. A cell with a real index stands for a row on screen, one with
// CC_INVALID_INDEX for a free cell whose content may be moved. The contents' pointers serve as
// their identity in the checks.
const cocos2d::CCSize kRowNodesTestRow(600, 60);

SChatMessage RowNodesTestLine(int32_t id, const std::string& body, int64_t sender = 8589934593LL) {
  SChatMessage message;
  message.m_nChatId = id;
  message.m_nSenderUid = sender;
  message.m_sNickname = "Bob";
  message.m_sBody = body;
  message.m_nSendTime = 1367917500;
  return message;
}

class ChatRowNodesTest : public ::testing::Test {
 protected:
  ~ChatRowNodesTest() override {
    // The kept contents go first, while the cells that parent them are still alive. Clearing the
    // pool at the end drops the autoreleased nodes, as no director loop runs here to do it.
    m_Nodes.Clear();
    for (CCTableViewCell* cell : m_Cells) cell->release();
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  }
  // A cell the table shows at idx, or a free one.
  CCTableViewCell* Cell(unsigned int idx = cocos2d::CC_INVALID_INDEX) {
    // The reference from new belongs to the fixture until its destructor, so a cell outlives every
    // Place of its test.
    auto* cell = new CCTableViewCell();
    cell->setIdx(idx);
    m_Cells.push_back(cell);
    return cell;
  }
  CCNode* Place(CCTableViewCell* cell, const SChatMessage& message,
                CChatRowNodes::EKind kind = CChatRowNodes::kWorldRow) {
    // The fill adds exactly one child, so a content filled twice would show two children and a
    // stripped one none.
    return m_Nodes.Place(cell, message, kind, kRowNodesTestRow, [this](CCNode* content) {
      ++m_nFilled;
      content->addChild(CCNode::create());
    });
  }
  // Gives null for an empty cell and for one with several children, so a leftover second content
  // fails the comparison too. The count is checked first because a node without children may have
  // no child array.
  static CCNode* OnlyChild(CCTableViewCell* cell) {
    return cell->getChildrenCount() == 1 ? static_cast<CCNode*>(cell->getChildren()->objectAtIndex(0)) : nullptr;
  }

  CChatRowNodes m_Nodes;
  std::vector<CCTableViewCell*> m_Cells;
  int m_nFilled = 0;
};

TEST_F(ChatRowNodesTest, ARowShownTheSameWayGetsItsContentBackFromAnyCell) {
  const SChatMessage line = RowNodesTestLine(1, "gg");
  CCTableViewCell* first = Cell();
  CCNode* content = Place(first, line);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(m_nFilled, 1);
  EXPECT_EQ(content->getContentSize().width, kRowNodesTestRow.width);
  EXPECT_EQ(Place(first, line), content) << "the same cell";
  CCTableViewCell* other = Cell();
  EXPECT_EQ(Place(other, line), content) << "moved from a free cell";
  EXPECT_EQ(OnlyChild(other), content);
  // A node has one parent, so the move must have taken the content out of the first cell.
  EXPECT_EQ(first->getChildrenCount(), 0u);
  EXPECT_EQ(m_nFilled, 1);
  // What the content was filled with stays with it.
  EXPECT_EQ(content->getChildrenCount(), 1u);
}

TEST_F(ChatRowNodesTest, AnythingShownDifferentlyIsFilledAfresh) {
  const SChatMessage line = RowNodesTestLine(1, "gg");
  CCTableViewCell* cell = Cell();
  CCNode* kept = Place(cell, line);
  struct SCase {
    const char* what;
    SChatMessage message;
    CChatRowNodes::EKind kind;
  };
  SChatMessage renamed = line;
  renamed.m_sNickname = "Bo";
  // "Bob" + "gg" and "Bo" + "bgg" both join to "Bobgg": a key that only ran the fields together
  // would wrongly reuse the content.
  renamed.m_sBody = "bgg";  // the same name and body bytes run together
  SChatMessage later = line;
  later.m_nSendTime += 1;
  const SCase cases[] = {
      {"another body", RowNodesTestLine(1, "gg!"), CChatRowNodes::kWorldRow},
      {"another chat id", RowNodesTestLine(2, "gg"), CChatRowNodes::kWorldRow},
      {"another sender", RowNodesTestLine(1, "gg", 8589934594LL), CChatRowNodes::kWorldRow},
      {"name and body split elsewhere", renamed, CChatRowNodes::kWorldRow},
      {"another second", later, CChatRowNodes::kWorldRow},
      {"as my bubble", line, CChatRowNodes::kMyBubble},
      {"as the partner's bubble", line, CChatRowNodes::kPartnerBubble},
  };
  int filled = m_nFilled;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The first cell is free, so its content could be moved here. A different pointer thus comes
    // from the changed row, not from a cell in use.
    CCTableViewCell* other = Cell();
    EXPECT_NE(Place(other, c.message, c.kind), kept);
    // The expected count grows with each case, which also proves that no case matches an earlier
    // one.
    EXPECT_EQ(m_nFilled, ++filled);
  }
}

TEST_F(ChatRowNodesTest, ARowShownTwiceAtOnceGetsASecondContent) {
  // My same line twice in one second: both rows show it.
  const SChatMessage line = RowNodesTestLine(0, "on my way");
  // Real indexes mark both cells as shown, so the lower one may not pull the content out of the
  // upper one.
  CCTableViewCell* upper = Cell(3);
  CCTableViewCell* lower = Cell(4);
  CCNode* first = Place(upper, line, CChatRowNodes::kMyBubble);
  CCNode* second = Place(lower, line, CChatRowNodes::kMyBubble);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(OnlyChild(upper), first);
  EXPECT_EQ(OnlyChild(lower), second);
  EXPECT_EQ(m_nFilled, 2);
}

TEST_F(ChatRowNodesTest, PastTheBoundOnlyTheShownContentsStay) {
  std::vector<CCTableViewCell*> shown;
  std::vector<CCNode*> shownContents;
  for (unsigned int i = 0; i < 5; ++i) {
    shown.push_back(Cell(i));
    // These are placed first and are the oldest when the bound is passed, so dropping by age alone
    // would lose them.
    shownContents.push_back(Place(shown.back(), RowNodesTestLine(static_cast<int32_t>(i), "shown")));
  }
  // Free cells of rows scrolled away.
  for (size_t i = 0; i < CChatRowNodes::kMaxKept; ++i) {
    // Ids from 100 up match none of the shown rows 0 to 4. With those five, kMaxKept + 5 different
    // contents are placed, which forces some out.
    Place(Cell(), RowNodesTestLine(static_cast<int32_t>(100 + i), "gone"));
  }
  EXPECT_LE(m_Nodes.GetKeptCount(), CChatRowNodes::kMaxKept);
  const int filled = m_nFilled;
  for (unsigned int i = 0; i < 5; ++i) {
    EXPECT_EQ(OnlyChild(shown[i]), shownContents[i]);
    EXPECT_EQ(Place(shown[i], RowNodesTestLine(static_cast<int32_t>(i), "shown")), shownContents[i]) << i;
  }
  EXPECT_EQ(m_nFilled, filled) << "the shown rows were kept";
}

}  // namespace
