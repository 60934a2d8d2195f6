/*
 * Turns resource names into paths under a root folder and reads them through a replaceable pair of
 * exists and read functions. Loading text goes through loading bytes, which resolves the name to
 * the first candidate that exists and then reads it. Separately, a set of root-relative paths
 * records files still on their way; it is matched by name alone, without touching the disk. The
 * root, reader, expected paths and listeners are shared by the whole process, so a new root or
 * reader affects the lookups after it.
 */
#include "engine/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
#ifdef TESSERA_DEFAULT_RESOURCE_DIR
std::string gRoot = TESSERA_DEFAULT_RESOURCE_DIR;
#else
std::string gRoot = "resources";
#endif

// Content names come from data files; one that points outside the root is a bad file, not a path.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // The file system stops at a NUL: "data/worlds\0anything" would open data/worlds.
    if (name.find('\0') != std::string::npos) return false;
    // A colon could introduce a drive letter, and a backslash is a separator on Windows, so the
    // split on '/' below would miss a ".." next to one.
    if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // Checks whole segments, so "a/../b" is refused while "a..b" passes. The <= lets a trailing
    // slash yield one last empty segment before start moves past the end.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool HasExtension(const std::string& name) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // The dot must belong to the last segment and not open it: "data.v1/worlds" and "data/.hidden"
    // both count as having no extension.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

bool PlainExists(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

std::optional<std::vector<uint8_t>> PlainRead(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return bytes;
}

Resources::FileReader& Reader() {
    static Resources::FileReader reader{PlainExists, PlainRead};
    return reader;
}

bool Readable(const std::string& path) { return Reader().exists(path); }

std::set<std::string>& Later() {
    static std::set<std::string> later;
    return later;
}

std::vector<std::function<void()>>& ArrivalListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
}  // namespace

void Resources::SetFileReader(FileReader reader) {
    // Each function falls back on its own, so a reader with only one of them set is paired with
    // the plain version of the other.
    Reader().exists = reader.exists ? std::move(reader.exists) : PlainExists;
    Reader().read = reader.read ? std::move(reader.read) : PlainRead;
}

void Resources::SetRoot(const std::string& dir) {
    // Trailing slashes go because ResolvePath adds its own; a lone "/" is kept.
    gRoot = dir;
    while (gRoot.size() > 1 && gRoot.back() == '/') gRoot.pop_back();
}

const std::string& Resources::Root() { return gRoot; }

std::optional<std::string> Resources::ResolvePath(const std::string& name,
                                                  const std::vector<std::string>& extensions) {
    if (!SafeName(name)) return std::nullopt;
    const std::string base = gRoot + "/" + name;
    // The order of extensions is their priority, and the bare name comes last: "a.png" with
    // {".json"} tries "a.png.json" before "a.png".
    for (const auto& ext : extensions) {
        if (Readable(base + ext)) return base + ext;
    }
    if (HasExtension(name) && Readable(base)) return base;
    return std::nullopt;
}

bool Resources::Exists(const std::string& name, const std::vector<std::string>& extensions) {
    return ResolvePath(name, extensions).has_value();
}

void Resources::ExpectLater(std::vector<std::string> paths) {
    // Each call replaces the previous list instead of adding to it.
    Later().clear();
    for (std::string& path : paths) {
        if (SafeName(path)) Later().insert(std::move(path));
    }
}

bool Resources::Arriving(const std::string& name, const std::vector<std::string>& extensions) {
    if (Later().empty() || !SafeName(name)) return false;
    // Tries the same candidates as ResolvePath, but relative to the root, as the expected paths
    // are stored.
    for (const auto& ext : extensions) {
        if (Later().count(name + ext)) return true;
    }
    return HasExtension(name) && Later().count(name);
}

bool Resources::Arriving() { return !Later().empty(); }

void Resources::AllArrived() {
    // Emptied before the listeners run, so Arriving already answers false when they look again.
    Later().clear();
    // A listener may add another; those added now run from the next arrival on.
    const std::vector<std::function<void()>> listeners = ArrivalListeners();
    for (const auto& listener : listeners) listener();
}

void Resources::OnArrival(std::function<void()> listener) {
    // Listeners stay registered after an arrival, so whatever they capture must remain valid.
    if (listener) ArrivalListeners().push_back(std::move(listener));
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& name,
                                                         const std::vector<std::string>& extensions) {
    // ResolvePath would refuse the name too; checking first lets the log tell a refused name from
    // a missing one.
    if (!SafeName(name)) {
        std::string shown = name;
        for (size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at))
            shown.replace(at, 1, "\\0");
        Log::Write("Resources: refused resource name \"" + shown + "\"");
        return std::nullopt;
    }
    auto path = ResolvePath(name, extensions);
    if (!path) {
        Log::Write("Resources: missing resource \"" + name + "\" under " + gRoot);
        return std::nullopt;
    }
    std::string error;
    auto bytes = Reader().read(*path, &error);
    if (!bytes) Log::Write("Resources: cannot read " + *path + " (" + error + ")");
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // With both files present the .json one wins. LoadBytes has already logged any failure.
    auto bytes = LoadBytes(name, {".json", ".txt"});
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Editors on some systems save JSON with a byte order mark, which parsers reject.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace engine
