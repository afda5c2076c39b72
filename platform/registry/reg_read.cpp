/*
 * Answers the system's string reads from the store given to registry::install. RegReadString
 * checks its pointers and root, looks the value up, and copies it only when the whole text and its
 * terminator fit. A missing store, a Binary value and a text too long all read as not found; the
 * last is also named on registry::messages().
 */
#include "platform/registry/registry.h"

#include "platform/registry/registry_store.h"

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Indexes by the root constant, so rootKey must lie in REGKEY_HKCR..REGKEY_HKU; RegReadString
// checks that before any call here.
const char* rootName(int rootKey) {
    static const char* const kNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                         "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
    return kNames[rootKey];
}

// The caller only learns "not found", which reads like a missing driver or folder.
void reportTooLong(int rootKey, const std::string& key, const char* name, std::size_t length,
                   unsigned int bufferSize) {
    // A separator is added only when the key lacks a trailing one, so keys written with or without
    // it print alike.
    const char* sep = key.empty() || key.back() == '\\' ? "" : "\\";
    registry::messages() << "qv538-monitor: registry value " << rootName(rootKey) << "\\" << key
                         << sep << name << " is " << length << " characters, more than the "
                         << (bufferSize == 0 ? 0 : bufferSize - 1) << " that are read; ignored\n";
}

} // namespace

int RegReadString(int rootKey, const char* subkey, const char* valueName, unsigned char* buffer,
                  unsigned int bufferSize, unsigned int* realSize) {
    if (subkey == nullptr || valueName == nullptr || buffer == nullptr) return REG_BAD_ARGUMENT;
    if (rootKey < REGKEY_HKCR || rootKey > REGKEY_HKU) return REG_BAD_ARGUMENT;
    const registry::Store* store = registry::installed();
    if (store == nullptr) return REG_NOT_FOUND;
    const std::optional<registry::Value> value = store->get(rootKey, subkey, valueName);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (text == nullptr) return REG_NOT_FOUND;
    // A text that would not fit with its terminator is not read at all, not cut short.
    if (text->size() + 1 > bufferSize) {
        reportTooLong(rootKey, subkey, valueName, text->size(), bufferSize);
        return REG_NOT_FOUND;
    }
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    // Example: "COM3" takes 5 bytes; with bufferSize 4 it is refused and *realSize is left as it
    // was.
    if (realSize != nullptr) *realSize = static_cast<unsigned int>(text->size() + 1);
    return 0;
}
