#pragma once
// Writes a JSON object (or array) the way both sides send it: keys in the
// order they were first set, scalars as JSON strings unless a reply needs a
// JSON number (its "code").
#include <cstdint>
#include <string>

struct json_object;

class CWireWriter {
 public:
  CWireWriter();  // an empty object
  static CWireWriter Array();
  ~CWireWriter();
  CWireWriter(CWireWriter&& other) noexcept;
  CWireWriter& operator=(CWireWriter&& other) noexcept;
  CWireWriter(const CWireWriter&) = delete;
  CWireWriter& operator=(const CWireWriter&) = delete;

  // Object members; setting a key again replaces its value in place.
  CWireWriter& Set(const char* key, const std::string& text);
  // Decimal text ("%lld").
  CWireWriter& SetInt(const char* key, int64_t value);
  // A JSON number.
  CWireWriter& SetJsonInt(const char* key, int64_t value);
  CWireWriter& SetValue(const char* key, CWireWriter&& value);
  // Array elements.
  CWireWriter& Append(const std::string& text);
  CWireWriter& AppendValue(CWireWriter&& value);

  bool IsArray() const;
  // An object member of that name was set.
  bool Has(const char* key) const;
  std::string ToJson() const;
  // The tree itself, still owned by the writer.
  json_object* Root() const { return m_pRoot; }

 private:
  explicit CWireWriter(json_object* root) : m_pRoot(root) {}
  json_object* Release();

  json_object* m_pRoot;
};
