#include "cocos2d/platform/CCUserDefault.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"

namespace cocos2d {

namespace {

const char* const kRootName = "userDefaultRoot";
const char* const kBadSuffix = ".bad";
// Damaged copies kept at most; past them a damaged file is replaced.
constexpr int kMaxAsideCopies = 1000;

CCUserDefault* g_instance = nullptr;
xmlDocPtr g_document = nullptr;
std::string g_filePath;
bool g_filePathBuilt = false;
bool g_createFailureLogged = false;

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

bool IsReadable(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

xmlDocPtr NewEmptyDocument() {
  xmlDocPtr document = xmlNewDoc(X("1.0"));
  if (document == nullptr) return nullptr;
  xmlNodePtr root = xmlNewNode(nullptr, X(kRootName));
  if (root == nullptr) {
    xmlFreeDoc(document);
    return nullptr;
  }
  xmlDocSetRootElement(document, root);
  return document;
}

bool WriteAll(int fd, const unsigned char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// The file holds the login token: a crash mid-write must never leave it
// half-written, and nobody but the owner may read it. Write a temporary file
// next to it and rename it over the old one.
bool SaveDocument(xmlDocPtr document, const std::string& path) {
  if (document == nullptr || path.empty()) return false;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) CCFileUtils::createFolder(path.substr(0, slash));

  xmlChar* text = nullptr;
  int length = 0;
  xmlDocDumpFormatMemoryEnc(document, &text, &length, "UTF-8", 0);
  if (text == nullptr || length < 0) {
    if (text) xmlFree(text);
    CCLog("Cannot write %s: the settings could not be serialised", path.c_str());
    return false;
  }

  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  bool ok = fd >= 0;
  int error = ok ? 0 : errno;
  if (ok) {
    ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text, static_cast<size_t>(length)) && fsync(fd) == 0;
    if (!ok) error = errno;
    if (close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok) unlink(temporary.c_str());
  }
  xmlFree(text);
  if (!ok) CCLog("Cannot write %s: %s", path.c_str(), std::strerror(error));
  return ok;
}

// Whether the bytes are shortest-form UTF-8 of characters XML allows (tab,
// line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and
// U+10000-U+10FFFF). libxml2's own check lets overlong forms, surrogates and
// bytes that are not UTF-8 through in names, and such a file cannot be read
// back.
bool IsXmlCharacters(const std::string& text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char lead = *p++;
    // Continuation bytes that follow the lead, and the smallest character
    // that needs them (anything less is an overlong form).
    int more = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
      more = 1;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      more = 2;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      least = 0x10000;
    } else if (lead >= 0x80) {
      return false;
    }
    uint32_t code = more == 0 ? lead : lead & (0x3Fu >> more);
    for (; more > 0; --more) {
      if (p == end || (*p & 0xC0) != 0x80) return false;
      code = (code << 6) | (*p++ & 0x3Fu);
    }
    if (code < least) return false;
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return false;
  }
  return true;
}

// Text that serialises to a well-formed file and parses back unchanged.
bool IsStorableText(const std::string& value) { return IsXmlCharacters(value); }

// A key that is a valid element name and stays one when written.
bool IsStorableKey(const char* key) {
  return key != nullptr && IsXmlCharacters(key) && xmlValidateNCName(X(key), 0) == 0;
}

// A damaged file is moved aside under the first free name of ".bad",
// ".bad.1", ".bad.2", ...: an earlier damaged copy is never overwritten.
bool MoveAside(const std::string& path, std::string* aside) {
  for (int n = 0; n < kMaxAsideCopies; ++n) {
    const std::string candidate = path + kBadSuffix + (n == 0 ? std::string() : "." + std::to_string(n));
    struct stat info;
    if (lstat(candidate.c_str(), &info) == 0) continue;
    if (errno != ENOENT) return false;
    if (rename(path.c_str(), candidate.c_str()) != 0) return false;
    *aside = candidate;
    return true;
  }
  errno = EEXIST;
  return false;
}

// Reads the file. `wellFormed` says whether libxml2 needed no recovery.
xmlDocPtr ReadDocument(const std::string& path, bool recover, bool* wellFormed) {
  *wellFormed = false;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) return nullptr;
  // No error output: libxml2 would quote the file's text, which holds the
  // login token. No network access for external entities.
  const int options = (recover ? XML_PARSE_RECOVER : 0) | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;
  xmlDocPtr document = xmlCtxtReadFile(context, path.c_str(), "utf-8", options);
  *wellFormed = context->wellFormed != 0;
  xmlFreeParserCtxt(context);
  return document;
}

// The key elements of a document, as the look-ups see them: the first
// element of each name under the root.
std::vector<std::pair<std::string, std::string>> KeysOf(xmlDocPtr document) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::set<std::string> seen;
  xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
  if (root == nullptr) return keys;
  for (xmlNodePtr node = root->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || node->name == nullptr) continue;
    const std::string name = reinterpret_cast<const char*>(node->name);
    if (!seen.insert(name).second) continue;
    xmlChar* content = xmlNodeGetContent(node);
    keys.emplace_back(name, content ? reinterpret_cast<const char*>(content) : "");
    if (content) xmlFree(content);
  }
  return keys;
}

// A clean document holding what recovery saved: only the keys and values
// that serialise to a well-formed file and read back unchanged.
xmlDocPtr RebuildDocument(xmlDocPtr recovered) {
  xmlDocPtr clean = NewEmptyDocument();
  xmlNodePtr root = clean ? xmlDocGetRootElement(clean) : nullptr;
  if (root == nullptr) return clean;
  for (const auto& key : KeysOf(recovered)) {
    if (!IsStorableKey(key.first.c_str()) || !IsStorableText(key.second)) continue;
    xmlNodePtr node = xmlNewChild(root, nullptr, X(key.first.c_str()), nullptr);
    xmlNodePtr text = node ? xmlNewDocText(clean, X(key.second.c_str())) : nullptr;
    if (text) xmlAddChild(node, text);
  }
  return clean;
}

