#include "encoders.h"

#include <string_view>

namespace assets {

namespace {

// Every field of these formats is little-endian.
void put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Byte by byte: GCC 12 at -O3 takes a range insert into the empty vector for an overflow.
void putTag(Bytes& out, std::string_view tag) {
    for (const char c : tag) out.push_back(static_cast<uint8_t>(c));
}

// BITMAPINFOHEADER; an icon's image declares twice its height, the colour rows and the mask.
void putInfoHeader(Bytes& out, int width, int height, uint16_t bitsPerPixel, uint32_t imageSize) {
    constexpr uint32_t kPixelsPerMetre = 2835; // 72 dpi
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
}

int bmpRowBytes(int width) {
    return (width * 3 + 3) / 4 * 4;
}
int maskRowBytes(int width) {
    return (width + 31) / 32 * 4;
}

// Rows run bottom-up in both bitmap forms.
void putBgrRows(Bytes& out, const Canvas& c) {
    for (int y = c.height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.width(); ++x) {
            const Pixel& p = c.at(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(out.size() + std::size_t(bmpRowBytes(c.width()) - c.width() * 3), 0);
    }
}

void putBgraRows(Bytes& out, const Canvas& c) {
    for (int y = c.height() - 1; y >= 0; --y)
        for (int x = 0; x < c.width(); ++x) {
            const Pixel& p = c.at(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, p.a});
        }
}

// A set bit marks a transparent pixel, for readers that ignore the alpha channel.
void putMaskRows(Bytes& out, const Canvas& c) {
    for (int y = c.height() - 1; y >= 0; --y) {
        Bytes row(std::size_t(maskRowBytes(c.width())), 0);
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y).a == 0) row[std::size_t(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

Bytes encodeBmp(const Canvas& canvas) {
    constexpr uint32_t kHeaders = 14 + 40;
    const auto imageSize = uint32_t(bmpRowBytes(canvas.width()) * canvas.height());
    Bytes out;
    putTag(out, "BM");
    put32(out, kHeaders + imageSize);
    put32(out, 0);
    put32(out, kHeaders);
    putInfoHeader(out, canvas.width(), canvas.height(), 24, imageSize);
    putBgrRows(out, canvas);
    return out;
}

// The directory first, one entry per image, then the images in the same order.
Bytes encodeIco(const std::vector<Canvas>& images) {
    constexpr uint32_t kEntry = 16;
    const auto imageSize = [](const Canvas& c) {
        return static_cast<uint32_t>((c.width() * 4 + maskRowBytes(c.width())) * c.height());
    };
    Bytes out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<uint16_t>(images.size()));
    uint32_t offset = 6 + kEntry * static_cast<uint32_t>(images.size());
    for (const Canvas& c : images) {
        out.push_back(static_cast<uint8_t>(c.width())); // 0 would mean 256
        out.push_back(static_cast<uint8_t>(c.height()));
        out.push_back(0); // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, 40 + imageSize(c));
        put32(out, offset);
        offset += 40 + imageSize(c);
    }
    for (const Canvas& c : images) {
        putInfoHeader(out, c.width(), 2 * c.height(), 32, imageSize(c));
        putBgraRows(out, c);
        putMaskRows(out, c);
    }
    return out;
}

Bytes encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr int kBytesPerSample = 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * kBytesPerSample;
    Bytes out;
    putTag(out, "RIFF");
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * kBytesPerSample);
    put16(out, kBytesPerSample);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (const int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

} // namespace assets
