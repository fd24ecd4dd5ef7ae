#pragma once
// Linked GL programs kept on disk between runs, by their shaders' sources
// and the driver, through the driver's program binaries. A program read back
// costs a fraction of a link, and a start-up that compiles no shader skips
// the driver's compiler start-up as well (about 5 ms on llvmpipe, before the
// first frame). Off until a folder is given; main (GL) thread only, with a
// current context.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class CProgramBinaryCache {
 public:
  // Attribute names and the locations bound to them before the link.
  using Attributes = std::vector<std::pair<std::string, GLuint>>;

  // A kept program's file, as read and written.
  struct SProgramFile {
    uint32_t format = 0;
    Attributes attributes;
    std::vector<uint8_t> binary;
  };
  static constexpr size_t kMaxBinaryBytes = 16u << 20;
  static constexpr size_t kMaxAttributes = 16;
  static constexpr size_t kMaxNameBytes = 64;

  static CProgramBinaryCache& Shared();

  // The folder programs are kept in (made when first written); "" turns the
  // cache off.
  void SetFolder(const std::string& folder);
  bool IsOn() const { return !m_strFolder.empty(); }
  // The driver is asked again at the next use: the context was made anew.
  void ForgetDriver();

  // Whether a program of these sources was kept: its compile can wait for
  // LoadProgram, which usually makes it needless.
  bool HasProgram(const char* vertex, const char* fragment);
  // Reads the kept program of these sources into `program` (no shaders
  // attached) and checks that the driver took it with the attributes where
  // they are asked for. False otherwise; a file the driver refuses is removed.
  bool LoadProgram(GLuint program, const char* vertex, const char* fragment, const Attributes& attributes);
  // Keeps the linked program of these sources.
  void KeepProgram(GLuint program, const char* vertex, const char* fragment, const Attributes& attributes);

  // Whether this stage's source compiled before with this driver, so that
  // compiling it can wait for its program's link; and the record of it.
  bool KnowsShader(GLenum type, const char* source);
  void KeepShader(GLenum type, const char* source);
  // The source failed after all (a changed driver): it is compiled at once
  // from now on.
  void ForgetShader(GLenum type, const char* source);

  // The file format, for the cache and its fuzz target: false for anything
  // malformed, truncated or with trailing bytes.
  static bool ParseProgramFile(const uint8_t* data, size_t size, SProgramFile* file);
  static std::vector<uint8_t> FormatProgramFile(const SProgramFile& file);

 private:
  CProgramBinaryCache() = default;
  // False when the driver keeps no program binaries.
  bool EnsureDriver();
  std::string ProgramPath(const char* vertex, const char* fragment, bool* usable);
  std::string ShaderPath(GLenum type, const char* source, bool* usable);
  std::string PathFor(const std::string& prefix, const std::string& material);

  std::string m_strFolder;
  bool m_bDriverKnown = false;
  bool m_bDriverUsable = false;
  std::string m_strDriver;
};

}  // namespace Engine
