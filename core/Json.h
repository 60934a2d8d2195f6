#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Every file the game reads or writes as JSON goes through here: the player's records, the
// shipped catalogues, level maps, boards in play, the designers' intermediate files and the
// settings store. One shape for all of them: keys in declaration order, compact, ASCII only,
// unknown keys ignored, a missing key leaves the field at its default, and a key present with
// the wrong type, null, a fraction where a whole number belongs or a number beyond 32 bits
// refuses the whole document.
//
// A record lists its fields once, beside the struct, at namespace scope:
//
//     TESSERA_JSON_RECORD(GameLevel, levelID, title, isLocked, totalStar, thumbIndex, levelReward)
//
// and that one list drives both the reader and the writer, nested records included. A record
// that must fix itself up after reading (relinking shared tiles, dropping an empty board)
// gives itself a public `void AfterJsonRead()`.
//
// Readers answer a refusal in one way: std::nullopt, with the problem in *error (when error is
// not null). The problem names the path to the bad value: "layers[2].arrayTile[0].cellIndex:
// expected an integer, found string" tells a designer exactly where to look.

// A document that cannot be read. The path to the bad value is kept apart from the problem so
// that each enclosing reader can prefix its own key.
class JsonError : public std::runtime_error {
  public:
    JsonError(std::string path, std::string problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem),
          path_(std::move(path)),
          problem_(std::move(problem)) {}

    explicit JsonError(std::string problem) : JsonError(std::string(), std::move(problem)) {}

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

    // The same error seen from one level up: `step` is a key or an "[i]" position.
    JsonError Under(const std::string& step) const {
        std::string joined = step;
        if (!path_.empty()) joined += (path_.front() == '[' ? "" : ".") + path_;
        return JsonError(joined, problem_);
    }

  private:
    std::string path_;
    std::string problem_;
};

// Whole documents as text.
class JsonText {
  public:
    using Json = nlohmann::ordered_json;

    // Deeper than any file of ours (a saved game in play nests 7 levels). Copying, dumping or
    // freeing a document recurses once per level, so a crafted file of a few kilobytes could
    // otherwise run the stack out long after it was read.
    static constexpr int32_t MAX_DEPTH = 64;

    // The document, or nullopt with the problem in *error: malformed text, a number beyond the
    // range of a double, nesting deeper than MAX_DEPTH. Never throws.
    static std::optional<Json> Parse(std::string_view text, std::string* error);

    // Compact ASCII text; a stray non-UTF-8 byte in a string is replaced, never thrown on.
    static std::string Dump(const Json& j) { return j.dump(-1, ' ', true, Json::error_handler_t::replace); }

    // The deepest nesting of arrays and objects in the text, read as JSON reads it.
    static int32_t NestingDepth(std::string_view text);
};

// How one C++ type reads from and writes to a JSON value. Records take the primary template
// (through their TESSERA_JSON_RECORD list); the specialisations below are the leaf types.
template <typename T>
struct JsonValue;

namespace json_detail {
using Json = nlohmann::ordered_json;

inline std::string Found(const Json& j) {
    // A number is named by its value: "found 2.5" says more than "found number".
    if (j.is_number()) return JsonText::Dump(j);
    return j.type_name();
}

template <typename T>
struct IsPointer : std::false_type {};
template <typename T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};
}  // namespace json_detail

template <>
struct JsonValue<int32_t> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, int32_t& out) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                out = static_cast<int32_t>(v);
                return;
            }
        } else if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(v);
                return;
            }
        } else {
            throw JsonError("expected an integer, found " + json_detail::Found(j));
        }
        throw JsonError("integer out of range: " + JsonText::Dump(j));
    }
    static Json Write(int32_t v) { return v; }
};

template <>
struct JsonValue<bool> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, bool& out) {
        if (!j.is_boolean()) throw JsonError("expected true or false, found " + json_detail::Found(j));
        out = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

template <>
struct JsonValue<std::string> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, std::string& out) {
        if (!j.is_string()) throw JsonError("expected a string, found " + json_detail::Found(j));
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <typename T>
struct JsonValue<std::vector<T>> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, std::vector<T>& out) {
        if (!j.is_array()) throw JsonError("expected an array, found " + json_detail::Found(j));
        std::vector<T> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            try {
                JsonValue<T>::Read(j[i], item);
            } catch (const JsonError& e) {
                throw e.Under("[" + std::to_string(i) + "]");
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v) {
        Json list = Json::array();
        for (const auto& item : v) list.push_back(JsonValue<T>::Write(item));
        return list;
    }
};

