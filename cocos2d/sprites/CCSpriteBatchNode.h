#pragma once
// Draws all its descendant sprites, which share its texture, with one draw
// call: each sprite keeps its quad in the batch node's texture atlas, in
// draw order (depth first, children of negative z before their parent)
// once the children have been sorted at a visit. Main thread only.
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCTextureProtocol.h"

namespace cocos2d {

class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// The atlas capacity of a batch node created with capacity 0.
constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
 public:
  CCSpriteBatchNode() = default;
  ~CCSpriteBatchNode() override;

  // Autoreleased; null when there is no texture (or the file cannot be
  // loaded) or the atlas cannot be made.
  static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity = 0);
  static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = 0);

  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

  // Children must be sprites on the batch node's texture; other nodes are
  // refused.
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void sortAllChildren() override;
  void draw() override;
  void visit() override;

  CCTexture2D* getTexture() override;
  void setTexture(CCTexture2D* texture) override;
  void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
  ccBlendFunc getBlendFunc() override { return m_blendFunc; }

  // Puts the sprite and its descendants at the end of the atlas.
  void appendChild(CCSprite* sprite);
  // Takes the sprite and its descendants out of the atlas; the sprites
  // after them move down one slot each.
  void removeSpriteFromAtlas(CCSprite* sprite);
  void reorderBatch(bool reorder) { m_bReorderChildDirty = reorder; }

  CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
  // Every sprite in the atlas; index i holds the sprite of atlas index i.
  CCArray* getDescendants() { return m_pobDescendants; }

 private:
  // Places the sprite (and its subtree) at the running index in draw order.
  void updateAtlasIndex(CCSprite* sprite, int* currentIndex);
  void placeSprite(CCSprite* sprite, int* currentIndex);
  void swapSlots(unsigned int oldIndex, unsigned int newIndex);

  CCTextureAtlas* m_pobTextureAtlas = nullptr;
  ccBlendFunc m_blendFunc = {0, 0};
  CCArray* m_pobDescendants = nullptr;
};

}  // namespace cocos2d
