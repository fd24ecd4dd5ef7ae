#pragma once
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {

// Colour and opacity of a drawable node.
class CCRGBAProtocol {
 public:
  virtual ~CCRGBAProtocol() = default;
  virtual void setColor(const ccColor3B& color) = 0;
  virtual const ccColor3B& getColor() = 0;
  virtual GLubyte getOpacity() = 0;
  virtual void setOpacity(GLubyte opacity) = 0;
  // Whether opacity is multiplied into the colour (premultiplied textures).
  virtual void setOpacityModifyRGB(bool value) = 0;
  virtual bool isOpacityModifyRGB() = 0;
};

}  // namespace cocos2d
