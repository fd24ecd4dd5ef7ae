#pragma once
// A node that draws a texture: its blend function and the texture itself.
#include "cocos2d/sprites/CCBlendProtocol.h"

namespace cocos2d {

class CCTexture2D;

class CCTextureProtocol : public CCBlendProtocol {
 public:
  virtual CCTexture2D* getTexture() = 0;
  virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace cocos2d
