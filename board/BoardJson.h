#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardJsonError.h"

// Field readers shared by the board records: a missing key keeps the field's default,
// an unknown key is never looked at, a wrong type throws BoardJsonError.
class BoardJson {
  public:
    using Json = nlohmann::ordered_json;

    static void RequireObject(const Json& j) {
        if (!j.is_object()) throw BoardJsonError(std::string("expected an object, found ") + j.type_name());
    }

    static int32_t ToInt(const Json& j) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int32_t>(v);
        } else if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(v);
        } else {
            throw BoardJsonError(std::string("expected an integer, found ") + j.type_name());
        }
        throw BoardJsonError("integer out of range");
    }

    static bool ToBool(const Json& j) {
        if (!j.is_boolean())
            throw BoardJsonError(std::string("expected true or false, found ") + j.type_name());
        return j.get<bool>();
    }

    static void Int(const Json& j, const char* key, int32_t& out) { Field(j, key, out, ToInt); }
    static void Bool(const Json& j, const char* key, bool& out) { Field(j, key, out, ToBool); }
    static void IntList(const Json& j, const char* key, std::vector<int32_t>& out) {
        List(j, key, out, ToInt);
    }

    // Reads one value with `read`; errors are prefixed with the key.
    template <typename T, typename Read>
    static void Field(const Json& j, const char* key, T& out, Read read) {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            out = read(*it);
        } catch (const BoardJsonError& e) {
            throw e.Under(key);
        }
    }

    // Reads an array with `read` per element; errors name the key and the element's position.
    template <typename T, typename Read>
    static void List(const Json& j, const char* key, std::vector<T>& out, Read read) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array())
            throw BoardJsonError(key, std::string("expected an array, found ") + it->type_name());
        std::vector<T> items;
        items.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            try {
                items.push_back(read((*it)[i]));
            } catch (const BoardJsonError& e) {
                throw e.Under("[" + std::to_string(i) + "]").Under(key);
            }
        }
        out = std::move(items);
    }
    // Parses a whole record from text: malformed JSON, a non-object or a missing `requiredKey`
    // is refused with the problem in *error, as is anything `read` throws.
    template <typename T, typename Read>
    static std::optional<T> ParseText(const std::string& text, const char* what, const char* requiredKey,
                                      Read read, std::string* error) {
        auto fail = [&](const std::string& problem) -> std::optional<T> {
            if (error) *error = problem;
            return std::nullopt;
        };
        Json j;
        try {
            j = Json::parse(text);
        } catch (const Json::parse_error& e) {
            return fail("malformed JSON at byte " + std::to_string(e.byte));
        }
        if (!j.is_object()) return fail(std::string("expected ") + what + ", found " + j.type_name());
        if (!j.contains(requiredKey)) return fail(std::string("no \"") + requiredKey + "\" list");
        try {
            return read(j);
        } catch (const BoardJsonError& e) {
            return fail(e.what());
        }
    }
};
