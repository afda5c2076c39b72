// The registry's contents: values by root, key and name. Built at start-up, read-only after.
#pragma once

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

namespace registry {

struct Binary {}; // a value that is not a string; enough to refuse it

using Value = std::variant<std::string, Binary>;

class Store {
public:
    // Key names compare case-insensitively and without a trailing backslash; value names too.
    void set(int root, const std::string& key, const std::string& name, Value value);
    std::optional<Value> get(int root, const std::string& key, const std::string& name) const;
    void merge(const Store& other); // other's values win

private:
    std::map<std::tuple<int, std::string, std::string>, Value> values_;
};

// The store that RegReadString reads, and where it names a value too long for the caller's
// buffer; the caller keeps ownership of both.
void install(const Store* store, std::ostream* messages = &std::cerr);
const Store* installed(); // null when none is installed
std::ostream& messages();

} // namespace registry
