// The player's saved archives: password-protected zip files read back from the data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/Constant.h"
#include "content/GameConfig.h"
#include "content/LocalArchive.h"
#include "content/ZipUtil.h"

namespace {
std::string TempFile() {
    static const std::string path = "/tmp/tessera-fuzz-archive-" + std::to_string(getpid());
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = TempFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        ZipUtil::ReadZipEntry(path, Constant::PASSWORD, Constant::DEFAULT_ENTRY);
    } catch (const ZipError&) {
        // A damaged archive is a refusal, which the loaders turn into a fresh record.
    }
    // The loaders' own path: a damaged archive counts as absent.
    LocalArchive::LoadPath<GameConfig>(path, LocalArchive::OnDamage::Drop);
    std::remove(path.c_str());
    return 0;
}
