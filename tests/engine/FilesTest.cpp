/*
 * Runs the Files helpers against a real temporary folder. SetUp creates the folder and points
 * TARNHOLLOW_DATA_DIR at it, so Files::DataDirectory answers it; TearDown unsets the variable and
 * deletes the tree. The tests cover folders, text round trips, time stamps and the promise that a
 * failed atomic write keeps the earlier file and leaves no temporary. The variable and the write
 * failure hook outlive a single case, so they have to be cleared again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Files.h"

using namespace engine;
namespace fs = std::filesystem;

class FilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tarnhollow-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("TARNHOLLOW_DATA_DIR", root.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TARNHOLLOW_DATA_DIR");
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, ec);
        // Permissions are reopened before deleting, because a case may leave a read-only folder
        // whose entries could not be removed. The iterator descends after the loop body, so a
        // folder is opened up before it is entered.
        for (auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
        EngineTest::TearDown();
    }
    std::vector<std::string> Entries(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
        return names;
    }
    std::string root;
};

TEST_F(FilesTest, DataDirectoryFoldersAndRoundTrip) {
    EXPECT_EQ(Files::DataDirectory(), root);
    std::string saves = Files::Join(Files::DataDirectory(), "Saves");
    EXPECT_EQ(saves, root + "/Saves");
    EXPECT_FALSE(Files::DirectoryExists(saves));
    std::string error;
    ASSERT_TRUE(Files::CreateDirectory(Files::Join(saves, "deep/er"), error)) << error;
    EXPECT_TRUE(Files::DirectoryExists(saves));

    std::string file = Files::Join(saves, "data0.json");
    EXPECT_FALSE(Files::FileExists(file));
    std::string text;
    EXPECT_FALSE(Files::ReadText(file, text, error));
    EXPECT_NE(error.find("data0.json"), std::string::npos) << error;

    const std::string content = "{\n    \"Name\": \"Zażółć\"\n}";
    ASSERT_TRUE(Files::WriteTextAtomic(file, content, error)) << error;
    EXPECT_TRUE(Files::FileExists(file));
    EXPECT_FALSE(Files::FileExists(saves));  // a folder is not a file
    ASSERT_TRUE(Files::ReadText(file, text, error)) << error;
    EXPECT_EQ(text, content);
    // The second text is shorter than the first, so a write that overwrote in place without
    // truncating would leave a tail of the old content.
    ASSERT_TRUE(Files::WriteTextAtomic(file, "short", error)) << error;
    ASSERT_TRUE(Files::ReadText(file, text, error));
    EXPECT_EQ(text, "short");
    EXPECT_EQ(Entries(saves).size(), 2u);  // data0.json and deep: no temporary left behind

    // A plain file already holds this name, which no folder can then take: CreateDirectory must
    // fail and say why.
    ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(root, "blocker"), "x", error));
    EXPECT_FALSE(Files::CreateDirectory(Files::Join(root, "blocker"), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& root)> prepare;  // answers the target path
        bool needsNonRoot;
    };
    const std::vector<Case> cases = {
        {"simulated failure part-way",
         [](const std::string& r) {
             Files::SetWriteFailureForTests([] { return true; });
             return r + "/slot/data1.json";
         },
         false},
        {"missing folder", [](const std::string& r) { return r + "/missing/data1.json"; }, false},
        {"target is a folder",
         [](const std::string& r) {
             fs::create_directories(r + "/slot/folder");
             return r + "/slot/folder";
         },
         false},
        {"read-only folder",
         [](const std::string& r) {
             fs::permissions(r + "/slot", fs::perms::owner_read | fs::perms::owner_exec);
             return r + "/slot/data1.json";
         },
         true},
    };
    const std::string old = std::string(5000, 'a') + "end";
    for (const Case& k : cases) {
        if (k.needsNonRoot && geteuid() == 0) continue;  // root writes anywhere
        std::error_code ec;
        // The previous case may have left the folder read-only, so it is opened before removal. On
        // the first pass it does not exist yet, and the error code absorbs that.
        fs::permissions(root + "/slot", fs::perms::owner_all, ec);
        fs::remove_all(root + "/slot", ec);
        fs::create_directories(root + "/slot");
        std::string error;
        ASSERT_TRUE(Files::WriteTextAtomic(root + "/slot/data1.json", old, error)) << error;

        std::string target = k.prepare(root);
        EXPECT_FALSE(Files::WriteTextAtomic(target, std::string(8000, 'b'), error)) << k.name;
        EXPECT_FALSE(error.empty()) << k.name;
        // The hook must be disarmed here, or the next case's setup write would fail too.
        Files::SetWriteFailureForTests(nullptr);

        std::string text;
        ASSERT_TRUE(Files::ReadText(root + "/slot/data1.json", text, error)) << k.name;
        EXPECT_EQ(text, old) << k.name;
        fs::permissions(root + "/slot", fs::perms::owner_all, ec);
        for (const std::string& name : Entries(root + "/slot"))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << k.name << ": " << name;
    }
}

TEST_F(FilesTest, LocalTimeStampLayout) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    // A negative value lets mktime work out daylight saving itself, so the hour stays 9 in
    // whatever time zone the test runs.
    t.tm_isdst = -1;
    EXPECT_EQ(Files::LocalTimeStamp(std::mktime(&t)), "2024 03 07, 09:05:03");
    EXPECT_EQ(Files::LocalTimeStamp().size(), std::string("yyyy MM dd, HH:mm:ss").size());
}
