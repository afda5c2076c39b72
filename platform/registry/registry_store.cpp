/*
 * Keeps registry values in a map keyed by root, lowered key without trailing backslashes, and
 * lowered value name. It also holds the installed store and message stream that RegReadString
 * uses; install only records the two pointers, so both must outlive every read.
 */
#include "platform/registry/registry_store.h"

namespace registry {

namespace {

const Store* g_installed = nullptr;
std::ostream* g_messages = &std::cerr;

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// "A\\B\\" and "a\\b" name the same key.
std::string normalKey(const std::string& key) {
    std::string k = lower(key);
    while (!k.empty() && k.back() == '\\') k.pop_back();
    return k;
}

} // namespace

void Store::set(int root, const std::string& key, const std::string& name, Value value) {
    // Assigning replaces a value already set under the same normalized key and name, so later sets
    // win.
    values_[{root, normalKey(key), lower(name)}] = std::move(value);
}

std::optional<Value> Store::get(int root, const std::string& key, const std::string& name) const {
    const auto it = values_.find({root, normalKey(key), lower(name)});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Store::merge(const Store& other) {
    for (const auto& [where, value] : other.values_) values_[where] = value;
}

void install(const Store* store, std::ostream* messages) {
    g_installed = store;
    g_messages = messages;
}

const Store* installed() {
    return g_installed;
}

std::ostream& messages() {
    return *g_messages;
}

} // namespace registry
