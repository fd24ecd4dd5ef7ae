// Area-field lists as peers stream them: a list that is taken holds at most
// sixteen members of finite values, and writes back to the bytes it was read
// from but for the tags it ignores.
#include <vector>

#include "Actor/src/area/CHomoField.h"
#include "Actor/src/area/CMultiField.h"
#include "Actor/src/area/CPointField.h"
#include "FuzzTarget.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  std::vector<uint8_t> input(data, data + size);
  std::vector<uint8_t> storage(size + 1);
  CCacheBuffer ring(uint32_t(storage.size()), storage.data());
  if (size > 0) ring.Write(input.data(), uint32_t(size));
  CSerializer in;
  in.BeginRead(&ring, false);
  CMultiField list;
  list.Serialize(in);
  in.EndRead(false);
  if (in.IsFailed()) {
    fuzz::FuzzCheck(list.GetCount() == 0, "a refused list kept members");
    return 0;
  }
  fuzz::FuzzCheck(list.GetCount() <= CMultiField::kMaxMembers, "a list of more than sixteen members was taken");
  fuzz::FuzzCheck(list.HasFiniteValues(), "a member with a value that is not finite was taken");
  const size_t consumed = size - ring.GetCount();
  // The tags the reader ignores are written as 0.
  std::vector<uint8_t> expected(input.begin(), input.begin() + long(consumed));
  expected[0] = 0;
  size_t at = 5;
  for (int i = 0; i < list.GetCount(); ++i) {
    expected[at + 1] = 0;
    at += 1 + (list.GetField(i)->GetType() == CBaseField::kHomogeneous ? CHomoField::kStreamSize
                                                                       : CPointField::kStreamSize);
  }
  fuzz::FuzzCheck(at == consumed, "the members do not fill what was read");
  std::vector<uint8_t> written(consumed + 1);
  CCacheBuffer out(uint32_t(written.size()), written.data());
  CSerializer writer;
  writer.BeginWrite(&out, false);
  list.Serialize(writer);
  writer.EndWrite(false);
  written.resize(out.GetCount());
  fuzz::FuzzCheck(written == expected, "a taken list does not write back to its bytes");
  return 0;
}
