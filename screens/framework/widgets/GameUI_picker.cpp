/*
 * Shows a scrolling row or column of cells in a CCTableView and tracks the chosen one. create
 * works out the cell size and the spacers before InitPicker makes the table, because the table
 * asks this object for its count, sizes and cells. Table positions include the leading spacers;
 * the indexes given to the owner's builder and touched callbacks have them subtracted. Taps and
 * stops arrive through the table's delegate methods and go on to the target in m_Callbacks.
 */
#include "screens/framework/widgets/GameUI_picker.h"

#include <algorithm>
#include <cmath>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using namespace cocos2d::extension;

GameUI_picker* GameUI_picker::create(bool framed, const CCSize& viewSize, const CCSize& cellSize, int direction,
                                     int cellCount, float spacing, float highlightLength, bool highlightFitted,
                                     int touchPriority, const SCallbacks& callbacks) {
  GameUI_picker* picker = new GameUI_picker();
  picker->m_bFramed = framed;
  picker->m_ViewSize = viewSize;
  picker->m_RequestedCell = cellSize;
  picker->m_nDirection = direction;
  picker->m_nCellCount = std::max(0, cellCount);
  picker->m_fHighlightLength = highlightLength;
  picker->m_bHighlightFitted = highlightFitted;
  picker->m_Callbacks = callbacks;

  const bool horizontal = direction == kCCScrollViewDirectionHorizontal;
  const float m = 20 * GetUIScale();
  CCSize inner = viewSize;
  // The frame takes its margin at both ends of the scrolling direction and none across it: a
  // vertical view 300 high at scale 1 leaves 260 for cells.
  if (framed) {
    if (horizontal) {
      inner.width -= 2 * m;
    } else {
      inner.height -= 2 * m;
    }
  }
  picker->m_InnerSize = inner;
  const float length = horizontal ? inner.width : inner.height;
  // Spacing helps decide how many cells fit but leaves no gap, since the cells are then stretched
  // to fill the view. A length of 260 with cells of 50 and spacing 10 gives 260 / 60, so 4 cells
  // of 65 each.
  const float step = (horizontal ? cellSize.width : cellSize.height) + spacing;
  // A view too small for one cell still shows one.
  const int fit = step > 0.0f ? static_cast<int>(std::floor(length / step)) : 1;
  const int n = std::max(1, fit);
  picker->m_nVisibleCells = n;
  picker->m_FittedCell = horizontal ? CCSize(inner.width / n, inner.height) : CCSize(inner.width, inner.height / n);
  if (n > 1) {
    // The spacers add up to one less than the visible cells, so the table can scroll through
    // exactly as many places as there are real cells. Five visible cells give 2 leading and 2
    // trailing; four give 1 and 2.
    picker->m_nLeading = (n % 2) + n / 2 - 1;
    picker->m_nTrailing = n - 1 - picker->m_nLeading;
  }
  picker->m_nTotal = picker->m_nCellCount + picker->m_nLeading + picker->m_nTrailing;

  if (!picker->InitPicker(touchPriority)) {
    // Not yet autoreleased and held by nobody else, so it is deleted directly.
    delete picker;
    return nullptr;
  }
  picker->autorelease();
  return picker;
}

bool GameUI_picker::InitPicker(int touchPriority) {
  if (!CCLayer::init()) return false;
  setContentSize(m_InnerSize);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0, 0));
  m_pTable = CCTableView::create(this, m_InnerSize);
  if (m_pTable == nullptr) return false;
  m_pTable->setDirection(m_nDirection);
  m_pTable->setDelegate(this);
  m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
  m_pTable->setPosition(
      CCPoint((m_ViewSize.width - m_InnerSize.width) / 2, (m_ViewSize.height - m_InnerSize.height) / 2));
  addChild(m_pTable, 5);
  // Direction and fill order must be set before this, so that the cells are laid out by them.
  m_pTable->reloadData();
  SetTouchPriority(touchPriority);
  if (m_bFramed) AddFrame();
  return true;
}

