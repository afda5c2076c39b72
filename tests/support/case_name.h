// Test names from the `name` of a table's case: short, and the same from run to run.
#pragma once

#include <string>

namespace testing_support {

struct CaseName {
    template <typename Info> std::string operator()(const Info& row) const {
        return std::string(row.param.name);
    }
};

} // namespace testing_support
