// Timed sequences: C++20 coroutines that wait in game time.
//
//   Routine EndDay() {
//       blackScreen->setActive(true);
//       co_await Wait(2.0f);        // two seconds of scaled time
//       co_await NextFrame();       // one frame
//       co_await resetHouse();      // another sequence: runs now, resumes us when it ends
//       ...
//   }
//   owner.startRoutine(EndDay());
//
// Starting a sequence runs it at once up to its first wait. It belongs to the behaviour it is
// started on: it ends when it returns, or when that behaviour's object is deactivated or
// destroyed (at once if waiting, at its next wait if it is the one running). Re-activating the
// object does not bring it back; disabling the behaviour does not end it. Waits stop while the
// time scale is 0. An exception inside a sequence (a null reference, the settings error) ends
// that sequence with one line on standard error.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

namespace morgla {

class Behaviour;
struct RoutineTask;

struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};

class RoutineHandle;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a Routine runs it as part of the awaiting sequence.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    struct WaitAwaiter {
        RoutineTask* task;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };
    struct FrameAwaiter {
        RoutineTask* task;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };
    struct TaskAwaiter {
        RoutineTask* task;
        std::weak_ptr<RoutineTask> other;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(Wait w) { return {task, w.seconds}; }
        FrameAwaiter await_transform(NextFrame) { return {task}; }
        Routine&& await_transform(Routine&& r) { return std::move(r); }
        TaskAwaiter await_transform(const RoutineHandle& h);
    };

    Handle handle() const { return h_; }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// Refers to a started sequence. `co_await handle` waits until that sequence ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : task_(std::move(t)) {}
    bool running() const;
    const std::weak_ptr<RoutineTask>& task() const { return task_; }

  private:
    std::weak_ptr<RoutineTask> task_;
};

class RoutineScheduler;

// One started sequence with the stack of sequences it awaits. Owned by the scheduler.
struct RoutineTask {
    enum class State { Running, WaitingTime, WaitingFrame, WaitingTask, Done };
    Routine top;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    Behaviour* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    RoutineScheduler* scheduler = nullptr;
    State state = State::Running;
    double resumeAt = 0;   // scaled time
    long resumeFrame = 0;  // frame number
    std::weak_ptr<RoutineTask> awaited;
    bool killed = false;
    bool running = false;
    explicit RoutineTask(Routine r) : top(std::move(r)) {}
};

// Runs the started sequences in the order they were started. The engine owns one.
class RoutineScheduler {
  public:
    // Starts `r` on `owner` (whose object must be active; the caller checks) and runs it to its first wait.
    RoutineHandle start(Behaviour& owner, std::weak_ptr<char> ownerLife, Routine r);
    // Sets the clock that new waits count from: scaled time and frame number.
    void setClock(double now, long frame) {
        now_ = now;
        frame_ = frame;
    }
    // Resumes every sequence whose wait is over.
    void resume(double now, long frame);
    // Ends every sequence owned by `owner` (its object was deactivated or destroyed).
    void killOwnedBy(const Behaviour* owner);
    void killAll();
    // Sequences still running (started and not ended).
    size_t count() const;

    static double now(const RoutineTask* t);
    static long frame(const RoutineTask* t);

  private:
    void step(const std::shared_ptr<RoutineTask>& t);
    void finish(RoutineTask& t);
    void reap();
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    double now_ = 0;
    long frame_ = 0;
};

}  // namespace morgla
