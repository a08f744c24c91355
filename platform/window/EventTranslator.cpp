/*
 * Applies one SDL event at a time: pointer, key and quit changes are written straight into the
 * InputState, while what concerns the application (pause, resize, memory, graphics, full screen)
 * goes back in the returned TranslatedEvent for the caller to act on. The only state kept between
 * events is which finger acts as the pointer, so events have to arrive in order through the same
 * translator. Positions are converted with the metrics passed in, which the caller refreshes after
 * a resize.
 */
#include "platform/window/EventTranslator.h"

#include <SDL.h>

namespace engine {

namespace {

// Keys with no entry give nullopt and leave the key arrays untouched; left and right Alt, like the
// two Enter keys, share one Key.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

TranslatedEvent EventTranslator::Apply(const SDL_Event& event, const WindowMetrics& metrics, InputState& input) {
    TranslatedEvent out;
    switch (event.type) {
        case SDL_QUIT:
            input.quitRequested = true;
            break;

        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Both background events report the same value, so the second repeats the first; an
            // event that leaves paused unset asks for no change.
            out.paused = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out.paused = false;
            break;

        case SDL_APP_LOWMEMORY:
            out.lowMemory = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            out.graphicsReset = true;
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: out.paused = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: out.paused = false; break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
                default: break;
            }
            break;

        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.PressPointer(MouseToScreen(metrics, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The move comes first so the release happens at the button event's own position, even
            // when no motion event led there.
            input.MovePointer(MouseToScreen(metrics, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            input.ReleasePointer();
            break;
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, mouse motion must not pull it away.
            if (event.motion.which == SDL_TOUCH_MOUSEID || touchActive_) break;
            input.MovePointer(MouseToScreen(metrics, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;

        case SDL_FINGERDOWN:
            if (touchActive_) break;  // only the first finger is the pointer
            touchActive_ = true;
            touchFinger_ = static_cast<long long>(event.tfinger.fingerId);
            input.PressPointer(TouchToScreen(metrics, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // With finger 5 down first, finger 7 is ignored here; once 5 lifts, 7 still moves
            // nothing, and the next finger to go down becomes the pointer.
            if (!touchActive_ || static_cast<long long>(event.tfinger.fingerId) != touchFinger_) break;
            input.MovePointer(TouchToScreen(metrics, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!touchActive_ || static_cast<long long>(event.tfinger.fingerId) != touchFinger_) break;
            input.MovePointer(TouchToScreen(metrics, event.tfinger.x, event.tfinger.y));
            input.ReleasePointer();
            touchActive_ = false;
            touchFinger_ = -1;
            break;

        case SDL_KEYDOWN: {
            const SDL_Scancode code = event.key.keysym.scancode;
            // Key repeats are left out, so holding the key asks to go back once. The Android back
            // key has no Key, so it sets this flag alone.
            if (!event.key.repeat && (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)) {
                input.backPressed = true;
            }
            if (const auto key = KeyOf(code)) {
                const auto i = static_cast<std::size_t>(*key);
                // keyDown marks the first press only; keyHeld is also set by repeats and is
                // cleared by SDL_KEYUP.
                if (!event.key.repeat) input.keyDown[i] = true;
                input.keyHeld[i] = true;
            }
            if (!event.key.repeat) {
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                if (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN)) out.toggleFullscreen = true;
            }
            break;
        }
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.scancode)) input.keyHeld[static_cast<std::size_t>(*key)] = false;
            break;

        default:
            break;
    }
    return out;
}

}  // namespace engine
