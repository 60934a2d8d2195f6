/*
 * Turns typed names into map file names and reads and writes the files themselves. FileNameFor
 * vets the name and PathIn joins it to the folder; PathIn does no checking, so the name has to go
 * through FileNameFor first. Failures come back as an empty or false result with a reason in
 * *error, which may be null.
 */
#include "tools/designer/model/MapFiles.h"

#include "core/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the subtraction would wrap round for a name shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<std::string> MapFiles::FileNameFor(const std::string& typed, std::string* error) {
    auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    std::string name = Trim(typed);
    if (name.empty()) return refuse("no file name");
    // Both kinds of slash are refused on every system, so a name accepted on one is not a path on
    // another.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return refuse("\"" + name + "\" is a path: type a file name, maps are kept in one folder");
    if (name.find("..") != std::string::npos) return refuse("\"" + name + "\" contains \"..\"");
    if (name[0] == '.') return refuse("\"" + name + "\" starts with a dot");
    // Read as unsigned: with a signed char the bytes of accented letters would be negative and be
    // taken for control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return refuse("the file name contains a control character");
    }
    // The comparison is case-sensitive, so "a.JSON" becomes "a.JSON.json".
    if (!EndsWith(name, ".json")) name += ".json";
    // Measured in bytes with the extension included: a plain name of 195 characters just fits, and
    // 196 gives 201 and is refused.
    if (name.size() > 200) return refuse("the file name is longer than 200 characters");
    return name;
}

std::string MapFiles::PathIn(const std::string& folder, const std::string& fileName) {
    return (fs::path(folder) / fileName).string();
}

bool MapFiles::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool MapFiles::WriteAtomically(const std::string& path, const std::string& text, std::string* error,
                               bool durable) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = path + ": " + reason;
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        // Asks whether the folder is there now, which covers both a new one and one that already
        // existed.
        if (!fs::is_directory(target.parent_path(), ec)) return fail("cannot create the folder");
    }
    if (fs::is_directory(target, ec)) return fail("is a folder");
    std::string problem;
    if (!AtomicFile::Write(path, text, &problem, durable)) {
        // Passed on as AtomicFile worded it, without the path that fail would put in front.
        if (error) *error = problem;
        return false;
    }
    return true;
}

std::optional<TileMap> MapFiles::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<TileMap> {
        if (error) *error = path + ": " + reason;
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::exists(path, ec)) return fail("no such file");
    if (fs::is_directory(path, ec)) return fail("is a folder");
    auto size = fs::file_size(path, ec);
    if (ec) return fail("cannot read the file");
    // The size is checked before the file is opened, so an oversized file is never loaded into
    // memory.
    if (size > MAX_MAP_BYTES) return fail("too large for a level map (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    auto map = TileMap::FromJsonText(text.str(), &problem);
    if (!map) return fail(problem);
    return map;
}
