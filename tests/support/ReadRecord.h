#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace testsupport {

// A record the test knows to be readable: a refusal fails the test with its reason.
template <typename T>
T ReadRecord(std::string_view text) {
    std::string error;
    std::optional<T> record = JsonRecord::FromJsonText<T>(text, &error);
    EXPECT_TRUE(record) << error << "\n" << text;
    return record ? std::move(*record) : T{};
}

}  // namespace testsupport
