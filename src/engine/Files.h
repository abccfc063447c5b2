#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Files in the persistent data directory. Every operation answers true or false and
// fills a message on failure; nothing throws.
class Files {
public:
    // TARNHOLLOW_DATA_DIR when set, else SDL's preference path for the game; no
    // trailing separator. Empty (and error filled) when neither is available.
    static std::string DataDirectory();
    static bool DataDirectory(std::string& path, std::string& error);

    static std::string Join(std::string_view folder, std::string_view name);
    static bool DirectoryExists(const std::string& path);
    // Makes the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path, std::string& error);
    static bool FileExists(const std::string& path);
    static bool ReadText(const std::string& path, std::string& text, std::string& error);
    // Writes a temporary file in the same folder, flushes it to disk, then renames it
    // over the target and flushes the folder, so the old file stays whole when anything
    // fails on the way and the new one survives a power cut once this returns.
    static bool WriteTextAtomic(const std::string& path, std::string_view text, std::string& error);
    // True for a file name WriteTextAtomic uses for its temporary files.
    static bool IsTemporaryName(std::string_view fileName);
    // Removes the temporary files of WriteTextAtomic that a killed process left in the
    // folder (not in its subfolders); answers how many went, error filled on a failure.
    static int RemoveTemporaryFiles(const std::string& folder, std::string& error);

    // Local date and time as "yyyy MM dd, HH:mm:ss".
    static std::string LocalTimeStamp();
    static std::string LocalTimeStamp(std::time_t time);

    // Tests: makes the next atomic writes fail after the temporary file was partly
    // written (nullptr: writes behave normally).
    static void SetWriteFailureForTests(std::function<bool()> failNow);
};

}  // namespace engine
