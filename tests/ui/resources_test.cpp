// The files that the program opens by relative path: present in the resource folder, in the
// formats and sizes that the window and the beep player rely on.
#include "platform/util/paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The backslash path is converted to a host path and read as raw bytes. A missing file gives an
// empty vector, which the size assertions in each test catch.
std::vector<uint8_t> readResource(const std::string& path) {
    std::ifstream in(paths::toHost(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value is built from the highest byte down. For example, bytes 0x10 0x00 read with bytes = 2
// give 0x0010, which is 16. b.at throws if the field runs past the end of the data.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + std::size_t(i));
    return v;
}

// No bounds check is made here, so callers first assert that the data is long enough.
std::string tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(Resources, ImagesHaveTheirDesignSizes) {
    enum Format { Bmp, Ico };
    const struct {
        const char* path;
        Format format;
        uint32_t width, height;
    } images[] = {
        {"icon\\buho1.bmp", Bmp, 10, 21},     {"icon\\buho2.bmp", Bmp, 10, 21},
        {"icon\\record1.ico", Ico, 32, 32},   {"icon\\picture2.bmp", Bmp, 285, 30},
        {"icon\\picture.bmp", Bmp, 32, 32},   {"icon\\btn_power.bmp", Bmp, 100, 65},
        {"icon\\btn_mode.bmp", Bmp, 100, 65}, {"icon\\btn_zero.bmp", Bmp, 100, 65},
        {"icon\\btn_trig.bmp", Bmp, 100, 65}, {"icon\\btn_record.ico", Ico, 100, 65},
        {"icon\\btn_open.bmp", Bmp, 100, 65},
    };
    for (const auto& image : images) {
        const std::vector<uint8_t> b = readResource(image.path);
        ASSERT_GE(b.size(), 62u) << image.path;
        if (image.format == Bmp) {
            EXPECT_EQ(tag(b, 0).substr(0, 2), "BM") << image.path;
            // The BMP header's size field must equal the file length. Width and height are at
            // offsets 18 and 22, and bits per pixel at 28 must be 24.
            EXPECT_EQ(le(b, 2, 4), b.size()) << image.path;
            EXPECT_EQ(le(b, 18, 4), image.width) << image.path;
            EXPECT_EQ(le(b, 22, 4), image.height) << image.path;
            EXPECT_EQ(le(b, 28, 2), 24u) << image.path;
        } else {
            // The reserved word 0 and type 1 read together as one little-endian 32-bit value give
            // 0x00010000.
            EXPECT_EQ(le(b, 0, 4), 0x00010000u) << image.path << ": an icon directory";
            // The design size first; other sizes may follow, each image right after the last.
            const uint32_t count = le(b, 4, 2);
            ASSERT_GE(count, 1u) << image.path;
            EXPECT_EQ(b[6], image.width) << image.path;
            EXPECT_EQ(b[7], image.height) << image.path;
            // Each directory entry is 16 bytes after the 6-byte header, so a single-image icon's
            // data must start at 22. Each later image must begin where the previous one ended.
            uint32_t end = 6 + 16 * count;
            for (uint32_t i = 0; i < count; ++i) {
                const size_t entry = 6 + 16 * i;
                const uint32_t offset = le(b, entry + 12, 4);
                EXPECT_EQ(offset, end) << image.path << " image " << i;
                ASSERT_LE(offset + 16, b.size()) << image.path << " image " << i;
                EXPECT_EQ(le(b, offset + 4, 4), b[entry]) << image.path << " image " << i;
                // An icon's bitmap header stores twice the entry's height, because the colour rows
                // and the mask rows are counted together.
                EXPECT_EQ(le(b, offset + 8, 4), 2u * b[entry + 1])
                    << image.path << ": colours and mask";
                EXPECT_EQ(le(b, offset + 14, 2), 32u) << image.path;
                end = offset + le(b, entry + 8, 4);
            }
            EXPECT_EQ(end, b.size()) << image.path;
        }
    }
}

TEST(Resources, BeepIsAShort2kHzTone) {
    const std::vector<uint8_t> b = readResource("wave\\beep.wav");
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(b, 24, 4), 44100u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(tag(b, 36), "data");
    // The data size is in bytes and each 16-bit mono sample is 2 of them. A 0.150 s tone at 44100
    // Hz is about 6615 samples, and 44 header bytes plus the samples must make up the whole file.
    const uint32_t count = le(b, 40, 4) / 2;
    ASSERT_EQ(44 + 2 * count, b.size());
    EXPECT_NEAR(count / 44100.0, 0.150, 0.005);

    std::vector<int16_t> s(count);
    // The cast to int16_t turns each unsigned 16-bit field into a signed sample.
    for (uint32_t i = 0; i < count; ++i) s[i] = static_cast<int16_t>(le(b, 44 + 2 * i, 2));
    int crossings = 0;
    int peak = 0;
    for (uint32_t i = 1; i < count; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    // Each period has two sign changes. At 2000 Hz over 0.15 s that is about 600 crossings: 300
    // periods divided by 0.15 s gives 2000. The halving is integer division.
    EXPECT_NEAR(crossings / 2 / (count / 44100.0), 2000.0, 50.0);
    EXPECT_GT(peak, 8000) << "loud enough to hear";
    EXPECT_LT(std::abs(static_cast<int>(s.front())), 100) << "faded in, no click";
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 100) << "faded out, no click";
}

} // namespace
