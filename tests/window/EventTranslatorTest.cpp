// SDL events into the engine's input: the pointer's origin flip (also on high-DPI screens),
// touch as the pointer, the back key, pause and quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window/EventTranslator.h"

namespace {

using namespace engine;

// A high-DPI window: 540 x 960 points drawn at 1080 x 1920 pixels.
const WindowMetrics kHiDpi{540, 960, 1080, 1920};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, not points, with y growing downward. The id is
// what ties a finger's later motion and lift to its press.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode, modifiers and repeat count are filled in, so these cases pass only if keys
// are recognised by scancode rather than by keysym.sym.
SDL_Event KeyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// SDL sends all window changes under the one type SDL_WINDOWEVENT; what happened is in
// window.event.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Two steps are checked together: scaling points to pixels and flipping y. For (135, 240), x is
// 135 * 1080 / 540 = 270 and y is (960 - 240) * 1920 / 960 = 1440.
TEST(PointerMappingTest, OriginFlipsToBottomLeftInPixels) {
    struct Case {
        float x, y;
        Vec2 expected;
    } cases[] = {
        {0, 0, {0, 1920}},        // top-left of the window is the top of the screen
        {0, 960, {0, 0}},         // bottom-left is the origin
        {540, 960, {1080, 0}},
        {135, 240, {270, 1440}},  // a quarter in from the left and down from the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MouseToScreen(kHiDpi, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // Touch fractions scale straight to pixels: 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440,
    // the same point as the mouse case at (135, 240).
    EXPECT_EQ(TouchToScreen(kHiDpi, 0.25f, 0.25f), Vec2(270, 1440));
}

TEST(EventTranslatorTest, LeftMouseButtonIsThePointer) {
    EventTranslator t;
    InputState in;
    // The right button goes first, while nothing is held, so a pointer held here could come only
    // from this press.
    t.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_BUTTON_RIGHT), kHiDpi, in);
    EXPECT_FALSE(in.pointerHeld);
    t.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240), kHiDpi, in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, Vec2(270, 1440));

    // Starts the next frame: the press edge is cleared while the held state carries on. Without
    // this call pointerDown would still be true after the move.
    in.BeginFrame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 270;
    move.motion.y = 480;
    t.Apply(move, kHiDpi, in);
    EXPECT_FALSE(in.pointerDown);  // the edge lasts one frame
    EXPECT_EQ(in.pointerPosition, Vec2(540, 960));

    // The release brings its own position: (0, 960) becomes (0, 0) with no motion event before it.
    t.Apply(MouseButton(SDL_MOUSEBUTTONUP, 0, 960), kHiDpi, in);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, Vec2(0, 0));

    // Mouse events that SDL makes up from touches are not a second pointer.
    in.BeginFrame();
    t.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kHiDpi, in);
    EXPECT_FALSE(in.pointerHeld);
}

TEST(EventTranslatorTest, FirstTouchIsThePointerUntilItLifts) {
    EventTranslator t;
    InputState in;
    t.Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kHiDpi, in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_EQ(in.pointerPosition, Vec2(540, 960));
    // All three events of finger 8 must be ignored while finger 7 is down. Its lift matters most:
    // taken as the pointer's, it would end the hold that finger 7 still has.
    t.Apply(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kHiDpi, in);   // a second finger
    t.Apply(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), kHiDpi, in);
    t.Apply(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), kHiDpi, in);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, Vec2(540, 960));
    t.Apply(Finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f), kHiDpi, in);
    EXPECT_EQ(in.pointerPosition, Vec2(0, 0));
    t.Apply(Finger(SDL_FINGERUP, 7, 0.0f, 1.0f), kHiDpi, in);
    EXPECT_FALSE(in.pointerHeld);
    // Now another finger may take over.
    in.BeginFrame();
    // Finger 8 gets a new press here, since its earlier one never made it the pointer. The
    // BeginFrame before it clears finger 7's press edge, so pointerDown can come only from this
    // event. (1, 0) is the top-right corner, hence (1080, 1920).
    t.Apply(Finger(SDL_FINGERDOWN, 8, 1.0f, 0.0f), kHiDpi, in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_EQ(in.pointerPosition, Vec2(1080, 1920));
}

