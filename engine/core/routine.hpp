#pragma once
// Timed routines on C++20 coroutines. A component starts one with StartCoroutine; inside it
// `co_await` one of the waits below. The host resumes due routines once per frame, after Update,
// and end-of-frame routines after rendering.
//
//   engine::Routine FadeLater() {
//       co_await engine::WaitForSecondsRealtime{0.5f};
//       StartFade();
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

using RoutineId = uint64_t;

struct WaitForSeconds {         // game time, follows the time scale
    float seconds;
};
struct WaitForSecondsRealtime {  // real time, ignores the time scale
    float seconds;
};
// GCC 12 runs the destructors of a co_await operand's temporaries twice when a routine is
// destroyed while suspended on it. So the condition waits are trivially destructible (the
// condition lives on the heap until the routine takes it over as it starts waiting), and their
// conditions may capture only what needs no destructor: pointers, `this`, plain values.
template <bool kUntil>
struct ConditionWaitRequest {
    template <typename F>
    explicit ConditionWaitRequest(F f) : condition(new std::function<bool()>(std::move(f))) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "a wait condition may capture only pointers and plain values");
    }
    std::function<bool()>* condition;
};
using WaitUntil = ConditionWaitRequest<true>;
using WaitWhile = ConditionWaitRequest<false>;
struct NextFrame {};
struct EndOfFrame {};

class Routine;

namespace detail {
struct GameTimeWait {
    double until;
};
struct RealTimeWait {
    double until;
};
struct FrameWait {
    int64_t afterFrame;
};
struct EndOfFrameWait {};
struct ConditionWait {
    std::function<bool()> done;
};
struct ChildWait {};  // the routine on top of the stack decides
using Wait = std::variant<std::monostate, GameTimeWait, RealTimeWait, FrameWait, EndOfFrameWait,
                          ConditionWait, ChildWait>;

// Clock readings the promise needs when a wait is created; set by the host.
struct RoutineClock {
    double gameTime = 0;
    double realTime = 0;
    int64_t frame = 0;
};
RoutineClock& CurrentRoutineClock();
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::Wait wait;
        std::coroutine_handle<promise_type> child;  // set while awaiting a nested routine
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = detail::GameTimeWait{detail::CurrentRoutineClock().gameTime + w.seconds};
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = detail::RealTimeWait{detail::CurrentRoutineClock().realTime + w.seconds};
            return {};
        }
        std::suspend_always await_transform(const WaitUntil& w) {
            wait = detail::ConditionWait{TakeCondition(w.condition)};
            return {};
        }
        std::suspend_always await_transform(const WaitWhile& w) {
            wait = detail::ConditionWait{[c = TakeCondition(w.condition)] { return !c(); }};
            return {};
        }
        static std::function<bool()> TakeCondition(std::function<bool()>* owned) {
            std::function<bool()> condition = owned ? std::move(*owned) : std::function<bool()>{};
            delete owned;
            return condition;
        }
        std::suspend_always await_transform(NextFrame) {
            wait = detail::FrameWait{detail::CurrentRoutineClock().frame};
            return {};
        }
        std::suspend_always await_transform(EndOfFrame) {
            wait = detail::EndOfFrameWait{};
            return {};
        }
        // Awaiting a nested routine: the host runs it first, then resumes this one.
        std::suspend_always await_transform(Routine&& nested);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    child = nested.Release();
    wait = detail::ChildWait{};
    return {};
}

}  // namespace engine
