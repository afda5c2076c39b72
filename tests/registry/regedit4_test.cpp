/*
 * Checks that parseRegedit4 turns regedit text into a Store, reports whether the header was
 * present, and lists the 1-based numbers of lines it skipped. Each test parses a string, then
 * reads values back through the text helper, which folds every lookup result into a single
 * comparable string. The cases cover the export layout, the version 5 header and its extra roots,
 * a file without a header, and a file full of damaged lines.
 */
#include "platform/registry/regedit4.h"

#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using registry::parseRegedit4;
using namespace std::string_literals;

// Folds one lookup into a string so a single EXPECT_EQ can tell three outcomes apart: an absent
// value gives "<missing>", a std::string alternative gives its text, and any other alternative
// gives "<binary>".
std::string text(const registry::Store& s, int root, const std::string& key,
                 const std::string& name) {
    const auto v = s.get(root, key, name);
    if (!v) return "<missing>";
    if (const auto* t = std::get_if<std::string>(&*v)) return *t;
    return "<binary>";
}

TEST(Regedit4, ReadsTheFormAsRegeditWritesIt) {
    // Written the way the editor exports: CRLF endings, a blank line, a ';' comment, the long and
    // short root names, a hex value continued by a trailing backslash onto an indented line, '@'
    // for the default value, and escaped quotes and backslashes. The dword has seven digits, and
    // the test shows this is still not a skipped line.
    const std::string file = "REGEDIT4\r\n"
                             "\r\n"
                             "; the meter's bridge on this machine\r\n"
                             "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&"
                             "Pid_ea60\\0001\\Device "
                             "Parameters]\r\n"
                             "\"PortName\"=\"/dev/ttyUSB3\"\r\n"
                             "\"Flags\"=dword:0000001\r\n"
                             "\"Blob\"=hex:01,02,\\\r\n"
                             "  03,04\r\n"
                             "[HKCU\\Software\\Test]\r\n"
                             "@=\"default\"\r\n"
                             "\"Path\"=\"C:\\\\Program Files\\\\\\\"Q\\\"\\\\\"\r\n"
                             "[HKLM\\Short]\r\n"
                             "\"Expand\"=hex(2):41,00\r\n";
    const registry::Regedit4 r = parseRegedit4(file);
    ASSERT_TRUE(r.header);
    // Nothing here is damaged. Comment lines, blank lines and the continued hex line must
    // therefore not show up as skipped.
    EXPECT_EQ(r.skippedLines, std::vector<int>{});
    const registry::Store& s = r.values;
    const std::string device =
        "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters";
    EXPECT_EQ(text(s, REGKEY_HKLM, device, "PortName"), "/dev/ttyUSB3");
    // The dword, hex and hex(2) forms are all stored as non-string alternatives. Only quoted
    // values read back as text.
    EXPECT_EQ(text(s, REGKEY_HKLM, device, "Flags"), "<binary>");
    EXPECT_EQ(text(s, REGKEY_HKLM, device, "Blob"), "<binary>");
    // '@' is stored under the empty value name.
    EXPECT_EQ(text(s, REGKEY_HKCU, "Software\\Test", ""), "default");
    EXPECT_EQ(text(s, REGKEY_HKCU, "Software\\Test", "Path"), "C:\\Program Files\\\"Q\"\\");
    EXPECT_EQ(text(s, REGKEY_HKLM, "Short", "Expand"), "<binary>");
}

// The version 5 header is accepted just like REGEDIT4. HKEY_CLASSES_ROOT and HKEY_USERS map to
// REGKEY_HKCR and REGKEY_HKU.
TEST(Regedit4, AcceptsTheVersion5HeaderAndOtherRoots) {
    const registry::Regedit4 r = parseRegedit4("Windows Registry Editor Version 5.00\n"
                                               "[HKEY_CLASSES_ROOT\\.csv]\n@=\"Excel.CSV\"\n"
                                               "[HKEY_USERS\\S-1]\n\"v\"=\"u\"\n");
    ASSERT_TRUE(r.header);
    EXPECT_EQ(text(r.values, REGKEY_HKCR, ".csv", ""), "Excel.CSV");
    EXPECT_EQ(text(r.values, REGKEY_HKU, "S-1", "v"), "u");
}

// The key and value lines are well formed, yet without the header nothing is stored and header is
// false.
TEST(Regedit4, WithoutTheHeaderNothingIsRead) {
    const registry::Regedit4 r = parseRegedit4("[HKLM\\A]\n\"v\"=\"x\"\n");
    EXPECT_FALSE(r.header);
    EXPECT_EQ(text(r.values, REGKEY_HKLM, "A", "v"), "<missing>");
}

TEST(Regedit4, DamagedLinesAreSkippedAndListed) {
    const std::string file = "REGEDIT4\n"                     // 1
                             "\"early\"=\"before any key\"\n" // 2 damaged: no key yet
                             "[HKLM\\Good]\n"                 // 3
                             "\"a\"=\"1\"\n"                  // 4
                             "\"b\"=\"C:\\Users\"\n"          // 5 damaged: lone backslash
                             "\"c\"=\"no end\n"               // 6 damaged
                             "\"d\"=dword:xyz\n"              // 7 damaged
                             "\"e\"=-\n"                      // 8 damaged: deletion
                             "\"f\"=\"x\" trailing\n"         // 9 damaged
                             "just words\n"                   // 10 damaged
                             "\"g\"=hex:1,zz\n"               // 11 damaged
                             "\"h\xFF\"=\"\0\x01\"junk\n"     // 12 damaged
                             "\"i\"=\"2\"\n"                  // 13
                             "[HKEY_NOWHERE\\X]\n"            // 14 damaged root
                             "\"j\"=\"lost\"\n"               // 15 damaged: no key
                             "[HKLM\\Unclosed\n"              // 16 damaged
                             "[-HKLM\\Delete]\n"              // 17 damaged
                             "[HKLM\\Again]\n"                // 18
                             "\"k\"=\"3\"\n"s;                // 19
    ASSERT_EQ(file.find('\0'), file.find("\x01") - 1);        // the NUL made it into the text
    const registry::Regedit4 r = parseRegedit4(file);
    ASSERT_TRUE(r.header);
    EXPECT_EQ(r.skippedLines, (std::vector<int>{2, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}));
    EXPECT_EQ(text(r.values, REGKEY_HKLM, "Good", "a"), "1");
    EXPECT_EQ(text(r.values, REGKEY_HKLM, "Good", "i"), "2");
    EXPECT_EQ(text(r.values, REGKEY_HKLM, "Again", "k"), "3");
    // A skipped line stores nothing at all, not even part of its value.
    EXPECT_EQ(text(r.values, REGKEY_HKLM, "Good", "b"), "<missing>");
}

} // namespace
