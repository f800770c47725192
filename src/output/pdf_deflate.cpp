/*
 * Compresses a whole buffer with a single deflate call into a string sized for the worst case,
 * then shrinks it to the bytes written.
 */
#include "output/pdf_deflate.h"

#include <zlib.h>

#include <limits>

#include "geometry/errors.h"

namespace vmd {

std::string Deflate(std::string_view bytes, int level) {
    // zlib counts its input in uInt, so a larger size would be cut short.
    if (bytes.size() > std::numeric_limits<uInt>::max()) throw RangeError("圧縮するデータが大きすぎます");
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) throw VmdError("zlib の初期化に失敗しました");
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int r = deflate(&z, Z_FINISH);  // deflateBound guarantees room for one pass
    out.resize(z.total_out);
    deflateEnd(&z);
    // Checked only after deflateEnd, so a failure also frees zlib's state.
    if (r != Z_STREAM_END) throw VmdError("zlib の圧縮に失敗しました");
    return out;
}

}  // namespace vmd
