/*
 * Drives coroutines through a task record that holds the outermost Routine, the innermost
 * suspended handle and the reason for waiting. start() builds the task and steps it to its first
 * wait; each awaiter then writes its handle and wake condition into the task, and resume() tests
 * that condition on later passes and steps the tasks that are due. Ended tasks lose their frames
 * in finish() and leave the list in reap(). Clock values must be set before a sequence waits,
 * because deadlines are computed from them at that moment.
 */
#include "engine/routine.h"

#include <algorithm>

namespace morgla {

void reportRoutineFailure(const Behaviour* owner, std::exception_ptr e);  // scene.cpp

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The child takes over the parent's task, so a wait deep in the chain parks the whole chain.
// Returning the handle switches straight to the child without going back to the scheduler.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    return h_;  // run the awaited sequence now, inside the awaiting one
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    task->current = h;
    task->state = RoutineTask::State::WaitingTime;
    task->resumeAt = RoutineScheduler::now(task) + seconds;
}

void Routine::FrameAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    task->current = h;
    task->state = RoutineTask::State::WaitingFrame;
    // A wait begun in frame 10 is due at frame 11, so it cannot end in the frame that began it.
    task->resumeFrame = RoutineScheduler::frame(task) + 1;
}

static bool taskOver(const std::weak_ptr<RoutineTask>& w) {
    // An expired or empty handle counts as over, so awaiting one goes on without suspending.
    auto t = w.lock();
    return !t || t->state == RoutineTask::State::Done || t->killed;
}

bool Routine::TaskAwaiter::await_ready() const noexcept {
    return taskOver(other);
}

void Routine::TaskAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    task->current = h;
    task->state = RoutineTask::State::WaitingTask;
    task->awaited = other;
}

Routine::TaskAwaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
    return {task, h.task()};
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineTask* t = p.task;
    // Tested before the continuation, so a killed task never runs on into the sequence that
    // awaited this one; step() then destroys the frames.
    if (t->killed) return std::noop_coroutine();
    if (p.continuation) {
        t->current = p.continuation;
        return p.continuation;  // the awaiting sequence goes on at once
    }
    t->state = RoutineTask::State::Done;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    reportRoutineFailure(task ? task->owner : nullptr, std::current_exception());
    // Marking the task killed makes the final suspend return to step() instead of resuming the
    // awaiting sequence.
    if (task) task->killed = true;
}

bool RoutineHandle::running() const {
    return !taskOver(task_);
}

double RoutineScheduler::now(const RoutineTask* t) {
    return t->scheduler->now_;
}
long RoutineScheduler::frame(const RoutineTask* t) {
    return t->scheduler->frame_;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, std::weak_ptr<char> ownerLife, Routine r) {
    if (!r.handle()) return {};
    auto t = std::make_shared<RoutineTask>(std::move(r));
    t->owner = &owner;
    t->ownerLife = std::move(ownerLife);
    t->scheduler = this;
    t->top.handle().promise().task = t.get();
    t->current = t->top.handle();
    // Listed before its first step, so killOwnedBy() can find it even while that step runs.
    tasks_.push_back(t);
    step(t);
    return RoutineHandle(t);
}

// The flags are set and the Routine is moved out before any frame is destroyed, so destructors of
// the sequence's locals already see the task as over. A second call finds an empty Routine and
// destroys nothing.
void RoutineScheduler::finish(RoutineTask& t) {
    t.state = RoutineTask::State::Done;
    t.killed = true;
    Routine dead = std::move(t.top);  // destroys the whole stack of frames
}

void RoutineScheduler::step(const std::shared_ptr<RoutineTask>& t) {
    t->running = true;
    t->state = RoutineTask::State::Running;
    t->current.resume();
    t->running = false;
    if (t->killed || t->state == RoutineTask::State::Done) finish(*t);
}

void RoutineScheduler::resume(double now, long frame) {
    now_ = now;
    frame_ = frame;
    const size_t n = tasks_.size();  // sequences started during this pass have already run
    for (size_t i = 0; i < n; ++i) {
        // Indexing and a copied pointer are used because a stepped sequence may start another, and
        // that push_back can reallocate the list.
        std::shared_ptr<RoutineTask> t = tasks_[i];
        if (t->killed || t->state == RoutineTask::State::Done) continue;
        if (t->ownerLife.expired()) {
            finish(*t);
            continue;
        }
        bool ready = false;
        switch (t->state) {
            case RoutineTask::State::WaitingTime:
                // The small slack absorbs rounding: a deadline of 3.0 is met at 2.99999995.
                ready = now + 1e-7 >= t->resumeAt;
                break;
            case RoutineTask::State::WaitingFrame:
                ready = frame >= t->resumeFrame;
                break;
            case RoutineTask::State::WaitingTask:
                ready = taskOver(t->awaited);
                break;
            default:
                break;
        }
        if (ready) step(t);
    }
    reap();
}

void RoutineScheduler::reap() {
    std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& t) {
        return !t->running && (t->killed || t->state == RoutineTask::State::Done);
    });
}

void RoutineScheduler::killOwnedBy(const Behaviour* owner) {
    // Ended tasks stay listed here, so a resume() pass in progress keeps its indexes; reap() drops
    // them later.
    for (auto& t : tasks_) {
        if (t->owner != owner || t->state == RoutineTask::State::Done) continue;
        t->killed = true;
        if (!t->running) finish(*t);  // a running one ends at its next wait
    }
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& t : tasks_) n += !t->killed && t->state != RoutineTask::State::Done;
    return n;
}

void RoutineScheduler::killAll() {
    for (auto& t : tasks_) {
        t->killed = true;
        if (!t->running) finish(*t);
    }
    reap();
}

}  // namespace morgla
