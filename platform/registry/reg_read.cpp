#include "platform/registry/registry.h"

#include "platform/registry/registry_store.h"

#include <cstring>

int RegReadString(int rootKey, const char* subkey, const char* valueName, unsigned char* buffer,
                  unsigned int bufferSize, unsigned int* realSize) {
    if (subkey == nullptr || valueName == nullptr || buffer == nullptr) return REG_BAD_ARGUMENT;
    if (rootKey < REGKEY_HKCR || rootKey > REGKEY_HKU) return REG_BAD_ARGUMENT;
    const registry::Store* store = registry::installed();
    if (store == nullptr) return REG_NOT_FOUND;
    const std::optional<registry::Value> value = store->get(rootKey, subkey, valueName);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    // A text that would not fit with its terminator is not read at all, not cut short.
    if (text == nullptr || text->size() + 1 > bufferSize) return REG_NOT_FOUND;
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    if (realSize != nullptr) *realSize = static_cast<unsigned int>(text->size() + 1);
    return 0;
}
