/*
 * Checks the simulator's frame builders and its command parser against worked bytes. A frame is
 * 0x02, a type byte, its fields high byte first and then the checksum, so -200 is written as FF
 * 38. The parser takes one byte at a time and answers Nothing until a frame is complete or its
 * checksum fails. expectHeard drops the Nothing answers and compares the rest in order.
 */
#include "tools/meter-sim/frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sim::Heard;

// The span is copied into a vector so that EXPECT_EQ can compare and print it.
std::vector<uint8_t> bytes(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

TEST(SimFrames, WorkedExamples) {
    EXPECT_EQ(bytes(sim::statusFrame(0x41, 0x00)),
              (std::vector<uint8_t>{0x02, 0xA1, 0x41, 0x00, 0x1B}));
    EXPECT_EQ(bytes(sim::measureFrame(0xA2, -200, 200)),
              (std::vector<uint8_t>{0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5C}));
    EXPECT_EQ(bytes(sim::measureFrame(0xAA, 32767, -32768)),
              (std::vector<uint8_t>{0x02, 0xAA, 0x7F, 0xFF, 0x80, 0x00, 0x55}));
    EXPECT_EQ(sim::checksum({}), 0xFF);
}

struct Stream {
    const char* what;
    std::vector<uint8_t> in;
    std::vector<Heard> heard; // in order; Nothing results left out
};

// Every byte of the stream is fed in turn. The kind, code and received sum of each non-Nothing
// answer must match the expected list in order.
void expectHeard(const Stream& s) {
    SCOPED_TRACE(s.what);
    sim::CommandParser parser;
    std::vector<Heard> got;
    for (const uint8_t b : s.in) {
        const Heard h = parser.feed(b);
        if (h.kind != Heard::Nothing) got.push_back(h);
    }
    ASSERT_EQ(got.size(), s.heard.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, s.heard[i].kind) << i;
        EXPECT_EQ(got[i].code, s.heard[i].code) << i;
        EXPECT_EQ(got[i].sum, s.heard[i].sum) << i;
    }
}

TEST(SimCommandParser, HearsTheSystemsFiveCommands) {
    expectHeard(
        {"all five",
         {0x02, 0xC1, 0x3C, 0x02, 0xC3, 0x3A, 0x02, 0xC4, 0x39, 0x02, 0xC5, 0x38, 0x02, 0xC6, 0x37},
         {{Heard::Command, 0xC1, 0x3C},
          {Heard::Command, 0xC3, 0x3A},
          {Heard::Command, 0xC4, 0x39},
          {Heard::Command, 0xC5, 0x38},
          {Heard::Command, 0xC6, 0x37}}});
}

// The parser skips bytes until it sees 0x02, and a 0x02 where the code was due starts the frame
// over. A 0x02 that arrives as the checksum is reported as bad, yet C6 37 after it still makes a
// command, so that byte also begins the next frame. A frame cut off at the end yields nothing.
TEST(SimCommandParser, SkipsGarbageAndResynchronisesAtTheStartByte) {
    const Stream cases[] = {
        {"garbage before", {0x55, 0xC6, 0x37, 0x02, 0xC6, 0x37}, {{Heard::Command, 0xC6, 0x37}}},
        {"bad checksum, then a good frame",
         {0x02, 0xC4, 0x00, 0x02, 0xC4, 0x39},
         {{Heard::BadChecksum, 0xC4, 0x00}, {Heard::Command, 0xC4, 0x39}}},
        {"start byte where the code was due",
         {0x02, 0x02, 0xC1, 0x3C},
         {{Heard::Command, 0xC1, 0x3C}}},
        {"start byte where the checksum was due",
         {0x02, 0xC5, 0x02, 0xC6, 0x37},
         {{Heard::BadChecksum, 0xC5, 0x02}, {Heard::Command, 0xC6, 0x37}}},
        {"cut off at the end", {0x02, 0xC6}, {}},
    };
    for (const Stream& s : cases) expectHeard(s);
}

} // namespace
