#pragma once
// The three GL matrix stacks (model-view, projection, texture). Process-wide
// and unlocked: used only on the main thread, where all drawing happens.
#include "cocos2d/core/kmMat4.h"

typedef unsigned int kmGLEnum;

#define KM_GL_MODELVIEW 0x1700
#define KM_GL_PROJECTION 0x1701
#define KM_GL_TEXTURE 0x1702

// A growable stack of matrices in C-allocated storage; never fills up.
struct km_mat4_stack {
  int capacity;    // matrices
  int item_count;  // matrices stored
  kmMat4* top;     // null when empty
  kmMat4* stack;   // capacity matrices
};

// Starts with capacity 30 and grows by 50 whenever the last slot is used.
void km_mat4_stack_initialize(km_mat4_stack* stack);
void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* item);
void km_mat4_stack_pop(km_mat4_stack* stack);
void km_mat4_stack_release(km_mat4_stack* stack);

// These initialise the module on first use: capacity 30 and an identity on
// each stack, model-view current.
void kmGLMatrixMode(kmGLEnum mode);
void kmGLPushMatrix();
void kmGLLoadIdentity();
void kmGLMultMatrix(const kmMat4* pIn);
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);
// The initial matrix of a stack is never popped; an unbalanced pop is logged.
void kmGLPopMatrix();
void kmGLTranslatef(float x, float y, float z);
// Frees the three stacks; the next initialising call builds them again.
void kmGLFreeAll();
