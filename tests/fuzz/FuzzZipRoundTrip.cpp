// Whatever the game saves comes back byte for byte under its password, and a wrong password
// never reads as anything. The first byte is the password's length, the password follows, the
// rest is the entry. Written through ZipUtil's own calls, so it holds whatever does the zipping.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Constant.h"
#include "content/ZipUtil.h"

namespace {
const std::string& ArchivePath() {
    static const std::string path = "/tmp/tessera-fuzz-zip-" + std::to_string(getpid());
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t passwordLength = std::min<std::size_t>(data[0] % 32, size - 1);
    std::string password(reinterpret_cast<const char*>(data + 1), passwordLength);
    if (password.empty()) password = Constant::PASSWORD;
    const std::string content(reinterpret_cast<const char*>(data + 1 + passwordLength),
                              size - 1 - passwordLength);
    const std::string& path = ArchivePath();
    ZipUtil::WriteZipFile(path, password, Constant::DEFAULT_ENTRY, content);
    const std::vector<uint8_t> back = ZipUtil::ReadZipEntry(path, password, Constant::DEFAULT_ENTRY);
    if (std::string(back.begin(), back.end()) != content) {
        std::fprintf(stderr, "the entry came back changed\n");
        std::abort();
    }
    bool refused = false;
    try {
        ZipUtil::ReadZipEntry(path, password + "?", Constant::DEFAULT_ENTRY);
    } catch (const ZipError&) {
        refused = true;
    }
    if (!refused) {
        std::fprintf(stderr, "a wrong password was let in\n");
        std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
