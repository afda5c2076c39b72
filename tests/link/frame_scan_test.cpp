// The frame scan on its own: byte strings in, frames out, no panel.
#include "link/frame_scan.h"
#include "tests/support/case_name.h"
#include "tests/support/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace frames;

namespace {

// "status@0 ok", "measure@5", "other@12": kind, where its start byte lies, and "ok" when its
// checksum matched.
std::vector<std::string> scanned(const Bytes& bytes) {
    // The array's order must match the numeric values of the frame kind, because the cast picks
    // the name by f->kind.
    static const char* const kKinds[] = {"status", "measure", "other"};
    std::vector<std::string> seen;
    std::size_t pos = 0;
    // nextFrame moves pos past each frame it returns and returns nothing once no complete frame
    // starts before the end, which ends the loop.
    while (const auto f = nextFrame(bytes, pos)) {
        std::string frame = kKinds[static_cast<int>(f->kind)];
        frame += '@';
        frame += std::to_string(f->at);
        if (f->checksumOk) frame += " ok";
        seen.push_back(frame);
        // Each frame's bytes must point into the input at the frame's start offset, not into a
        // copy.
        EXPECT_EQ(f->bytes.data(), bytes.data() + f->at);
    }
    return seen;
}

// Keeps the first n bytes, giving a frame that stops before its last byte.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

struct ScanCase {
    const char* name;
    Bytes bytes;
    std::vector<std::string> frames;
};

// Rows show the scan rules. Type 0xA1 is a five-byte status, while 0xA2 and 0xAA are seven-byte
// measurements. 0xA3, 0xA6, 0xB2 and 0x55 are "other" and still step seven bytes, even across a
// following frame. A frame cut inside the input swallows the next start byte, while a cut frame, a
// cut status or a lone start byte at the end yields nothing.
const ScanCase kScans[] = {
    {"Nothing", {}, {}},
    {"NoStartByte", {0x00, 0xA1, 0x41, 0x00, 0x1B}, {}},
    {"WorkedStatus", {0x02, 0xA1, 0x41, 0x00, 0x1B}, {"status@0 ok"}},
    {"StatusWithWrongChecksum", {0x02, 0xA1, 0x41, 0x00, 0x1C}, {"status@0"}},
    {"WorkedMeasurement", {0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5C}, {"measure@0 ok"}},
    {"MeasurementWithWrongChecksum", {0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5D}, {"measure@0"}},
    {"CoarseTypeIsAMeasurement", measure(0xAA, 5), {"measure@0 ok"}},
    {"TypesOutsideTheMaskAreOther",
     join({measure(0xA3, 5), measure(0xA6, 5), measure(0xB2, 5)}),
     {"other@0", "other@7", "other@14"}},
    {"StatusThenMeasurement",
     join({status(0x01), measure(0xA2, 7)}),
     {"status@0 ok", "measure@5 ok"}},
    {"GarbageIsSteppedOverByteByByte", join({{0x00, 0x13, 0xA1}, status(0x41)}), {"status@3 ok"}},
    {"UnknownTypeSkipsSevenBytesEvenOverAFrame",
     join({{0x02, 0x55}, status(0x41), status(0x01)}),
     {"other@0", "status@7 ok"}},
    {"BadStatusStillSpansFiveBytes",
     join({{0x02, 0xA1, 0x02, 0xA1, 0x00}, status(0x01)}),
     {"status@0", "status@5 ok"}},
    {"CutFrameInsideTheSlotSwallowsTheNextStartByte",
     join({measure(0xA2, 1), cut(measure(0xA2, 2), 6), status(0x01)}),
     {"measure@0 ok", "measure@7"}},
    {"CutAtTheEndIsNotAFrame",
     join({measure(0xA2, 1), cut(measure(0xA2, 2), 6)}),
     {"measure@0 ok"}},
    {"CutStatusIsNotAFrame", {0x02, 0xA1, 0x41, 0x00}, {}},
    {"LoneStartByteAtTheEnd", join({status(0x01), {0x00, 0x02}}), {"status@0 ok"}},
    {"StartByteAsTypeIsOther", {0x02, 0x02, 0xA1, 0x41, 0x00, 0x1B, 0x00}, {"other@0"}},
};

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, FindsTheFrames) {
    EXPECT_EQ(scanned(GetParam().bytes), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scan, testing::ValuesIn(kScans), testing_support::CaseName());

// Reads the fields of two frames: a status with status 0x41 and error 7, and, after one leading
// 0x00, a coarse measurement with value -200 and peak 200. pos ends just past each frame, at 5 and
// then 8, and a further call at the end finds no frame.
TEST(ScanFields, ReadTheWorkedExamples) {
    const Bytes statusBytes = {0x02, 0xA1, 0x41, 0x07, 0x14};
    std::size_t pos = 0;
    const auto st = nextFrame(statusBytes, pos);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->status(), 0x41);
    EXPECT_EQ(st->error(), 7);
    EXPECT_TRUE(st->checksumOk);
    EXPECT_EQ(pos, 5u);

    const Bytes measureBytes = {0x00, 0x02, 0xAA, 0xFF, 0x38, 0x00, 0xC8, 0x54};
    pos = 0;
    const auto m = nextFrame(measureBytes, pos);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->type(), 0xAA);
    EXPECT_EQ(m->value(), -200);
    EXPECT_EQ(m->peak(), 200);
    EXPECT_TRUE(m->checksumOk);
    EXPECT_EQ(pos, 8u);
    EXPECT_FALSE(nextFrame(measureBytes, pos));
}

} // namespace
