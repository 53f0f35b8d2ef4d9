// SPDX-License-Identifier: MIT
// The profile's files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "platform/data_folder.h"
#include "platform/file_storage.h"
#include "platform/link_opener.h"

namespace {

namespace fs = std::filesystem;

// Runs FileStorage on real files in a temporary folder of each test's own: creating folders,
// replacing a file, setting a damaged one aside and saving through links. Two further tests need
// no files and check how the data folder is chosen and which web addresses are accepted. The
// fixture deletes its folder before a test but does not create it, so a test either makes it first
// or relies on WriteFile to do so.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
            ("cinco-files-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Gives bare file names, sorted because a directory iterator promises no order.
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir_;
    platform::FileStorage files_;
};

TEST_F(Files, WriteCreatesTheFolderAndReplacesTheFileLeavingNothingElse) {
    // Neither dir_ nor the folder inside it exists yet, so the first write has to create two
    // levels.
    const std::string path = (dir_ / "a" / "datos.dat").string();
    std::string error;
    ASSERT_TRUE(files_.WriteFile(path, {1, 2, 3}, error)) << error;
    // The second content is shorter on purpose: writing over the old file without cutting it would
    // leave 4, 5, 3.
    ASSERT_TRUE(files_.WriteFile(path, {4, 5}, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(files_.ReadFile(path, bytes, 1 << 20, error), engine::Storage::Read::Ok);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "a"), fs::directory_iterator{}), 1);  // no temporary left
}

TEST_F(Files, MissingFileAndUnwritableFolder) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_EQ(files_.ReadFile((dir_ / "nada.dat").string(), bytes, 1 << 20, error), engine::Storage::Read::Missing);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "soy-un-archivo") << "x";
    // A folder that cannot exist: even as root nothing can be written under a file.
    EXPECT_FALSE(files_.WriteFile((dir_ / "soy-un-archivo" / "datos.dat").string(), {1}, error));
    EXPECT_FALSE(error.empty());
}

// Each successful move frees the original path, so the test can write a second file there and set
// it aside under the same suffix. The first copy takes the plain suffix, the second adds .2, and
// the new name comes back in moved.
TEST_F(Files, MoveAsideNeverReplacesAnEarlierCopy) {
    fs::create_directories(dir_);
    const std::string path = (dir_ / "datos.dat").string();
    std::string moved, error;
    std::ofstream(path) << "uno";
    ASSERT_TRUE(files_.MoveAside(path, ".dañado", moved, error)) << error;
    EXPECT_EQ(fs::path(moved).filename(), "datos.dat.dañado");
    std::ofstream(path) << "dos";
    ASSERT_TRUE(files_.MoveAside(path, ".dañado", moved, error)) << error;
    EXPECT_EQ(fs::path(moved).filename(), "datos.dat.dañado.2");
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"datos.dat.dañado", "datos.dat.dañado.2"}));
    // The names alone would not show whether the two contents had been swapped or overwritten, so
    // the earlier copy is read back.
    std::ifstream first(dir_ / "datos.dat.dañado");
    std::string text;
    first >> text;
    EXPECT_EQ(text, "uno");
}

// A player who keeps the profile elsewhere through a link keeps the link: the save
// replaces the file it leads to, in that file's own folder, and leaves no temporary.
TEST_F(Files, ASaveThroughALinkReplacesTheFileItLeadsTo) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& link)> make;  // makes the link, returns the file it leads to
    };
    const Case cases[] = {
        {"relative",
         [](const fs::path& link) {
             fs::create_directories(link.parent_path().parent_path() / "otra");
             // A relative link counts from the folder that holds it: from dir_/perfil,
             // ../otra/perfil.dat is dir_/otra/perfil.dat. Resolving it from the working directory
             // would lead elsewhere.
             fs::create_symlink("../otra/perfil.dat", link);
             return link.parent_path().parent_path() / "otra" / "perfil.dat";
         }},
        {"absolute, through a second link",
         [this](const fs::path& link) {
             fs::create_directories(dir_ / "lejos");
             // Makes a chain of two links, datos.dat to medio.dat to lejos/perfil.dat. Following
             // only the first would replace medio.dat, and the check that the target is a regular
             // file would fail.
             fs::create_symlink(dir_ / "lejos" / "perfil.dat", dir_ / "medio.dat");
             fs::create_symlink(dir_ / "medio.dat", link);
             return dir_ / "lejos" / "perfil.dat";
         }},
        {"to a file not there yet",
         [this](const fs::path& link) {
             fs::create_directories(dir_ / "nueva");
             fs::create_symlink(dir_ / "nueva" / "perfil.dat", link);
             return dir_ / "nueva" / "perfil.dat";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and one link name, and create_symlink throws if the name is
        // taken.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "perfil");
        const fs::path link = dir_ / "perfil" / "datos.dat";
        // The makers create the target's folder but not the target, so the file found there later
        // can only come from the save.
        const fs::path target = c.make(link);
        std::string error;
        ASSERT_TRUE(files_.WriteFile(link.string(), {7, 8, 9}, error)) << error;
        // Renaming a new file over the link itself would leave a regular file here, and the bytes
        // would still read back correctly.
        EXPECT_TRUE(fs::is_symlink(link));
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(files_.ReadFile(link.string(), bytes, 1 << 20, error), engine::Storage::Read::Ok) << error;
        EXPECT_EQ(bytes, (std::vector<std::uint8_t>{7, 8, 9}));
        // symlink_status does not follow links, so this looks at the target itself.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        // Searches the whole tree, because a temporary could be left beside the link as well as
        // beside the target.
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate what getenv returned. Afterwards the old
    // pointer is only compared with null, to tell an unset variable from an empty one.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(platform::DefaultDataFolder(), "/tmp/xdg/cinco-carriles");
    ::setenv("XDG_DATA_HOME", "relativo", 1);  // not absolute: ignored
    ::setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(platform::DefaultDataFolder(), "/home/ana/.local/share/cinco-carriles");
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(WebAddresses, OnlyHttpsPagesAreHandedToTheBrowser) {
    EXPECT_TRUE(platform::IsSafeWebAddress("https://cincocarriles.example/privacidad"));
    // The refused ones cover other schemes, a missing host, a space or line break inside the
    // address, and a word that a command would take for an option.
    for (const char* bad : {"http://x.example", "file:///etc/passwd", "https://", "https:///x", "https://a b", "--help",
                            "javascript:alert(1)", "https://x\n.example"})
        EXPECT_FALSE(platform::IsSafeWebAddress(bad)) << bad;
}

}  // namespace
