/*
 * Compresses the whole text in one deflate call at zlib's fastest level.
 */
#include "server/http/CGzip.h"

#include <zlib.h>

bool CGzip::Compress(const std::string& data, std::string& out) {
  z_stream stream{};
  // 15 window bits plus 16: a gzip header and trailer.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // Room for the worst case, so a single Z_FINISH call can end the stream; the output is cut to
  // its real length afterwards.
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}
