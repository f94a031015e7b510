#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace jigsaw {
namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
    TFile file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw EFOpenError(fileName);
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        // A short count means the end or an error, which ferror tells apart; a file of exactly
        // 65536 bytes needs a second read, which returns 0.
        if (got < sizeof buffer) break;
    }
    // A directory opens but cannot be read: report it as a file that cannot be opened.
    if (std::ferror(file.get())) {
        if (bytes.empty()) throw EFOpenError(fileName);
        throw EReadError();
    }
    return bytes;
}

void WriteFileBytes(const std::string& fileName, std::span<const uint8_t> bytes,
                    std::optional<unsigned> mode) {
    // The file a link names is the one replaced; the link stays.
    std::string target = fileName;
    std::error_code error;
    if (std::filesystem::is_symlink(fileName, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(fileName, error);
        if (!error) target = resolved.string();
    }
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) throw EFCreateError(fileName);
    const mode_t permissions = mode        ? static_cast<mode_t>(*mode)
                               : replacing ? (old.st_mode & 07777)
                                           : mode_t(0666);

    // A name of its own beside the target, so the rename stays on one file system.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) throw EFCreateError(fileName);
    }
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write file " + fileName + ": " + std::strerror(code));
    };
    // Ownership stays the writer's; the bits are the old file's or the ones asked for.
    if ((replacing || mode) && ::fchmod(fd, permissions) != 0) fail(errno);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename: after a crash the name holds the old bytes or the new, whole.
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write file " + fileName + ": " + std::strerror(code));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write file " + fileName + ": " + std::strerror(code));
    }
}

}  // namespace jigsaw
