// The application's start-up in a data folder that a crash during a save left behind: the
// temporary files go, whatever scene opens first, and the whole files stay.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

TEST(AppStartTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStartUp) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder(dir.Path()).Write("save.json", R"({"game":{"activeLevelIndex":2}})"));
    const std::string stray = "save.json.tmp-00000000deadbeef";
    const std::string strayPrefs = "preferences.json.tmp-0123456789abcdef";
    const std::string notOurs = "notes.tmp-write";
    for (const std::string& name : {stray, strayPrefs, notOurs}) {
        std::FILE* f = std::fopen((dir.Path() / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("{\"game\":{\"activeLev", f);
        std::fclose(f);
    }
    engine::LogCapture log;
    // A scene without a save manager: the start-up itself tidies the folder.
    const app::ParseResult parsed =
        app::ParseCommandLine({"--headless", "--frames", "2", "--scene", "physics-demo", "--data-dir", dir.Path().string()});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(app::RunApp(parsed.options), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / stray));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / strayPrefs));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / notOurs));
    EXPECT_EQ(engine::DataFolder(dir.Path()).Read("save.json").value_or(""), R"({"game":{"activeLevelIndex":2}})");
}

}  // namespace
