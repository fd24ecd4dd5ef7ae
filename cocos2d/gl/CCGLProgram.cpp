/*
 * Builds a GL program from two shader sources and sends its uniforms, skipping values that have
 * not changed. The calls run in order: init with the sources, addAttribute, link, updateUniforms,
 * then use and the setters. When the program binary cache knows the sources, compiling is put off
 * until link, which tries the stored binary first and falls back to the sources. Each setter
 * passes through a table of the bytes last sent per location, which is valid for one program
 * object and is emptied whenever that object is replaced or forgotten.
 */
#include "cocos2d/gl/CCGLProgram.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"

#include "cocos2d/core/ccUthash.h"

namespace cocos2d {

// The bytes last sent to one uniform location; owns its copy.
struct tHashUniformEntry {
  // The hash key; the integer hash macros used on it expect an int-sized field.
  GLint location;
  unsigned char* value;
  size_t bytes;
  UT_hash_handle hh;
};

namespace {

std::vector<GLchar> shaderInfoLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // One byte more than GL reports, zero-filled, so the text is terminated and an absent log prints
  // as an empty string.
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::vector<GLchar> programInfoLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

}  // namespace

CCGLProgram::CCGLProgram() = default;

CCGLProgram::~CCGLProgram() {
  // Stages are left over only when the program was never linked.
  deleteShaders();
  // After a reset the name is 0, so nothing is deleted in a context that never owned the program.
  if (m_uProgram != 0) ccGLDeleteProgram(m_uProgram);
  freeUniformCache();
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
  // Loading again without a reset: the old objects still belong to the
  // current context, so free them rather than leak them.
  deleteShaders();
  if (m_uProgram != 0) {
    ccGLDeleteProgram(m_uProgram);
    m_uProgram = 0;
  }
  freeUniformCache();

  m_uProgram = glCreateProgram();
  if (m_uProgram == 0) {
    CCLOG("CCGLProgram: glCreateProgram failed (GL error 0x%04X)", glGetError());
    return false;
  }
  // Attribute bindings belong to a program object, so those recorded for the previous one do not
  // carry over.
  m_Attributes.clear();
  // A std::string cannot tell a null source from an empty one, so the flags remember which stages
  // were given.
  m_bHasVertexSource = vShaderByteArray != nullptr;
  m_bHasFragmentSource = fShaderByteArray != nullptr;
  m_strVertexSource = m_bHasVertexSource ? vShaderByteArray : "";
  m_strFragmentSource = m_bHasFragmentSource ? fShaderByteArray : "";
  m_bCompileWaiting = m_bHasVertexSource && m_bHasFragmentSource &&
                      Engine::CProgramBinaryCache::Shared().HasProgram(vShaderByteArray, fShaderByteArray);
  // Success here means only that the cache reported a program for these sources; nothing has been
  // compiled yet, and a failure can still surface in link.
  if (m_bCompileWaiting) return true;
  return compileWaitingStages();
}

// Tries the second stage even when the first fails, so one run logs the errors of both. A stage
// given as null is skipped without counting as a failure.
bool CCGLProgram::compileWaitingStages() {
  m_bCompileWaiting = false;
  const GLchar* vShaderByteArray = m_bHasVertexSource ? m_strVertexSource.c_str() : nullptr;
  const GLchar* fShaderByteArray = m_bHasFragmentSource ? m_strFragmentSource.c_str() : nullptr;
  bool compiled = true;
  if (vShaderByteArray != nullptr) {
    if (compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray)) {
      glAttachShader(m_uProgram, m_uVertShader);
    } else {
      compiled = false;
    }
  }
  if (fShaderByteArray != nullptr) {
    if (compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
      glAttachShader(m_uProgram, m_uFragShader);
    } else {
      compiled = false;
    }
  }
  return compiled;
}

// On success the caller receives a shader name to attach. If creation or compiling fails the name
// is 0, which deleteShaders skips.
bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
  if (source == nullptr) return false;
  const char* stage = type == GL_VERTEX_SHADER ? "vertex" : "fragment";
  *shader = glCreateShader(type);
  if (*shader == 0) {
    CCLOG("CCGLProgram: glCreateShader for the %s shader failed (GL error 0x%04X)", stage, glGetError());
    return false;
  }
  // The null length array tells GL that the source is null-terminated.
  glShaderSource(*shader, 1, &source, nullptr);
  glCompileShader(*shader);

  GLint status = GL_FALSE;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status == GL_TRUE) return true;

  // A broken stage is never attached: drawing with it would fail silently.
  std::vector<GLchar> log = shaderInfoLog(*shader);
  CCLOG("CCGLProgram: the %s shader did not compile:\n%s", stage, log.data());
  glDeleteShader(*shader);
  *shader = 0;
  return false;
}

