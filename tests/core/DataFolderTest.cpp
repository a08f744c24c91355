// The data folder: bounded reads of regular files only, atomic writes through temporaries of
// their own, files set aside or kept beside by name, and one owner at a time.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "tests/support/PrivateTmpfs.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::BoundedRead;
using engine::DataFolder;
using engine::LogLevel;

// These tests check DataFolder against the real file system: Put and Get go round the class, so
// what it reports can be compared with what lies on disk. Most share a fixture holding a temporary
// directory, one folder on it and a log capture. A second DataFolder on the same directory stands
// for another running game. Ownership runs through all of it: a claim or a first write takes the
// folder, the end of the owning object gives it up, and writes, moves and clean-up depend on who
// holds it.
std::vector<std::string> Temporaries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (engine::IsAtomicWriteTemporary(entry.path().filename().string())) out.push_back(entry.path().string());
    }
    return out;
}

// The temporary stream is flushed and closed when the statement ends, so the bytes can be read
// back on the very next line. Links are followed and a failed open goes unreported.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened also gives an empty string, so the callers compare with non-empty
// text.
std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFolderTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Keep this after dir: it is built from dir.Path(), and since members are destroyed in reverse
    // order it also lets go of the directory before dir ends.
    DataFolder folder{dir.Path()};
    engine::LogCapture log;
};

TEST_F(DataFolderTest, WriteReplacesTheWholeFileLeavesNoTemporaryAndKeepsItPrivate) {
    EXPECT_FALSE(folder.Read("save.json").has_value());
    EXPECT_FALSE(folder.Exists("save.json"));
    ASSERT_TRUE(folder.Write("save.json", std::string(10000, 'a')));
    // A shorter text over a longer one: had the file been overwritten in place without being cut,
    // 9995 old bytes would follow "short".
    ASSERT_TRUE(folder.Write("save.json", "short"));
    EXPECT_EQ(folder.Read("save.json"), "short");
    EXPECT_TRUE(folder.Exists("save.json"));
    EXPECT_TRUE(Temporaries(dir.Path()).empty());
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "save.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Text with zero bytes and no final newline comes back unchanged.
    const std::string binary("a\0b\r\n", 5);
    ASSERT_TRUE(folder.Write("blob", binary));
    EXPECT_EQ(folder.Read("blob"), binary);
}

TEST_F(DataFolderTest, WriteMakesMissingFolders) {
    // Neither "a" nor "a/b" exists yet, so the write has to create both levels before it can place
    // its file.
    DataFolder nested(dir.Path() / "a" / "b");
    ASSERT_TRUE(nested.Write("save.json", "{}"));
    EXPECT_EQ(nested.Read("save.json"), "{}");
}

TEST_F(DataFolderTest, OnlyARegularFileIsReplacedAndNothingIsWrittenThroughALink) {
    const fs::path outside = dir.Path() / "outside.txt";
    Put(outside, "not ours");
    fs::create_symlink(outside, dir.Path() / "save.json");
    // The directory is not empty, so the check at the end can tell that its content survived too.
    fs::create_directories(dir.Path() / "taken" / "inside");
    for (const char* name : {"save.json", "taken"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count of 1 below belongs to this refusal alone. The
        // message has to carry the full path.
        log.Clear();
        EXPECT_FALSE(folder.Write(name, "new"));
        EXPECT_EQ(log.Count(LogLevel::Error, (dir.Path() / name).string()), 1);
        EXPECT_TRUE(Temporaries(dir.Path()).empty());
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "save.json"));
    EXPECT_EQ(Get(outside), "not ours");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken" / "inside"));
}

TEST_F(DataFolderTest, ReadsTakeOnlyRegularFilesWithinTheLimitAndNeverBlock) {
    Put(dir.Path() / "fits", std::string(engine::kDataFileLimit, 'x'));
    // Exactly the limit is still accepted; the file named "large" is one byte longer and is
    // refused.
    fs::resize_file(dir.Path() / "fits", engine::kDataFileLimit);
    Put(dir.Path() / "large", "");
    fs::resize_file(dir.Path() / "large", engine::kDataFileLimit + 1);
    Put(dir.Path() / "huge", "");
    fs::resize_file(dir.Path() / "huge", 10u << 30);  // sparse: takes no space
    // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would wait
    // forever. That the test finishes at all is part of the check.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder");
    // The target can be read on its own, as the first check below shows, so a refusal here can
    // only come from the link itself.
    fs::create_symlink(dir.Path() / "fits", dir.Path() / "link");
    fs::create_symlink("/dev/zero", dir.Path() / "zero");

    EXPECT_EQ(folder.ReadFile("fits").text.size(), engine::kDataFileLimit);
    EXPECT_EQ(folder.ReadFile("missing").outcome, BoundedRead::Outcome::Missing);
    const struct {
        const char* name;
        const char* problem;
    } unusable[] = {
        {"large", "more than the 1048576"}, {"huge", "more than the 1048576"}, {"fifo", "a named pipe (FIFO)"},
        {"folder", "a directory"},          {"link", "a symbolic link"},     {"zero", "a symbolic link"},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.name);
        const BoundedRead read = folder.ReadFile(c.name);
        EXPECT_EQ(read.outcome, BoundedRead::Outcome::Unusable);
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
        EXPECT_TRUE(read.text.empty());
    }
    // A device itself (looked at, never opened).
    const BoundedRead device = engine::ReadRegularFile("/dev/zero", engine::kDataFileLimit);
    EXPECT_EQ(device.outcome, BoundedRead::Outcome::Unusable);
    EXPECT_EQ(device.problem, "it is a character device");
}

