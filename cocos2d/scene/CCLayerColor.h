/*
 * Declares a layer that keeps its rectangle as corner and float colour arrays beside a byte colour
 * and opacity. The colour and opacity setters refill the float colours through updateColor, while
 * the content size drives the corners.
 */
#pragma once
// A layer filled with one colour: dimmed backgrounds and fade curtains.
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCBlendProtocol.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

class CCLayerColor : public CCLayer, public CCRGBAProtocol, public CCBlendProtocol {
 public:
  CCLayerColor();

  static CCLayerColor* create();
  static CCLayerColor* create(const ccColor4B& color, float width, float height);
  static CCLayerColor* create(const ccColor4B& color);

  bool init() override;
  virtual bool initWithColor(const ccColor4B& color, float width, float height);
  virtual bool initWithColor(const ccColor4B& color);

  // Moves the vertices too; the node's own setter leaves them.
  void setContentSize(const CCSize& size) override;

  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
  // Opacity never scales the stored colour, so the switch is ignored.
  void setOpacityModifyRGB(bool) override {}
  bool isOpacityModifyRGB() override { return false; }

  void draw() override;

  const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
  const ccColor4F* getSquareColors() const { return m_pSquareColors; }

 protected:
  // Runs inside initWithColor before the requested size and the shader are set, so an override
  // must not rely on them.
  virtual void updateColor();

  // In strip order: lower left, lower right, upper left, upper right.
  ccVertex2F m_pSquareVertices[4] = {};
  ccColor4F m_pSquareColors[4] = {};
  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {0, 0, 0};
  // Holds only until initWithColor replaces it.
  ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace cocos2d