// The z-orders make the layers: backdrop 0, table 5, end pieces 6, highlight 10. The end pieces
// thus cover cells scrolling under them, and the highlight lies over all. A picture that cannot be
// made is left out and the others still appear.
void GameUI_picker::AddFrame() {
  const CCSize& cell = m_FittedCell;
  if (m_nDirection == kCCScrollViewDirectionVertical) {
    if (CCSprite* back = CreateUIPicture("frame", "GameUI_frame_picker_0.png")) {
      ScaleNodeToSize(back, m_ViewSize);
      back->setAnchorPoint(CCPoint(0, 0));
      addChild(back);
    }
    if (CCSprite* top = CreateUIPicture("frame", "GameUI_frame_picker_1.png")) {
      top->setAnchorPoint(CCPoint(0.5f, 1));
      top->setPosition(CCPoint(m_ViewSize.width / 2, m_ViewSize.height));
      addChild(top, 6);
    }
    if (CCSprite* bottom = CreateUIPicture("frame", "GameUI_frame_picker_2.png")) {
      bottom->setAnchorPoint(CCPoint(0.5f, 0));
      bottom->setPosition(CCPoint(m_ViewSize.width / 2, 0));
      addChild(bottom, 6);
    }
    if (CCSprite* highlight = CreateUIPicture("frame", "GameUI_frame_picker_3.png")) {
      // The highlight length is a factor on one cell, not a size: 1.2 gives 78 on a fitted cell of
      // 65, or 60 on a requested one of 50.
      const float height = m_fHighlightLength * (m_bHighlightFitted ? cell.height : m_RequestedCell.height);
      ScaleNodeToSize(highlight, CCSize(m_ViewSize.width, height));
      highlight->setAnchorPoint(CCPoint(0.5f, 0.5f));
      highlight->setPosition(CCPoint(
          cell.width / 2, cell.height / 2 + (m_ViewSize.height - m_InnerSize.height) / 2 + cell.height * m_nLeading));
      addChild(highlight, 10);
    }
    return;
  }
  if (CCSprite* back = CreateUIPicture("frame", "GameUI_frame_picker_H0.png")) {
    ScaleNodeToSize(back, m_ViewSize);
    back->setAnchorPoint(CCPoint(0, 0));
    addChild(back);
  }
  float capRight = 0.0f;
  if (CCSprite* left = CreateUIPicture("frame", "GameUI_frame_picker_H1.png")) {
    left->setAnchorPoint(CCPoint(0, 0.5f));
    left->setPosition(CCPoint(0, m_ViewSize.height / 2));
    addChild(left, 6);
    // Kept because the highlight below is measured from the right edge of this end piece.
    capRight = left->getPositionX() + left->getContentSize().width;
  }
  if (CCSprite* right = CreateUIPicture("frame", "GameUI_frame_picker_H2.png")) {
    right->setAnchorPoint(CCPoint(1, 0.5f));
    right->setPosition(CCPoint(m_ViewSize.width, m_ViewSize.height / 2));
    addChild(right, 6);
  }
  if (CCSprite* highlight = CreateUIPicture("frame", "GameUI_frame_picker_H3.png")) {
    const float width = m_fHighlightLength * (m_bHighlightFitted ? cell.width : m_RequestedCell.width);
    ScaleNodeToSize(highlight, CCSize(width, cell.height));
    highlight->setAnchorPoint(CCPoint(0.5f, 0.5f));
    highlight->setPosition(CCPoint(cell.width / 2 + capRight + cell.width * m_nLeading, cell.height / 2));
    addChild(highlight, 10);
  }
}

void GameUI_picker::SetCellCount(int count) {
  m_nCellCount = std::max(0, count);
  // The spacers depend on how many cells the view shows, not on the count, so they stay as create
  // set them.
  m_nTotal = m_nCellCount + m_nLeading + m_nTrailing;
  if (m_pTable != nullptr) m_pTable->reloadData();
}

void GameUI_picker::ScrollToIndex(int index, bool animated) {
  if (m_nCellCount <= 0 || m_pTable == nullptr) return;
  const int i = std::clamp(index, 0, m_nCellCount - 1);
  if (m_nDirection == kCCScrollViewDirectionHorizontal) {
    m_pTable->setContentOffset(CCPoint(-m_FittedCell.width * i, 0), animated);
  } else {
    // The y axis points up, so offset 0 shows the end of a top-down list and the first cell needs
    // the most negative offset. With 10 cells of 65, index 0 gives -585 and index 9 gives 0.
    m_pTable->setContentOffset(CCPoint(0, -m_FittedCell.height * (m_nCellCount - 1 - i)), animated);
  }
  // Recorded here directly; this method does not itself call the chosen callback.
  m_nChosen = i;
}

void GameUI_picker::setTouchEnabled(bool on) {
  if (m_pTable == nullptr) return;
  m_pTable->setTouchEnabled(on);
  // The table is registered at its priority when made, on stage or not: a
  // chooser turned off before it runs must leave the dispatcher too.
  if (!on) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(m_pTable);
  // Off stage nothing is registered here; onEnter does it when the chooser arrives.
  if (on && m_pTable->isRunning()) SetTouchPriority(m_nTouchPriority);
}