TEST_F(DataFolderTest, EachFileSetAsideKeepsItsOwnCopyUpToTheBound) {
    // Two rounds more than the bound. With a bound of 5, which the number 8 further down relies
    // on, this makes copies 1 to 7 and leaves 3 to 7. Changing kKeptAsideCopies means changing
    // those literals as well.
    for (int i = 1; i <= engine::kKeptAsideCopies + 2; ++i) {
        Put(dir.Path() / "save.json", "bad " + std::to_string(i));
        const DataFolder::Aside aside = folder.SetAside("save.json");
        ASSERT_EQ(aside.outcome, DataFolder::Aside::Outcome::Kept) << aside.error;
        EXPECT_EQ(aside.keptAs, dir.Path() / ("save.json.corrupt-" + std::to_string(i)));
        EXPECT_EQ(aside.Account(), "it is kept as " + aside.keptAs.string());
        EXPECT_FALSE(folder.Exists("save.json"));
    }
    // The newest copies stay, each with its own content; the two oldest are gone.
    for (int i = 1; i <= engine::kKeptAsideCopies + 2; ++i) {
        const fs::path copy = dir.Path() / ("save.json.corrupt-" + std::to_string(i));
        if (i <= 2) {
            EXPECT_FALSE(fs::exists(copy)) << copy;
        } else {
            EXPECT_EQ(Get(copy), "bad " + std::to_string(i));
        }
    }
    // Whatever the file is, it is moved by its name: a directory, a FIFO and a link go aside as they are.
    fs::create_directories(dir.Path() / "save.json" / "inside");
    // Numbering goes on after the highest copy, 7, and does not reuse 1 or 2, though those names
    // are free again.
    EXPECT_EQ(folder.SetAside("save.json").keptAs, dir.Path() / "save.json.corrupt-8");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "save.json.corrupt-8" / "inside"));
    fs::create_symlink("/dev/zero", dir.Path() / "preferences.json");
    // Each file name has its own numbering, so the first copy of this one is 1.
    EXPECT_EQ(folder.SetAside("preferences.json").keptAs, dir.Path() / "preferences.json.corrupt-1");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "preferences.json.corrupt-1"));
}

TEST_F(DataFolderTest, AFileKeptBesideSurvivesTheNextWrite) {
    ASSERT_TRUE(folder.Write("save.json", "as read"));
    // KeepBeside is handed the text to keep. A later write to save.json leaves that copy alone,
    // and a second call takes the next number instead of replacing the first copy.
    const DataFolder::Aside kept = folder.KeepBeside("save.json", "as read");
    ASSERT_EQ(kept.outcome, DataFolder::Aside::Outcome::Kept) << kept.error;
    EXPECT_EQ(kept.keptAs, dir.Path() / "save.json.before-repair-1");
    ASSERT_TRUE(folder.Write("save.json", "repaired"));
    EXPECT_EQ(folder.Read("save.json"), "repaired");
    EXPECT_EQ(Get(kept.keptAs), "as read");
    EXPECT_EQ(folder.KeepBeside("save.json", "repaired").keptAs, dir.Path() / "save.json.before-repair-2");
}

TEST_F(DataFolderTest, OnlyOurOwnTemporariesGoAndOnlyWhenNoOtherGameIsRunning) {
    // A temporary is recognised by a file name, then ".tmp-", then 16 lowercase hex digits. The
    // names below each miss one part: no hex digits, too few, nothing in front, uppercase digits,
    // or no suffix at all.
    const std::string ours = "save.json.tmp-0123456789abcdef";
    const std::string notOurs[] = {"save.json.tmp-write", "notes.tmp-0123", ".tmp-0123456789abcdef",
                                   "save.json.tmp-0123456789ABCDEF", "save.json"};
    for (const std::string& name : notOurs) Put(dir.Path() / name, "keep");
    // The name fits the pattern, but this is a directory, and only files may be removed.
    fs::create_directory(dir.Path() / "dir.tmp-fedcba9876543210");

    // Another game holds the folder and is writing: its temporary stays.
    {
        DataFolder running(dir.Path());
        ASSERT_EQ(running.Claim(), DataFolder::Ownership::Owned);
        // Written after the claim on purpose: a successful claim clears strays, as the last part
        // of this test shows, so a file put here earlier would be deleted by its own owner.
        Put(dir.Path() / ours, "being written");
        // Both objects live in this process, so ownership has to belong to the DataFolder object
        // and not to the process as a whole.
        EXPECT_EQ(folder.Claim(), DataFolder::Ownership::OwnedElsewhere);
        EXPECT_EQ(folder.RemoveStrayTemporaryFiles(), 0);
        EXPECT_TRUE(fs::exists(dir.Path() / ours));
    }
    // Once it is gone, the next game's claim removes what it left, and nothing else.
    DataFolder next(dir.Path());
    EXPECT_EQ(next.Claim(), DataFolder::Ownership::Owned);
    EXPECT_FALSE(fs::exists(dir.Path() / ours));
    for (const std::string& name : notOurs) EXPECT_EQ(Get(dir.Path() / name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "dir.tmp-fedcba9876543210"));
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(DataFolder(dir.Path() / "missing").RemoveStrayTemporaryFiles(), 0);
}