TEST(EventTranslatorTest, BackKeysFullScreenKeysAndQuit) {
    struct Case {
        SDL_Event event;
        bool back;
        bool fullscreen;
    } cases[] = {
        {KeyDown(SDL_SCANCODE_ESCAPE), true, false},
        {KeyDown(SDL_SCANCODE_AC_BACK), true, false},
        {KeyDown(SDL_SCANCODE_ESCAPE, KMOD_NONE, 1), false, false},  // auto-repeat is no new press
        {KeyDown(SDL_SCANCODE_F11), false, true},
        {KeyDown(SDL_SCANCODE_RETURN, KMOD_LALT), false, true},
        {KeyDown(SDL_SCANCODE_RETURN), false, false},
    };
    // Each case gets its own translator and input state, because a backPressed left over from one
    // case would otherwise show up in the next.
    for (const Case& c : cases) {
        EventTranslator t;
        InputState in;
        const TranslatedEvent out = t.Apply(c.event, kHiDpi, in);
        EXPECT_EQ(in.backPressed, c.back) << c.event.key.keysym.scancode;
        EXPECT_EQ(out.toggleFullscreen, c.fullscreen) << c.event.key.keysym.scancode;
    }

    EventTranslator t;
    InputState in;
    // An arrow key sets both the one-frame edge and the held state. No frame begins before the
    // release, so afterwards only KeyHeld is expected to change.
    t.Apply(KeyDown(SDL_SCANCODE_LEFT), kHiDpi, in);
    EXPECT_TRUE(in.KeyDown(Key::Left));
    EXPECT_TRUE(in.KeyHeld(Key::Left));
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_LEFT;
    t.Apply(up, kHiDpi, in);
    EXPECT_FALSE(in.KeyHeld(Key::Left));

    // Quit is read from the input state, unlike the full-screen toggle, which comes back in the
    // returned event.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.Apply(quit, kHiDpi, in);
    EXPECT_TRUE(in.quitRequested);
}

TEST(EventTranslatorTest, BackgroundAndMinimisePauseForegroundAndRestoreResume) {
    struct Case {
        SDL_Event event;
        std::optional<bool> paused;
    } cases[] = {
        {[] { SDL_Event e{}; e.type = SDL_APP_WILLENTERBACKGROUND; return e; }(), true},
        {[] { SDL_Event e{}; e.type = SDL_APP_DIDENTERFOREGROUND; return e; }(), false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {WindowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
    };
    // `paused` has three outcomes: true pauses, false resumes, and nullopt means the event says
    // nothing about pausing, as when the window is merely moved.
    for (const Case& c : cases) {
        EventTranslator t;
        InputState in;
        EXPECT_EQ(t.Apply(c.event, kHiDpi, in).paused, c.paused) << c.event.type << "/" << int(c.event.window.event);
    }
}

// The phone's other app events: low memory frees caches; a render device reset may bring a new GL
// context. Neither pauses.
TEST(EventTranslatorTest, LowMemoryAndADeviceResetAreReportedAndPauseNothing) {
    struct Case {
        Uint32 type;
        bool lowMemory, graphicsReset;
    } cases[] = {
        {SDL_APP_LOWMEMORY, true, false},
        {SDL_RENDER_DEVICE_RESET, false, true},
        {SDL_RENDER_TARGETS_RESET, false, false},
    };
    for (const Case& c : cases) {
        EventTranslator t;
        InputState in;
        SDL_Event e{};
        e.type = c.type;
        // The two reset events differ: a device reset sets graphicsReset, while a reset of the
        // render targets alone reports nothing.
        const TranslatedEvent out = t.Apply(e, kHiDpi, in);
        EXPECT_EQ(out.lowMemory, c.lowMemory) << c.type;
        EXPECT_EQ(out.graphicsReset, c.graphicsReset) << c.type;
        // An empty value is required, not just false, since false would be a request to resume.
        EXPECT_FALSE(out.paused.has_value()) << c.type;
    }
}

}  // namespace