void GameUI_picker::onEnter() {
  CCLayer::onEnter();
  // Must follow CCLayer::onEnter, which enters the children: the table registers itself there, and
  // this replaces that registration.
  if (m_pTable != nullptr && m_pTable->isTouchEnabled()) SetTouchPriority(m_nTouchPriority);
}

void GameUI_picker::SetTouchPriority(int priority) {
  m_nTouchPriority = priority;
  if (m_pTable == nullptr) return;
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  // The dispatcher takes a delegate once, so the old entry goes before the new one is added. Lower
  // priorities are served first, and the last argument makes the table swallow the touches it
  // claims.
  dispatcher->removeDelegate(m_pTable);
  dispatcher->addTargetedDelegate(m_pTable, priority, true);
}

CCNode* GameUI_picker::GetCellNode(int realIndex) {
  if (m_pTable == nullptr || realIndex < 0 || realIndex >= m_nCellCount) return nullptr;
  // With one leading spacer, real index 0 is table cell 1. The table answers null for a cell that
  // is not currently shown.
  return m_pTable->cellAtIndex(static_cast<unsigned int>(realIndex + m_nLeading));
}

bool GameUI_picker::HoldsWholly(CCNode* node) {
  if (node == nullptr) return false;
  // World coordinates make the two comparable, as the node may sit deep inside the scrolled
  // content. Touching edges count as inside: in a view from 100 to 360, a row from 100 to 165
  // passes and one from 90 to 155 does not.
  const float bottom = node->convertToWorldSpace(CCPoint(0, 0)).y;
  const float top = node->convertToWorldSpace(CCPoint(0, node->getContentSize().height)).y;
  const float viewBottom = convertToWorldSpace(CCPoint(0, 0)).y;
  const float viewTop = convertToWorldSpace(CCPoint(0, getContentSize().height)).y;
  return bottom >= viewBottom && top <= viewTop;
}

CCSize GameUI_picker::cellSizeForTable(CCTableView*) { return m_FittedCell; }

unsigned int GameUI_picker::numberOfCellsInTableView(CCTableView*) { return static_cast<unsigned int>(m_nTotal); }

CCTableViewCell* GameUI_picker::tableCellAtIndex(CCTableView* table, unsigned int idx) {
  CCTableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) {
    cell = new CCTableViewCell();
    cell->autorelease();
  }
  const int index = static_cast<int>(idx);
  if (IsSpacer(index)) {
    // The dispatcher retains its delegates, so a child merely removed from the cell could live on
    // there and still receive touches.
    if (CCNode* touchable = cell->getChildByTag(kTouchChildTag)) {
      if (CCTouchDelegate* delegate = dynamic_cast<CCTouchDelegate*>(touchable)) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(delegate);
      }
    }
    cell->removeAllChildrenWithCleanup(true);
    // What a builder kept with the cell described the children just gone.
    cell->setUserObject(nullptr);
    return cell;
  }
  // A reused cell comes to the builder with its former children and user object, because only
  // spacers are emptied here; the builder has to replace or update them.
  if (m_Callbacks.target != nullptr && m_Callbacks.builder != nullptr) {
    (m_Callbacks.target->*m_Callbacks.builder)(this, cell, index - m_nLeading);
  }
  return cell;
}

// Reports the tap without scrolling or changing m_nChosen. With 2 leading spacers, a tap on table
// cell 5 is reported as 3.
void GameUI_picker::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
  const int index = static_cast<int>(cell->getIdx());
  if (IsSpacer(index)) return;
  if (m_Callbacks.target != nullptr && m_Callbacks.touched != nullptr) {
    (m_Callbacks.target->*m_Callbacks.touched)(index - m_nLeading);
  }
}

void GameUI_picker::tableViewDidStopAtCellIndex(unsigned int idx) {
  // Without real cells there is nothing to choose.
  if (m_nCellCount <= 0) return;
  // No spacers are subtracted: with table cell 3 at the leading edge and one leading spacer, the
  // chosen place holds table cell 4, which is real cell 3. The clamp keeps the result among the
  // real cells.
  m_nChosen = std::clamp(static_cast<int>(idx), 0, m_nCellCount - 1);
  PlayUISound("ui_slide.ogg");
  if (m_Callbacks.target != nullptr && m_Callbacks.chosen != nullptr) {
    (m_Callbacks.target->*m_Callbacks.chosen)(m_nChosen);
  }
}
