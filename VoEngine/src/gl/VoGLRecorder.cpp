/*
 * Stands in for the GL library: each thunk logs its call as an SGLCall and, where GL would answer,
 * replies from values held by the recorder. Constructing a CGLRecorder fills its table with the
 * SThunks functions, makes it the active recorder and installs the table; the layer's calls then
 * land in m_calls until the destructor undoes this. The thunks are static functions with GL's
 * signatures and no object of their own, so they find the recorder through s_pActive. PLAIN rows
 * get generated thunks; SPECIAL ones are written out because they copy caller memory, return a
 * value or change recorder state.
 */
#include "VoEngine/src/gl/VoGLRecorder.h"

#include <GLES/gl.h>

#include <cstring>
#include <type_traits>

namespace Engine {

namespace {

// The thunks dereference this unchecked, so the recorder's table must not be called while it is
// null.
CGLRecorder* s_pActive = nullptr;

// Pointers are kept as addresses and everything else becomes a double, which holds 32-bit enums,
// names and ints exactly. Memory behind a pointer needs a separate copy.
template <typename T>
void AddArgument(SGLCall& call, T value) {
  // Has to be if constexpr: neither branch compiles for the other kind of argument.
  if constexpr (std::is_pointer_v<T>) {
    call.m_pointers.push_back(static_cast<const void*>(value));
  } else {
    call.m_args.push_back(double(value));
  }
}

// Copies during the call, since the caller may reuse its array afterwards. A null array or a count
// below 1 leaves m_floats empty.
void CopyFloats(SGLCall& call, const GLfloat* values, int64_t count) {
  if (values != nullptr && count > 0) call.m_floats.assign(values, values + count);
}

// Null data is legal for glBufferData and glTexImage2D, which then only allocate; m_data stays
// empty for such a call.
void CopyBytes(SGLCall& call, const void* data, int64_t size) {
  if (data != nullptr && size > 0) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    call.m_data.assign(bytes, bytes + size);
  }
}

// Bytes GL reads for an uncompressed image whose rows start at multiples of
// the unpack alignment.
int64_t ImageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment) {
  if (width <= 0 || height <= 0) return 0;
  // Stays 0 for a format or type not handled below; the size is then 0 and no pixels are copied.
  int64_t pixelBytes = 0;
  if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1) {
    pixelBytes = 2;
  } else if (type == GL_UNSIGNED_BYTE) {
    switch (format) {
      case GL_ALPHA: case GL_LUMINANCE: pixelBytes = 1; break;
      case GL_LUMINANCE_ALPHA: pixelBytes = 2; break;
      case GL_RGB: pixelBytes = 3; break;
      case GL_RGBA: pixelBytes = 4; break;
      default: break;
    }
  }
  const int64_t row = pixelBytes * width;
  // Rounds the row up to the alignment: a GL_RGB image 3 pixels wide has 9-byte rows, so alignment
  // 4 gives (9 + 3) / 4 * 4 = 12.
  const int64_t stride = (row + alignment - 1) / alignment * alignment;
  // The last row has no padding to read: two such rows take 12 * 1 + 9 = 21 bytes, and copying 24
  // could run past the caller's buffer.
  return stride * (height - 1) + row;
}

}  // namespace

struct CGLRecorder::SThunks {
  // Appends an entry to the active recorder and returns it, so that a special thunk can add text,
  // floats or bytes to it. Numbers and pointers go to separate lists, in order within each.
  template <typename... A>
  static SGLCall& Record(const char* name, A... arguments) {
    SGLCall& call = s_pActive->m_calls.emplace_back();
    call.m_name = name;
    // One block per list rather than one per doubling: benches record
    // thousands of calls a frame.
    constexpr size_t pointers = (size_t(0) + ... + size_t(std::is_pointer_v<A>));
    // For glBufferData(target, size, data, usage) the fold counts 1 pointer, leaving 3 numbers.
    // Its leading 0 keeps it valid for calls without arguments.
    constexpr size_t numbers = sizeof...(A) - pointers;
    if (numbers > 0) call.m_args.reserve(numbers);
    if (pointers > 0) call.m_pointers.reserve(pointers);
    (AddArgument(call, arguments), ...);
    return call;
  }

  // Records a call of the named function: SNamed{"glFlush"}().
  struct SNamed {
    // Held in an object because a row's args column brings its own parentheses: placed after
    // SNamed{...} they form the call, even when empty.
    const char* m_name;
    template <typename... A>
    void operator()(A... arguments) const {
      Record(m_name, arguments...);
    }
  };

