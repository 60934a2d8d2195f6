#include "content/LocalArchive.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "content/Constant.h"
#include "content/ZipUtil.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

std::string LocalArchive::PathOf(const std::string& fileName) { return engine::DataFolder::Join(fileName); }

bool LocalArchive::Exists(const std::string& fileName) { return FileExists(PathOf(fileName)); }

bool LocalArchive::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string LocalArchive::ReadText(const std::string& path) {
    std::vector<uint8_t> bytes = ZipUtil::ReadZipEntry(path, Constant::PASSWORD, Constant::DEFAULT_ENTRY);
    if (bytes.empty())
        throw std::runtime_error(std::string("no ") + Constant::DEFAULT_ENTRY + " entry or an empty one");
    return std::string(bytes.begin(), bytes.end());
}

bool LocalArchive::WriteText(const std::string& fileName, const std::string& text) {
    std::string path = PathOf(fileName);
    try {
        ZipUtil::WriteZipFile(path, Constant::PASSWORD, Constant::DEFAULT_ENTRY, text);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Write("Oops... cannot save " + path + ": " + e.what());
        return false;
    }
}

void LocalArchive::SetAside(const std::string& path, const std::string& reason) {
    std::string kept = path + ".damaged";
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) {
        // Some file systems refuse to rename over an existing file; a copy still keeps it.
        std::error_code copyError;
        fs::copy_file(path, kept, fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            engine::Log::Write("Oops... " + path + " is unreadable (" + reason +
                               ") and could not be kept aside: " + copyError.message());
            return;
        }
    }
    engine::Log::Write("Oops... " + path + " is unreadable (" + reason + "); kept as " + kept);
}

void LocalArchive::Unreadable(const std::string& path, const std::string& reason, OnDamage onDamage) {
    if (onDamage == OnDamage::SetAside) {
        SetAside(path, reason);
    } else {
        engine::Log::Write("Oops... " + path + " is unreadable (" + reason + ")");
    }
}
