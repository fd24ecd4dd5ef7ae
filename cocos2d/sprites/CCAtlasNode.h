#pragma once
// The base of nodes that draw many equal tiles cut from one texture in a
// single draw call: the tiles are quads of a texture atlas that subclasses
// fill (the character-map label). The node keeps the tile geometry, the
// colour with the premultiplied-alpha rule and the blend function, and draws
// with a program that multiplies the texture by a uniform colour. Main
// thread only.
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"
#include "cocos2d/sprites/CCTextureProtocol.h"

namespace cocos2d {

class CCTextureAtlas;
class CCTexture2D;

class CCAtlasNode : public CCNode, public CCRGBAProtocol, public CCTextureProtocol {
 public:
  CCAtlasNode() = default;
  ~CCAtlasNode() override;

  // The tile picture through the texture cache, tiles of w x h points and
  // room for `itemsToRender` quads. False when the picture cannot be
  // loaded or the atlas cannot be made (the caller destroys the node).
  bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                        unsigned int itemsToRender);

  void draw() override;

  virtual CCTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
  virtual void setTextureAtlas(CCTextureAtlas* atlas);
  bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
  // Stores the flag only: the drawn colour follows at the next colour or
  // opacity change.
  void setOpacityModifyRGB(bool value) override { m_bIsOpacityModifyRGB = value; }
  ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  // The colour as set; with opacity modifying RGB the drawn colour is that
  // colour times opacity / 255.
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  virtual unsigned int getQuadsToDraw() { return m_uQuadsToDraw; }
  virtual void setQuadsToDraw(unsigned int quads) { m_uQuadsToDraw = quads; }
  // Subclasses fill the quads here.
  virtual void updateAtlasValues() {}
  CCTexture2D* getTexture() override;
  // Applies the texture's premultiplied-alpha rule to the blend function and
  // the colour.
  void setTexture(CCTexture2D* texture) override;

  unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
  unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
  unsigned int getItemWidth() const { return m_uItemWidth; }
  unsigned int getItemHeight() const { return m_uItemHeight; }
  // The colour drawn (premultiplied when opacity modifies RGB).
  const ccColor3B& getDrawnColor() const { return m_tColor; }

 protected:
  // Tiles across and down the texture's content size, truncated; 0 when a
  // tile has no size.
  void calculateMaxItems();
  void applyTextureRules();

  unsigned int m_uItemsPerRow = 0;
  unsigned int m_uItemsPerColumn = 0;
  unsigned int m_uItemWidth = 0;
  unsigned int m_uItemHeight = 0;
  ccColor3B m_tColorUnmodified = {255, 255, 255};
  CCTextureAtlas* m_pTextureAtlas = nullptr;
  bool m_bIsOpacityModifyRGB = false;
  ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {255, 255, 255};
  unsigned int m_uQuadsToDraw = 0;
  GLint m_nUniformColor = 0;
};

}  // namespace cocos2d
