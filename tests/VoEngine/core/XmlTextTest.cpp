#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoXmlText.h"

namespace {

// A document that declares UTF-8 and ends inside a four-byte character.
const std::string kCutDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Material><Solution name=\"stone\xF0";

// Two pages, the second inaccessible: text placed to end exactly at the
// first page's end cannot be read past without a fault.
class CGuardedPage {
 public:
  CGuardedPage() : m_size(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
    void* pages = mmap(nullptr, 2 * m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return;
    m_pages = static_cast<char*>(pages);
    mprotect(m_pages + m_size, m_size, PROT_NONE);
  }
  ~CGuardedPage() {
    if (m_pages != nullptr) munmap(m_pages, 2 * m_size);
  }
  // The text copied so that its last byte is the last readable one.
  const char* Place(const std::vector<char>& text) {
    char* start = m_pages + m_size - text.size();
    std::memcpy(start, text.data(), text.size());
    return start;
  }
  bool IsReady() const { return m_pages != nullptr; }

 private:
  size_t m_size;
  char* m_pages = nullptr;
};

TEST(XmlTextTest, TheTextIsFollowedByZerosForTheLongestCharacter) {
  const std::vector<char> text = Engine::PadXmlText(kCutDocument.data(), kCutDocument.size());
  ASSERT_EQ(text.size(), kCutDocument.size() + Engine::kXmlTextPadding);
  EXPECT_EQ(std::string(text.data(), kCutDocument.size()), kCutDocument);
  for (size_t i = kCutDocument.size(); i < text.size(); ++i) EXPECT_EQ(text[i], '\0') << i;
}

TEST(XmlTextTest, ADocumentCutInsideACharacterIsRefusedWithoutReadingPastIt) {
  TiXmlDocument document;
  EXPECT_FALSE(Engine::ParseXmlText(&document, kCutDocument.data(), kCutDocument.size()));
  EXPECT_TRUE(document.Error());

  // TinyXML itself steps over a single terminator into the next page; the
  // padded text keeps it inside.
  CGuardedPage page;
  ASSERT_TRUE(page.IsReady());
  std::vector<char> terminated(kCutDocument.begin(), kCutDocument.end());
  terminated.push_back('\0');
  EXPECT_DEATH(
      {
        TiXmlDocument unpadded;
        unpadded.Parse(page.Place(terminated));
      },
      "");
  TiXmlDocument padded;
  padded.Parse(page.Place(Engine::PadXmlText(kCutDocument.data(), kCutDocument.size())));
  EXPECT_TRUE(padded.Error());
}

}  // namespace