TEST_F(DataFolderTest, ASecondGameOnTheFolderSaysSoOnceAndWritesNothing) {
    ASSERT_TRUE(folder.Write("save.json", "first"));
    // No Claim was called: the first write took the folder by itself.
    EXPECT_EQ(folder.CurrentOwnership(), DataFolder::Ownership::Owned);
    {
        DataFolder second(dir.Path());
        EXPECT_EQ(second.Read("save.json"), "first");  // it may read
        EXPECT_FALSE(second.Write("save.json", "second"));
        EXPECT_FALSE(second.Write("preferences.json", "second"));
        Put(dir.Path() / "broken", "x");
        EXPECT_EQ(second.SetAside("broken").outcome, DataFolder::Aside::Outcome::NotOwner);
        // Two refused writes and one refused move give a single warning. Not being the owner is an
        // expected state, so none of them is logged as an error.
        EXPECT_EQ(log.Count(LogLevel::Warning, "Another game is using the data folder " + dir.Path().string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(folder.Read("save.json"), "first");
    EXPECT_TRUE(fs::exists(dir.Path() / "broken"));
    EXPECT_FALSE(fs::exists(dir.Path() / "preferences.json"));
    // The end of the second object must not release the lock that the first one holds.
    ASSERT_TRUE(folder.Write("save.json", "still the owner"));
}

TEST_F(DataFolderTest, AForeignLockFileIsNeverFollowedAndSavingGoesOn) {
    const fs::path target = dir.Path() / "elsewhere";
    // The link points at a file that does not exist. Opening the lock file through it with
    // permission to create would make that file, which is what the check on target looks for.
    fs::create_symlink(target, dir.Path() / std::string(engine::kLockFileName));
    // Unlocked differs from OwnedElsewhere: no other owner is known, so writes are still let
    // through.
    EXPECT_EQ(folder.Claim(), DataFolder::Ownership::Unlocked);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot lock the data folder"), 1);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(folder.Write("save.json", "saved"));
}

TEST_F(DataFolderTest, AnExplicitFolderWinsOverTheEnvironment) {
    ::setenv("TUMBLEWICK_DATA_DIR", "/from/env", 1);
    // The variable is set during this call as well, so the explicit path has to win over it and
    // not merely fill a gap.
    EXPECT_EQ(engine::ResolveDataFolder("/explicit"), fs::path("/explicit"));
    EXPECT_EQ(engine::ResolveDataFolder(""), fs::path("/from/env"));
    ::unsetenv("TUMBLEWICK_DATA_DIR");
}

// A file that cannot be moved aside (here: a folder mounted read-only) is held: the game never
// writes over it, even once the folder takes writes again.
TEST(DataFolderHoldTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    testsupport::TempDir dir;
    std::string why;
    if (!testsupport::MountPrivateTmpfs(dir.Path(), "64k", why)) GTEST_SKIP() << "no private tmpfs here (needs root): " << why;
    // Put after the mount, because a file written earlier would be hidden beneath it.
    Put(dir.Path() / "save.json", "unreadable to us, precious to the player");
    {
        // The claim is taken and released while the mount still accepts writes. Linux refuses to
        // make a mount read-only while a file on it is open for writing.
        DataFolder owner(dir.Path());
        ASSERT_EQ(owner.Claim(), DataFolder::Ownership::Owned);
    }
    ASSERT_TRUE(testsupport::RemountReadOnly(dir.Path(), true, why)) << why;
    DataFolder folder(dir.Path());
    const DataFolder::Aside aside = folder.SetAside("save.json");
    EXPECT_EQ(aside.outcome, DataFolder::Aside::Outcome::Failed);
    EXPECT_NE(aside.Account().find("could not be moved aside"), std::string::npos) << aside.Account();
    // With writes possible again, the refusal below can only come from what this object remembers
    // about the failed move.
    ASSERT_TRUE(testsupport::RemountReadOnly(dir.Path(), false, why)) << why;
    EXPECT_FALSE(folder.Write("save.json", "{}"));
    EXPECT_EQ(Get(dir.Path() / "save.json"), "unreadable to us, precious to the player");
    // The hold covers the one file that could not be moved, not the whole folder.
    EXPECT_TRUE(folder.Write("preferences.json", "{}"));
    ::umount2(dir.Path().c_str(), MNT_DETACH);
}

}  // namespace