  // Names come from one counter shared by all kinds. They are logged after the count:
  // glGenBuffers(2, names) puts 2 and then both new names in m_args. Null names or n below 1
  // creates none.
  static void Generate(SGLCall& call, EKind kind, GLsizei n, GLuint* names) {
    for (GLsizei i = 0; names != nullptr && i < n; ++i) {
      names[i] = s_pActive->m_nextName++;
      // Joins the live set at once, whereas in GL a generated buffer or texture name becomes an
      // object when first bound.
      s_pActive->m_alive[kind].insert(names[i]);
      call.m_args.push_back(names[i]);
    }
  }
  // Erasing a name that is not in the live set has no effect, but the name is still logged.
  static void Delete(SGLCall& call, EKind kind, GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; names != nullptr && i < n; ++i) {
      s_pActive->m_alive[kind].erase(names[i]);
      call.m_args.push_back(names[i]);
    }
  }
  // The new name follows the arguments in m_args: glCreateShader logs the type and then the name.
  static GLuint Create(SGLCall& call, EKind kind) {
    GLuint name = s_pActive->m_nextName++;
    s_pActive->m_alive[kind].insert(name);
    call.m_args.push_back(name);
    return name;
  }
  static GLboolean Is(EKind kind, GLuint name) { return s_pActive->IsAlive(kind, name) ? GL_TRUE : GL_FALSE; }
  // The log length counts the terminating zero, as in GL: a 10-character log reports 11, an empty
  // one 0. A pname other than these two answers 0.
  static void AnswerInfo(GLint status, GLenum statusName, GLenum pname, GLint* params) {
    if (params == nullptr) return;
    if (pname == statusName) *params = status;
    else if (pname == GL_INFO_LOG_LENGTH) *params = s_pActive->m_infoLog.empty() ? 0 : GLint(s_pActive->m_infoLog.size() + 1);
    else *params = 0;
  }
  // Copies at most bufSize - 1 characters and ends them with a zero: bufSize 5 and the log
  // "failure" give "fail" and length 4. The length leaves out the zero, unlike GL_INFO_LOG_LENGTH.
  static void CopyLog(GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    GLsizei written = 0;
    if (infoLog != nullptr && bufSize > 0) {
      written = GLsizei(std::min<size_t>(s_pActive->m_infoLog.size(), size_t(bufSize - 1)));
      std::memcpy(infoLog, s_pActive->m_infoLog.data(), size_t(written));
      infoLog[written] = '\0';
    }
    if (length != nullptr) *length = written;
  }
  // GL answers -1 for a name the program lacks. The program is not looked at, so attributes and
  // uniforms share one map.
  static GLint Location(const GLchar* name) {
    if (name == nullptr) return -1;
    auto found = s_pActive->m_locations.find(name);
    return found != s_pActive->m_locations.end() ? found->second : -1;
  }

  // Calls stored as their arguments only.
