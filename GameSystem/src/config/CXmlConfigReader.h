#pragma once
// The document walk shared by the XML configuration readers. The root element
// holds section elements, a section holds one element per key with its value
// in the attribute "value"; section and key names match without regard to
// ASCII case, the attribute name exactly. Each reader describes its keys as
// tables of rows (name, type, storage, conversion code) and applies its own
// conversions; the walk, the parsing of numbers, the conversions the readers
// share and the error handling live here. The first error stops the read;
// what was stored before it stays.
#include <cstdint>

class IGameConfigHost;
class TiXmlElement;

namespace Engine {
class CStream;
}

class CXmlConfigReader {
 public:
  // Text settings are kept in buffers of this size, terminator included.
  static constexpr int kTextSize = 260;

  enum EValueType {
    kValueInt,         // leading decimal integer
    kValueFloat,       // leading decimal number
    kValueFloatToInt,  // decimal number stored as an integer, cut toward zero
    kValueText,        // the attribute text, cut to kTextSize - 1 bytes
  };

  // Conversions every reader shares; a reader numbers its own from
  // kFirstOwnConversion on.
  enum ECommonConversion {
    kAsRead = 0,
    kLength,            // metres to world units
    kLengthWithSquare,  // a length; its square goes to the other setting
    kDegrees,           // degrees to radians
    kAtLeast,           // raised to the parameter
    kFirstOwnConversion,
  };

  static constexpr float kPi = 3.1415927f;

  // One key of a section.
  struct SKey {
    const char* m_szName;
    EValueType m_eType;
    void* m_pValue;     // the setting it lands in; may be null when the conversion stores elsewhere
    int m_nConversion;  // the reader's own code; 0 stores the value as read
    float m_fParam;     // bound or factor used by the conversion
    void* m_pOther;     // a second setting the conversion reads or writes
  };

  struct SSection {
    const char* m_szName;
    const char* m_szEmptyError;  // error text when the element has no child node
    const SKey* m_pKeys;
    int m_nKeyCount;
  };

  // The attribute as parsed for the key's type; a missing attribute or text
  // without a leading number gives 0 (an empty text).
  struct SValue {
    int32_t m_nInt;
    float m_fFloat;
    const char* m_szText;
  };

  static constexpr SKey Key(const char* name, float* value, int conversion = 0, float param = 0.0f,
                            void* other = nullptr) {
    return SKey{name, kValueFloat, value, conversion, param, other};
  }
  static constexpr SKey Key(const char* name, int32_t* value, int conversion = 0, float param = 0.0f,
                            void* other = nullptr) {
    return SKey{name, kValueInt, value, conversion, param, other};
  }
  static constexpr SKey Key(const char* name, char (*text)[kTextSize]) {
    return SKey{name, kValueText, text, 0, 0.0f, nullptr};
  }
  // A decimal number stored as an integer.
  static constexpr SKey FloatToIntKey(const char* name, int32_t* value) {
    return SKey{name, kValueFloatToInt, value, 0, 0.0f, nullptr};
  }

  // Leading white space, an optional sign, decimal digits; clamped to the
  // 32-bit range. 0 for null or text without digits.
  static int32_t ParseInt(const char* text);
  // Leading white space, then a decimal number with optional fraction and
  // exponent (no hexadecimal, infinity or NaN); clamped to the float range.
  static float ParseFloat(const char* text);
  // At most capacity - 1 bytes and a terminator; a cut never splits a UTF-8
  // sequence. Null text gives "".
  static void CopyText(char* destination, int capacity, const char* text);

  CXmlConfigReader(const CXmlConfigReader&) = delete;
  CXmlConfigReader& operator=(const CXmlConfigReader&) = delete;
  virtual ~CXmlConfigReader() = default;

  // Reads the document from the stream's position to its end. 1 when it was
  // read to its end, 0 after an error, logged through the engine log as
  // "<operation> Error: <text> <source file> <line>".
  int Read(Engine::CStream* stream);

 protected:
  // operation names the reader in its error line; host may be null.
  CXmlConfigReader(const char* operation, const SSection* sections, int sectionCount, IGameConfigHost* host);

  // Applies the key's conversion and stores the result. The base applies the
  // common conversions and stores any other code as read; a reader handles
  // its own codes and hands the rest on.
  virtual void ApplyKey(const SKey& key, const SValue& value);
  // Before the first child of a matched, non-empty section.
  virtual void OnSectionEnter(const SSection& section) { (void)section; }
  // After every child node of a section, matched or not.
  virtual void OnSectionChild(const SSection& section) { (void)section; }
  // The error text of a section without children (may log first).
  virtual const char* OnEmptySection(const SSection& section) { return section.m_szEmptyError; }
  // After the last section of a complete read.
  virtual void OnComplete() {}

  // The value stored as read, in the key's own type.
  static void StoreAsRead(const SKey& key, const SValue& value);
  static void StoreFloat(void* storage, float value) { *static_cast<float*>(storage) = value; }
  static void StoreInt(void* storage, int32_t value) { *static_cast<int32_t*>(storage) = value; }
  static float ReadFloat(const void* storage) { return *static_cast<const float*>(storage); }
  static int32_t ReadInt(const void* storage) { return *static_cast<const int32_t*>(storage); }
  // A float cut toward zero, clamped to the 32-bit range.
  static int32_t TruncateToInt(float value);

  // The host's answers, or the design screen on a phone without a host.
  int ScreenWidth() const;
  int ScreenHeight() const;
  int IsPhone() const;
  IGameConfigHost* Host() const { return m_pHost; }

 private:
  // Null after a complete walk, else the error text and the line that raised it.
  const char* Walk(Engine::CStream* stream, int* line);
  void ReadSection(const SSection& section, const TiXmlElement* element);

  const char* m_szOperation;
  const SSection* m_pSections;
  int m_nSectionCount;
  IGameConfigHost* m_pHost;
};

// What the readers' key tables, written at namespace scope, are made of:
// `using namespace XmlConfigKeys;` gives them the short names.
namespace XmlConfigKeys {
constexpr int kAsRead = CXmlConfigReader::kAsRead;
constexpr int kLength = CXmlConfigReader::kLength;
constexpr int kLengthWithSquare = CXmlConfigReader::kLengthWithSquare;
constexpr int kDegrees = CXmlConfigReader::kDegrees;
constexpr int kAtLeast = CXmlConfigReader::kAtLeast;
constexpr int kFirstOwnConversion = CXmlConfigReader::kFirstOwnConversion;

template <typename... TArgs>
constexpr CXmlConfigReader::SKey Key(TArgs... args) {
  return CXmlConfigReader::Key(args...);
}
constexpr CXmlConfigReader::SKey FloatToIntKey(const char* name, int32_t* value) {
  return CXmlConfigReader::FloatToIntKey(name, value);
}
// A section of keys; emptyError may stay null when the reader supplies it.
template <int N>
constexpr CXmlConfigReader::SSection Section(const char* name, const CXmlConfigReader::SKey (&keys)[N],
                                             const char* emptyError = nullptr) {
  return CXmlConfigReader::SSection{name, emptyError, keys, N};
}
}  // namespace XmlConfigKeys
