#pragma once
// A row of a list view: a colour layer with a selected colour, and a
// separator line along its bottom (vertical lists) or right edge
// (horizontal lists), which the list switches on while laying rows out.
#include "cocos2d/scene/CCLayerColor.h"

namespace cocos2d {
namespace extension {

enum CCListViewCellSeparatorStyle {
  CCListViewCellSeparatorStyleNone = 0,
  CCListViewCellSeparatorStyleSingleLine = 1,
};

class CCListViewCell : public CCLayerColor {
 public:
  CCListViewCell();

  // White, no size; autoreleased.
  static CCListViewCell* create();

  // The colour is also the normal colour.
  bool initWithColor(const ccColor4B& color, float width, float height) override;
  using CCLayerColor::initWithColor;
  virtual void setNormalColor(const ccColor3B& color);
  // The normal opacity as well.
  void setOpacity(GLubyte opacity) override;
  void draw() override;

  void selected();
  void unselected();
  bool isSelected() const { return m_bIsSelected; }

  int getSeparatorStyle() const { return m_nSeparatorStyle; }
  void setSeparatorStyle(int style) { m_nSeparatorStyle = style; }
  const ccColor3B& getSelectedColor() const { return m_selectedColor; }
  void setSelectedColor(const ccColor3B& color) { m_selectedColor = color; }
  GLubyte getSelectedOpacity() const { return m_selectedOpacity; }
  void setSelectedOpacity(GLubyte opacity) { m_selectedOpacity = opacity; }
  const ccColor3B& getNormalColor() const { return m_normalColor; }
  const ccColor3B& getSeparatorLineColor() const { return m_separatorLineColor; }
  void setSeparatorLineColor(const ccColor3B& color) { m_separatorLineColor = color; }

 private:
  int m_nSeparatorStyle = CCListViewCellSeparatorStyleNone;
  bool m_bIsSelected = false;
  ccColor3B m_selectedColor = {0, 0, 255};
  GLubyte m_selectedOpacity = 255;
  ccColor3B m_normalColor = {255, 255, 255};
  GLubyte m_normalOpacity = 255;
  ccColor3B m_separatorLineColor = {128, 128, 128};
};

}  // namespace extension
}  // namespace cocos2d
