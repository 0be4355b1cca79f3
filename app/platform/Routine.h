// Routines: C++20 coroutines that wait for time, frames, fixed steps, conditions, other routines
// and outside work, resumed by the App's scheduler on the main thread.
//
// Rules of use:
//  - A routine belongs to the RoutineHost (usually a Component) that started it and is destroyed
//    with it; a routine that is stopped or destroyed counts as finished for whoever awaits it.
//  - StartRoutine runs the body at once, up to its first wait.
//  - Pass coroutine parameters by value; never make a capturing lambda a coroutine (the lambda
//    object dies before the routine does). Use a member function or a free function instead.
//  - A wait registered during frame F is due in frame F+1 at the earliest, except EndOfFrame
//    (the end of frame F) and FixedStep (the next fixed step).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace coinpath {

class Scheduler;
class RoutineHost;
struct RoutineState;
using RoutinePtr = std::shared_ptr<RoutineState>;

class Routine {
 public:
  struct promise_type {
    RoutinePtr state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  struct Awaiter;
  // `co_await Child()` starts the child on the awaiting routine's host and waits for its end.
  Awaiter operator co_await() &&;

 private:
  friend class RoutineHost;
  friend class Scheduler;
  explicit Routine(RoutinePtr s) : state_(std::move(s)) {}
  RoutinePtr state_;
};

struct RoutineState {
  Routine::Handle handle;
  Scheduler* scheduler = nullptr;
  RoutineHost* host = nullptr;
  bool started = false;
  bool finished = false;  // ran to its end, failed, or was stopped
  bool stopped = false;
  bool running = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

// A started routine, as its starter sees it: can be awaited, asked whether it is done, stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(RoutinePtr s) : state_(std::move(s)) {}
  bool IsDone() const { return !state_ || state_->finished; }
  void Stop();
  explicit operator bool() const { return state_ != nullptr; }

  struct Awaiter {
    RoutinePtr target;
    bool await_ready() const noexcept { return !target || target->finished; }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return {state_}; }

 private:
  RoutinePtr state_;
};

struct Routine::Awaiter {
  RoutinePtr child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle awaiting);
  void await_resume() const noexcept {}
};

// Owns the routines it starts; stopping or destroying it destroys them.
class RoutineHost {
 public:
  RoutineHost() = default;
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;
  virtual ~RoutineHost() { StopAllRoutines(); }

  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines() {
    if (!routines_.empty()) StopAll();  // most hosts never start one: their end costs a look
  }
  int RunningRoutineCount() const;

 private:
  friend struct Routine::Awaiter;
  void Adopt(const RoutinePtr& r);
  void StopAll();
  std::vector<RoutinePtr> routines_;
};

// Outside work that routines can await (a web request, a message): `co_await completion`.
class Completion {
 public:
  bool IsDone() const { return done_; }
  // Marks the work done and queues every waiting routine for resumption in this frame.
  void Complete();
  void Reset() { done_ = false; }

  struct Awaiter {
    Completion* completion;
    bool await_ready() const noexcept { return completion->done_; }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() { return {this}; }

 private:
  bool done_ = false;
  std::vector<std::weak_ptr<RoutineState>> waiters_;
};

// --- waits -------------------------------------------------------------------------------------

struct WaitSeconds {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return {seconds, false}; }
inline WaitSeconds WaitRealtime(double seconds) { return {seconds, true}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }
inline WaitFixedStep FixedStep() { return {}; }
// Checks the condition now and then once per frame until it holds.
inline WaitUntil Until(std::function<bool()> condition) { return {std::move(condition)}; }
inline WaitUntil While(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }};
}

// --- the scheduler (one per App) ----------------------------------------------------------------

class Scheduler {
 public:
  // Runs a routine up to its first wait.
  void Start(const RoutinePtr& r);
  void Stop(const RoutinePtr& r);
  // Queues a routine to resume before the current frame phase ends.
  void MakeReady(const std::weak_ptr<RoutineState>& r);

  void AddTimer(const RoutinePtr& r, double seconds, bool realtime);
  void AddNextFrame(const RoutinePtr& r);
  void AddEndOfFrame(const RoutinePtr& r);
  void AddFixedStep(const RoutinePtr& r);
  void AddCondition(const RoutinePtr& r, std::function<bool()> condition);

  // Frame phases, called by the App in frame order.
  void BeginFrame(int64_t frame, double time, double unscaledTime);
  void RunFixedStep();
  void RunFrameRoutines();
  void RunEndOfFrame();
  void DrainReady();

  size_t PendingCount() const;
  // A routine waits for the next fixed step, or is ready to resume in it.
  bool AwaitsFixedStep() const { return !fixedStep_.empty() || !ready_.empty(); }

 private:
  void Resume(const RoutinePtr& r);
  void Finish(const RoutinePtr& r);

  // Waits, each with the frame it was registered in.
  struct Timer {
    double due;
    bool realtime;
    int64_t frame;
    RoutinePtr routine;
  };
  struct FrameWait {
    int64_t frame;
    RoutinePtr routine;
  };
  struct Condition {
    std::function<bool()> condition;
    int64_t frame;
    RoutinePtr routine;
  };
  std::vector<Timer> timers_;
  std::vector<FrameWait> nextFrame_;
  std::vector<RoutinePtr> endOfFrame_;
  std::vector<RoutinePtr> fixedStep_;
  std::vector<Condition> conditions_;
  std::vector<std::weak_ptr<RoutineState>> ready_;
  std::vector<RoutinePtr> dueScratch_;  // the storage of RunFrameRoutines' list of routines due
  int64_t frame_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace coinpath
