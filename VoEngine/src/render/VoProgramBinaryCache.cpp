/*
 * Keeps linked GL programs as files of driver binaries, and remembers compiled shader sources by
 * empty marker files. The lookups go through ProgramPath or ShaderPath, which first call
 * EnsureDriver, because the driver's strings are hashed into the file name; another driver
 * therefore looks for other files. LoadProgram parses a file, hands it to the driver and checks
 * the result, and KeepProgram goes the opposite way through FormatProgramFile. Folder and driver
 * state are shared by all calls, so ForgetDriver must follow a new context before the next use.
 */
#include "VoEngine/src/render/VoProgramBinaryCache.h"

#include <GLES2/gl2ext.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "VoEngine/src/core/VoLog.h"
#include "platform/app/CGlLoader.h"
#include "platform/services/CSaveFile.h"

namespace Engine {

namespace {

constexpr char kMagic[4] = {'Z', 'P', 'G', 'B'};
// Must change with the file layout: the parser refuses any other version, and LoadProgram then
// removes the file.
constexpr uint32_t kVersion = 1;

// Two 64-bit FNV-1a hashes of different bases: file names that no two
// programs of one game share by chance.
std::string Hash128(const std::string& material) {
  uint64_t first = 14695981039346656037ull;
  uint64_t second = 1099511628211ull ^ material.size();
  // Unsigned, so that bytes above 127 are not sign-extended into the upper bits of the hash.
  for (unsigned char byte : material) {
    first = (first ^ byte) * 1099511628211ull;
    second = (second ^ byte) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
  }
  // 32 hex digits and the closing zero.
  char text[33];
  std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(second));
  return text;
}

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  // Lowest byte first on any host: 0x01020304 is stored as 04 03 02 01, the order CReader::U32
  // puts together again.
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// Reads from a bounded cursor; every read checks what is left first.
class CReader {
 public:
  CReader(const uint8_t* data, size_t size) : m_pData(data), m_uLeft(size) {}
  bool U32(uint32_t* value) {
    if (m_uLeft < 4) return false;
    *value = uint32_t(m_pData[0]) | uint32_t(m_pData[1]) << 8 | uint32_t(m_pData[2]) << 16 | uint32_t(m_pData[3]) << 24;
    Skip(4);
    return true;
  }
  // Hands out a pointer into the caller's buffer, not a copy, so it is good only while that buffer
  // lives. A refused read moves nothing.
  bool Bytes(size_t count, const uint8_t** bytes) {
    if (m_uLeft < count) return false;
    *bytes = m_pData;
    Skip(count);
    return true;
  }
  size_t Left() const { return m_uLeft; }

