/*
 * Reads and writes whole files, makes folders and finds the data directory. A write goes to a
 * temporary file beside the target, is flushed to disk and then renamed over the target, so a
 * failure before the rename leaves the old file as it was. Temporary names follow one pattern,
 * which lets RemoveTemporaryFiles recognise what an interrupted write left behind.
 */
#include "engine/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/StaticState.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A function-local static is constructed on first use, so it is ready even if a static initialiser
// elsewhere asks for it early.
std::function<bool()>& WriteFailure() {
    static std::function<bool()> failure;
    return failure;
}
const StaticReset resetFiles([] { WriteFailure() = nullptr; });

std::string SystemMessage(int code) { return std::generic_category().message(code); }

// Turns "data//" into "data" but keeps a lone "/", which would otherwise become an empty path.
std::string StripSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

constexpr std::string_view TemporaryMark = ".tmp";

// The process id separates programs and the atomic counter separates writes within one, across
// threads too: process 812 first writes "save.txt" as "save.txt.tmp812-0". Adding to the full path
// keeps the file in the target's folder, since a rename cannot cross file systems.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + std::string(TemporaryMark) + std::to_string(static_cast<long>(getpid())) + "-" +
           std::to_string(counter++);
}

bool AllDigits(std::string_view text) {
    // The empty check is needed because all_of answers true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Makes a rename inside the folder durable; a folder that cannot be opened or flushed
// (some file systems refuse) leaves the rename done but not yet on disk.
bool SyncFolder(const std::string& folder, int& code) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        code = errno;
        return false;
    }
    // EINVAL means that this kind of file cannot be flushed at all, so it counts as done.
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    // Taken before close, which may change errno. The value means something only when the answer
    // is false.
    code = errno;
    close(fd);
    return synced;
}
}  // namespace

bool Files::DataDirectory(std::string& path, std::string& error) {
    // The variable is looked up on each call and wins over the cached folder; an empty value
    // counts as unset.
    if (const char* dir = std::getenv("TARNHOLLOW_DATA_DIR"); dir && *dir) {
        path = StripSeparator(dir);
        return true;
    }
    // SDL's answer does not change during a run; asking once also makes the folder once.
    static std::string cached;
    // A failure leaves the cache empty, so the next call asks SDL again.
    if (cached.empty()) {
        char* pref = SDL_GetPrefPath("Tarnhollow", "Tarnhollow");
        if (!pref) {
            error = std::string("No data directory: ") + SDL_GetError();
            path.clear();
            return false;
        }
        cached = StripSeparator(pref);
        SDL_free(pref);
    }
    path = cached;
    return true;
}

std::string Files::DataDirectory() {
    // The error text is dropped here; a failure shows as an empty path.
    std::string path, error;
    DataDirectory(path, error);
    return path;
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string out(folder);
    // Exactly one separator ends up between the parts: "saves/" and "/a.txt" give "saves/a.txt".
    if (out.back() != '/' && out.back() != '\\') out.push_back('/');
    while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
    out.append(name);
    return out;
}

bool Files::DirectoryExists(const std::string& path) {
    // With an error code passed in, a file system error answers false instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "No folder name given";
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    error = ec ? ec.message() : "A file of that name is in the way";
    return false;
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::ReadText(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "Could not open " + path + ": " + SystemMessage(errno);
        return false;
    }
    std::string content;
    // Room for the whole file at once when its size is known; the loop reads whatever
    // is there either way.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    // Both are read before fclose, which may overwrite errno.
    bool failed = std::ferror(file) != 0;
    int code = errno;
    std::fclose(file);
    if (failed) {
        error = "Could not read " + path + ": " + SystemMessage(code);
        return false;
    }
    // The caller's text is replaced only after a complete read, so a failure leaves it unchanged.
    text = std::move(content);
    return true;
}

bool Files::WriteTextAtomic(const std::string& path, std::string_view text, std::string& error) {
    if (path.empty()) {
        error = "No file name given";
        return false;
    }
    std::string temporary = TemporaryName(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "Could not create " + temporary + ": " + SystemMessage(errno);
        return false;
    }
    // The one way out for failures after the file is created: close it if still open, delete it
    // and report. The code arrives by value because closing and deleting may change errno.
    auto fail = [&](const std::string& what, int code) {
        if (file) std::fclose(file);
        std::remove(temporary.c_str());
        error = what + ": " + SystemMessage(code);
        return false;
    };
    size_t half = text.size() / 2;
    // The test hook, when set and answering true, imitates a full or broken disk: of 11 bytes, 5
    // are written before the normal failure path runs.
    if (WriteFailure() && WriteFailure()()) {
        std::fwrite(text.data(), 1, half, file);  // a write that stops part-way
        return fail("Could not write " + temporary, EIO);
    }
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
        return fail("Could not write " + temporary, errno);
    // fflush hands the buffered bytes to the system and fsync puts them on disk. Both must precede
    // the rename, or a power cut could leave the final name on an incomplete file.
    if (std::fflush(file) != 0) return fail("Could not write " + temporary, errno);
    if (fsync(fileno(file)) != 0) return fail("Could not flush " + temporary, errno);
    int closed = std::fclose(file);
    // Cleared even when closing failed, since the stream is gone either way and fail must not
    // close it twice.
    file = nullptr;
    if (closed != 0) return fail("Could not close " + temporary, errno);
    std::error_code ec;
    // The rename swaps the file in one step, so a reader finds either the old content or the new.
    fs::rename(temporary, path, ec);
    if (ec) return fail("Could not replace " + path, ec.value());
    // The new file is in place and whole; only the rename's durability is at stake now,
    // so a folder that cannot be flushed is told but does not fail the write.
    int code = 0;
    if (!SyncFolder(fs::path(path).parent_path().string(), code))
        Log::Warning("Could not flush the folder of " + path + ": " + SystemMessage(code));
    return true;
}

bool Files::IsTemporaryName(std::string_view fileName) {
    // name.tmpPID-COUNT
    const size_t mark = fileName.rfind(TemporaryMark);
    // The last mark counts, and some name must stand before it.
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = fileName.substr(mark + TemporaryMark.size());
    const size_t dash = tail.find('-');
    // For "save.txt.tmp812-0" the tail is "812-0", with digits on both sides of the dash.
    // "notes.tmp" has an empty tail without a dash and is refused.
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

int Files::RemoveTemporaryFiles(const std::string& folder, std::string& error) {
    int removed = 0;
    std::error_code ec;
    // A missing folder has nothing to remove and is no error.
    if (!fs::is_directory(folder, ec)) return 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || !IsTemporaryName(it->path().filename().string())) continue;
        // False without an error code means that the file was already gone, which is neither
        // counted nor reported. A real failure does not stop the loop, and error keeps the latest
        // one.
        if (fs::remove(it->path(), entryError))
            ++removed;
        else if (entryError)
            error = "Could not remove " + it->path().string() + ": " + entryError.message();
    }
    if (ec) error = "Could not list " + folder + ": " + ec.message();
    return removed;
}

std::string Files::LocalTimeStamp() { return LocalTimeStamp(std::time(nullptr)); }

std::string Files::LocalTimeStamp(std::time_t time) {
    std::tm local{};
    // Fills the local struct, where localtime would use a buffer shared by the whole process.
    localtime_r(&time, &local);
    char text[64];
    size_t n = std::strftime(text, sizeof text, "%Y %m %d, %H:%M:%S", &local);
    return std::string(text, n);
}

// An empty function switches the simulated failure off, as the static reset does.
void Files::SetWriteFailureForTests(std::function<bool()> failNow) { WriteFailure() = std::move(failNow); }

}  // namespace engine
