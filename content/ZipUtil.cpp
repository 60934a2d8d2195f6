#include "content/ZipUtil.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

std::string LibzipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool IsPasswordError(int code) { return code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD; }

// Pushes the bytes of a finished file to the disk so the rename that follows cannot
// expose a file whose data is still only in the cache.
bool FlushToDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void FlushFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<uint8_t> ZipUtil::ReadZipEntry(const std::string& zipPath, const std::string& passWord,
                                           const std::string& entryName) {
    int openError = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &openError));
    if (!archive) throw ZipError(zipPath + ": " + LibzipMessage(openError));
    zip_set_default_password(archive.get(), passWord.c_str());

    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (!name) continue;
        std::string entry(name);
        if (!entry.empty() && entry.back() == '/') continue;  // folders hold no data
        if (entry != entryName) continue;

        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0)
            throw ZipError(zipPath + ": " + zip_strerror(archive.get()));
        // Refused before opening: the library leaks what it set up for a method it cannot
        // read, and a huge stated size is refused before anything is inflated.
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
            throw ZipError(zipPath + ": damaged data (unsupported compression method " +
                           std::to_string(stat.comp_method) + ")");
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
            !zip_encryption_method_supported(stat.encryption_method, 0))
            throw ZipError(zipPath + ": damaged data (unsupported encryption method " +
                           std::to_string(stat.encryption_method) + ")");
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > MAX_ENTRY_SIZE)
            throw ZipError(zipPath + ": damaged data (entry of " + std::to_string(stat.size) +
                           " bytes, more than " + std::to_string(MAX_ENTRY_SIZE) + ")");

        std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive.get(), index, 0));
        if (!file) {
            int code = zip_error_code_zip(zip_get_error(archive.get()));
            throw ZipError(zipPath + ": " + (IsPasswordError(code) ? "wrong password" : LibzipMessage(code)));
        }
        std::vector<uint8_t> bytes;
        uint8_t buffer[4096];
        while (true) {
            zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0) {
                int code = zip_error_code_zip(zip_file_get_error(file.get()));
                // Garbage from a wrong password that slipped past the one-byte check shows
                // up here as an inflate or checksum failure.
                throw ZipError(zipPath + ": wrong password or damaged data (" + LibzipMessage(code) + ")");
            }
            if (got == 0) break;
            // A stated size can lie; what actually comes out is bounded too.
            if (bytes.size() + static_cast<uint64_t>(got) > MAX_ENTRY_SIZE)
                throw ZipError(zipPath + ": damaged data (entry inflates past " +
                               std::to_string(MAX_ENTRY_SIZE) + " bytes)");
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        // The classic scheme accepts about one wrong password in 256; the size and the
        // checksum of what came out are the real test.
        bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
        bool crcKnown = (stat.valid & ZIP_STAT_CRC) != 0;
        uLong crc = crc32(0L, Z_NULL, 0);
        if (!bytes.empty()) crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
        if ((sizeKnown && stat.size != bytes.size()) || (crcKnown && stat.crc != crc))
            throw ZipError(zipPath + ": wrong password or damaged data (size or checksum mismatch)");
        return bytes;
    }
    return {};
}

void ZipUtil::WriteZipFile(const std::string& zipPath, const std::string& passWord,
                           const std::string& entryName, const std::string& content) {
    const std::string tempPath = TempPathFor(zipPath);
    std::error_code ignored;
    // Whatever was left under the staging name goes, a link included (the link, not what it
    // points at), so the library stages in our folder; a folder there is not ours to remove.
    auto clearStaging = [&] {
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(tempPath, ignored)))
            std::filesystem::remove(tempPath, ignored);
    };
    clearStaging();

    auto fail = [&](const std::string& why) {
        clearStaging();
        throw ZipError(zipPath + ": cannot write archive (" + why + ")");
    };
    if (std::filesystem::is_directory(std::filesystem::symlink_status(zipPath, ignored)))
        fail("a folder is in the file's place");

    int openError = 0;
    zip_t* raw = zip_open(tempPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!raw) fail(LibzipMessage(openError));
    std::unique_ptr<zip_t, ArchiveCloser> archive(raw);

    // The source is read at zip_close, so the buffer must outlive it: content does.
    zip_source_t* source = zip_source_buffer(archive.get(), content.data(), content.size(), 0);
    if (!source) fail(zip_strerror(archive.get()));
    zip_int64_t index =
        zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        fail(zip_strerror(archive.get()));
    }
    auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_encryption(archive.get(), entry, ZIP_EM_TRAD_PKWARE, passWord.c_str()) != 0)
        fail(zip_strerror(archive.get()));

    if (zip_close(archive.get()) != 0) fail(zip_strerror(archive.get()));
    archive.release();  // zip_close freed it

    if (!FlushToDisk(tempPath)) fail("flush failed");
    if (std::rename(tempPath.c_str(), zipPath.c_str()) != 0)
        fail(std::string("rename failed: ") + std::strerror(errno));
    FlushFolder(zipPath);
}
