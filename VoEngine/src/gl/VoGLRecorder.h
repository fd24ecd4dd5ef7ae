#pragma once
// A GL stand-in for tests of code above the GL call layer: while an instance
// lives, the layer's calls are stored here instead of reaching GL. It hands
// out non-zero names (one counter for every kind), answers glIs* for names
// still alive, and answers strings, integers, shader/program status and
// locations as configured. One instance at a time; main thread only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VoEngine/src/gl/VoGLFunctions.h"

namespace Engine {

struct SGLCall {
  std::string m_name;                   // "glEnable"
  std::vector<double> m_args;           // numeric arguments in order, then any names made or deleted
  std::vector<const void*> m_pointers;  // pointer arguments in order
  std::vector<unsigned char> m_data;    // bytes read from a data argument (pixels, buffer, blocks)
  std::vector<float> m_floats;          // floats read from an array argument
  std::string m_text;                   // shader source, concatenated
};

class CGLRecorder {
 public:
  // Installs the recording table (SetGLFunctions); the destructor puts back the real one.
  CGLRecorder();
  ~CGLRecorder();
  CGLRecorder(const CGLRecorder&) = delete;
  CGLRecorder& operator=(const CGLRecorder&) = delete;

  const std::vector<SGLCall>& GetCalls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // Calls of the GL function with this name ("glEnable"), optionally only
  // those whose first numeric argument equals `firstArg`.
  int Count(const char* name) const;
  int Count(const char* name, double firstArg) const;
  // The last call of that name, or null.
  const SGLCall* FindLast(const char* name) const;

  void SetString(GLenum name, const std::string& value) { m_strings[name] = value; }
  void SetInteger(GLenum pname, const std::vector<GLint>& values) { m_integers[pname] = values; }
  // Answers of glGetShaderiv (GL_COMPILE_STATUS) and glGetProgramiv
  // (GL_LINK_STATUS); GL_TRUE until set.
  void SetCompileStatus(GLint status) { m_compileStatus = status; }
  void SetLinkStatus(GLint status) { m_linkStatus = status; }
  // The info log of every shader and program (empty until set).
  void SetInfoLog(const std::string& log) { m_infoLog = log; }
  void SetFramebufferStatus(GLenum status) { m_framebufferStatus = status; }
  // Location answered for an attribute or uniform name; -1 for names not set.
  void SetLocation(const std::string& name, GLint location) { m_locations[name] = location; }

  const SGLFunctions& GetFunctions() const { return m_functions; }

  // Kinds of names, for glIs*.
  enum EKind { kBuffer, kTexture, kFramebuffer, kRenderbuffer, kShader, kProgram, kKindCount };
  bool IsAlive(EKind kind, GLuint name) const { return m_alive[kind].count(name) != 0; }

 private:
  struct SThunks;
  friend struct SThunks;

  SGLFunctions m_functions;
  std::vector<SGLCall> m_calls;
  std::map<GLenum, std::string> m_strings;
  std::map<GLenum, std::vector<GLint>> m_integers;
  std::map<std::string, GLint> m_locations;
  std::set<GLuint> m_alive[kKindCount];
  GLuint m_nextName = 1;
  GLint m_compileStatus = GL_TRUE;
  GLint m_linkStatus = GL_TRUE;
  GLenum m_framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
  // As glPixelStorei set it: image rows read start at multiples of it.
  GLint m_unpackAlignment = 4;
  std::string m_infoLog;
};

}  // namespace Engine
