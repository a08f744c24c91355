// The preference store over an unusable file: whatever is at its name is reported once for what
// it is, moved aside, and the store starts from the defaults and writes a proper file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Each case puts an unusable entry at the store's file name, then checks the fallback value, the
// log and the first write. The cases share one folder, so the entries moved aside pile up and
// their number grows from 1 to 6.
TEST(PreferenceStoreTest, AnUnusableFileIsNamedForWhatItIsMovedAsideAndTheDefaultsApply) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"it is not a JSON object", [](const fs::path& p) { std::ofstream(p) << "[1,2]"; }},
        {"it is not a JSON object", [](const fs::path& p) { std::ofstream(p) << "{\"_levelNum\":"; }},
        {"it is a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"it is a named pipe (FIFO)", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"it is a symbolic link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"more than the 1048576", [](const fs::path& p) {
             std::ofstream(p) << "{\"_levelNum\":7}";
             // Grows the file to 2 x 1,048,576 = 2,097,152 bytes. The text in front is a good
             // object holding 7, so a store that parsed just that start would give 7 below, not
             // -1.
             fs::resize_file(p, 2u << 20);
         }},
    };
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / engine::PreferenceStore::kFileName;
    int copy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(path);
        // Must exist before the store, or the error about the file would be missed.
        engine::LogCapture log;
        engine::DataFolder folder(dir.Path());
        engine::PreferenceStore prefs(folder);
        EXPECT_EQ(prefs.GetInt("_levelNum", -1), -1);
        EXPECT_FALSE(prefs.HasKey("_levelNum"));
        ++copy;
        const fs::path kept = dir.Path() / ("preferences.json.corrupt-" + std::to_string(copy));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // These three fragments match once each and the total is one error, so they stand in the
        // same message.
        EXPECT_EQ(log.Count(LogLevel::Error, path.string() + " cannot be used: "), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.what), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "it is kept as " + kept.string()), 1);
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept)));
        ASSERT_TRUE(prefs.SetInt("_levelNum", copy));
        EXPECT_EQ(folder.Read(engine::PreferenceStore::kFileName), "{\"_levelNum\":" + std::to_string(copy) + "}");
        // Frees the name for the next case: mkfifo and create_symlink fail where something already
        // exists.
        fs::remove(path);
    }
}

}  // namespace