#define VO_GL_THUNK_PLAIN(name, params, args) \
  static void name params { SNamed{"gl" #name} args; }
#define VO_GL_THUNK_SPECIAL(name, params, args)
// Pasting the recording column onto the macro name selects one of the two expansions above.
#define VO_GL_THUNK(ret, name, params, args, origin, recording, layer) VO_GL_THUNK_##recording(name, params, args)
  // The Clear row yields static void Clear(GLbitfield mask) { SNamed{"glClear"}(mask); }.
  // Generated thunks return void, so a row that returns a value must be SPECIAL.
  VO_GL_FUNCTIONS(VO_GL_THUNK)
#undef VO_GL_THUNK
#undef VO_GL_THUNK_SPECIAL
#undef VO_GL_THUNK_PLAIN

  static void Lightfv(GLenum light, GLenum pname, const GLfloat* params) {
    // Colours and positions have four floats; reading four for the shorter parameters would run
    // past the caller's values.
    int count = 4;
    if (pname == GL_SPOT_DIRECTION) count = 3;
    if (pname == GL_SPOT_EXPONENT || pname == GL_SPOT_CUTOFF || pname == GL_CONSTANT_ATTENUATION ||
        pname == GL_LINEAR_ATTENUATION || pname == GL_QUADRATIC_ATTENUATION) {
      count = 1;
    }
    CopyFloats(Record("glLightfv", light, pname, params), params, count);
  }
  static void Fogfv(GLenum pname, const GLfloat* params) {
    CopyFloats(Record("glFogfv", pname, params), params, pname == GL_FOG_COLOR ? 4 : 1);
  }
  static void LoadMatrixf(const GLfloat* m) { CopyFloats(Record("glLoadMatrixf", m), m, 16); }
  static void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    CopyBytes(Record("glBufferData", target, size, data, usage), data, size);
  }
  static void DeleteBuffers(GLsizei n, const GLuint* names) { Delete(Record("glDeleteBuffers", n, names), kBuffer, n, names); }
  static void DeleteTextures(GLsizei n, const GLuint* names) { Delete(Record("glDeleteTextures", n, names), kTexture, n, names); }
  static void DeleteFramebuffers(GLsizei n, const GLuint* names) {
    Delete(Record("glDeleteFramebuffers", n, names), kFramebuffer, n, names);
  }
  static void DeleteRenderbuffers(GLsizei n, const GLuint* names) {
    Delete(Record("glDeleteRenderbuffers", n, names), kRenderbuffer, n, names);
  }
  // The name appears twice in m_args, once as the argument and once from Delete.
  static void DeleteProgram(GLuint program) { Delete(Record("glDeleteProgram", program), kProgram, 1, &program); }
  static void DeleteShader(GLuint shader) { Delete(Record("glDeleteShader", shader), kShader, 1, &shader); }
  static void GenBuffers(GLsizei n, GLuint* names) { Generate(Record("glGenBuffers", n, names), kBuffer, n, names); }
  static void GenTextures(GLsizei n, GLuint* names) { Generate(Record("glGenTextures", n, names), kTexture, n, names); }
  static void GenFramebuffers(GLsizei n, GLuint* names) {
    Generate(Record("glGenFramebuffers", n, names), kFramebuffer, n, names);
  }
  static void GenRenderbuffers(GLsizei n, GLuint* names) {
    Generate(Record("glGenRenderbuffers", n, names), kRenderbuffer, n, names);
  }
  static GLuint CreateProgram() { return Create(Record("glCreateProgram"), kProgram); }
  static GLuint CreateShader(GLenum type) { return Create(Record("glCreateShader", type), kShader); }
  static GLboolean IsBuffer(GLuint name) { Record("glIsBuffer", name); return Is(kBuffer, name); }
  static GLboolean IsTexture(GLuint name) { Record("glIsTexture", name); return Is(kTexture, name); }
  static GLboolean IsFramebuffer(GLuint name) { Record("glIsFramebuffer", name); return Is(kFramebuffer, name); }
  static GLboolean IsRenderbuffer(GLuint name) { Record("glIsRenderbuffer", name); return Is(kRenderbuffer, name); }
  static GLboolean IsShader(GLuint name) { Record("glIsShader", name); return Is(kShader, name); }
  static GLboolean IsProgram(GLuint name) { Record("glIsProgram", name); return Is(kProgram, name); }
  // Copies the whole list stored for pname, so the caller's array must have room for it; a pname
  // without a list answers a single 0.
  static void GetIntegerv(GLenum pname, GLint* data) {
    Record("glGetIntegerv", pname, data);
    auto found = s_pActive->m_integers.find(pname);
    if (data == nullptr) return;
    if (found == s_pActive->m_integers.end()) *data = 0;
    else std::copy(found->second.begin(), found->second.end(), data);
  }
  // The returned text belongs to the recorder and must not outlive it; a name without a stored
  // string gives null.
  static const GLubyte* GetString(GLenum name) {
    Record("glGetString", name);
    auto found = s_pActive->m_strings.find(name);
    return found != s_pActive->m_strings.end() ? reinterpret_cast<const GLubyte*>(found->second.c_str()) : nullptr;
  }
  static GLenum CheckFramebufferStatus(GLenum target) {
    Record("glCheckFramebufferStatus", target);
    return s_pActive->m_framebufferStatus;
  }
  static GLint GetAttribLocation(GLuint program, const GLchar* name) {
    // Keeps the text itself, as the recorded pointer may be stale when the log is read. A null
    // name becomes empty text, since a string cannot be built from null.
    Record("glGetAttribLocation", program, name).m_text = name != nullptr ? name : "";
    return Location(name);
  }
  static GLint GetUniformLocation(GLuint program, const GLchar* name) {
    Record("glGetUniformLocation", program, name).m_text = name != nullptr ? name : "";
    return Location(name);
  }
  static void GetProgramiv(GLuint program, GLenum pname, GLint* params) {
    Record("glGetProgramiv", program, pname, params);
    AnswerInfo(s_pActive->m_linkStatus, GL_LINK_STATUS, pname, params);
  }
  static void GetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    Record("glGetShaderiv", shader, pname, params);
    AnswerInfo(s_pActive->m_compileStatus, GL_COMPILE_STATUS, pname, params);
  }
  static void GetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    Record("glGetProgramInfoLog", program, bufSize, length, infoLog);
    CopyLog(bufSize, length, infoLog);
  }
  static void GetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    Record("glGetShaderInfoLog", shader, bufSize, length, infoLog);
    CopyLog(bufSize, length, infoLog);
  }
  // Joins the pieces into one text. A null length array or a negative length means the piece ends
  // at its zero: "abc" and "de" with lengths 2 and -1 give "abde".
  static void ShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length) {
    SGLCall& call = Record("glShaderSource", shader, count, string, length);
    for (GLsizei i = 0; string != nullptr && i < count; ++i) {
      if (string[i] == nullptr) continue;
      if (length != nullptr && length[i] >= 0) call.m_text.append(string[i], size_t(length[i]));
      else call.m_text.append(string[i]);
    }
  }
  static void Uniform3fv(GLint location, GLsizei count, const GLfloat* value) {
    // count is in vectors, not floats; widening it first keeps the product from overflowing a
    // 32-bit GLsizei.
    CopyFloats(Record("glUniform3fv", location, count, value), value, int64_t(count) * 3);
  }
  static void Uniform4fv(GLint location, GLsizei count, const GLfloat* value) {
    CopyFloats(Record("glUniform4fv", location, count, value), value, int64_t(count) * 4);
  }
  static void UniformMatrix2fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    CopyFloats(Record("glUniformMatrix2fv", location, count, transpose, value), value, int64_t(count) * 4);
  }
  static void UniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    CopyFloats(Record("glUniformMatrix3fv", location, count, transpose, value), value, int64_t(count) * 9);
  }
  static void UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    CopyFloats(Record("glUniformMatrix4fv", location, count, transpose, value), value, int64_t(count) * 16);
  }
  static void TexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels) {
    SGLCall& call =
        Record("glTexImage2D", target, level, internalformat, width, height, border, format, type, pixels);
    // Takes the alignment in force at this call, so glPixelStorei must precede the upload it is
    // meant for.
    CopyBytes(call, pixels, ImageBytes(width, height, format, type, s_pActive->m_unpackAlignment));
  }
  static void PixelStorei(GLenum pname, GLint param) {
    Record("glPixelStorei", pname, param);
    // GL accepts just these four values and otherwise keeps the old one; a 0 stored here would
    // make ImageBytes divide by zero.
    if (pname == GL_UNPACK_ALIGNMENT && (param == 1 || param == 2 || param == 4 || param == 8)) {
      s_pActive->m_unpackAlignment = param;
    }
  }
  static void CompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                   GLsizei height, GLint border, GLsizei imageSize, const void* data) {
    SGLCall& call = Record("glCompressedTexImage2D", target, level, internalformat, width, height, border,
                           imageSize, data);
    // Unpack alignment does not apply to compressed data, so imageSize is used as it is.
    CopyBytes(call, data, imageSize);
  }
};