// GL applies a binding at the next link, so this must come before link. The pair is also recorded
// because the binary cache is given the bindings together with the sources.
void CCGLProgram::addAttribute(const char* attributeName, GLuint index) {
  glBindAttribLocation(m_uProgram, index, attributeName);
  if (attributeName != nullptr) m_Attributes.emplace_back(attributeName, index);
}

// Takes one of two routes: a stored binary makes the program usable without compiling or
// glLinkProgram, otherwise the stages are compiled if still waiting and then linked. The stages
// are gone after glLinkProgram even if it fails, so another attempt has to start from the init.
bool CCGLProgram::link() {
  if (m_uProgram == 0) {
    CCLOG("CCGLProgram: link without a program");
    return false;
  }
  Engine::CProgramBinaryCache& cache = Engine::CProgramBinaryCache::Shared();
  if (m_bCompileWaiting) {
    if (cache.LoadProgram(m_uProgram, m_strVertexSource.c_str(), m_strFragmentSource.c_str(), m_Attributes)) {
      m_bCompileWaiting = false;
      return true;
    }
    // Not kept after all: the stages are compiled now, on the same program.
    if (!compileWaitingStages()) return false;
  }
  glLinkProgram(m_uProgram);
  // The linked program keeps what it needs of the stages.
  deleteShaders();

  GLint status = GL_FALSE;
  glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
  if (status == GL_TRUE) {
    // Matches the condition in the init: a program with a missing stage is neither looked up nor
    // stored.
    if (m_bHasVertexSource && m_bHasFragmentSource)
      cache.KeepProgram(m_uProgram, m_strVertexSource.c_str(), m_strFragmentSource.c_str(), m_Attributes);
    return true;
  }
  std::vector<GLchar> log = programInfoLog(m_uProgram);
  CCLOG("CCGLProgram: program %u did not link:\n%s", m_uProgram, log.data());
  return false;
}

bool CCGLProgram::isLinked() const {
  if (m_uProgram == 0 || glIsProgram(m_uProgram) == GL_FALSE) return false;
  GLint status = GL_FALSE;
  glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
  return status == GL_TRUE;
}

// Call after a successful link, since locations do not exist before it. The program is made
// current first because glUniform calls act on the current program. The sampler is pointed at
// texture unit 0.
void CCGLProgram::updateUniforms() {
  m_uUniforms[kCCUniformMVPMatrix] = glGetUniformLocation(m_uProgram, kCCUniformMVPMatrix_s);
  m_uUniforms[kCCUniformSampler] = glGetUniformLocation(m_uProgram, kCCUniformSampler_s);
  use();
  setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

void CCGLProgram::use() { ccGLUseProgram(m_uProgram); }

GLint CCGLProgram::getUniformLocationForName(const char* name) const {
  // The same -1 that GL gives for an unknown name, which the setters ignore.
  if (m_uProgram == 0 || name == nullptr) return -1;
  return glGetUniformLocation(m_uProgram, name);
}

// Returns whether the caller must send the value. The new bytes are recorded before they are sent,
// so the setters rely on this program being current. GL keeps uniform values with the program, so
// switching to another one and back does not make the table stale.
bool CCGLProgram::updateUniformLocation(GLint location, const void* data, size_t bytes) {
  tHashUniformEntry* entry = nullptr;
  HASH_FIND_INT(m_pHashForUniforms, &location, entry);
  if (entry != nullptr) {
    // Compares raw bytes: 0.0 and -0.0 count as different and are merely sent once more.
    if (entry->bytes == bytes && std::memcmp(entry->value, data, bytes) == 0) return false;
    if (entry->bytes != bytes) {
      // A longer value (a larger array count) must not be copied over the
      // shorter buffer.
      unsigned char* copy = new (std::nothrow) unsigned char[bytes > 0 ? bytes : 1];
      if (copy == nullptr) {
        // Cannot remember the value: forget the location and just send it.
        HASH_DEL(m_pHashForUniforms, entry);
        // The hash links live inside the entry, so it is unlinked above before its memory goes.
        delete[] entry->value;
        delete entry;
        return true;
      }
      delete[] entry->value;
      entry->value = copy;
      entry->bytes = bytes;
    }
    std::memcpy(entry->value, data, bytes);
    return true;
  }

  entry = new (std::nothrow) tHashUniformEntry();
  unsigned char* copy = new (std::nothrow) unsigned char[bytes > 0 ? bytes : 1];
  // Either allocation may have failed; deleting the null one does nothing. Returning true still
  // gets the value sent, just without remembering it.
  if (entry == nullptr || copy == nullptr) {
    delete entry;
    delete[] copy;
    return true;
  }
  entry->location = location;
  entry->value = copy;
  entry->bytes = bytes;
  std::memcpy(entry->value, data, bytes);
  HASH_ADD_INT(m_pHashForUniforms, location, entry);
  return true;
}

// Location -1 is GL's "no such uniform": nothing to send or remember.

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
  if (location == -1 || !updateUniformLocation(location, &i1, sizeof(i1))) return;
  glUniform1i(location, i1);
  // Counts values actually handed to GL, not calls that the table filtered out.
  ++m_uUniformUploads;
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
  if (location == -1 || !updateUniformLocation(location, &f1, sizeof(f1))) return;
  glUniform1f(location, f1);
  ++m_uUniformUploads;
}

