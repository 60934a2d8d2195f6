#include "content/ZipUtil.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "core/AtomicFile.h"
#include "core/DataFile.h"

// The container (end record, directory, local headers) is minizip's, both ways, over archives
// held in memory: a read never inflates more than the cap, and a write reaches the disk in one
// atomic replace. The entry's own bytes go through minizip raw: the classic password scheme and
// the inflate are done here, because the minizip of the distribution reads no encrypted entry
// and writes encrypted entries that no tool can open.

namespace {

constexpr uint16_t FLAG_ENCRYPTED = 1u << 0, FLAG_DESCRIPTOR = 1u << 3, FLAG_STRONG = 1u << 6,
                   FLAG_UTF8 = 1u << 11;
constexpr uint16_t METHOD_STORE = 0, METHOD_DEFLATE = 8, METHOD_AES = 99;
constexpr std::size_t CRYPT_HEADER = 12;
constexpr uLong MADE_BY_UNIX = 0x0314;  // Unix, zip 2.0: the external attributes are a mode
// Whole archives are read into memory; one of ours is a few kilobytes, and even an entry at
// the cap that does not compress stays under this.
constexpr uint64_t MAX_ARCHIVE_SIZE = 2 * ZipUtil::MAX_ENTRY_SIZE + 65536;

// The classic scheme's three keys, stirred by every plain byte.
class ZipCrypto {
  public:
    // The keys depend on every byte seen so far, so each entry needs a new object, fed from the
    // first byte of its crypt header.
    explicit ZipCrypto(const std::string& password) {
        for (char c : password) Update(static_cast<uint8_t>(c));
    }
    uint8_t Decrypt(uint8_t c) {
        // The key byte must be taken before Update changes the keys. Both directions stir in the
        // plain byte, never the encrypted one, which keeps reader and writer in step.
        const uint8_t plain = c ^ KeyByte();
        Update(plain);
        return plain;
    }
    uint8_t Encrypt(uint8_t plain) {
        const uint8_t c = plain ^ KeyByte();
        Update(plain);
        return c;
    }

  private:
    static uint32_t Crc(uint32_t crc, uint8_t b) {
        // A single table step on zlib's CRC table. zlib's crc32() also inverts the value before
        // and after, so it cannot stand in here.
        static const z_crc_t* table = get_crc_table();
        return static_cast<uint32_t>(table[(crc ^ b) & 0xFF]) ^ (crc >> 8);
    }
    uint8_t KeyByte() const {
        // With t held to 16 bits the product is at most 65535 * 65534, which still fits in 32
        // bits.
        const uint32_t t = (keys_[2] | 2u) & 0xFFFFu;
        return static_cast<uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu);
    }
    void Update(uint8_t b) {
        keys_[0] = Crc(keys_[0], b);
        // The scheme counts on this wrapping modulo 2^32, so the arithmetic has to stay unsigned
        // and 32 bits wide.
        keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
        keys_[2] = Crc(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

uint32_t Crc32(const uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GB a call; our entries are far smaller, but stay correct anyway.
    while (size > 0) {
        // Steps of 2^30 bytes fit zlib's uInt length; 3 GiB would take three calls.
        const auto step = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, data, step);
        data += step, size -= step;
    }
    return static_cast<uint32_t>(crc);
}

// Raw deflate data into at most `limit` bytes; false with why on damaged data.
bool Inflate(const uint8_t* data, std::size_t size, uint64_t limit, std::vector<uint8_t>& out,
             std::string& why) {
    z_stream z{};
    // Negative window bits mean raw deflate, without the zlib header and trailer, which is how zip
    // stores it. Deflate passes the same value.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        why = "cannot start inflating";
        return false;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    uint8_t buffer[16384];
    int status = Z_OK;
    // Each round offers an empty buffer, so Z_BUF_ERROR can only mean that the input ran out
    // before the stream's end.
    while (status != Z_STREAM_END) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            why = status == Z_BUF_ERROR ? "the data ends early" : (z.msg ? z.msg : "inflate failed");
            inflateEnd(&z);
            return false;
        }
        const std::size_t got = sizeof buffer - z.avail_out;
        // A stated size can lie; what actually comes out is bounded too.
        if (out.size() + got > limit) {
            // ReadZipEntry compares against this exact text to choose its message; change the two
            // together.
            why = "inflates past";
            inflateEnd(&z);
            return false;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    inflateEnd(&z);
    return true;
}

// Even empty content deflates to a few bytes, so an empty result can only mean failure.
std::vector<uint8_t> Deflate(const std::string& content) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case size for this stream, so a single Z_FINISH call is enough
    // and the surplus is trimmed afterwards.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(content.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) return {};
    return out;
}

// An archive in memory, for minizip to read from or write into through its file functions.
// Reads and seeks never go past the end; writes overwrite or extend, as a file would.
struct MemoryArchive {
    std::vector<uint8_t> bytes;
    uint64_t at = 0;

