/*
 * Replaces, cleans up and moves aside small files without losing what they held. New text goes to
 * a temporary file named after the process and is then renamed over the real one. Writing and
 * cleaning both follow symbolic links first, so they look in the same folder. The process number
 * in the name lets the cleaner tell an abandoned temporary from one still in use.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "engine/files_internal.h"

namespace morgla::files {

namespace fs = std::filesystem;

// Where a chain of symbolic links ends (the file itself if it is none).
static fs::path throughLinks(fs::path file) {
    std::error_code ec;
    // The limit of 40 hops ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, ec)); ++hops) {
        fs::path target = fs::read_symlink(file, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: "cfg/a.json" pointing to
        // "../b.json" becomes "cfg/../b.json".
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

bool writeAtomically(const fs::path& linkOrFile, const std::string& text) {
    std::error_code ec;
    const fs::path file = throughLinks(linkOrFile);
    fs::path dir = file.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    fs::path tmp = file.string() + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A short write just goes round again with the rest; zero counts as failure, or the loop
        // could spin forever.
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) {
        int err = errno;  // for the caller's message
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void removeStaleTemporaries(const fs::path& linkOrFile) {
    std::error_code ec;
    const fs::path file = throughLinks(linkOrFile);  // where writeAtomically puts them
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + ".tmp-";
    std::vector<fs::path> stale;
    // Matches are collected first and removed after the walk, since changing a folder while
    // iterating makes its listing unspecified.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string pid = name.substr(prefix.size());
        // At most nine digits, so 999999999 is the largest number and fits both stol and a 32-bit
        // pid_t.
        if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t p = static_cast<pid_t>(std::stol(pid));
        // Another copy of the game may be writing its own right now.
        if (p != ::getpid() && p > 0 && (::kill(p, 0) == 0 || errno == EPERM)) continue;
        stale.push_back(it->path());
    }
    for (auto& p : stale) fs::remove(p, ec);
}

fs::path setAside(const fs::path& file) {
    fs::path aside = file.string() + ".broken";
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file.string() + ".broken-" + std::to_string(n);
    fs::rename(file, aside, ec);
    return ec ? fs::path() : aside;
}

}  // namespace morgla::files
