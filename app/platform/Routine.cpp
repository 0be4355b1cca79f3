// The scheduler behind routines. Resumption always happens from a phase loop of the scheduler,
// never by one routine resuming another recursively, so long chains of waits cannot grow the stack.
#include "platform/Routine.h"

#include <algorithm>

#include "platform/App.h"
#include "platform/Log.h"

namespace coinpath {

namespace {

// Routines run until they wait, get parked in a list for that kind of wait, and are resumed from
// it by the scheduler's frame phases. A routine that ends or is stopped puts its waiters into
// ready_, which RunFixedStep, RunFrameRoutines and RunEndOfFrame each drain last. BeginFrame has
// to set the frame number and clocks first, because timer, next-frame and condition waits are
// compared with them.
constexpr double kTimeEpsilon = 1e-7;  // sixty frames of 1/60 s count as one second

// Moves the routines of the waits that `isDue` finds due into `due`, in the waits' order, and drops
// the waits of finished routines; the other waits keep their order. Runs no routine, so nothing adds
// waits meanwhile.
template <class Wait, class IsDue>
void TakeDue(std::vector<Wait>& waits, std::vector<RoutinePtr>& due, IsDue isDue) {
  // With waits A, B, C and only B due, A stays, C moves from index 2 to 1, kept ends at 2 and the
  // erase drops the last slot.
  size_t kept = 0;
  for (size_t i = 0; i < waits.size(); ++i) {
    Wait& w = waits[i];
    if (w.routine->finished) continue;
    if (isDue(w)) {
      due.push_back(std::move(w.routine));
    } else {
      if (kept != i) waits[kept] = std::move(w);
      ++kept;
    }
  }
  waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(kept), waits.end());
}

}  // namespace

// The promise shares ownership of the state, while the state holds only a raw handle to the frame.
// The state can therefore outlive the frame, and a RoutineHandle can still read finished
// afterwards.
Routine Routine::promise_type::get_return_object() {
  state = std::make_shared<RoutineState>();
  state->handle = Handle::from_promise(*this);
  return Routine(state);
}

// Logs the exception and swallows it. The coroutine then reaches its final suspend point, so
// Resume finishes it like a normal end and its waiters carry on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine failed with an unknown exception");
  }
}

Routine::~Routine() {
  // A routine that was made but never started still owns its frame.
  if (state_ && !state_->started && state_->handle) {
    state_->handle.destroy();
    state_->handle = {};
    state_->finished = true;
  }
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(state_)}; }

// Returning false continues the awaiting routine at once; true leaves it suspended until Finish on
// the child queues it.
bool Routine::Awaiter::await_suspend(Routine::Handle awaiting) {
  RoutinePtr parent = awaiting.promise().state;
  if (!child || child->started) return false;
  child->scheduler = parent->scheduler;
  if (parent->host) parent->host->Adopt(child);
  child->scheduler->Start(child);
  if (child->finished) return false;  // finished without waiting: carry on at once
  child->waiters.push_back(parent);
  return true;
}

void RoutineHandle::Stop() {
  if (state_ && state_->scheduler) state_->scheduler->Stop(state_);
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle awaiting) {
  if (!target || target->finished) return false;
  target->waiters.push_back(awaiting.promise().state);
  return true;
}

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
  RoutinePtr r = std::move(routine.state_);
  if (!r || r->started) return RoutineHandle(r);
  App* app = App::CurrentOrNull();
  if (!app) {
    Debug::LogError("StartRoutine called with no running App; the routine was dropped");
    return RoutineHandle();
  }
  r->scheduler = &app->GetScheduler();
  // Adopted before it starts, because children awaited during the first run are adopted by the
  // host recorded here.
  Adopt(r);
  r->scheduler->Start(r);
  return RoutineHandle(r);
}

void RoutineHost::Adopt(const RoutinePtr& r) {
  std::erase_if(routines_, [](const RoutinePtr& x) { return x->finished; });
  r->host = this;
  routines_.push_back(r);
}

void RoutineHost::StopAll() {
  // The list is moved out first, since stopping a routine destroys its frame, and destructors of
  // its locals may call back into this host.
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& r : all) {
    r->host = nullptr;
    if (r->scheduler) r->scheduler->Stop(r);
  }
}

int RoutineHost::RunningRoutineCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const RoutinePtr& r) { return !r->finished; }));
}

void Completion::Complete() {
  done_ = true;
  // Waiters are only queued here, and the emptied list means a second Complete does not wake them
  // again.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& w : waiters)
    if (auto r = w.lock(); r && r->scheduler) r->scheduler->MakeReady(r);
}

void Completion::Awaiter::await_suspend(Routine::Handle awaiting) {
  completion->waiters_.push_back(awaiting.promise().state);
}

void WaitSeconds::await_suspend(Routine::Handle awaiting) const {
  auto& r = awaiting.promise().state;
  r->scheduler->AddTimer(r, seconds, realtime);
}
void WaitNextFrame::await_suspend(Routine::Handle awaiting) const {
  auto& r = awaiting.promise().state;
  r->scheduler->AddNextFrame(r);
}
void WaitEndOfFrame::await_suspend(Routine::Handle awaiting) const {
  auto& r = awaiting.promise().state;
  r->scheduler->AddEndOfFrame(r);
}
void WaitFixedStep::await_suspend(Routine::Handle awaiting) const {
  auto& r = awaiting.promise().state;
  r->scheduler->AddFixedStep(r);
}
void WaitUntil::await_suspend(Routine::Handle awaiting) const {
  auto& r = awaiting.promise().state;
  r->scheduler->AddCondition(r, condition);
}