    static voidpf Open(voidpf opaque, const void*, int) {
        static_cast<MemoryArchive*>(opaque)->at = 0;
        return opaque;
    }
    static uLong Read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto* self = static_cast<MemoryArchive*>(stream);
        const uint64_t left = self->bytes.size() - std::min<uint64_t>(self->at, self->bytes.size());
        const auto n = static_cast<std::size_t>(std::min<uint64_t>(size, left));
        if (n > 0) std::memcpy(buffer, self->bytes.data() + self->at, n);
        self->at += n;
        return static_cast<uLong>(n);
    }
    static uLong Write(voidpf, voidpf stream, const void* buffer, uLong size) {
        auto* self = static_cast<MemoryArchive*>(stream);
        if (self->at + size > self->bytes.size())
            self->bytes.resize(static_cast<std::size_t>(self->at + size));
        if (size > 0) std::memcpy(self->bytes.data() + self->at, buffer, size);
        self->at += size;
        return size;
    }
    static ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->at; }
    static long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto* self = static_cast<MemoryArchive*>(stream);
        uint64_t base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = self->at;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = self->bytes.size();
        else if (origin != ZLIB_FILEFUNC_SEEK_SET)
            return -1;
        if (offset > self->bytes.size() || base > self->bytes.size() - offset) return -1;
        self->at = base + offset;
        return 0;
    }
    static int Close(voidpf, voidpf) { return 0; }
    static int Error(voidpf, voidpf) { return 0; }

    zlib_filefunc64_def Functions() {
        zlib_filefunc64_def f{};
        f.zopen64_file = Open;
        f.zread_file = Read;
        f.zwrite_file = Write;
        f.ztell64_file = Tell;
        f.zseek64_file = Seek;
        f.zclose_file = Close;
        f.zerror_file = Error;
        f.opaque = this;
        return f;
    }
};

std::vector<uint8_t> ReadWhole(const std::string& zipPath) {
    // Never blocks: a pipe under the archive's name is refused, not waited on.
    DataFile::Result file = DataFile::Read(zipPath, MAX_ARCHIVE_SIZE);
    switch (file.status) {
        case DataFile::Status::Read:
            break;
        case DataFile::Status::Missing:
            throw ZipError(zipPath + ": No such file");
        case DataFile::Status::NotAFile:
            throw ZipError(zipPath + ": not a file (" + file.reason + ")");
        case DataFile::Status::TooLarge:
            throw ZipError(zipPath + ": damaged data (" + file.reason + ")");
        case DataFile::Status::Unreadable:
            throw ZipError(zipPath + ": " + file.reason);
    }
    return std::vector<uint8_t>(file.bytes.begin(), file.bytes.end());
}

struct CloseReader {
    void operator()(void* u) const { unzClose(u); }
};
struct CloseEntry {
    void operator()(void* u) const { unzCloseCurrentFile(u); }
};
struct DiscardWriter {
    void operator()(void* z) const { zipClose(z, nullptr); }
};

}  // namespace