// Whether the file now reads back well-formed, holding exactly `document`'s keys.
bool ReadsBack(const std::string& path, xmlDocPtr document) {
  bool wellFormed = false;
  xmlDocPtr written = ReadDocument(path, false, &wellFormed);
  const bool same = written && wellFormed && xmlDocGetRootElement(written) && KeysOf(written) == KeysOf(document);
  if (written) xmlFreeDoc(written);
  return same;
}

// Parses the file; a file that is not well-formed is moved aside so that the
// next save cannot silently destroy what it held, and the store goes on
// with a clean document of what could be recovered, written back at once.
xmlDocPtr LoadDocument(const std::string& path) {
  bool wellFormed = false;
  xmlDocPtr document = ReadDocument(path, true, &wellFormed);
  if (document && wellFormed && xmlDocGetRootElement(document) != nullptr) return document;

  std::string aside;
  if (MoveAside(path, &aside)) {
    CCLog("%s was malformed; kept as %s", path.c_str(), aside.c_str());
  } else {
    CCLog("%s was malformed and could not be moved aside: %s", path.c_str(), std::strerror(errno));
  }
  xmlDocPtr clean = RebuildDocument(document);
  if (document) xmlFreeDoc(document);
  if (clean == nullptr) return nullptr;
  if (SaveDocument(clean, path) && !ReadsBack(path, clean)) {
    CCLog("%s does not read back as written; the recovered settings are kept in memory", path.c_str());
  }
  return clean;
}

xmlNodePtr FindNode(const char* key) {
  if (key == nullptr || g_document == nullptr) return nullptr;
  xmlNodePtr root = xmlDocGetRootElement(g_document);
  if (root == nullptr) return nullptr;
  for (xmlNodePtr node = root->children; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(key)) == 0) return node;
  }
  return nullptr;
}

// The key's text, or "" with false when the key is missing or empty.
bool ReadValue(const char* key, std::string* value) {
  xmlNodePtr node = FindNode(key);
  if (node == nullptr) return false;
  xmlChar* content = xmlNodeGetContent(node);
  if (content == nullptr) return false;
  *value = reinterpret_cast<const char*>(content);
  xmlFree(content);
  return !value->empty();
}

void StoreValue(const char* key, const std::string& value) {
  if (key == nullptr || g_document == nullptr) return;
  // An element name that is not valid XML would make the whole file
  // unreadable on the next start; values are never logged.
  if (!IsStorableKey(key)) {
    CCLog("Refused user-default key \"%s\": not a valid element name", key);
    return;
  }
  if (!IsStorableText(value)) {
    CCLog("Refused the value for user-default key \"%s\": not storable text", key);
    return;
  }
  xmlNodePtr node = FindNode(key);
  if (node == nullptr) {
    xmlNodePtr root = xmlDocGetRootElement(g_document);
    if (root == nullptr) return;
    node = xmlNewChild(root, nullptr, X(key), nullptr);
    if (node == nullptr) return;
  } else {
    xmlNodePtr child = node->children;
    while (child) {
      xmlNodePtr next = child->next;
      xmlUnlinkNode(child);
      xmlFreeNode(child);
      child = next;
    }
  }
  // A text node keeps the value as it is: no entity parsing of "&" or "<".
  xmlNodePtr text = xmlNewDocText(g_document, X(value.c_str()));
  if (text) xmlAddChild(node, text);
}

}  // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
  if (!g_filePathBuilt) {
    xmlInitParser();
    g_filePath = CCFileUtils::sharedFileUtils()->getWriteablePath() + getFileName();
    g_filePathBuilt = true;
  }
  if (!IsReadable(g_filePath)) {
    // Something there that cannot be read is kept aside, not replaced.
    struct stat info;
    std::string aside;
    if (lstat(g_filePath.c_str(), &info) == 0 && MoveAside(g_filePath, &aside)) {
      CCLog("%s could not be read; kept as %s", g_filePath.c_str(), aside.c_str());
    }
    xmlDocPtr empty = NewEmptyDocument();
    const bool created = SaveDocument(empty, g_filePath);
    if (empty) xmlFreeDoc(empty);
    if (!created && !g_createFailureLogged) {
      CCLog("Settings are kept in memory only until %s can be written", g_filePath.c_str());
      g_createFailureLogged = true;
    }
  }
  if (g_instance == nullptr) {
    g_instance = new CCUserDefault();
    if (IsReadable(g_filePath)) g_document = LoadDocument(g_filePath);
    if (g_document == nullptr) g_document = NewEmptyDocument();
  }
  return g_instance;
}

void CCUserDefault::purgeSharedUserDefault() {
  delete g_instance;
  g_instance = nullptr;
  g_filePathBuilt = false;
  g_createFailureLogged = false;
}

std::string CCUserDefault::getXMLFilePath() { return g_filePath; }

CCUserDefault::~CCUserDefault() {
  flush();
  if (g_document) xmlFreeDoc(g_document);
  g_document = nullptr;
  g_instance = nullptr;
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
  std::string value;
  return ReadValue(pKey, &value) ? std::atoi(value.c_str()) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
  std::string value;
  return ReadValue(pKey, &value) ? value : defaultValue;
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  StoreValue(pKey, text);
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) { StoreValue(pKey, value); }

bool CCUserDefault::flush() { return g_document ? SaveDocument(g_document, g_filePath) : false; }

}  // namespace cocos2d
