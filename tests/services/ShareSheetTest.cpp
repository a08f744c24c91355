// The desktop share sheet copies to the clipboard and says whether that worked.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/services/ShareSheet.h"

using engine::ShareSheet;

TEST(ShareSheet, HandsTheTextToTheClipboardWriter) {
    std::string clipboard;
    // The writer returns whether the copy worked; its second parameter takes the reason for a
    // failure and is left alone here.
    ShareSheet sheet([&](const std::string& text, std::string&) {
        clipboard = text;
        return true;
    });
    EXPECT_TRUE(sheet.Share("Install this amazing Game"));
    EXPECT_EQ(clipboard, "Install this amazing Game");
    EXPECT_EQ(sheet.ShareCount(), 1);
}

TEST(ShareSheet, AFailedCopyIsReportedAsFailureWithTheReason) {
    engine::LogCapture log;
    // The writer's error text has to turn up in the warning, and the failed copy must not raise
    // the share count.
    ShareSheet sheet([](const std::string&, std::string& error) {
        error = "clipboard busy";
        return false;
    });
    EXPECT_FALSE(sheet.Share("text"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "clipboard busy"), 1);
    EXPECT_EQ(sheet.ShareCount(), 0);
}

TEST(ShareSheet, TheSdlClipboardWithoutAWindowFailsRatherThanClaimingSuccess) {
    // SDL's clipboard needs the video subsystem. If something else in this process has started it,
    // the copy could succeed and the test would have no failure to observe.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video is up in this process";
    engine::LogCapture log;
    // Built without a writer, the sheet uses the SDL clipboard.
    ShareSheet sheet;
    EXPECT_FALSE(sheet.Share("text"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ShareSheet]"), 1);
}

TEST(ShareSheet, TheRouteSaysWhetherTheTextWentToTheClipboard) {
    engine::LogCapture log;
    ShareSheet desktop;
    EXPECT_EQ(desktop.GetRoute(), ShareSheet::Route::Clipboard);
    ShareSheet orphan(nullptr, ShareSheet::Route::SystemSheet);  // no writer: the clipboard, whatever was asked
    EXPECT_EQ(orphan.GetRoute(), ShareSheet::Route::Clipboard);
    // With a writer the requested route is kept, and it sets the wording of the warning: a failure
    // here speaks of the share sheet, not of the clipboard.
    ShareSheet phone([](const std::string&, std::string& error) {
        error = "no activity";
        return false;
    }, ShareSheet::Route::SystemSheet);
    EXPECT_FALSE(phone.Share("text"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ShareSheet] Could not open the share sheet: no activity"), 1);
}