std::vector<uint8_t> ZipUtil::ReadZipEntry(const std::string& zipPath, const std::string& passWord,
                                           const std::string& entryName) {
    MemoryArchive archive{ReadWhole(zipPath)};
    const uint64_t archiveSize = archive.bytes.size();
    auto damaged = [&](const std::string& why) { return ZipError(zipPath + ": damaged data (" + why + ")"); };

    zlib_filefunc64_def functions = archive.Functions();
    std::unique_ptr<void, CloseReader> reader(unzOpen2_64(zipPath.c_str(), &functions));
    // minizip finds no end record, a directory that does not add up, or a spanned archive.
    if (!reader) throw ZipError(zipPath + ": Not a zip archive, or a damaged one");
    unzFile u = reader.get();

    for (int status = unzGoToFirstFile(u); status != UNZ_END_OF_LIST_OF_FILE; status = unzGoToNextFile(u)) {
        if (status != UNZ_OK) throw damaged("a broken directory");
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(u, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw damaged("a broken directory");
        std::string name(info.size_filename, '\0');
        if (!name.empty() && unzGetCurrentFileInfo64(u, &info, name.data(), static_cast<uLong>(name.size()),
                                                     nullptr, 0, nullptr, 0) != UNZ_OK)
            throw damaged("a broken directory");
        if (name != entryName || name.empty() || name.back() == '/') continue;  // folders hold no data

        // Refused before anything is inflated.
        const auto flags = static_cast<uint16_t>(info.flag);
        const uLong method = info.compression_method;
        if (method == METHOD_AES || (flags & FLAG_STRONG))
            throw damaged("unsupported encryption method " +
                          std::to_string(method == METHOD_AES ? 99 : 0xFFFF));
        if (method != METHOD_STORE && method != METHOD_DEFLATE)
            throw damaged("unsupported compression method " + std::to_string(method));
        if (info.uncompressed_size > MAX_ENTRY_SIZE)
            throw damaged("entry of " + std::to_string(info.uncompressed_size) + " bytes, more than " +
                          std::to_string(MAX_ENTRY_SIZE));
        if (info.compressed_size > archiveSize) throw damaged("the entry runs past the end");

        // Raw: the stored bytes as they are, still encrypted and deflated.
        int rawMethod = 0, rawLevel = 0;
        if (unzOpenCurrentFile2(u, &rawMethod, &rawLevel, 1) != UNZ_OK)
            throw damaged("a broken entry header");
        std::unique_ptr<void, CloseEntry> entry(u);
        std::vector<uint8_t> data(static_cast<std::size_t>(info.compressed_size));
        std::size_t got = 0;
        while (got < data.size()) {
            const unsigned step = static_cast<unsigned>(std::min<std::size_t>(data.size() - got, 1u << 20));
            const int n = unzReadCurrentFile(u, data.data() + got, step);
            if (n <= 0) throw damaged("the entry runs past the end");
            got += static_cast<std::size_t>(n);
        }
        entry.reset();

        if (flags & FLAG_ENCRYPTED) {
            if (data.size() < CRYPT_HEADER) throw damaged("the entry runs past the end");
            ZipCrypto crypto(passWord);
            for (uint8_t& b : data) b = crypto.Decrypt(b);
            // The header's last byte repeats part of the checksum (or of the time when the
            // sizes come after the data): the scheme's quick password check.
            const uint8_t check = (flags & FLAG_DESCRIPTOR) ? static_cast<uint8_t>((info.dosDate >> 8) & 0xFF)
                                                            : static_cast<uint8_t>(info.crc >> 24);
            if (data[CRYPT_HEADER - 1] != check) throw ZipError(zipPath + ": wrong password");
            data.erase(data.begin(), data.begin() + CRYPT_HEADER);
        }

        std::vector<uint8_t> bytes;
        if (method == METHOD_DEFLATE) {
            std::string why;
            if (!Inflate(data.data(), data.size(), MAX_ENTRY_SIZE, bytes, why)) {
                if (why == "inflates past")
                    throw damaged("entry inflates past " + std::to_string(MAX_ENTRY_SIZE) + " bytes");
                // Garbage from a wrong password that slipped past the one-byte check shows up
                // here as an inflate failure.
                throw ZipError(zipPath + ": wrong password or damaged data (" + why + ")");
            }
        } else {
            bytes = std::move(data);
        }
        // The classic scheme accepts about one wrong password in 256; the size and the
        // checksum of what came out are the real test.
        if (bytes.size() != info.uncompressed_size || Crc32(bytes.data(), bytes.size()) != info.crc)
            throw ZipError(zipPath + ": wrong password or damaged data (size or checksum mismatch)");
        return bytes;
    }
    return {};
}

void ZipUtil::WriteZipFile(const std::string& zipPath, const std::string& passWord,
                           const std::string& entryName, const std::string& content) {
    auto fail = [&](const std::string& why) {
        throw ZipError(zipPath + ": cannot write archive (" + why + ")");
    };
    // One small entry, never ZIP64: refused here rather than written as an archive nothing reads.
    if (content.size() > 0xFFFFFFFFu - 65536 || entryName.empty() || entryName.size() > 0xFFFF ||
        entryName.find('\0') != std::string::npos)
        fail("entry too large or badly named");

    const auto* plain = reinterpret_cast<const uint8_t*>(content.data());
    const uint32_t crc = Crc32(plain, content.size());
    std::vector<uint8_t> packed = Deflate(content);
    if (packed.empty()) fail("cannot compress");

    // A fresh random header for each write, ending in the checksum's top byte.
    std::vector<uint8_t> body;
    body.reserve(CRYPT_HEADER + packed.size());
    std::random_device random;
    for (std::size_t i = 0; i + 1 < CRYPT_HEADER; ++i) body.push_back(static_cast<uint8_t>(random() & 0xFF));
    body.push_back(static_cast<uint8_t>(crc >> 24));
    body.insert(body.end(), packed.begin(), packed.end());
    packed.clear();
    ZipCrypto crypto(passWord);
    for (uint8_t& b : body) b = crypto.Encrypt(b);

    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(t.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(t.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(t.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(t.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(t.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(std::max(1980, t.tm_year + 1900));
    info.external_fa = 0100644u << 16;  // a plain file, rw-r--r--

    MemoryArchive archive;
    zlib_filefunc64_def functions = archive.Functions();
    std::unique_ptr<void, DiscardWriter> writer(
        zipOpen2_64(zipPath.c_str(), APPEND_STATUS_CREATE, nullptr, &functions));
    if (!writer) fail("cannot start the archive");
    // Raw, with the encrypted flag given: the body above is already the entry's stored bytes.
    if (zipOpenNewFileInZip4_64(writer.get(), entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                nullptr, 0, MADE_BY_UNIX, FLAG_ENCRYPTED | FLAG_UTF8, 0) != ZIP_OK)
        fail("cannot start the entry");
    if (zipWriteInFileInZip(writer.get(), body.data(), static_cast<unsigned>(body.size())) != ZIP_OK)
        fail("cannot write the entry");
    if (zipCloseFileInZipRaw(writer.get(), static_cast<uLong>(content.size()), crc) != ZIP_OK)
        fail("cannot finish the entry");
    if (zipClose(writer.release(), nullptr) != ZIP_OK) fail("cannot finish the archive");

    // The staging, the flushes and the rename are the atomic writer's: a fresh temporary
    // that no link planted beside the archive can redirect.
    std::string problem;
    if (!AtomicFile::Write(zipPath, archive.bytes, &problem)) {
        // The problem comes as "PATH: reason"; the path is said once.
        const std::string prefix = zipPath + ": ";
        fail(problem.compare(0, prefix.size(), prefix) == 0 ? problem.substr(prefix.size()) : problem);
    }
}
