#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// A folder of the running test's own, empty when made and gone with everything in it when the
// object goes. Several checkouts run the suites at once, so the name carries the process id and
// the test's name; folders a test locked (read-only, no access) are opened up again first so a
// failed test never leaves its files behind.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string name = "tessera_" + prefix + "_" + std::to_string(::getpid());
        if (const auto* info = testing::UnitTest::GetInstance()->current_test_info()) {
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        // Parameterised tests carry '/' in their names.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        Remove();
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { Remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    void Remove() {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path_, ec))) return;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
        fs::remove_all(path_, ec);
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
