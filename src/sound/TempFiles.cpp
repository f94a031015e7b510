/*
 * Picks a folder for temporary files and writes a block of bytes into a new file there.
 * CreateTempFile looks the folder up again on each call, and a failed write or close removes the
 * unfinished file before it throws. The caller keeps the returned path and passes it to
 * DeleteTempFile when done.
 */
#include "sound/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

[[noreturn]] void FailWithSystemText(int error) {
    throw ETempFileError(std::strerror(error));
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string GetTempDir() {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TMPDIR"); env != nullptr && *env != '\0')
        candidates.emplace_back(env);
    candidates.emplace_back("/tmp");
    candidates.emplace_back("/var/tmp");
    int error = ENOENT;
    for (std::string& folder : candidates) {
        if (IsFolder(folder)) return folder;
        // mkdir makes only the last part of a path, so a TMPDIR with a missing parent falls
        // through to the next candidate. EEXIST with a folder there means that another process
        // made it after the first check.
        if (mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(folder)))
            return folder;
        error = errno;
    }
    FailWithSystemText(error);
}

std::string CreateTempFile(std::string_view extension, std::span<const uint8_t> contents) {
    std::string path = GetTempDir();
    if (path.back() != '/') path += '/';
    path += "pzzXXXXXX";
    path += extension;
    // mkostemps fills in the X's with random characters and creates the name with O_EXCL; a
    // name that already exists, as a file or as a link, is never opened.
    const int fd =
        mkostemps(path.data(), static_cast<int>(extension.size()), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) FailWithSystemText(errno);
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before close and unlink, which may overwrite errno. A write of zero bytes sets
            // no errno, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            unlink(path.c_str());
            FailWithSystemText(error);
        }
        written += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only here.
    if (close(fd) != 0) {
        const int error = errno;
        unlink(path.c_str());
        FailWithSystemText(error);
    }
    return path;
}

void DeleteTempFile(const std::string& path) noexcept {
    if (!path.empty()) unlink(path.c_str());
}

}  // namespace jigsaw