// --- scheduler ----------------------------------------------------------------------------------

void Scheduler::Start(const RoutinePtr& r) {
  r->started = true;
  Resume(r);
}

void Scheduler::Resume(const RoutinePtr& r) {
  // Queued entries can be stale: the routine may have finished since, or be running further up the
  // stack, where resuming it would be undefined behaviour.
  if (!r || r->finished || r->running || !r->handle) return;
  r->running = true;
  r->handle.resume();
  r->running = false;
  if (r->handle.done() || r->stopped) Finish(r);
}

void Scheduler::Finish(const RoutinePtr& r) {
  // The flag is set and the handle cleared before destroy, so a Stop on this routine from a
  // destructor in its frame returns early.
  r->finished = true;
  if (r->handle) {
    auto h = r->handle;
    r->handle = {};
    h.destroy();
  }
  // Waiters are queued rather than resumed, so a chain of awaits unwinds in DrainReady instead of
  // nesting.
  auto waiters = std::move(r->waiters);
  r->waiters.clear();
  for (auto& w : waiters) MakeReady(w);
}

// A suspended routine is destroyed right here. Its entry stays in the wait list and is skipped
// later because finished is set.
void Scheduler::Stop(const RoutinePtr& r) {
  if (r->finished) return;
  r->stopped = true;
  if (r->running) return;  // it is on the stack; Resume finishes it when it next waits
  if (!r->started) r->started = true;
  Finish(r);
}

void Scheduler::MakeReady(const std::weak_ptr<RoutineState>& r) { ready_.push_back(r); }

void Scheduler::AddTimer(const RoutinePtr& r, double seconds, bool realtime) {
  // A routine stopped while running still reaches its next wait; nothing is registered then, and
  // Resume finishes it.
  if (r->stopped) return;
  timers_.push_back({(realtime ? unscaledTime_ : time_) + seconds, realtime, frame_, r});
}
void Scheduler::AddNextFrame(const RoutinePtr& r) {
  if (!r->stopped) nextFrame_.push_back({frame_, r});
}
void Scheduler::AddEndOfFrame(const RoutinePtr& r) {
  if (!r->stopped) endOfFrame_.push_back(r);
}
void Scheduler::AddFixedStep(const RoutinePtr& r) {
  if (!r->stopped) fixedStep_.push_back(r);
}
void Scheduler::AddCondition(const RoutinePtr& r, std::function<bool()> condition) {
  if (!r->stopped) conditions_.push_back({std::move(condition), frame_, r});
}

void Scheduler::BeginFrame(int64_t frame, double time, double unscaledTime) {
  frame_ = frame;
  time_ = time;
  unscaledTime_ = unscaledTime;
}

void Scheduler::RunFixedStep() {
  // Taking the list first means a routine that awaits FixedStep again lands in the new list and
  // waits for the next step.
  auto batch = std::move(fixedStep_);
  fixedStep_.clear();
  for (auto& r : batch) Resume(r);
  DrainReady();
}

void Scheduler::RunFrameRoutines() {
  // The list of routines due keeps its storage from frame to frame.
  std::vector<RoutinePtr> due = std::move(dueScratch_);
  due.clear();
  TakeDue(nextFrame_, due, [this](const FrameWait& w) { return w.frame < frame_; });
  // The frame test holds back even a zero wait: Wait(0) registered in frame 7 is due in frame 8.
  TakeDue(timers_, due, [this](const Timer& t) {
    return t.frame < frame_ && (t.realtime ? unscaledTime_ : time_) + kTimeEpsilon >= t.due;
  });
  for (auto& r : due) Resume(r);
  due.clear();
  dueScratch_ = std::move(due);
  {
    // Resumed routines may add conditions, so the old list is walked apart from the one being
    // filled. Conditions registered earlier in this frame are kept unevaluated, as await_ready has
    // just checked them.
    auto pending = std::move(conditions_);
    conditions_.clear();
    for (auto& c : pending) {
      if (c.routine->finished) continue;
      if (c.frame < frame_ && c.condition()) Resume(c.routine);
      else conditions_.push_back(std::move(c));
    }
  }
  DrainReady();
}

void Scheduler::RunEndOfFrame() {
  auto batch = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& r : batch) Resume(r);
  DrainReady();
}

void Scheduler::DrainReady() {
  // Repeats because resumed routines can queue more. If A awaits B and B awaits C, the end of C
  // queues B, and B's end queues A for the next round of the same call.
  while (!ready_.empty()) {
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& w : batch)
      if (auto r = w.lock()) Resume(r);
  }
}

// Counts list entries, so a stopped routine is included until its list is next processed; routines
// in ready_ are not counted.
size_t Scheduler::PendingCount() const {
  return timers_.size() + nextFrame_.size() + endOfFrame_.size() + fixedStep_.size() +
         conditions_.size();
}

}  // namespace coinpath