 private:
  void Skip(size_t count) {
    m_pData += count;
    m_uLeft -= count;
  }
  const uint8_t* m_pData;
  size_t m_uLeft;
};

uint32_t Checksum(const std::vector<uint8_t>& bytes) {
  return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The errors a refused binary or a query the driver lacks left behind, so
// that the caller's next check sees only its own.
void ClearGlErrors() {
  // Each call returns and clears one error flag and several may be set, hence the loop.
  while (glGetError() != GL_NO_ERROR) {
  }
}

const char* DriverText(GLenum name) {
  const GLubyte* text = glGetString(name);
  // glGetString answers null on an error, and building a std::string from null is undefined.
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

CProgramBinaryCache& CProgramBinaryCache::Shared() {
  static CProgramBinaryCache cache;
  return cache;
}

void CProgramBinaryCache::SetFolder(const std::string& folder) { m_strFolder = folder; }

void CProgramBinaryCache::ForgetDriver() { m_bDriverKnown = false; }

bool CProgramBinaryCache::EnsureDriver() {
  // Comes before any GL call, so a cache without a folder never touches the driver.
  if (!IsOn()) return false;
  if (m_bDriverKnown) return m_bDriverUsable;
  // Set before the answer is known, so a driver that cannot be used is asked only once as well.
  m_bDriverKnown = true;
  // A failed query leaves the variable untouched, so it has to start at 0.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
  // Asking a driver without the extension is an error to clear, not a count.
  ClearGlErrors();
  // Both entry points are required here because LoadProgram and KeepProgram call them without
  // testing the pointers.
  m_bDriverUsable = formats > 0 && platform::CGlLoader::GetProcAddress("glProgramBinaryOES") != nullptr &&
                    platform::CGlLoader::GetProcAddress("glGetProgramBinaryOES") != nullptr;
  // A binary or a compile is only good for the driver that made it.
  m_strDriver = std::string(DriverText(GL_VENDOR)) + "\n" + DriverText(GL_RENDERER) + "\n" + DriverText(GL_VERSION) +
                "\n" + DriverText(GL_SHADING_LANGUAGE_VERSION) + "\n";
  return m_bDriverUsable;
}

std::string CProgramBinaryCache::PathFor(const std::string& prefix, const std::string& material) {
  // Needs m_strDriver filled in, so it is reached only after EnsureDriver said yes.
  return m_strFolder + "/" + prefix + Hash128(m_strDriver + material) + ".bin";
}

std::string CProgramBinaryCache::ProgramPath(const char* vertex, const char* fragment, bool* usable) {
  *usable = vertex != nullptr && fragment != nullptr && EnsureDriver();
  if (!*usable) return std::string();
  // The zero between the sources keeps the pair "ab", "c" apart from "a", "bc", which would
  // otherwise hash alike.
  return PathFor("program-", std::string(vertex) + '\0' + fragment);
}

std::string CProgramBinaryCache::ShaderPath(GLenum type, const char* source, bool* usable) {
  *usable = source != nullptr && EnsureDriver();
  if (!*usable) return std::string();
  // With the stage in the hash, the same text used for two stages gets two records.
  return PathFor("shader-", std::to_string(type) + '\0' + source);
}

bool CProgramBinaryCache::HasProgram(const char* vertex, const char* fragment) {
  bool usable = false;
  const std::string path = ProgramPath(vertex, fragment, &usable);
  // Tells only that the file exists; LoadProgram can still refuse it, so the caller needs the
  // sources ready for a compile.
  return usable && Exists(path);
}

bool CProgramBinaryCache::LoadProgram(GLuint program, const char* vertex, const char* fragment,
                                      const Attributes& attributes) {
  bool usable = false;
  const std::string path = ProgramPath(vertex, fragment, &usable);
  if (!usable || program == 0) return false;
  std::string bytes;
  SProgramFile file;
  // The extra 4096 bytes leave room for everything around the binary: 16 bytes of header, at most
  // 16 attributes of 8 + 64 bytes and 8 bytes of length and checksum, together 1176.
  if (!platform::CSaveFile::ReadAll(path, kMaxBinaryBytes + 4096, &bytes)) return false;
  if (!ParseProgramFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &file)) {
    LogMessage("Program cache: %s is malformed; it is compiled again\n", path.c_str());
    // Removed so that later starts do not read and refuse it again.
    unlink(path.c_str());
    return false;
  }
  // A program kept with other locations would draw with the wrong arrays.
  if (file.attributes != attributes) return false;
  auto load = platform::CGlLoader::Get<PFNGLPROGRAMBINARYOESPROC>("glProgramBinaryOES");
  load(program, file.format, file.binary.data(), static_cast<GLint>(file.binary.size()));
  GLint linked = GL_FALSE;
  // The link status is where the driver tells whether it took the binary; one it refuses leaves
  // GL_FALSE.
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  bool placed = linked == GL_TRUE;
  for (const auto& attribute : attributes) {
    if (!placed) break;
    // -1: the source does not use it, as a fresh link would tell as well.
    const GLint location = glGetAttribLocation(program, attribute.first.c_str());
    placed = location == -1 || location == static_cast<GLint>(attribute.second);
  }
  ClearGlErrors();
  if (!placed) {
    // The driver changed under the same name, or the file went bad.
    LogMessage("Program cache: the driver refused %s; it is compiled again\n", path.c_str());
    unlink(path.c_str());
  }
  return placed;
}

void CProgramBinaryCache::KeepProgram(GLuint program, const char* vertex, const char* fragment,
                                      const Attributes& attributes) {
  bool usable = false;
  const std::string path = ProgramPath(vertex, fragment, &usable);
  // More attributes than this would make a file that ParseProgramFile rejects; the size limit
  // below matches the parser in the same way.
  if (!usable || program == 0 || attributes.size() > kMaxAttributes) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
  if (length <= 0 || static_cast<size_t>(length) > kMaxBinaryBytes) {
    ClearGlErrors();
    return;
  }
  SProgramFile file;
  file.attributes = attributes;
  file.binary.resize(static_cast<size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  auto get = platform::CGlLoader::Get<PFNGLGETPROGRAMBINARYOESPROC>("glGetProgramBinaryOES");
  get(program, length, &written, &format, file.binary.data());
  if (glGetError() != GL_NO_ERROR || written <= 0) return;
  // The driver may write less than it announced, so the buffer is cut to the bytes it really
  // filled.
  file.binary.resize(static_cast<size_t>(written));
  file.format = format;
  const std::vector<uint8_t> bytes = FormatProgramFile(file);
  // The result is not looked at: without the file, the next run finds no program and compiles.
  platform::CSaveFile::WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

bool CProgramBinaryCache::KnowsShader(GLenum type, const char* source) {
  bool usable = false;
  const std::string path = ShaderPath(type, source, &usable);
  return usable && Exists(path);
}

void CProgramBinaryCache::KeepShader(GLenum type, const char* source) {
  bool usable = false;
  const std::string path = ShaderPath(type, source, &usable);
  // Its being there is the record.
  if (usable && !Exists(path)) platform::CSaveFile::WriteAll(path, std::string());
}

void CProgramBinaryCache::ForgetShader(GLenum type, const char* source) {
  bool usable = false;
  const std::string path = ShaderPath(type, source, &usable);
  // Removing a record that does not exist just fails, so no check is needed first.
  if (usable) unlink(path.c_str());
}

// Fills `file` while reading, so after a false answer its content may be partial and must not be
// used.
bool CProgramBinaryCache::ParseProgramFile(const uint8_t* data, size_t size, SProgramFile* file) {
  if (data == nullptr || file == nullptr) return false;
  CReader reader(data, size);
  const uint8_t* magic = nullptr;
  uint32_t version = 0;
  uint32_t count = 0;
  if (!reader.Bytes(sizeof(kMagic), &magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return false;
  if (!reader.U32(&version) || version != kVersion || !reader.U32(&file->format) || !reader.U32(&count) ||
      count > kMaxAttributes) {
    return false;
  }
  file->attributes.clear();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t location = 0;
    uint32_t length = 0;
    const uint8_t* name = nullptr;
    if (!reader.U32(&location) || !reader.U32(&length) || length == 0 || length > kMaxNameBytes ||
        !reader.Bytes(length, &name)) {
      return false;
    }
    file->attributes.emplace_back(std::string(reinterpret_cast<const char*>(name), length), location);
  }
  uint32_t length = 0;
  uint32_t checksum = 0;
  const uint8_t* binary = nullptr;
  // Bytes left over after the binary also make the file malformed, so a wrong length is caught in
  // either direction.
  if (!reader.U32(&length) || length == 0 || length > kMaxBinaryBytes || !reader.U32(&checksum) ||
      !reader.Bytes(length, &binary) || reader.Left() != 0) {
    return false;
  }
  file->binary.assign(binary, binary + length);
  // The checksum covers the binary alone, not the format or the attributes.
  return Checksum(file->binary) == checksum;
}

// Has to write the fields in exactly the order ParseProgramFile reads them. One attribute "pos"
// and a binary of 100 bytes make 16 + 8 + 3 + 8 + 100 = 135 bytes.
std::vector<uint8_t> CProgramBinaryCache::FormatProgramFile(const SProgramFile& file) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
  PutU32(&out, kVersion);
  PutU32(&out, file.format);
  PutU32(&out, static_cast<uint32_t>(file.attributes.size()));
  for (const auto& attribute : file.attributes) {
    PutU32(&out, attribute.second);
    PutU32(&out, static_cast<uint32_t>(attribute.first.size()));
    out.insert(out.end(), attribute.first.begin(), attribute.first.end());
  }
  PutU32(&out, static_cast<uint32_t>(file.binary.size()));
  PutU32(&out, Checksum(file.binary));
  out.insert(out.end(), file.binary.begin(), file.binary.end());
  return out;
}

}  // namespace Engine
