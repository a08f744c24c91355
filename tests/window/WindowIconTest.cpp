// The window shows the game's icon: the X server holds the content's icon image as the window's
// _NET_WM_ICON, pixel for pixel; a window asked for a missing icon opens without one, reporting
// the file.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/window/WindowSystem.h"

namespace {

// The first window below `root` whose name is `title`.
std::optional<Window> FindWindow(Display* display, Window root, const std::string& title) {
    // The window itself is tested before its children, so the search runs depth first from the
    // top. It has to go below the root's direct children because a window manager may put a window
    // inside a frame of its own. Xlib allocates the name, so it is freed whether or not it
    // matches.
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return root;
    }
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    // The loop ends at the first match, and the child list is freed only after the last recursive
    // call has read from it.
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// The window's _NET_WM_ICON: width, height, then one ARGB value a pixel (as longs).
std::vector<unsigned long> IconProperty(const std::string& title) {
    // A connection of its own, so the values come from the X server and not from the window
    // object. An empty result covers no display, no such window and no usable property alike.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    std::vector<unsigned long> values;
    if (const std::optional<Window> window = FindWindow(display, DefaultRootWindow(display), title)) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        // The length is counted in 32-bit units: 1 << 20 is 1048576 values, enough for a 1023 x
        // 1023 icon and its two size values. A missing property also returns Success, but with
        // format 0, so the format check is needed.
        if (XGetWindowProperty(display, *window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success && data && format == 32) {
            // For format 32 Xlib hands out an array of longs, even where a long has 64 bits;
            // reading it as 32-bit integers would then split each value in two.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        if (data) XFree(data);
    }
    XCloseDisplay(display);
    return values;
}

// EXPECT is used because ASSERT cannot return from a function with a result. A failed open
// therefore returns null, and callers must check it before going on.
std::unique_ptr<engine::WindowSystem> Open(const std::string& title, const std::string& icon) {
    engine::WindowOptions options;
    options.title = title;
    options.width = 120;
    options.height = 200;
    options.icon = icon;
    std::string error;
    auto window = engine::WindowSystem::Create(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

TEST(WindowIconTest, TheWindowCarriesTheContentsIcon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    const auto expected = engine::ImageFile::Load("icon.png");
    ASSERT_TRUE(expected);
    auto window = Open("icon-test-window", "icon.png");
    ASSERT_TRUE(window);
    const std::vector<unsigned long> icon = IconProperty("icon-test-window");
    ASSERT_GE(icon.size(), 2u) << "the window has no _NET_WM_ICON";
    ASSERT_EQ(icon[0], static_cast<unsigned long>(expected->width));
    ASSERT_EQ(icon[1], static_cast<unsigned long>(expected->height));
    ASSERT_EQ(icon.size(), 2u + static_cast<std::size_t>(expected->width * expected->height));
    int differing = 0;
    for (int i = 0; i < expected->width * expected->height; ++i) {
        const std::uint8_t* p = &expected->pixels[static_cast<std::size_t>(i) * 4];
        // The image stores bytes as R, G, B, A and the property wants ARGB: bytes 10 20 30 ff
        // (hex) pack to ff102030.
        const unsigned long argb = (static_cast<unsigned long>(p[3]) << 24) | (static_cast<unsigned long>(p[0]) << 16) |
                                   (static_cast<unsigned long>(p[1]) << 8) | p[2];
        // The mask keeps the low 32 bits, as a 64-bit long may carry a sign extension when the
        // alpha is 80 hex or more.
        if ((icon[2 + static_cast<std::size_t>(i)] & 0xffffffffUL) != argb) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST(WindowIconTest, AMissingIconIsReportedAndTheWindowOpensWithoutOne) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    // The capture has to exist before the window is opened, because the missing file is reported
    // during that call.
    engine::LogCapture log;
    auto window = Open("no-icon-test-window", "no-such-icon.png");
    ASSERT_TRUE(window);
    EXPECT_TRUE(log.Contains("no-such-icon.png"));
    EXPECT_TRUE(IconProperty("no-icon-test-window").empty());
}

}  // namespace
