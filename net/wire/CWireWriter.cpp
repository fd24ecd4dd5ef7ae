/*
 * Builds a JSON tree with json-c under one owning root and prints it as plain text. Setters and
 * appenders hand each new node to that root and return the writer, so calls chain. Nesting moves a
 * child's tree into its parent through Release(), which leaves the child null so that the tree is
 * not freed twice.
 */
#include "net/wire/CWireWriter.h"

#include <json-c/json.h>

#include <utility>

CWireWriter::CWireWriter() : m_pRoot(json_object_new_object()) {}

CWireWriter CWireWriter::Array() { return CWireWriter(json_object_new_array()); }

// A moved-from or released writer holds null, which json_object_put accepts and ignores.
CWireWriter::~CWireWriter() { json_object_put(m_pRoot); }

CWireWriter::CWireWriter(CWireWriter&& other) noexcept : m_pRoot(other.m_pRoot) { other.m_pRoot = nullptr; }

CWireWriter& CWireWriter::operator=(CWireWriter&& other) noexcept {
  // A self-move would otherwise free the tree and keep pointing at it.
  if (this != &other) {
    json_object_put(m_pRoot);
    m_pRoot = other.m_pRoot;
    other.m_pRoot = nullptr;
  }
  return *this;
}

json_object* CWireWriter::Release() {
  json_object* root = m_pRoot;
  m_pRoot = nullptr;
  return root;
}

CWireWriter& CWireWriter::Set(const char* key, const std::string& text) {
  // Passing the length keeps zero bytes inside the text, which a C string would cut short.
  json_object_object_add(m_pRoot, key, json_object_new_string_len(text.data(), static_cast<int>(text.size())));
  return *this;
}

CWireWriter& CWireWriter::SetInt(const char* key, int64_t value) {
  // Goes through the text setter, so 42 is written as "42" with its quotes.
  return Set(key, std::to_string(static_cast<long long>(value)));
}

CWireWriter& CWireWriter::SetJsonInt(const char* key, int64_t value) {
  json_object_object_add(m_pRoot, key, json_object_new_int64(value));
  return *this;
}

CWireWriter& CWireWriter::SetValue(const char* key, CWireWriter&& value) {
  json_object_object_add(m_pRoot, key, value.Release());
  return *this;
}

CWireWriter& CWireWriter::Append(const std::string& text) {
  json_object_array_add(m_pRoot, json_object_new_string_len(text.data(), static_cast<int>(text.size())));
  return *this;
}

CWireWriter& CWireWriter::AppendValue(CWireWriter&& value) {
  json_object_array_add(m_pRoot, value.Release());
  return *this;
}

bool CWireWriter::Has(const char* key) const { return json_object_object_get_ex(m_pRoot, key, nullptr) != 0; }

bool CWireWriter::IsArray() const { return json_object_is_type(m_pRoot, json_type_array); }

std::string CWireWriter::ToJson() const {
  size_t length = 0;
  const char* text =
      json_object_to_json_string_length(m_pRoot, JSON_C_TO_STRING_PLAIN | JSON_C_TO_STRING_NOSLASHESCAPE, &length);
  return text ? std::string(text, length) : std::string();
}
