/*
 * Finds the path of the running program by the means each platform offers, and gives an empty
 * string when that fails. Linux's link is taken as read; on the other supported systems the answer
 * also passes through resolved, so it must name an existing file. Where only the starting argument
 * is known, commandOnPath first searches for it as a shell would.
 */
#include "host/system/executable_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__) || defined(__OpenBSD__)
#include <sys/sysctl.h>
#endif

namespace daxo {

namespace {

#if defined(__APPLE__) || defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__) || \
    defined(__OpenBSD__)
// The path with every symbolic link and "." or ".." resolved; empty when it
// does not name an existing file.
std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}
#endif

#if defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__) || defined(__OpenBSD__)
// The bytes of a sysctl value.
std::vector<char> sysctlValue(std::vector<int> mib) {
    // The first call, without a buffer, only asks for the size. The second sets size to the bytes
    // really written, and the buffer is cut to that.
    std::size_t size = 0;
    if (::sysctl(mib.data(), static_cast<unsigned>(mib.size()), nullptr, &size, nullptr, 0) != 0 || size == 0)
        return {};
    std::vector<char> value(size);
    if (::sysctl(mib.data(), static_cast<unsigned>(mib.size()), value.data(), &size, nullptr, 0) != 0)
        return {};
    value.resize(size);
    return value;
}
#endif

}  // namespace

std::string executablePath() {
#if defined(__linux__)
    std::string path(PATH_MAX, '\0');
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // may be incomplete and counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
    path.resize(static_cast<std::size_t>(n));
    return path;
#elif defined(__APPLE__)
    // A size of 0 makes the first call fail on purpose and store the size it needs.
    std::uint32_t size = 0;
    ::_NSGetExecutablePath(nullptr, &size);
    std::vector<char> path(size + 1, '\0');
    if (::_NSGetExecutablePath(path.data(), &size) != 0) return "";
    return resolved(path.data());
#elif defined(__FreeBSD__) || defined(__DragonFly__)
    std::vector<char> path = sysctlValue({CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1});
    return path.empty() ? "" : resolved(path.data());
#elif defined(__NetBSD__)
    std::vector<char> path = sysctlValue({CTL_KERN, KERN_PROC_ARGS, -1, KERN_PROC_PATHNAME});
    return path.empty() ? "" : resolved(path.data());
#elif defined(__OpenBSD__)
    // OpenBSD keeps no path of the executable, only the arguments it was
    // started with: the first is found as the shell found it.  The program
    // never changes its directory, so a relative name still holds.
    std::vector<char> args =
        sysctlValue({CTL_KERN, KERN_PROC_ARGS, static_cast<int>(::getpid()), KERN_PROC_ARGV});
    if (args.size() < sizeof(char*)) return "";
    const char* first = reinterpret_cast<char* const*>(args.data())[0];
    if (!first) return "";
    const char* path = std::getenv("PATH");
    return resolved(commandOnPath(first, path ? path : ""));
#else
    return "";
#endif
}

// A name with a slash is returned unchecked, since a shell does not search for it either.
std::string commandOnPath(std::string_view name, std::string_view searchPath) {
    if (name.empty()) return "";
    if (name.find('/') != std::string_view::npos) return std::string(name);
    for (std::size_t at = 0;;) {
        // The last entry has no colon after it, so npos is brought down to the end, which also
        // stops the loop. An empty entry means the current directory: "/bin:" tries /bin and then
        // ".".
        std::size_t end = std::min(searchPath.find(':', at), searchPath.size());
        std::string dir(searchPath.substr(at, end - at));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
        struct stat info {};
        // Directories usually carry execute permission too, so access alone would accept one.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == searchPath.size()) return "";
        at = end + 1;
    }
}

}  // namespace daxo
