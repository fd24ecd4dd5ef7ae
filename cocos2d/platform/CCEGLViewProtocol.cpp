/*
 * Converts between design points and surface pixels, and turns platform touch batches into sets of
 * CCTouch objects for the delegate. A design resolution fixes one scale and a centred viewport;
 * viewport and scissor calls apply them and touch positions undo them. Touch state is
 * process-wide: the slot array, the bit mask and the identifier map describe the same touches and
 * have to change together. A begin fills a slot, moves update it, and an end, cancel or reset
 * empties it before the delegate is told.
 */
#include "cocos2d/platform/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/EGLTouchDelegate.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

namespace {

constexpr int kMaxTouches = 5;

// Process-wide touch state: the slots, which of them are held, and the
// platform identifier of each held touch mapped to its slot.
CCTouch* s_pTouches[kMaxTouches] = {};
// Bit i is set while slot i is held: with slots 0 and 2 taken the value is 5, and the next touch
// gets slot 1.
uint32_t s_indexBitsUsed = 0;
CCDictionary* s_pTouchesIntergerDict = nullptr;

CCDictionary* touchIdMap() {
  // Never freed: touches may arrive until the process ends.
  if (s_pTouchesIntergerDict == nullptr) s_pTouchesIntergerDict = new CCDictionary();
  return s_pTouchesIntergerDict;
}

// Takes the lowest free slot; -1 when all are held.
int takeUnusedIndex() {
  for (int i = 0; i < kMaxTouches; ++i) {
    uint32_t bit = 1u << i;
    if ((s_indexBitsUsed & bit) == 0) {
      s_indexBitsUsed |= bit;
      return i;
    }
  }
  return -1;
}

void freeIndex(int index) { s_indexBitsUsed &= ~(1u << index); }

// The slot of a platform identifier, or -1.
int slotOf(int id) {
  // The map stores a CCInteger object rather than a bare number, so slot 0 can be told apart from
  // a missing entry, which is null.
  CCInteger* slot = static_cast<CCInteger*>(touchIdMap()->objectForKey(id));
  if (slot == nullptr) return -1;
  int index = slot->getValue();
  return (index >= 0 && index < kMaxTouches) ? index : -1;
}

bool validBatch(int num, const int ids[], const float xs[], const float ys[]) {
  return num > 0 && ids != nullptr && xs != nullptr && ys != nullptr;
}

}  // namespace

CCEGLViewProtocol::CCEGLViewProtocol() {
  // strncpy writes no terminator when the source fills the space, so the last byte is set by hand
  // here and in setViewName, which cuts names to 49 characters.
  std::strncpy(m_szViewName, "Cocos2d-x Game", sizeof(m_szViewName) - 1);
  m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

CCRect CCEGLViewProtocol::getViewPort() { return m_obViewPortRect; }

CCSize CCEGLViewProtocol::getSize() { return m_bNeedScale ? m_obDesignResolutionSize : m_obScreenSize; }

void CCEGLViewProtocol::setFrameSize(float width, float height) {
  m_obScreenSize.setSize(width, height);
  m_obViewPortRect.size.setSize(width, height);
}

CCSize CCEGLViewProtocol::getFrameSize() { return m_obScreenSize; }

// Fits the design area into the screen at the smaller of the two ratios and centres it. A 1000x600
// screen with a 400x300 design gives ratios 2.5 and 2, so the scale is 2, the viewport is 800x600
// and its origin is (100, 0). The frame size must be set first, because the ratios are taken from
// it. A zero width or height is ignored, as it would be a divisor.
void CCEGLViewProtocol::setDesignResolutionSize(float width, float height) {
  if (width == 0.0f || height == 0.0f) return;
  m_obDesignResolutionSize.setSize(width, height);
  float scaleX = m_obScreenSize.width / width;
  float scaleY = m_obScreenSize.height / height;
  m_fScreenScaleFactor = scaleX < scaleY ? scaleX : scaleY;
  float viewW = width * m_fScreenScaleFactor;
  float viewH = height * m_fScreenScaleFactor;
  m_obViewPortRect.setRect((m_obScreenSize.width - viewW) * 0.5f, (m_obScreenSize.height - viewH) * 0.5f, viewW,
                           viewH);
  m_bNeedScale = true;
}

float CCEGLViewProtocol::getScreenScaleFactor() { return m_fScreenScaleFactor; }

bool CCEGLViewProtocol::canSetContentScaleFactor() { return false; }

void CCEGLViewProtocol::setContentScaleFactor(float factor) { m_fScreenScaleFactor = factor; }

// With a design resolution the scale is divided by the content scale and the viewport origin is
// added to the position only, not to the size. For scale 2, origin x 100 and content scale 1, x =
// 100 becomes pixel 300 and w = 50 becomes 100. Without one, points are just multiplied by the
// content scale. The casts drop fractions.
void CCEGLViewProtocol::toPixels(float x, float y, float w, float h, int out[4]) {
  float contentScale = CCDirector::sharedDirector()->getContentScaleFactor();
  if (m_bNeedScale) {
    float factor = m_fScreenScaleFactor / contentScale;
    out[0] = static_cast<int>(x * factor + m_obViewPortRect.origin.x);
    out[1] = static_cast<int>(y * factor + m_obViewPortRect.origin.y);
    out[2] = static_cast<int>(w * factor);
    out[3] = static_cast<int>(h * factor);
  } else {
    out[0] = static_cast<int>(x * contentScale);
    out[1] = static_cast<int>(y * contentScale);
    out[2] = static_cast<int>(w * contentScale);
    out[3] = static_cast<int>(h * contentScale);
  }
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
  int px[4];
  toPixels(x, y, w, h, px);
  glViewport(px[0], px[1], px[2], px[3]);
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
  int px[4];
  toPixels(x, y, w, h, px);
  glScissor(px[0], px[1], px[2], px[3]);
}

float CCEGLViewProtocol::getMainScreenScale() { return -1.0f; }

void CCEGLViewProtocol::setViewName(const char* name) {
  if (name == nullptr || name[0] == '\0') return;
  std::strncpy(m_szViewName, name, sizeof(m_szViewName) - 1);
  m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }

// The director's touch scale is always 1, so only a design resolution moves
// the point.
float CCEGLViewProtocol::touchX(float x) const {
  // The inverse of the viewport mapping: with origin x 100 and scale 2, a touch at 300 lands on
  // design point 100.
  return m_bNeedScale ? (x - m_obViewPortRect.origin.x) / m_fScreenScaleFactor : x;
}

float CCEGLViewProtocol::touchY(float y) const {
  return m_bNeedScale ? (y - m_obViewPortRect.origin.y) / m_fScreenScaleFactor : y;
}

void CCEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
  if (!validBatch(num, ids, xs, ys)) return;
  CCSet* set = new CCSet();
  for (int i = 0; i < num; ++i) {
    int id = ids[i];
    // An identifier that is already mapped is still down. Starting it again would take a second
    // slot and overwrite the mapping, so the first slot could no longer be found by its
    // identifier.
    if (touchIdMap()->objectForKey(id) != nullptr) continue;
    int index = takeUnusedIndex();
    // A sixth finger is dropped alone; the others of the batch still begin.
    if (index < 0) continue;
    CCTouch* touch = new CCTouch();  // the slot's reference
    s_pTouches[index] = touch;
    touch->setTouchInfo(index, touchX(xs[i]), touchY(ys[i]));
    CCInteger* slot = new CCInteger(index);
    touchIdMap()->setObject(slot, id);
    // Drops the creation reference, which leaves the number to the map alone.
    slot->release();
    set->addObject(touch);
  }
  // The delegate is not called when every touch of the batch was skipped.
  if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesBegan(set, nullptr);
  set->release();
}

void CCEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
  if (!validBatch(num, ids, xs, ys)) return;
  CCSet* set = new CCSet();
  for (int i = 0; i < num; ++i) {
    int index = slotOf(ids[i]);
    // A finger without a slot (one dropped at its begin) does not hold back
    // the moves of the others.
    if (index < 0 || s_pTouches[index] == nullptr) continue;
    // The object created at the begin is updated in place, so the delegate sees the same CCTouch
    // for the whole life of a finger.
    CCTouch* touch = s_pTouches[index];
    touch->setTouchInfo(index, touchX(xs[i]), touchY(ys[i]));
    set->addObject(touch);
  }
  if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesMoved(set, nullptr);
  set->release();
}

// Moves each known touch from its slot into the caller's set with its final position. The caller's
// set must outlive the delegate call, since it holds the reference that replaces the slot's.
void CCEGLViewProtocol::getSetOfTouchesEndOrCancel(CCSet* set, int num, const int ids[], const float xs[],
                                                   const float ys[]) {
  if (!validBatch(num, ids, xs, ys)) return;
  for (int i = 0; i < num; ++i) {
    int id = ids[i];
    int index = slotOf(id);
    // Unknown identifiers are skipped: stopping here would leave the slots of
    // the touches after it held for good.
    if (index < 0) continue;
    CCTouch* touch = s_pTouches[index];
    if (touch == nullptr) {
      // The map names a slot that holds no touch; dropping the stale entry lets the identifier
      // begin again.
      touchIdMap()->removeObjectForKey(id);
      continue;
    }
    touch->setTouchInfo(index, touchX(xs[i]), touchY(ys[i]));
    set->addObject(touch);
    touch->release();  // the slot's reference; the set keeps the touch alive
    s_pTouches[index] = nullptr;
    freeIndex(index);
    // With the mapping gone, the same identifier repeated later in the batch is skipped instead of
    // being released twice.
    touchIdMap()->removeObjectForKey(id);
  }
}

void CCEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet* set = new CCSet();
  getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
  // Unlike begins and moves, an end is passed on even when the set is empty, and so is a cancel; a
  // delegate has to cope with a set of no touches.
  if (m_pDelegate) m_pDelegate->touchesEnded(set, nullptr);
  set->release();
}

void CCEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet* set = new CCSet();
  getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
  if (m_pDelegate) m_pDelegate->touchesCancelled(set, nullptr);
  set->release();
}

void CCEGLViewProtocol::resetTouches() {
  CCSet* held = new CCSet();
  for (int i = 0; i < kMaxTouches; ++i) {
    if (s_pTouches[i] == nullptr) continue;
    // The set takes its reference before the slot gives up its own, otherwise the touch could be
    // destroyed between the two steps.
    held->addObject(s_pTouches[i]);
    s_pTouches[i]->release();
    s_pTouches[i] = nullptr;
  }
  // Mask and map are cleared before the delegate runs, so touches that begin from inside its
  // handler find all slots free.
  s_indexBitsUsed = 0;
  touchIdMap()->removeAllObjects();
  // Handlers that claimed these touches let go of them.
  if (held->count() > 0 && m_pDelegate) m_pDelegate->touchesCancelled(held, nullptr);
  held->release();
}

}  // namespace cocos2d
