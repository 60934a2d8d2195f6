#include "core/Json.h"

int32_t JsonText::NestingDepth(std::string_view text) {
    int32_t depth = 0;
    int32_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<JsonText::Json> JsonText::Parse(std::string_view text, std::string* error) {
    auto fail = [error](const std::string& problem) -> std::optional<Json> {
        if (error) *error = problem;
        return std::nullopt;
    };
    // Counted before parsing: the library builds the whole tree first, and the tree itself is
    // what must never exist.
    if (NestingDepth(text) > MAX_DEPTH)
        return fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    // The library takes a NUL byte for the end of the text and would ignore whatever follows.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        return fail("malformed JSON at byte " + std::to_string(nul + 1) + " (a NUL byte)");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return fail("malformed JSON at byte " + std::to_string(e.byte));
    } catch (const Json::out_of_range&) {
        // 1e400 and the like: the library throws this, not a parse error.
        return fail("a number is out of range");
    } catch (const Json::exception& e) {
        return fail(std::string("unreadable JSON (") + e.what() + ")");
    }
}
