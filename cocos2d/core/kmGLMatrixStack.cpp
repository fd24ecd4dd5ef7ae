/*
 * Keeps three growable matrix stacks and a pointer to the one the kmGL calls work on.
 * kmGLMatrixMode chooses that stack; loading, multiplying and translating rewrite its top in
 * place, while a push duplicates the top so that a later pop brings the earlier matrix back. Every
 * kmGL call except kmGLPopMatrix and kmGLFreeAll first runs lazyInitialize, which seeds each stack
 * with an identity.
 */
#include "cocos2d/core/kmGLMatrixStack.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cocos2d/core/CCCommon.h"

namespace {

const int kInitialStackSize = 30;
const int kStackIncrement = 50;

km_mat4_stack g_modelviewStack;
km_mat4_stack g_projectionStack;
km_mat4_stack g_textureStack;
km_mat4_stack* g_currentStack = nullptr;
bool g_initialized = false;

// Allocates the larger block before giving up the old one, so a failure leaves the stack as it
// was. Capacity goes 30, 80, 130.
bool growStack(km_mat4_stack* stack) {
  const int capacity = stack->capacity + kStackIncrement;
  kmMat4* storage = static_cast<kmMat4*>(std::malloc(sizeof(kmMat4) * capacity));
  if (storage == nullptr) return false;
  if (stack->stack != nullptr) {
    std::memcpy(storage, stack->stack, sizeof(kmMat4) * stack->item_count);
    std::free(stack->stack);
  }
  stack->stack = storage;
  stack->capacity = capacity;
  // top pointed into the freed block and has to be worked out again from the count.
  stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
  return true;
}

void lazyInitialize() {
  if (g_initialized) return;
  kmMat4 identity;
  kmMat4Identity(&identity);
  for (km_mat4_stack* stack : {&g_modelviewStack, &g_projectionStack, &g_textureStack}) {
    km_mat4_stack_initialize(stack);
    // The seed gives each stack a top that can be read, duplicated or multiplied.
    km_mat4_stack_push(stack, &identity);
  }
  g_currentStack = &g_modelviewStack;
  g_initialized = true;
}

// Null for an unknown mode: kmGLMatrixMode then keeps the current stack and kmGLGetMatrix leaves
// its output untouched.
km_mat4_stack* stackForMode(kmGLEnum mode) {
  switch (mode) {
    case KM_GL_MODELVIEW:
      return &g_modelviewStack;
    case KM_GL_PROJECTION:
      return &g_projectionStack;
    case KM_GL_TEXTURE:
      return &g_textureStack;
    default:
      return nullptr;
  }
}

}  // namespace

void km_mat4_stack_initialize(km_mat4_stack* stack) {
  stack->stack = static_cast<kmMat4*>(std::malloc(sizeof(kmMat4) * kInitialStackSize));
  // After a failed allocation the capacity of 0 sends the next push to growStack, which accepts
  // null storage.
  stack->capacity = stack->stack != nullptr ? kInitialStackSize : 0;
  stack->item_count = 0;
  stack->top = nullptr;
}

void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* item) {
  // Copied first: item is usually the top, which growing moves.
  const kmMat4 copy = *item;
  // Only reached when an earlier growth ran out of memory.
  if (stack->item_count >= stack->capacity && !growStack(stack)) {
    CCLOG("km_mat4_stack_push: out of memory, matrix dropped");
    return;
  }
  stack->stack[stack->item_count] = copy;
  stack->top = &stack->stack[stack->item_count];
  ++stack->item_count;
  // Grows as soon as the last slot fills: the 30th push raises the capacity to 80. A failure here
  // loses nothing, since the matrix is already stored and the next push tries again.
  if (stack->item_count == stack->capacity) growStack(stack);
}

void km_mat4_stack_pop(km_mat4_stack* stack) {
  if (stack->item_count == 0) return;
  --stack->item_count;
  // Only the count and top move; the storage is kept for later pushes.
  stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
}

void km_mat4_stack_release(km_mat4_stack* stack) {
  std::free(stack->stack);
  stack->stack = nullptr;
  stack->top = nullptr;
  stack->item_count = 0;
  stack->capacity = 0;
}

void kmGLMatrixMode(kmGLEnum mode) {
  lazyInitialize();
  if (km_mat4_stack* stack = stackForMode(mode)) g_currentStack = stack;
}

void kmGLPushMatrix() {
  lazyInitialize();
  km_mat4_stack_push(g_currentStack, g_currentStack->top);
}

void kmGLPopMatrix() {
  // Popping the initial matrix would leave no top for the next draw.
  if (!g_initialized || g_currentStack->item_count <= 1) {
    CCLOG("kmGLPopMatrix: unbalanced pop ignored");
    return;
  }
  km_mat4_stack_pop(g_currentStack);
}

void kmGLLoadIdentity() {
  lazyInitialize();
  kmMat4Identity(g_currentStack->top);
}

void kmGLMultMatrix(const kmMat4* pIn) {
  lazyInitialize();
  // The new matrix goes on the right, so it acts on a point before the transforms already in the
  // top. The top is both input and output, which kmMat4Multiply allows.
  kmMat4Multiply(g_currentStack->top, g_currentStack->top, pIn);
}

void kmGLTranslatef(float x, float y, float z) {
  // Initialises too, so a call before any projection cannot reach a null stack.
  lazyInitialize();
  kmMat4 translation;
  kmMat4Multiply(g_currentStack->top, g_currentStack->top, kmMat4Translation(&translation, x, y, z));
}

void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut) {
  lazyInitialize();
  if (km_mat4_stack* stack = stackForMode(mode)) kmMat4Assign(pOut, stack->top);
}

// Can be called before any initialisation, as the static stacks start zeroed and free accepts
// null. Clearing the flag makes the next initialising call start from identities with model-view
// current.
void kmGLFreeAll() {
  km_mat4_stack_release(&g_modelviewStack);
  km_mat4_stack_release(&g_projectionStack);
  km_mat4_stack_release(&g_textureStack);
  g_currentStack = nullptr;
  g_initialized = false;
}
