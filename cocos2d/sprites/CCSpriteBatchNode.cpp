/*
 * Keeps three things in step for a tree of sprites: the descendants array, the atlas quads and the
 * atlas index stored in each sprite. Adding appends a subtree to the end without regard to z order
 * and raises the reorder flag; the next visit then sorts the children and swaps slots into draw
 * order. Drawing lets the sprites refresh their quads before the atlas is drawn. initWithTexture
 * must succeed before a child is added, since the append path uses the atlas and the array without
 * testing them.
 */
#include "cocos2d/sprites/CCSpriteBatchNode.h"

#include <utility>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

namespace {

// The cast is unchecked, so the array must hold nothing but sprites, and fn must not add to or
// remove from the array being walked. A null array counts as empty.
template <typename Fn>
void ForEachSprite(CCArray* array, Fn fn) {
  if (array == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(array, object) { fn(static_cast<CCSprite*>(object)); }
}

}  // namespace

// The sprites are detached while the array still exists, and the releases follow. After an init
// that failed early the array is null and the walk does nothing.
CCSpriteBatchNode::~CCSpriteBatchNode() {
  // A sprite someone else still holds must not keep pointing at this node
  // and its atlas: it goes back to drawing itself.
  ForEachSprite(m_pobDescendants, [](CCSprite* sprite) { sprite->setBatchNode(nullptr); });
  CC_SAFE_RELEASE(m_pobTextureAtlas);
  CC_SAFE_RELEASE(m_pobDescendants);
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
  CCSpriteBatchNode* batch = new CCSpriteBatchNode();
  if (!batch->initWithTexture(texture, capacity)) {
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
  // A null file name becomes a null texture, which initWithTexture refuses, so the caller gets
  // null back.
  CCTexture2D* texture = fileImage != nullptr ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : nullptr;
  return createWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
  if (texture == nullptr) {
    CCLOG("CCSpriteBatchNode: no texture");
    return false;
  }
  if (capacity == 0) capacity = kDefaultSpriteBatchCapacity;
  m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
  CC_SAFE_RELEASE_NULL(m_pobTextureAtlas);
  m_pobTextureAtlas = new CCTextureAtlas();
  if (!m_pobTextureAtlas->initWithTexture(texture, capacity)) return false;
  // The default blend suits colours already multiplied by alpha; other textures need the
  // multiplication done by the source factor.
  if (!texture->hasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

  if (m_pChildren == nullptr) m_pChildren = new CCArray(capacity);
  CC_SAFE_RELEASE(m_pobDescendants);
  m_pobDescendants = new CCArray(capacity);

  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  return true;
}

CCTexture2D* CCSpriteBatchNode::getTexture() {
  return m_pobTextureAtlas != nullptr ? m_pobTextureAtlas->getTexture() : nullptr;
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
  if (m_pobTextureAtlas == nullptr) return;
  m_pobTextureAtlas->setTexture(texture);
  if (texture == nullptr || !texture->hasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// Children.

void CCSpriteBatchNode::addChild(CCNode* child) {
  CCAssert(child != nullptr, "addChild needs a child");
  if (child == nullptr) return;
  addChild(child, child->getZOrder(), child->getTag());
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "addChild needs a child");
  if (child == nullptr) return;
  addChild(child, zOrder, child->getTag());
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
  CCSprite* sprite = dynamic_cast<CCSprite*>(child);
  CCAssert(sprite != nullptr, "a sprite batch node holds only sprites");
  if (sprite == nullptr) return;
  // The base class goes first, so the sprite already has its parent and z order when it enters the
  // atlas.
  CCNode::addChild(child, zOrder, tag);
  appendChild(sprite);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
  // Only our own children: another node's sprite would take some other
  // sprite's slot with it.
  if (child == nullptr || child->getParent() != this) return;
  // The atlas is cleared first because CCNode::removeChild may drop the last reference, while this
  // step still reads the sprite and its children.
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(child)) removeSpriteFromAtlas(sprite);
  CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  // Detaching all descendants here, nested ones included, lets the array and the atlas be emptied
  // in one go instead of shifting indexes sprite by sprite.
  ForEachSprite(m_pobDescendants, [](CCSprite* sprite) { sprite->setBatchNode(nullptr); });
  CCNode::removeAllChildrenWithCleanup(cleanup);
  if (m_pobDescendants != nullptr) m_pobDescendants->removeAllObjects();
  if (m_pobTextureAtlas != nullptr) m_pobTextureAtlas->removeAllQuads();
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "reorderChild needs a child");
  // An unchanged z order returns early, so the child keeps its place among its siblings.
  if (child == nullptr || zOrder == child->getZOrder()) return;
  CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::appendChild(CCSprite* sprite) {
  m_bReorderChildDirty = true;
  sprite->setBatchNode(this);
  // Marked dirty so that the next updateTransform computes the quad for its place in the batch;
  // the one inserted below is just what the sprite held before.
  sprite->setDirty(true);

  if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity()) {
    // Grows by about a third; the added one keeps tiny capacities growing. From 29 the next
    // capacity is 30 * 4 / 3 = 40, and from 1 it is 2.
    const unsigned int capacity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    if (!m_pobTextureAtlas->resizeCapacity(capacity)) {
      CCLOG("CCSpriteBatchNode: the atlas cannot grow to %u quads", capacity);
    }
  }

  m_pobDescendants->addObject(sprite);
  const unsigned int index = m_pobDescendants->count() - 1;
  sprite->setAtlasIndex(index);
  m_pobTextureAtlas->insertQuad(&sprite->getQuad(), index);

  // Children follow their parent here whatever their z order; the sort puts those with negative z
  // in front.
  ForEachSprite(sprite->getChildren(), [this](CCSprite* child) { appendChild(child); });
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
  m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
  sprite->setBatchNode(nullptr);

  const unsigned int index = m_pobDescendants->indexOfObject(sprite);
  if (index != CC_INVALID_INDEX) {
    m_pobDescendants->removeObjectAtIndex(index);
    const unsigned int count = m_pobDescendants->count();
    // Closes the gap in the stored indexes: with five sprites, removing the one at 2 turns indexes
    // 3 and 4 into 2 and 3. This must precede the recursion below, which removes each child's quad
    // by its stored index.
    for (unsigned int i = index; i < count; ++i) {
      CCSprite* after = static_cast<CCSprite*>(m_pobDescendants->objectAtIndex(i));
      after->setAtlasIndex(after->getAtlasIndex() - 1);
    }
  }

  ForEachSprite(sprite->getChildren(), [this](CCSprite* child) { removeSpriteFromAtlas(child); });
}

// Order.

void CCSpriteBatchNode::sortAllChildren() {
  if (!m_bReorderChildDirty) return;
  CCNode::sortAllChildren();
  if (m_pChildren != nullptr && m_pChildren->count() > 0) {
    // Nested children have to be sorted before the index pass, because updateAtlasIndex expects
    // each child list in ascending z order.
    ForEachSprite(m_pChildren, [](CCSprite* child) { child->sortAllChildren(); });
    int index = 0;
    ForEachSprite(m_pChildren, [this, &index](CCSprite* child) { updateAtlasIndex(child, &index); });
  }
  m_bReorderChildDirty = false;
}

// Walks the subtree depth first and places the sprite just before its first child with z of 0 or
// more. With children at z -1 and 2 and a running index of 5, the first child gets 5, the sprite 6
// and the second child 7. If all children are negative, the sprite comes last.
void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, int* currentIndex) {
  CCArray* children = sprite->getChildren();
  const unsigned int count = children != nullptr ? children->count() : 0;
  if (count == 0) {
    placeSprite(sprite, currentIndex);
    return;
  }
  bool placed = false;
  if (static_cast<CCSprite*>(children->objectAtIndex(0))->getZOrder() >= 0) {
    placeSprite(sprite, currentIndex);
    placed = true;
  }
  ForEachSprite(children, [&](CCSprite* child) {
    if (!placed && child->getZOrder() >= 0) {
      placeSprite(sprite, currentIndex);
      placed = true;
    }
    updateAtlasIndex(child, currentIndex);
  });
  if (!placed) placeSprite(sprite, currentIndex);
}

void CCSpriteBatchNode::placeSprite(CCSprite* sprite, int* currentIndex) {
  const unsigned int oldIndex = sprite->getAtlasIndex();
  const unsigned int newIndex = static_cast<unsigned int>(*currentIndex);
  sprite->setAtlasIndex(newIndex);
  sprite->setOrderOfArrival(0);
  // Slots below the running index are final, so the sprite that is displaced is one still to be
  // placed.
  if (oldIndex != newIndex) swapSlots(oldIndex, newIndex);
  ++*currentIndex;
}

void CCSpriteBatchNode::swapSlots(unsigned int oldIndex, unsigned int newIndex) {
  ccArray* descendants = m_pobDescendants->data;
  // An index outside the array, such as CCSpriteIndexNotInitialized, swaps nothing.
  if (oldIndex >= descendants->num || newIndex >= descendants->num) return;
  // Exchanging the raw pointers leaves the reference counts alone, as both sprites stay in the
  // array.
  std::swap(descendants->arr[oldIndex], descendants->arr[newIndex]);
  // The atlas may hold fewer quads than sprites when it could not grow.
  if (oldIndex < m_pobTextureAtlas->getTotalQuads() && newIndex < m_pobTextureAtlas->getTotalQuads()) {
    ccV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
  }
  // The sprite now at the old slot came from the new one.
  static_cast<CCSprite*>(descendants->arr[oldIndex])->setAtlasIndex(oldIndex);
}

// Drawing.

void CCSpriteBatchNode::visit() {
  if (!m_bVisible) return;
  kmGLPushMatrix();
  // Sorting comes before drawing because it changes the slots that the sprites write their quads
  // to. The children are not visited one by one; draw covers them.
  sortAllChildren();
  transform();
  draw();
  kmGLPopMatrix();
  setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw() {
  if (m_pobTextureAtlas == nullptr || m_pobTextureAtlas->getTotalQuads() == 0) return;
  if (m_pShaderProgram == nullptr) return;
  ccGLEnable(m_eGLServerState);
  m_pShaderProgram->use();
  m_pShaderProgram->setUniformForModelViewProjectionMatrix();
  // Has to run before drawQuads, or the atlas would be drawn with outdated quads. Each child
  // passes the update on to its own children.
  ForEachSprite(m_pChildren, [](CCSprite* child) { child->updateTransform(); });
  ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
  m_pobTextureAtlas->drawQuads();
}

}  // namespace cocos2d
