#include "document/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "document/write_failure_reason.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

[[noreturn]] void ThrowWriteError(const std::string& path, int err) {
    throw FileError("ファイル「" + path + "」に書き込めませんでした (" + WriteFailureReason(err) + ")");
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

// The file a write to `path` lands in: `path` itself, or where the chain of symbolic
// links starting there ends, so that the link stays and its target gets the new content
// (a target that does not exist yet is created). 0, or the errno of a broken chain.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit for a chain
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n < 0) return errno;
        if (n == 0) return ENOENT;
        if (static_cast<size_t>(n) >= sizeof link) return ENAMETOOLONG;
        const std::string to(link, static_cast<size_t>(n));
        target = to.front() == '/' ? to : FolderOf(target) + "/" + to;
    }
    return ELOOP;
}

// A device, a named pipe or a socket under the name is written into as it is: renaming a
// regular file over it would take its place. Nothing to fall back to, so nothing is
// synced and a failed write is just reported.
int WriteDirectly(const std::string& target, std::string_view bytes) {
    // Non-blocking open: a pipe without a reader fails (ENXIO) instead of waiting for
    // one for good. The writes then block again, so a slow reader is waited for.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    // A reader that goes away must give EPIPE, not end the program with SIGPIPE; the
    // signal is held for this thread only and one it raised is taken back.
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe, &old);
    sigset_t pendingBefore;
    ::sigpending(&pendingBefore);
    const bool wasPending = sigismember(&pendingBefore, SIGPIPE) == 1;

    int err = WriteAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;

    if (err == EPIPE && !wasPending) {
        const struct timespec none = {0, 0};
        while (::sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return err;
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

int TryWriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string target;
    if (const int err = FollowLinks(path, target)) return err;
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISREG(st.st_mode)) return WriteDirectly(target, bytes);
    }
    const std::string folder = FolderOf(target);
    // A kill between create and rename leaves this file behind; RemoveStaleTemporaries
    // recognises it by this pattern at the next start.
    std::string pattern = TemporaryPattern(folder, NameOf(target));
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    const int fd = ::mkostemps(tmpName.data(), 4, O_CLOEXEC);
    if (fd < 0) return errno;

    int err = 0;
    ::fchmod(fd, ModeForReplacement(target));
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmpName.data(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmpName.data());
        return err;
    }
    SyncFolder(folder);
    return 0;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (const int err = TryWriteFileAtomically(path, bytes)) ThrowWriteError(path, err);
}

int RemoveStaleTemporariesOf(const std::string& path, std::time_t now) {
    std::string target;
    if (FollowLinks(path, target) != 0) return 0;
    return RemoveStaleTemporaries(FolderOf(target), NameOf(target), now);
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