// Records shared by several lists (the tray's tiles) and optional records (the board of a game
// in progress). A null pointer is written as no key at all; null in a file is refused.
template <typename T>
struct JsonValue<std::shared_ptr<T>> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, std::shared_ptr<T>& out) {
        auto read = std::make_shared<T>();
        JsonValue<T>::Read(j, *read);
        out = std::move(read);
    }
    static Json Write(const std::shared_ptr<T>& v) { return v ? JsonValue<T>::Write(*v) : Json(); }
};

template <typename T>
struct JsonValue<std::unique_ptr<T>> {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, std::unique_ptr<T>& out) {
        auto read = std::make_unique<T>();
        JsonValue<T>::Read(j, *read);
        out = std::move(read);
    }
    static Json Write(const std::unique_ptr<T>& v) { return v ? JsonValue<T>::Write(*v) : Json(); }
};

// A record: an object read and written through its field list.
template <typename T>
struct JsonValue {
    using Json = nlohmann::ordered_json;
    static void Read(const Json& j, T& out) {
        if (!j.is_object()) throw JsonError("expected an object, found " + json_detail::Found(j));
        JsonFields(out, [&j](const char* key, auto& field) {
            auto it = j.find(key);
            if (it == j.end()) return;
            try {
                JsonValue<std::remove_cvref_t<decltype(field)>>::Read(*it, field);
            } catch (const JsonError& e) {
                throw e.Under(key);
            }
        });
        if constexpr (requires { out.AfterJsonRead(); }) out.AfterJsonRead();
    }
    static Json Write(const T& record) {
        Json j = Json::object();
        JsonFields(record, [&j](const char* key, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (json_detail::IsPointer<Field>::value) {
                if (!field) return;
            }
            j[key] = JsonValue<Field>::Write(field);
        });
        return j;
    }
};

// What the top of a document must be, for the refusal's wording: "expected a level map
// object, found array", "no \"layers\" list".
struct JsonDocument {
    const char* what = "an object";
    const char* requiredKey = nullptr;
};

// The entry points of every reader and writer.
class JsonRecord {
  public:
    using Json = nlohmann::ordered_json;

    using Document = JsonDocument;

    template <typename T>
    static Json ToJson(const T& record) {
        return JsonValue<T>::Write(record);
    }

    template <typename T>
    static std::string ToJsonText(const T& record) {
        return JsonText::Dump(ToJson(record));
    }

    // For a record's AfterJsonRead: a count that the game never lets go below 0.
    static void RequireNotNegative(const char* key, int32_t value) {
        if (value < 0) throw JsonError(key, "expected 0 or more, found " + std::to_string(value));
    }

    // For a record's AfterJsonRead: a number the game only ever reads within [low, high]; beyond
    // it the file is damaged or hostile (a reward of two billion coins, thirty million keys).
    static void RequireWithin(const char* key, int64_t value, int64_t low, int64_t high) {
        if (value < low || value > high)
            throw JsonError(key, "expected " + std::to_string(low) + " to " + std::to_string(high) +
                                     ", found " + std::to_string(value));
    }

    // Throws JsonError; for readers that nest inside another reader's error handling.
    template <typename T>
    static T Read(const Json& j) {
        T record{};
        JsonValue<T>::Read(j, record);
        return record;
    }

    template <typename T>
    static std::optional<T> FromJson(const Json& j, std::string* error, Document document = {}) {
        auto fail = [error](const std::string& problem) -> std::optional<T> {
            if (error) *error = problem;
            return std::nullopt;
        };
        if (!j.is_object())
            return fail(std::string("expected ") + document.what + ", found " + json_detail::Found(j));
        if (document.requiredKey && !j.contains(document.requiredKey))
            return fail(std::string("no \"") + document.requiredKey + "\" list");
        try {
            return Read<T>(j);
        } catch (const JsonError& e) {
            return fail(e.what());
        }
    }

    template <typename T>
    static std::optional<T> FromJsonText(std::string_view text, std::string* error, Document document = {}) {
        std::optional<Json> j = JsonText::Parse(text, error);
        if (!j) return std::nullopt;
        return FromJson<T>(*j, error, document);
    }
};

#define TESSERA_JSON_FIELD(field) visit(#field, self.field);

// TESSERA_JSON_RECORD(Type, field, field, ...): the record's one field list, in file order.
#define TESSERA_JSON_RECORD(Type, ...)                                             \
    template <typename Visit>                                                      \
    void JsonFields(Type& self, Visit&& visit) {                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSERA_JSON_FIELD, __VA_ARGS__)) \
    }                                                                              \
    template <typename Visit>                                                      \
    void JsonFields(const Type& self, Visit&& visit) {                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSERA_JSON_FIELD, __VA_ARGS__)) \
    }
