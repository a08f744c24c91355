#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink(Image* image) {
//       co_await WaitSeconds{0.5f};
//       ...
//       co_await WaitEndOfFrame{};
//   }
//   RoutineHandle h = component->StartRoutine(Blink(image));
//
// A routine starts running at once, up to its first co_await. It belongs to the component that
// started it and ends with it: when the component is destroyed or its node is switched off.
// WaitSeconds counts real (unscaled) frame time: routines are the UI's, and run on while game
// time stands still.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float remaining = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to its runner.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Suspends for a number of seconds of frame time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

// Suspends until the end of the current frame (after rendering).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Suspends until the next frame's routine phase.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
