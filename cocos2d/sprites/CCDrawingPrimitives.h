#pragma once
// Lines in a flat colour, drawn with a program of their own that is looked
// up on the first primitive (and again after the built-in programs were
// rebuilt). Main thread only, inside a frame's drawing.
#include <GLES2/gl2.h>

#include "cocos2d/core/CCPoint.h"

namespace cocos2d {

// Looks the program and its colour uniform up when not yet done; every
// primitive calls it first.
void ccDrawLazyInit();
// One line in the current drawing colour; counts one draw call.
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
// The colour of later primitives until changed (white at start).
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
// The current drawing colour as four floats, and how often the program was
// looked up (for tests).
const GLfloat* ccDrawCurrentColor();
unsigned int ccDrawProgramLookUps();

}  // namespace cocos2d
