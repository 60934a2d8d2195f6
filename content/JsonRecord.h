#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Our saved records and shipped content share one JSON shape: keys in declaration order,
// compact, ASCII only (the archives are read back byte for byte as ASCII), unknown keys
// ignored and missing keys left at the record's default. A key that is present with the
// wrong type, or null, throws nlohmann's type_error 302; the reader that opened the file
// catches it and treats the file as unreadable.
//
// TESSERA_JSON_RECORD(Type, field, field, ...) at namespace scope, beside the struct,
// defines to_json/from_json for any nlohmann json type, so records nest inside each other
// and inside the board's records.
#define TESSERA_JSON_RECORD(Type, ...)                                                          \
    template <typename BasicJsonType>                                                           \
    void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                 \
        nlohmann_json_j = BasicJsonType::object();                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    template <typename BasicJsonType>                                                           \
    void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {               \
        JsonRecord::RequireObject(nlohmann_json_j, #Type);                                      \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

class JsonRecord {
  public:
    using Json = nlohmann::ordered_json;

    // A nested record given as null or as a number is as wrong as a wrong-typed field.
    template <typename BasicJsonType>
    static void RequireObject(const BasicJsonType& j, const char* typeName) {
        if (!j.is_object()) {
            throw nlohmann::detail::type_error::create(
                302, std::string(typeName) + " must be an object, but is " + j.type_name(), &j);
        }
    }

    // Compact ASCII text; a stray non-UTF-8 byte in a string is replaced, never thrown on.
    static std::string Dump(const Json& j) { return j.dump(-1, ' ', true, Json::error_handler_t::replace); }

    template <typename T>
    static std::string Write(const T& record) {
        return Dump(Json(record));
    }

    // Throws nlohmann's parse_error or type_error; callers catch at their edge.
    template <typename T>
    static T Read(const std::string& text) {
        return Json::parse(text).template get<T>();
    }
};
