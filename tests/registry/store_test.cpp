/*
 * Tests the C-style RegReadString reader over a registry::Store made current by registry::install,
 * and tests Store::merge. The fixture installs its store with a message stream before each test
 * and uninstalls it afterwards, so tests do not share a store. The buffer is filled with 0xAB and
 * size is set to 999 beforehand. A failed read can then be shown to have written nothing. The
 * cases cover key and name matching, the 127-character text limit with its warning, non-string
 * values, the absent store and bad arguments.
 */
#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// Held without a trailing backslash. The lookups add one or two to show that they are ignored.
constexpr const char* kKey =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device "
    "Parameters";

class RegRead : public ::testing::Test {
protected:
    registry::Store store;
    unsigned char buffer[128];
    unsigned int size = 999;
    std::ostringstream messages;

    void SetUp() override {
        // The sentinel pattern that untouched() checks after reads that must fail.
        std::memset(buffer, 0xAB, sizeof buffer);
        registry::install(&store, &messages);
    }
    // Uninstalls the store so no later test reads this fixture's store after it is destroyed.
    void TearDown() override { registry::install(nullptr); }
    // Always offers the full 128-byte buffer and writes the length to size.
    int read(int root, const char* key, const char* name) {
        return RegReadString(root, key, name, buffer, sizeof buffer, &size);
    }
    // True only if every byte is still 0xAB and size is still the 999 set by the fixture.
    bool untouched() const {
        for (const unsigned char b : buffer) {
            if (b != 0xAB) return false;
        }
        return size == 999;
    }
};

struct Lookup {
    int root;
    const char* key;
    const char* name;
    bool found;
};

// Keys and names match whatever their case, and with one or two trailing backslashes on the key. A
// different root, the parent key or a shorter name does not match.
TEST_F(RegRead, KeysAndNamesCompareWithoutCaseOrTrailingBackslash) {
    store.set(REGKEY_HKLM, kKey, "PortName", std::string("/dev/ttyUSB0"));
    const Lookup cases[] = {
        {REGKEY_HKLM, kKey, "PortName", true},
        {REGKEY_HKLM,
         "system\\currentcontrolset\\enum\\usb\\VID_10C4&PID_EA60\\0001\\device parameters\\",
         "PORTNAME", true},
        {REGKEY_HKLM,
         "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters\\\\",
         "portname", true},
        {REGKEY_HKCU, kKey, "PortName", false},
        {REGKEY_HKLM, "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001", "PortName",
         false},
        {REGKEY_HKLM, kKey, "PortNam", false},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.name);
        EXPECT_EQ(read(c.root, c.key, c.name), c.found ? 0 : REG_NOT_FOUND);
    }
    // The failing lookups leave the buffer alone, so it still holds the text of the found ones.
    // size counts the terminating NUL: the 12 characters of /dev/ttyUSB0 plus 1 gives 13.
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "/dev/ttyUSB0");
    EXPECT_EQ(size, 13u);
}

TEST_F(RegRead, TextThatFillsTheBufferExactlyIsRead) {
    // 127 characters plus the NUL need exactly 128 bytes, the whole buffer.
    store.set(REGKEY_HKCU, "Docs", "Personal", std::string(127, 'd'));
    ASSERT_EQ(read(REGKEY_HKCU, "Docs", "Personal"), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), std::string(127, 'd'));
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(messages.str(), "");
}

// 128 characters would need 129 bytes. The read reports not found instead of truncating. The
// message uses the long root name and drops the key's trailing backslash.
TEST_F(RegRead, OverlongTextIsNotFoundAndNamedAndTheBufferIsUntouched) {
    store.set(REGKEY_HKCU, "Docs", "Personal", std::string(128, 'd'));
    EXPECT_EQ(read(REGKEY_HKCU, "Docs", "Personal"), REG_NOT_FOUND);
    // This read happens before the value exists. An absent value adds no message, which is why
    // only two lines are expected below.
    EXPECT_EQ(read(REGKEY_HKLM, "SYSTEM\\Enum\\Device Parameters\\", "PortName"), REG_NOT_FOUND);
    store.set(REGKEY_HKLM, "SYSTEM\\Enum\\Device Parameters", "PortName", std::string(128, 'p'));
    EXPECT_EQ(read(REGKEY_HKLM, "SYSTEM\\Enum\\Device Parameters\\", "PortName"), REG_NOT_FOUND);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(messages.str(),
              "qv538-monitor: registry value HKEY_CURRENT_USER\\Docs\\Personal is 128 characters, "
              "more than the 127 that are read; ignored\n"
              "qv538-monitor: registry value HKEY_LOCAL_MACHINE\\SYSTEM\\Enum\\Device "
              "Parameters\\PortName is 128 characters, more than the 127 that are read; ignored\n");
}

// A Binary value is not text, so the string reader reports it as not found and leaves the buffer
// as it was.
TEST_F(RegRead, ValueThatIsNotAStringIsNotFound) {
    store.set(REGKEY_HKLM, kKey, "PortName", registry::Binary{});
    EXPECT_EQ(read(REGKEY_HKLM, kKey, "PortName"), REG_NOT_FOUND);
    EXPECT_TRUE(untouched());
}

TEST_F(RegRead, WithoutAStoreNothingIsFound) {
    store.set(REGKEY_HKLM, kKey, "PortName", std::string("/dev/ttyUSB0"));
    // With no store installed, even a value set in the fixture's store cannot be found.
    registry::install(nullptr);
    EXPECT_EQ(read(REGKEY_HKLM, kKey, "PortName"), REG_NOT_FOUND);
    EXPECT_TRUE(untouched());
}

// An unknown root, a null key and a null buffer are all refused before any lookup, and the buffer
// and size are left untouched.
TEST_F(RegRead, BadArgumentsAreRefused) {
    store.set(REGKEY_HKLM, kKey, "PortName", std::string("/dev/ttyUSB0"));
    EXPECT_EQ(read(7, kKey, "PortName"), REG_BAD_ARGUMENT);
    EXPECT_EQ(read(REGKEY_HKLM, nullptr, "PortName"), REG_BAD_ARGUMENT);
    EXPECT_EQ(RegReadString(REGKEY_HKLM, kKey, "PortName", nullptr, 128, &size), REG_BAD_ARGUMENT);
    EXPECT_TRUE(untouched());
}

// Merging copies over's values into base. A value in over replaces the one in base with the same
// root, key and name. The match ignores case and trailing backslashes, as "a\\"/"X" replacing
// "A"/"x" shows, and the type may change. Values only in base stay, and new ones are added.
TEST(RegistryStore, MergedValuesWinAndOthersStay) {
    registry::Store base;
    base.set(REGKEY_HKLM, "A", "x", std::string("old"));
    base.set(REGKEY_HKLM, "A", "y", std::string("kept"));
    registry::Store over;
    over.set(REGKEY_HKLM, "a\\", "X", registry::Binary{});
    over.set(REGKEY_HKCU, "B", "z", std::string("new"));
    base.merge(over);
    EXPECT_TRUE(std::holds_alternative<registry::Binary>(*base.get(REGKEY_HKLM, "A", "x")));
    EXPECT_EQ(std::get<std::string>(*base.get(REGKEY_HKLM, "A", "y")), "kept");
    EXPECT_EQ(std::get<std::string>(*base.get(REGKEY_HKCU, "B", "z")), "new");
}

} // namespace
