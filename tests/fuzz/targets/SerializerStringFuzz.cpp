// Texts in messages as peers send them: the input sits in a message ring
// and is read as a run of length-prefixed texts into destinations of sizes
// taken from the input's first byte. Each read text is terminated inside its
// destination, a taken one consumes exactly its prefix and bytes, and a
// text written back reads back the same.
#include <cstring>
#include <vector>

#include "FuzzTarget.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  const uint32_t capacities[4] = {0, 1, static_cast<uint32_t>(data[0] % 64) + 1, 256};
  std::vector<uint8_t> storage(size);
  CCacheBuffer ring(static_cast<uint32_t>(size), storage.data());
  fuzz::FuzzCheck(ring.Write(data + 1, static_cast<uint32_t>(size - 1)) == static_cast<int32_t>(size - 1),
                  "the ring did not take the message");
  CSerializer reader;
  reader.BeginRead(&ring, true);
  for (int i = 0; !reader.IsFailed() && ring.GetCount() > 0; ++i) {
    const uint32_t capacity = capacities[i % 4];
    std::vector<char> text(capacity + 8, 'x');
    const uint32_t before = ring.GetCount();
    uint32_t length = 0;
    if (before >= 4) std::memcpy(&length, data + 1 + (size - 1 - before), 4);
    reader.ReadString(capacity > 0 ? text.data() : nullptr, capacity);
    if (capacity > 0) {
      fuzz::FuzzCheck(std::memchr(text.data(), 0, capacity) != nullptr, "a text left unterminated");
      fuzz::FuzzCheck(text[capacity] == 'x', "a text written past its destination");
    }
    if (reader.IsFailed()) break;
    fuzz::FuzzCheck(before - ring.GetCount() == 4 + length, "a text consumed other bytes than its own");
    if (capacity == 0 || length >= capacity) continue;
    // What was taken whole writes and reads back the same.
    const std::string taken(text.data());
    if (taken.size() != length) continue;  // a text with a zero byte inside
    std::vector<uint8_t> again(length + 8);
    CCacheBuffer copy(static_cast<uint32_t>(again.size()), again.data());
    CSerializer writer;
    writer.BeginWrite(&copy, true);
    writer.WriteString(taken.c_str());
    writer.EndWrite(true);
    fuzz::FuzzCheck(!writer.IsFailed(), "a read text does not write");
    CSerializer back;
    back.BeginRead(&copy, true);
    std::vector<char> read(capacity, 'y');
    back.ReadString(read.data(), capacity);
    back.EndRead(true);
    fuzz::FuzzCheck(!back.IsFailed() && taken == read.data(), "a text written back reads otherwise");
  }
  reader.EndRead(true);
  return 0;
}
