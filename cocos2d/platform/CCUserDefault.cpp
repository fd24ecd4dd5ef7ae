#include "cocos2d/platform/CCUserDefault.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"

namespace cocos2d {

namespace {

const char* const kRootName = "userDefaultRoot";
const char* const kBadSuffix = ".bad";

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

// Parses the file; a file that is not well-formed is moved aside (".bad")
// so that the next save cannot silently destroy what it held, and the store
// goes on with what could be recovered, or with an empty document.
xmlDocPtr LoadDocument(const std::string& path) {
  xmlDocPtr document = nullptr;
  bool wellFormed = false;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context) {
    // No error output: libxml2 would quote the file's text, which holds the
    // login token. No network access for external entities.
    document = xmlCtxtReadFile(context, path.c_str(), "utf-8",
                               XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
    wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
  }
  const bool hasRoot = document && xmlDocGetRootElement(document) != nullptr;
  if (document && wellFormed && hasRoot) return document;

  const std::string aside = path + kBadSuffix;
  if (rename(path.c_str(), aside.c_str()) == 0) {
    CCLog("%s was malformed; kept as %s", path.c_str(), aside.c_str());
  } else {
    CCLog("%s was malformed and could not be moved aside: %s", path.c_str(), std::strerror(errno));
  }
  if (!hasRoot) {
    if (document) xmlFreeDoc(document);
    document = NewEmptyDocument();
  }
  SaveDocument(document, path);
  return document;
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

// Text that serialises to a well-formed file and parses back unchanged.
bool IsStorableText(const std::string& value) {
  for (unsigned char c : value) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return value.empty() || xmlCheckUTF8(X(value.c_str())) != 0;
}

void StoreValue(const char* key, const std::string& value) {
  if (key == nullptr || g_document == nullptr) return;
  // An element name that is not valid XML would make the whole file
  // unreadable on the next start; values are never logged.
  if (xmlValidateNCName(X(key), 0) != 0) {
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
    if (lstat(g_filePath.c_str(), &info) == 0 && rename(g_filePath.c_str(), (g_filePath + kBadSuffix).c_str()) == 0) {
      CCLog("%s could not be read; kept as %s%s", g_filePath.c_str(), g_filePath.c_str(), kBadSuffix);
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