CGLRecorder::CGLRecorder() {
// Assigning by name means a SPECIAL row without a hand-written thunk fails to compile here.
#define VO_GL_RECORD(ret, name, params, args, origin, recording, layer) m_functions.name = &SThunks::name;
  VO_GL_FUNCTIONS(VO_GL_RECORD)
#undef VO_GL_RECORD
  s_pActive = this;
  SetGLFunctions(&m_functions);
}

CGLRecorder::~CGLRecorder() {
  // If a newer recorder has taken over, its table must stay installed, so both pointers are left
  // alone.
  if (s_pActive == this) {
    s_pActive = nullptr;
    SetGLFunctions(nullptr);
  }
}

int CGLRecorder::Count(const char* name) const {
  int count = 0;
  for (const SGLCall& call : m_calls) count += call.m_name == name ? 1 : 0;
  return count;
}

int CGLRecorder::Count(const char* name, double firstArg) const {
  int count = 0;
  for (const SGLCall& call : m_calls) {
    // This is the first non-pointer argument; the emptiness test covers calls such as glFlush.
    // Floats were widened from GLfloat, so a recorded 0.1f does not equal 0.1.
    count += call.m_name == name && !call.m_args.empty() && call.m_args[0] == firstArg ? 1 : 0;
  }
  return count;
}

// Searches from the newest call back. The result points into m_calls, so it is good only while
// that entry remains.
const SGLCall* CGLRecorder::FindLast(const char* name) const {
  for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
    if (it->m_name == name) return &*it;
  }
  return nullptr;
}

}  // namespace Engine
