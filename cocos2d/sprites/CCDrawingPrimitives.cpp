/*
 * Draws single-colour lines from vertices in client memory. The program, its colour location and
 * the current colour are shared by the whole file; each line runs the lazy look-up first, and
 * ccDrawColor4B affects the lines drawn after it.
 */
#include "cocos2d/sprites/CCDrawingPrimitives.h"

#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

namespace {

bool s_bInitialized = false;
// The generation of the built-in programs the look-up was made in: a purged
// or rebuilt shader cache makes the program and location stale.
unsigned int s_uGeneration = 0;
CCGLProgram* s_pShader = nullptr;
GLint s_nColorLocation = -1;
GLfloat s_tColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
unsigned int s_uLookUps = 0;

}  // namespace

void ccDrawLazyInit() {
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  if (s_bInitialized && s_uGeneration == CCShaderCache::getProgramsGeneration()) return;
  s_pShader = cache->programForKey(kCCShader_Position_uColor);
  s_nColorLocation = s_pShader != nullptr ? s_pShader->getUniformLocationForName(kCCUniformColor_s) : -1;
  s_uGeneration = CCShaderCache::getProgramsGeneration();
  // Set even when no program was found: the look-up is then not repeated until the generation
  // changes, and ccDrawLine draws nothing meanwhile.
  s_bInitialized = true;
  ++s_uLookUps;
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
  ccDrawLazyInit();
  if (s_pShader == nullptr) return;
  const GLfloat vertices[4] = {origin.x, origin.y, destination.x, destination.y};
  s_pShader->use();
  s_pShader->setUniformForModelViewProjectionMatrix();
  s_pShader->setUniformLocationWith4fv(s_nColorLocation, s_tColor, 1);
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  // The vertices live in client memory.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // With no buffer bound the last argument is a real address; with one bound, GL would take it as
  // an offset into that buffer. Stride 0 means the x, y pairs are tightly packed.
  ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
  glDrawArrays(GL_LINES, 0, 2);
  ++g_uNumberOfDraws;
}

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  s_tColor[0] = r / 255.0f;
  s_tColor[1] = g / 255.0f;
  s_tColor[2] = b / 255.0f;
  s_tColor[3] = a / 255.0f;
}

const GLfloat* ccDrawCurrentColor() { return s_tColor; }

unsigned int ccDrawProgramLookUps() { return s_uLookUps; }

}  // namespace cocos2d
