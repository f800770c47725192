#include "document/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "geometry/errors.h"

namespace vmd {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

[[noreturn]] void ThrowWriteError(const std::string& path, int err) {
    throw FileError("ファイル「" + path + "」に書き込めませんでした (" + ErrnoText(err) + ")");
}

[[noreturn]] void ThrowReadError(const std::string& path, const std::string& why) {
    throw FileError("ファイル「" + path + "」を読み込めませんでした (" + why + ")");
}

// The process umask without changing it (umask() would, for a moment, for every thread).
mode_t CurrentUmask() {
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(f);
    }
    return mask;
}

// A replaced file keeps its permissions; a new one gets what a plain create would give.
mode_t ModeForReplacement(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename is durable only once the folder entry is on the disk. Some file
// systems refuse fsync on folders; the new file is in place all the same.
void SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

constexpr char kTempEnding[] = ".tmp";
constexpr size_t kRandomPart = 6;  // the XXXXXX of mkostemps
constexpr std::time_t kStaleSeconds = 60;

std::string TemporaryPattern(const std::string& folder, const std::string& target) {
    return folder + "/." + target + ".XXXXXX" + kTempEnding;
}

bool IsRandomChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ".<target>.XXXXXX.tmp" with a target of at least one character.
bool IsOwnTemporaryName(std::string_view name, const std::string& target) {
    const size_t ending = sizeof kTempEnding - 1;
    const size_t tail = 1 + kRandomPart + ending;  // ".XXXXXX.tmp"
    if (name.size() < 1 + 1 + tail || name.front() != '.') return false;
    if (name.substr(name.size() - ending) != kTempEnding) return false;
    const std::string_view dotted = name.substr(name.size() - tail, 1 + kRandomPart);
    if (dotted.front() != '.') return false;
    for (char c : dotted.substr(1))
        if (!IsRandomChar(c)) return false;
    const std::string_view named = name.substr(1, name.size() - 1 - tail);
    return target.empty() || named == target;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& folder, const std::string& target, std::time_t now) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsOwnTemporaryName(entry->d_name, target)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtime + kStaleSeconds > now) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    // A kill between create and rename leaves this file behind; RemoveStaleTemporaries
    // recognises it by this pattern at the next start.
    std::string pattern = TemporaryPattern(folder, NameOf(path));
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    const int fd = ::mkostemps(tmpName.data(), 4, O_CLOEXEC);
    if (fd < 0) ThrowWriteError(path, errno);

    int err = 0;
    ::fchmod(fd, ModeForReplacement(path));
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmpName.data(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmpName.data());
        ThrowWriteError(path, err);
    }
    SyncFolder(folder);
}

std::string SetDamagedFileAside(const std::string& path, std::time_t now) {
    struct tm local = {};
    char stamp[32] = "";
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces an existing file; the old name goes once the new one is there.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a plain rename, once the name is seen to be free.
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 && errno == ENOENT && ::rename(path.c_str(), target.c_str()) == 0)
            return target;
        break;
    }
    return {};
}

bool RegularFileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that a pipe left under a work file's name cannot hang the
    // program waiting for a writer; it is then no regular file and counts as missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowReadError(path, ErrnoText(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        ThrowReadError(path, ErrnoText(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ThrowReadError(path, ErrnoText(err));
        }
        if (n == 0) break;
        if (content.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            ThrowReadError(path, "ファイルが大きすぎます");
        }
        content.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

void CopyFileAtomically(const std::string& from, const std::string& to, size_t maxBytes) {
    std::optional<std::string> content = ReadWholeFile(from, maxBytes);
    if (!content) ThrowReadError(from, "ファイルがありません");
    WriteFileAtomically(to, *content);
}

void RemoveFileIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    const int err = errno;
    throw FileError("ファイル「" + path + "」を削除できませんでした (" + ErrnoText(err) + ")");
}

}  // namespace vmd
