// The help screen explains the controls of the device it runs on: touch and pausing everywhere,
// the keys only where there is a keyboard. The engine's DeviceInfo decides, not the build.
#include <gtest/gtest.h>

#include <string>

#include "framework/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/HelpScreen.h"
#include "screens/Palette.h"
#include "screens/UiWidgets.h"
#include "tests/support/TempDir.h"

namespace {

// Builds the help screen in a fresh engine whose DeviceInfo is the one given, and returns the text
// of its "help-text" node, so nothing carries over from one device to the next. A missing node
// gives an empty string, on which the test's searches for expected phrases fail.
std::string HelpLabelOn(const engine::DeviceInfo& device) {
    testsupport::TempDir dir;
    // The engine keeps its data in the folder of `dir`, so `dir` is declared first and outlives
    // it.
    engine::Engine engine(engine::EngineSettings{.dataFolder = dir.Path().string(), .device = device});
    engine::Node* canvas = engine.GetScene().CreateNode("canvas");
    canvas->AddComponent<engine::Canvas>();
    const Quarrytone::Tumblewick::Palette palette;
    Quarrytone::Tumblewick::BuildHelpScreen(Quarrytone::Tumblewick::UiWidgets(engine.GetScene(), palette), canvas, 0.0f);
    engine::Node* text = engine.GetScene().FindNode("help-text");
    return text ? text->GetComponent<engine::Text>()->GetText() : std::string();
}

TEST(HelpScreenTest, APhoneShowsTouchAndPauseAndADesktopAddsTheKeys) {
    const std::string phone = HelpLabelOn({.touchScreen = true, .keyboard = false});
    const std::string desktop = HelpLabelOn({.touchScreen = false, .keyboard = true});
    for (const std::string* text : {&phone, &desktop}) {
        EXPECT_NE(text->find("Drag around the middle"), std::string::npos) << *text;
        EXPECT_NE(text->find("pause button or the back key"), std::string::npos) << *text;
        EXPECT_NE(text->find("restart"), std::string::npos) << *text;
    }
    // An empty phone text would pass the absence check on its own; the phrases required of both
    // texts above rule that out.
    for (const char* key : {"Keys:", "F11", "Esc"}) {
        EXPECT_EQ(phone.find(key), std::string::npos) << key;
        EXPECT_NE(desktop.find(key), std::string::npos) << key;
    }
}

}  // namespace