void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
  // Packed into one block so that the three components are compared and stored as a single value.
  const GLfloat floats[3] = {f1, f2, f3};
  if (location == -1 || !updateUniformLocation(location, floats, sizeof(floats))) return;
  glUniform3f(location, f1, f2, f3);
  ++m_uUniformUploads;
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays) {
  // Three vectors take 48 bytes. A later call with two takes 32, which differs in size and is
  // therefore sent and stored in a new buffer.
  if (location == -1 || !updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * numberOfArrays)) return;
  glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
  ++m_uUniformUploads;
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices) {
  if (location == -1 || !updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 16 * numberOfMatrices)) {
    return;
  }
  // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so the 16 floats of each matrix must
  // already be in column order.
  glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
  ++m_uUniformUploads;
}

void CCGLProgram::setUniformForModelViewProjectionMatrix() {
  kmMat4 projection;
  kmMat4 modelView;
  kmMat4 mvp;
  kmGLGetMatrix(KM_GL_PROJECTION, &projection);
  kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
  // Projection stands on the left so that a vertex goes through the model view first. An unchanged
  // product is dropped by the setter.
  kmMat4Multiply(&mvp, &projection, &modelView);
  setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], mvp.mat, 1);
}

// Forgets the GL names without deleting them, for use when their context is gone: the same numbers
// could belong to other objects in a new one. The remembered uniforms go too, or a rebuilt program
// would miss values that look already sent. Locations must be fetched again with updateUniforms.
void CCGLProgram::reset() {
  m_bCompileWaiting = false;
  m_Attributes.clear();
  m_uProgram = 0;
  m_uVertShader = 0;
  m_uFragShader = 0;
  m_uUniforms[kCCUniformMVPMatrix] = 0;
  m_uUniforms[kCCUniformSampler] = 0;
  freeUniformCache();
}

// Zeroing the names makes a repeated call harmless. GL keeps a shader that is still attached until
// its program lets go of it.
void CCGLProgram::deleteShaders() {
  if (m_uVertShader != 0) glDeleteShader(m_uVertShader);
  if (m_uFragShader != 0) glDeleteShader(m_uFragShader);
  m_uVertShader = 0;
  m_uFragShader = 0;
}

void CCGLProgram::freeUniformCache() {
  tHashUniformEntry* entry = nullptr;
  tHashUniformEntry* next = nullptr;
  // This form of the loop fetches the next entry in advance, so the current one can be freed.
  // Removing the last entry leaves the head null, ready for new values.
  HASH_ITER(hh, m_pHashForUniforms, entry, next) {
    HASH_DEL(m_pHashForUniforms, entry);
    delete[] entry->value;
    delete entry;
  }
}

}  // namespace cocos2d
