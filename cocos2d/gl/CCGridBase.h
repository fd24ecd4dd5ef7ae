#pragma once
// The base of grid effects on a node: while a node's grid is active, the
// node and its children are drawn into the grid's texture through a grabber
// (beforeDraw), and the grid then draws that texture its own way (afterDraw,
// blit). No grid effect ships, so nodes keep no grid unless given one.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

class CCGrabber;
class CCNode;
class CCTexture2D;

class CCGridBase : public CCObject {
 public:
  CCGridBase() = default;
  ~CCGridBase() override;

  // A texture of the window's size in pixels to draw into; false when it
  // or its framebuffer cannot be made.
  bool init();
  // Draws into this texture (retained).
  bool initWithTexture(CCTexture2D* texture);

  // Draws the grabbed texture (bound on unit 0 when called).
  virtual void blit() = 0;

  bool isActive() const { return m_bActive; }
  void setActive(bool active) { m_bActive = active; }
  CCTexture2D* getTexture() { return m_pTexture; }
  CCGrabber* getGrabber() { return m_pGrabber; }

  // A 2D projection over the window in pixels, viewport included.
  void set2DProjection();
  // Keeps the director's projection, projects in 2D and starts grabbing.
  void beforeDraw();
  // Ends grabbing, gives the director its projection back and blits.
  void afterDraw(CCNode* target);

 protected:
  bool m_bActive = false;
  CCTexture2D* m_pTexture = nullptr;
  CCGrabber* m_pGrabber = nullptr;
  int m_directorProjection = 0;
};

}  // namespace cocos2d
