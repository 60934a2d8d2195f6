#include "content/ZipUtil.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/AtomicFile.h"
#include "core/DataFile.h"

// Our archives are one small entry each, so they are read and written here on zlib alone:
// the local header, the central directory and its end record, deflate, and the classic
// password scheme. Anything else a zip may hold (ZIP64, strong encryption, other methods,
// spanned archives) is refused as something we cannot read.

namespace {

constexpr uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr uint32_t CENTRAL_SIGNATURE = 0x02014b50;
constexpr uint32_t END_SIGNATURE = 0x06054b50;
constexpr std::size_t LOCAL_SIZE = 30, CENTRAL_SIZE = 46, END_SIZE = 22;
constexpr uint16_t FLAG_ENCRYPTED = 1u << 0, FLAG_DESCRIPTOR = 1u << 3, FLAG_STRONG = 1u << 6,
                   FLAG_UTF8 = 1u << 11;
constexpr uint16_t METHOD_STORE = 0, METHOD_DEFLATE = 8, METHOD_AES = 99;
constexpr std::size_t CRYPT_HEADER = 12;
// Whole archives are read into memory; one of ours is a few kilobytes, and even an entry at
// the cap that does not compress stays under this.
constexpr uint64_t MAX_ARCHIVE_SIZE = 2 * ZipUtil::MAX_ENTRY_SIZE + 65536;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The classic scheme's three keys, stirred by every plain byte.
class ZipCrypto {
  public:
    explicit ZipCrypto(const std::string& password) {
        for (char c : password) Update(static_cast<uint8_t>(c));
    }
    uint8_t Decrypt(uint8_t c) {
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
        static const z_crc_t* table = get_crc_table();
        return static_cast<uint32_t>(table[(crc ^ b) & 0xFF]) ^ (crc >> 8);
    }
    uint8_t KeyByte() const {
        const uint32_t t = (keys_[2] | 2u) & 0xFFFFu;
        return static_cast<uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu);
    }
    void Update(uint8_t b) {
        keys_[0] = Crc(keys_[0], b);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
        keys_[2] = Crc(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

uint32_t Crc32(const uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GB a call; our entries are far smaller, but stay correct anyway.
    while (size > 0) {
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
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        why = "cannot start inflating";
        return false;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    uint8_t buffer[16384];
    int status = Z_OK;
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
            why = "inflates past";
            inflateEnd(&z);
            return false;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    inflateEnd(&z);
    return true;
}

std::vector<uint8_t> Deflate(const std::string& content) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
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

}  // namespace

std::vector<uint8_t> ZipUtil::ReadZipEntry(const std::string& zipPath, const std::string& passWord,
                                           const std::string& entryName) {
    const std::vector<uint8_t> file = ReadWhole(zipPath);
    const uint8_t* base = file.data();
    const std::size_t size = file.size();
    auto damaged = [&](const std::string& why) { return ZipError(zipPath + ": damaged data (" + why + ")"); };

    // The end record sits last, behind a comment of at most 64 KB.
    if (size < END_SIZE) throw ZipError(zipPath + ": Not a zip archive");
    std::size_t end = size - END_SIZE;
    const std::size_t lowest = size - END_SIZE > 65535 ? size - END_SIZE - 65535 : 0;
    while (Get32(base + end) != END_SIGNATURE) {
        if (end == lowest) throw ZipError(zipPath + ": Not a zip archive");
        --end;
    }
    const uint16_t disk = Get16(base + end + 4), cdDisk = Get16(base + end + 6);
    const uint16_t count = Get16(base + end + 10);
    const uint32_t cdSize = Get32(base + end + 12), cdOffset = Get32(base + end + 16);
    if (disk != 0 || cdDisk != 0) throw damaged("a spanned archive");
    if (count == 0xFFFF || cdSize == 0xFFFFFFFFu || cdOffset == 0xFFFFFFFFu) throw damaged("a ZIP64 archive");
    if (static_cast<uint64_t>(cdOffset) + cdSize > end)
        throw damaged("the directory lies outside the archive");

    std::size_t at = cdOffset;
    const std::size_t cdEnd = static_cast<std::size_t>(cdOffset) + cdSize;
    for (uint16_t i = 0; i < count; ++i) {
        if (at + CENTRAL_SIZE > cdEnd || Get32(base + at) != CENTRAL_SIGNATURE)
            throw damaged("a broken directory");
        const uint8_t* c = base + at;
        const uint16_t flags = Get16(c + 8), method = Get16(c + 10);
        const uint32_t crc = Get32(c + 16), packed = Get32(c + 20), stated = Get32(c + 24);
        const uint16_t nameLength = Get16(c + 28), extraLength = Get16(c + 30), commentLength = Get16(c + 32);
        const uint32_t localOffset = Get32(c + 42);
        const std::size_t next = at + CENTRAL_SIZE + nameLength + extraLength + commentLength;
        if (next > cdEnd) throw damaged("a broken directory");
        const std::string name(reinterpret_cast<const char*>(c + CENTRAL_SIZE), nameLength);
        at = next;
        if (name != entryName || name.empty() || name.back() == '/') continue;  // folders hold no data

        // Refused before anything is inflated.
        if (method == METHOD_AES || (flags & FLAG_STRONG))
            throw damaged("unsupported encryption method " +
                          std::to_string(method == METHOD_AES ? 99 : 0xFFFF));
        if (method != METHOD_STORE && method != METHOD_DEFLATE)
            throw damaged("unsupported compression method " + std::to_string(method));
        if (stated > MAX_ENTRY_SIZE)
            throw damaged("entry of " + std::to_string(stated) + " bytes, more than " +
                          std::to_string(MAX_ENTRY_SIZE));

        if (static_cast<uint64_t>(localOffset) + LOCAL_SIZE > size ||
            Get32(base + localOffset) != LOCAL_SIGNATURE)
            throw damaged("a broken entry header");
        const uint8_t* local = base + localOffset;
        const std::size_t dataAt = localOffset + LOCAL_SIZE + Get16(local + 26) + Get16(local + 28);
        if (static_cast<uint64_t>(dataAt) + packed > size) throw damaged("the entry runs past the end");
        std::vector<uint8_t> data(base + dataAt, base + dataAt + packed);

        if (flags & FLAG_ENCRYPTED) {
            if (data.size() < CRYPT_HEADER) throw damaged("the entry runs past the end");
            ZipCrypto crypto(passWord);
            for (uint8_t& b : data) b = crypto.Decrypt(b);
            // The header's last byte repeats part of the checksum (or of the time when the
            // sizes come after the data): the scheme's quick password check.
            const uint8_t check = (flags & FLAG_DESCRIPTOR) ? static_cast<uint8_t>(Get16(local + 10) >> 8)
                                                            : static_cast<uint8_t>(crc >> 24);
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
        if (bytes.size() != stated || Crc32(bytes.data(), bytes.size()) != crc)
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
    if (content.size() > 0xFFFFFFFFu - 65536 || entryName.empty() || entryName.size() > 0xFFFF)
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
    ZipCrypto crypto(passWord);
    for (uint8_t& b : body) b = crypto.Encrypt(b);

    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const uint32_t dosTime = static_cast<uint32_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    const uint32_t dosDate =
        static_cast<uint32_t>((std::max(0, t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    const uint16_t flags = FLAG_ENCRYPTED | FLAG_UTF8;

    std::vector<uint8_t> out;
    auto header = [&](bool central) {
        Put32(out, central ? CENTRAL_SIGNATURE : LOCAL_SIGNATURE);
        if (central) Put16(out, 0x0314);  // made by: Unix, 2.0
        Put16(out, 20);                   // needed: 2.0
        Put16(out, flags);
        Put16(out, METHOD_DEFLATE);
        Put16(out, dosTime);
        Put16(out, dosDate);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(body.size()));
        Put32(out, static_cast<uint32_t>(content.size()));
        Put16(out, static_cast<uint32_t>(entryName.size()));
        Put16(out, 0);  // extra
        if (central) {
            Put16(out, 0);               // comment
            Put16(out, 0);               // disk
            Put16(out, 0);               // internal attributes
            Put32(out, 0100644u << 16);  // external: a plain file, rw-r--r--
            Put32(out, 0);               // local header offset
        }
        out.insert(out.end(), entryName.begin(), entryName.end());
    };
    header(false);
    out.insert(out.end(), body.begin(), body.end());
    const auto cdOffset = static_cast<uint32_t>(out.size());
    header(true);
    const auto cdSize = static_cast<uint32_t>(out.size() - cdOffset);
    Put32(out, END_SIGNATURE);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, cdSize);
    Put32(out, cdOffset);
    Put16(out, 0);

    // The staging, the flushes and the rename are the atomic writer's: a fresh temporary
    // that no link planted beside the archive can redirect.
    std::string problem;
    if (!AtomicFile::Write(zipPath, out, &problem)) {
        const std::string prefix = zipPath + ": ";
        fail(problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem);
    }
}
