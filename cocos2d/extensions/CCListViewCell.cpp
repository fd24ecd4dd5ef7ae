/*
 * Paints a row as a solid colour that switches between a normal and a selected look. The setters
 * record the normal colour and opacity, selected() paints over them without touching those
 * records, and unselected() paints them back. draw() then adds the separator, asking the list two
 * levels up the tree for its mode to pick the edge.
 */
#include "cocos2d/extensions/CCListViewCell.h"

#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/sprites/CCDrawingPrimitives.h"

namespace cocos2d {
namespace extension {

CCListViewCell::CCListViewCell() { setTouchEnabled(true); }

CCListViewCell* CCListViewCell::create() {
  CCListViewCell* cell = new CCListViewCell();
  if (cell->initWithColor(ccc4(255, 255, 255, 255), 0, 0)) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

bool CCListViewCell::initWithColor(const ccColor4B& color, float width, float height) {
  m_normalColor = ccc3(color.r, color.g, color.b);
  m_normalOpacity = color.a;
  return CCLayerColor::initWithColor(color, width, height);
}

void CCListViewCell::setNormalColor(const ccColor3B& color) {
  m_normalColor = color;
  CCLayerColor::setColor(color);
}

// On a selected cell this also replaces the opacity that unselected() will go back to.
void CCListViewCell::setOpacity(GLubyte opacity) {
  m_normalOpacity = opacity;
  CCLayerColor::setOpacity(opacity);
}

void CCListViewCell::selected() {
  m_bIsSelected = true;
  CCLayerColor::setColor(m_selectedColor);
  // The base class setter is named on purpose: this class's own setOpacity would record the
  // selected opacity as the normal one, leaving unselected() nothing to restore.
  CCLayerColor::setOpacity(m_selectedOpacity);
}

void CCListViewCell::unselected() {
  m_bIsSelected = false;
  CCLayerColor::setColor(m_normalColor);
  CCLayerColor::setOpacity(m_normalOpacity);
}

void CCListViewCell::draw() {
  CCLayerColor::draw();
  if (m_nSeparatorStyle != CCListViewCellSeparatorStyleSingleLine) return;
  // The list is the panel's parent; a cell shown elsewhere draws no line.
  CCListView* list = m_pParent != nullptr ? dynamic_cast<CCListView*>(m_pParent->getParent()) : nullptr;
  if (list == nullptr) return;
  glLineWidth(1.0f);
  ccDrawColor4B(m_separatorLineColor.r, m_separatorLineColor.g, m_separatorLineColor.b, 255);
  const CCSize size = getContentSize();
  if (list->getMode() == CCListViewModeVertical) {
    ccDrawLine(CCPoint(0, 0), CCPoint(size.width, 0));
  } else {
    ccDrawLine(CCPoint(size.width, 0), CCPoint(size.width, size.height));
  }
}

}  // namespace extension
}  // namespace cocos2d
