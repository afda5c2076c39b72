/*
 * Encodes a canvas as a PNG: the signature, an IHDR chunk, one IDAT chunk and an empty IEND chunk.
 * The pixel rows, each led by a filter byte, are wrapped in a zlib stream of uncompressed deflate
 * blocks, closed by an Adler-32 sum of the raw rows. Every chunk ends with a CRC-32 of its type
 * and data.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assets {

namespace {

// Every number in PNG and zlib is big-endian.
void putBig32(Bytes& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

// The table is built on the first call and kept; the polynomial and the initial and final
// inversions are those of the CRC-32 that PNG specifies.
uint32_t crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : data) {
        // 65521 is the Adler-32 modulus; an empty input gives 1.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts after the length is
    // written.
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

// Each row starts with its filter type, 0: the bytes as they are.
Bytes rows(const Canvas& c) {
    Bytes raw;
    for (int y = 0; y < c.height(); ++y) {
        // Rows run top-down here, unlike the BMP and ICO rows; a 16 x 16 canvas gives 16 x (1 +
        // 64) = 1040 bytes.
        raw.push_back(0);
        for (int x = 0; x < c.width(); ++x) {
            const Pixel& p = c.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return raw;
}

Bytes zlibStored(const Bytes& raw) {
    constexpr size_t kBlock = 65535;
    // Deflate with a 32 KiB window; the second byte makes the pair a multiple of 31, as zlib
    // checks.
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    // The loop runs at least once, so even an empty input gets one final block of length 0.
    do {
        // A stored block holds at most 65535 bytes, since its length is 16 bits. The 262400 raw
        // bytes of a 256 x 256 icon take four full blocks and a last one of 260.
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        const auto len = static_cast<uint16_t>(n);
        // The first header byte carries BFINAL in bit 0 and block type 00, stored; NLEN is the
        // one's complement of LEN.
        const auto nlen = static_cast<uint16_t>(~len);
        // The block header's lengths are the one little-endian field of the stream.
        out.insert(out.end(), {static_cast<uint8_t>(last ? 1 : 0), static_cast<uint8_t>(len),
                               static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(nlen),
                               static_cast<uint8_t>(nlen >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // The Adler-32 is taken over the uncompressed bytes and ends the zlib stream.
    putBig32(out, adler32(raw));
    return out;
}

} // namespace

Bytes encodePng(const Canvas& canvas) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, static_cast<uint32_t>(canvas.width()));
    putBig32(header, static_cast<uint32_t>(canvas.height()));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(rows(canvas)));
    // IEND has no data; its CRC covers the four type bytes alone.
    putChunk(out, "IEND", {});
    return out;
}

} // namespace assets
