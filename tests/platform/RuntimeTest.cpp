// The runtime's semantics: frame order, waits, routine ownership, destroys, screens, Apps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "platform/ComponentCache.h"
#include "platform/Node.h"
#include "platform/Templates.h"

namespace coinpath {
namespace {

using test::TestApp;

// Records its life and frame callbacks into a shared journal.
class Recorder : public Component {
 public:
  // The journal is borrowed. OnDestroy still writes to it while the App is being torn down, so a
  // test declares it before the App.
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  std::vector<std::string>* journal_;
  void Awake() override { journal_->push_back(NodeName() + ".Awake"); }
  void OnEnable() override { journal_->push_back(NodeName() + ".OnEnable"); }
  void Start() override { journal_->push_back(NodeName() + ".Start"); }
  // The three frame hooks leave out the node's name, so a test can count or filter them for all
  // Recorders together, while the life callbacks tell the nodes apart.
  void FixedUpdate() override { journal_->push_back("FixedUpdate"); }
  void Update() override { journal_->push_back("Update"); }
  void LateUpdate() override { journal_->push_back("LateUpdate"); }
  void OnDisable() override { journal_->push_back(NodeName() + ".OnDisable"); }
  void OnDestroy() override { journal_->push_back(NodeName() + ".OnDestroy"); }
};

// Waits before its first entry, so starting it writes nothing. It has no end of its own and runs
// until its owner or the App stops it.
Routine FrameProbe(std::vector<std::string>* journal) {
  for (;;) {
    co_await NextFrame();
    journal->push_back("routine");
    co_await EndOfFrame();
    journal->push_back("endOfFrame");
  }
}

TEST(Runtime, AFrameRunsFixedStepsUpdateRoutinesLateUpdateThenEndOfFrame) {
  std::vector<std::string> j;  // outlives the App, whose end still reports OnDestroy
  TestApp t;
  auto scope = t.Enter();
  Node* n = t->SceneRoot()->AddChild("R");
  auto* rec = n->AddComponent<Recorder>(&j);
  // Both are delivered inside AddComponent; Start is held back until the next frame, where it
  // comes before the first fixed step.
  EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  rec->StartRoutine(FrameProbe(&j));
  j.clear();
  // Exactly one fixed step's worth, so each hook appears once and the whole order can be compared.
  t->Step(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"R.Start", "FixedUpdate", "Update", "routine", "LateUpdate",
                                         "endOfFrame"}));
  j.clear();
  t->Step(0.05f);  // two and a half fixed steps' worth: two run now
  EXPECT_EQ(std::count(j.begin(), j.end(), "FixedUpdate"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Start"), 0);
}

// Names its node in the journal on every Update; the one with a `spawn` target adds a Tagger there
// during its first Update.
class Tagger : public Component {
 public:
  explicit Tagger(std::vector<std::string>* journal, Node* spawn = nullptr) : journal_(journal), spawn_(spawn) {}
  void Start() override { journal_->push_back(NodeName() + ".Start"); }
  void Update() override {
    journal_->push_back(NodeName());
    // The target is cleared before the component is added, so this happens once. The new Tagger
    // gets no target of its own, which ends the chain.
    if (Node* at = spawn_) {
      spawn_ = nullptr;
      at->AddComponent<Tagger>(journal_);
    }
  }

 private:
  std::vector<std::string>* journal_;
  Node* spawn_;
};

TEST(Runtime, EveryFrameFollowsTheTreeAsItStandsAfterChangesBetweenAndDuringFrames) {
  std::vector<std::string> j;
  TestApp t;
  auto scope = t.Enter();
  Node* root = t->SceneRoot();
  Node* a = root->AddChild("A");
  Node* b = root->AddChild("B");
  Node* c = root->AddChild("C");
  a->AddComponent<Tagger>(&j, c);
  auto* tb = b->AddComponent<Tagger>(&j);
  // The journal is cleared after the change and before the Step, so the list returned holds the
  // frame's own calls and nothing the change set off. It is returned as a copy, since the next
  // call clears `j` again.
  auto frame = [&](const std::function<void()>& change) {
    change();
    j.clear();
    t->Step();
    return j;
  };
  using V = std::vector<std::string>;
  // C's Tagger is added during A's first Update: it starts and updates from the next frame on.
  EXPECT_EQ(frame([] {}), (V{"A.Start", "B.Start", "A", "B"}));
  EXPECT_EQ(frame([] {}), (V{"C.Start", "A", "B", "C"}));
  EXPECT_EQ(frame([&] { c->SetSiblingIndex(0); }), (V{"C", "A", "B"}));
  // C was just moved to the front, so Child(1) is A.
  EXPECT_EQ(frame([&] { root->Child(1)->SetActive(false); }), (V{"C", "B"}));
  EXPECT_EQ(frame([&] { a->SetActive(true); tb->SetEnabled(false); }), (V{"C", "A"}));
  // A parent comes before its children, so B keeps its place after A although it is now one level
  // down.
  EXPECT_EQ(frame([&] { tb->SetEnabled(true); b->SetParent(a); }), (V{"C", "A", "B"}));
  // B goes quiet with A, its parent, without being switched off itself.
  EXPECT_EQ(frame([&] { a->SetActive(false); }), (V{"C"}));
  // B's own switch was on all along, so leaving the inactive A is enough to make it live again,
  // now as the first child.
  EXPECT_EQ(frame([&] { b->SetParent(root, 0); }), (V{"B", "C"}));
  // The destroy is only queued here, so B still has its Update in this frame and is missing from
  // the next one.
  EXPECT_EQ(frame([&] { Destroy(tb); }), (V{"B", "C"}));  // destroyed at the end of that frame
  EXPECT_EQ(frame([] {}), (V{"C"}));
}

// Names its node on every FixedUpdate ("A.fixed") and Update ("A"), running its `change` in the
// first one.
class Changer : public Component {
 public:
  // An empty function is allowed: such a Changer just notes its calls.
  Changer(std::vector<std::string>* journal, std::function<void()> change) : journal_(journal), change_(std::move(change)) {}
  void FixedUpdate() override { Note(".fixed"); }
  void Update() override { Note(""); }

 private:
  void Note(const char* hook) {
    journal_->push_back(NodeName() + hook);
    // The function is taken out of the member before it runs, so later hooks find it empty. The
    // entry is written first, so a change shows up after the call that made it.
    if (auto change = std::exchange(change_, nullptr)) change();
  }
  std::vector<std::string>* journal_;
  std::function<void()> change_;
};

TEST(Runtime, AComponentThatStopsBeingLiveDuringTheFrameIsNotCalledAfterThat) {
  std::vector<std::string> j;
  TestApp t;
  auto scope = t.Enter();
  Node* root = t->SceneRoot();
  Node *a = root->AddChild("A"), *b = root->AddChild("B"), *c = root->AddChild("C"), *d = root->AddChild("D");
  // The changes run from earlier nodes to later ones and back: A hits B before B's turn, C flips D
  // before D's turn, and D hits C after C has had its first step.
  a->AddComponent<Changer>(&j, [&] { b->SetActive(false); });  // in A's first fixed step
  b->AddComponent<Changer>(&j, nullptr);
  // Kept in a variable because D's change below needs to switch this very component off, not its
  // node.
  Changer* onC = c->AddComponent<Changer>(&j, [&] { d->SetActive(false); d->SetActive(true); });
  d->AddComponent<Changer>(&j, [&] { onC->SetEnabled(false); });
  t->Step(0.04f);  // two fixed steps
  using V = std::vector<std::string>;
  // B is off from A's first step on; switched off and on again, D stays live; C is off from D's
  // first step on.
  EXPECT_EQ(j, (V{"A.fixed", "C.fixed", "D.fixed", "A.fixed", "D.fixed", "A", "D"}));
}

// Two counters are compared. TreeVersion has to move for every case in the table, StructureVersion
// just for those that add, move or remove nodes or components.
TEST(Runtime, TheStructureVersionMovesWithNodesAndComponentsButNotWithActivity) {
  TestApp t;
  auto scope = t.Enter();
  Node* root = t->SceneRoot();
  Node* a = root->AddChild("A");
  Node* b = root->AddChild("B");
  Component* c = a->AddComponent<Component>();
  // The cases run in order on one tree and build on each other. By the time a sibling is moved,
  // A's children are C and then B, so sending Child(0) to the end is a real move. The destroys
  // include a Step, because the removal itself waits for the end of the frame.
  struct Case {
    const char* change;
    std::function<void()> make;
    bool structural;
  } cases[] = {
      {"a child added", [&] { a->AddChild("C"); }, true},
      {"a component added", [&] { b->AddComponent<Component>(); }, true},
      {"a node moved under another parent", [&] { b->SetParent(a); }, true},
      {"a node moved among its siblings", [&] { a->Child(0)->SetAsLastSibling(); }, true},
      {"a node switched off", [&] { a->SetActive(false); }, false},
      {"a node switched on", [&] { a->SetActive(true); }, false},
      {"a component switched off", [&] { c->SetEnabled(false); }, false},
      {"a component destroyed", [&] { Destroy(c); t->Step(); }, true},
      {"a node destroyed", [&] { Destroy(b); t->Step(); }, true},
  };
  for (const auto& k : cases) {
    // Both are read afresh before each case, so what earlier cases did to them doesn't count. The
    // checks ask just whether a version differs, not by how much.
    const uint64_t tree = t->TreeVersion(), structure = t->StructureVersion();
    k.make();
    EXPECT_NE(t->TreeVersion(), tree) << k.change;
    EXPECT_EQ(t->StructureVersion() != structure, k.structural) << k.change;
  }
}

// One cache is used for several nodes and across changes, so that each look-up could wrongly be
// answered from the one before.
TEST(Runtime, ACachedComponentLookUpFollowsComponentsAndNodesComingAndGoing) {
  struct Marker : Component {};
  TestApp t;
  auto scope = t.Enter();
  Node* a = t->SceneRoot()->AddChild("A");
  Node* b = t->SceneRoot()->AddChild("B");
  CachedComponent<Marker> cache;
  // A miss has to be forgotten too: the next look-up on this node must find the Marker added in
  // between.
  EXPECT_EQ(cache.Get(a), nullptr);
  auto* onA = a->AddComponent<Marker>();
  EXPECT_EQ(cache.Get(a), onA);  // added after the first look
  a->SetActive(false);
  // Being inactive doesn't hide a component from the look-up.
  EXPECT_EQ(cache.Get(a), onA);
  EXPECT_EQ(cache.Get(b), nullptr);  // another node
  auto* onB = b->AddComponent<Marker>();
  EXPECT_EQ(cache.Get(b), onB);
  Destroy(onB);
  // The component is removed at the end of the frame; after that the cache must not hand out its
  // old pointer.
  t->Step();
  EXPECT_EQ(cache.Get(b), nullptr);
  EXPECT_EQ(cache.Get(nullptr), nullptr);
  auto loose = std::make_unique<Node>("Loose");  // outside the tree: looked at every time
  EXPECT_EQ(cache.Get(loose.get()), nullptr);
  auto* onLoose = loose->AddComponent<Marker>();
  EXPECT_EQ(cache.Get(loose.get()), onLoose);
}

// The tag is taken by value, so the coroutine keeps its own copy while it is suspended; a
// reference to the caller's temporary would dangle after the first wait.
Routine Waiter(std::vector<std::string>* log, std::string tag, double seconds, bool realtime) {
  co_await (realtime ? WaitRealtime(seconds) : Wait(seconds));
  log->push_back(tag + "@" + std::to_string(Time::frameCount()));
}

TEST(Runtime, SecondsWaitOnGameTimeAndRealtimeWaitsIgnoreTheTimeScale) {
  TestApp t;
  auto scope = t.Enter();
  std::vector<std::string> log;
  auto& host = t->Routines();
  // Set before the routines start, so the whole of both waits runs at half speed of game time.
  t->GetClock().timeScale = 0.5f;
  host.StartRoutine(Waiter(&log, "game", 1.0, false));
  host.StartRoutine(Waiter(&log, "real", 1.0, true));
  t->RunFor(1.0);  // one second of game time is two seconds of real time here
  // At 60 frames a second, one real second is over in frame 60. Game time moves half as fast and
  // needs 120 frames for its second.
  EXPECT_EQ(log, (std::vector<std::string>{"real@60", "game@120"}));
}

Routine FrameWaiter(std::vector<std::string>* log, std::string tag) {
  co_await NextFrame();
  log->push_back(tag + "@" + std::to_string(Time::frameCount()));
}

TEST(Runtime, RoutinesDueInOneFrameRunInTheOrderOfTheirWaitsNotOfTheirWakeTimes) {
  TestApp t;  // frames of 1/60 s: 0.02 s and 0.03 s are both reached in frame 2
  auto scope = t.Enter();
  std::vector<std::string> log;
  auto& host = t->Routines();
  // Started before "sooner" although it wakes later. Both are due in the same frame, so the order
  // of starting decides.
  host.StartRoutine(Waiter(&log, "later", 0.03, false));
  host.StartRoutine(Waiter(&log, "sooner", 0.02, false));
  host.StartRoutine(Waiter(&log, "next round", 0.05, false));
  // Stopped while its wait is pending, so its entry must not show up when 0.02 s is reached.
  host.StartRoutine(Waiter(&log, "stopped", 0.02, false)).Stop();
  // Brings game time to about 0.017 s, short of all the waits, so the next-frame routine below
  // starts later than the timers and still has to run ahead of them.
  t->Step();
  host.StartRoutine(FrameWaiter(&log, "next frame"));  // next-frame waits come before timers
  t->RunFor(0.1);
  // Frame 2 ends at about 0.033 s, past both 0.02 and 0.03. The wait of 0.05 s is reached one
  // frame later, at three sixtieths of a second.
  EXPECT_EQ(log, (std::vector<std::string>{"next frame@2", "later@2", "sooner@2", "next round@3"}));
}

// The condition reads the flag through the pointer each time it is asked, so it sees a change made
// between frames.
Routine ConditionWaiter(bool* flag, int* resumedFrame) {
  co_await Until([flag] { return *flag; });
  *resumedFrame = static_cast<int>(Time::frameCount());
}

// Ends after three fixed steps, so any further steps in the same frame must leave the count alone.
Routine FixedWaiter(int* fixedSteps) {
  for (int i = 0; i < 3; ++i) {
    co_await FixedStep();
    ++*fixedSteps;
  }
}

TEST(Runtime, ConditionAndFixedStepWaits) {
  TestApp t;
  auto scope = t.Enter();
  bool flag = false;
  int frame = -1, fixed = 0;
  t->Routines().StartRoutine(ConditionWaiter(&flag, &frame));
  t->Routines().StartRoutine(FixedWaiter(&fixed));
  t->Step();
  t->Step();
  // Two frames have passed with the condition false, so the start value must still be there.
  EXPECT_EQ(frame, -1);
  flag = true;
  t->Step();
  // The flag was set between frames 2 and 3, and the wait ends in the first frame that finds it
  // true.
  EXPECT_EQ(frame, 3);
  t->Step(0.1f);  // five fixed steps in one frame; the routine needed three
  EXPECT_EQ(fixed, 3);
}

// Has work in the next `busySteps` fixed steps, and notes the fixed time of each.
class Countdown : public AppSystem {
 public:
  // The test sets this between frames to give the system work; at 0 the system reports none.
  int busySteps = 0;
  std::vector<double> seen;
  bool HasFixedStepWork() const override { return busySteps > 0; }
  // Counts down without a check of its own. A call while there is no work would take the count
  // below 0 and add a time to `seen`, which the test would notice.
  void AfterFixedStep() override {
    --busySteps;
    seen.push_back(App::Current().GetClock().fixedTime);
  }
};

class EveryFixedStep : public Component {
 public:
  std::vector<double> seen;
  // Having this hook gives its App something to do in each fixed step, which makes it the
  // yardstick for the idle one.
  void FixedUpdate() override { seen.push_back(App::Current().GetClock().fixedTime); }
};

// Both Apps get the same frame lengths. One has a component with work in every fixed step, the
// other a system that mostly has none, and their fixed clocks must agree after each frame.
TEST(Runtime, FixedStepsWithNothingToDoMoveTheClockExactlyAsBusyOnesDo) {
  TestApp idle, busy;
  auto owned = std::make_unique<Countdown>();
  // The pointer is taken before ownership moves to the App, so the test can still set the work and
  // read the times.
  Countdown* countdown = owned.get();
  idle->AddSystem(std::move(owned));
  EveryFixedStep* every = nullptr;
  {
    auto scope = busy.Enter();
    every = busy->SceneRoot()->AddChild("Every")->AddComponent<EveryFixedStep>();
  }
  auto frames = [&](std::vector<float> lengths) {
    for (float length : lengths) {
      // No scope is open here although the hooks ask for App::Current(), so Step has to make its
      // own App the current one.
      idle->Step(length);
      busy->Step(length);
      // Compared exactly, not nearly. Jumping over idle steps with one multiplication could round
      // differently from adding them one at a time, and the two clocks would drift apart.
      EXPECT_EQ(idle->GetClock().fixedTime, busy->GetClock().fixedTime);
    }
  };
  // The lengths are no whole multiples of the 0.02 s step, and 0.013 is shorter than one, so the
  // remainder carried between frames has to match as well.
  frames({0.25f, 0.013f, 0.1f});
  EXPECT_TRUE(countdown->seen.empty());
  countdown->busySteps = 3;
  // Marks where the busy App's list stands when the work begins, so that the three times compared
  // below are those of the same steps.
  const size_t before = every->seen.size();
  frames({0.25f, 0.25f, 0.07f});
  // Called in its three busy steps only, each at the time the busy App's step had.
  ASSERT_EQ(countdown->seen.size(), 3u);
  EXPECT_EQ(countdown->seen, std::vector<double>(every->seen.begin() + static_cast<std::ptrdiff_t>(before),
                                                 every->seen.begin() + static_cast<std::ptrdiff_t>(before) + 3));
}

// Pushes the id on entry and its negative at the end. With 0 seconds it doesn't suspend at all, so
// both are pushed before the parent goes on.
Routine Child(std::vector<int>* order, int id, double seconds) {
  order->push_back(id);
  if (seconds > 0) co_await Wait(seconds);
  order->push_back(-id);
}

Routine Parent(std::vector<int>* order) {
  co_await Child(order, 1, 0.5);
  co_await Child(order, 2, 0);  // finishes at once: the parent carries on in the same frame
  // Each child finishes without suspending. If every return to the parent nested another call,
  // this many rounds would use up the stack.
  for (int i = 0; i < 100000; ++i) co_await Child(order, 3, 0);  // no stack growth
  order->push_back(99);
}

TEST(Runtime, AwaitingRoutinesInSequenceIncludingManyImmediateOnes) {
  TestApp t;
  auto scope = t.Enter();
  std::vector<int> order;
  auto h = t->Routines().StartRoutine(Parent(&order));
  // StartRoutine runs the routine right away as far as its first real wait, which is inside the
  // first child.
  EXPECT_EQ(order, (std::vector<int>{1}));
  t->RunFor(0.6);
  EXPECT_TRUE(h.IsDone());
  // Two entries from each of the first two children, two from each of the 100000 in the loop, and
  // the final 99.
  EXPECT_EQ(order.size(), 2u + 2u + 200000u + 1u);
  EXPECT_EQ(order.back(), 99);
}

Routine Forever(int* ticks) {
  for (;;) {
    co_await NextFrame();
    ++*ticks;
  }
}

// Waits on a routine that another owner runs. It has to carry on when that routine is stopped from
// outside, not just when it finishes.
Routine AwaitOther(RoutineHandle other, bool* resumed) {
  co_await other;
  *resumed = true;
}

TEST(Runtime, RoutinesEndWithTheirComponentAndWaitersCarryOn) {
  TestApp t;
  auto scope = t.Enter();
  Node* n = t->SceneRoot()->AddChild("Owner");
  auto* c = n->AddComponent<Component>();
  int ticks = 0;
  bool resumed = false;
  // Owned by the component, while the one waiting for it belongs to the App and so outlives the
  // node.
  auto h = c->StartRoutine(Forever(&ticks));
  t->Routines().StartRoutine(AwaitOther(h, &resumed));
  t->Step();
  t->Step();
  EXPECT_EQ(ticks, 2);
  Destroy(n);
  EXPECT_NE(t->SceneRoot()->FindOrNull("Owner"), nullptr);  // still there until the frame ends
  t->Step();
  EXPECT_EQ(t->SceneRoot()->FindOrNull("Owner"), nullptr);
  // Read after the frame that removed the node, because the routine may still have run in that
  // frame. From here on the count must stand still.
  int afterDestroy = ticks;
  t->Step();
  t->Step();
  EXPECT_EQ(ticks, afterDestroy);
  // A routine that was cut short counts as done, which is what lets its waiter carry on.
  EXPECT_TRUE(h.IsDone());
  EXPECT_TRUE(resumed);
}

TEST(Runtime, DelayedDestroyHappensAtTheEndOfTheFrameThatReachesTheDelay) {
  std::vector<std::string> j;  // outlives the App, whose end still reports OnDestroy
  TestApp t;
  auto scope = t.Enter();
  Node* n = t->SceneRoot()->AddChild("Late");
  n->AddComponent<Recorder>(&j);
  // Turns false once the node is gone, so the test can ask about it without touching a dead
  // pointer.
  Weak<Node> weak(n);
  Destroy(n, 1.0f);
  t->RunFor(0.9);
  EXPECT_TRUE(weak);
  // Brings the total to 1.1 s, past the delay of one second.
  t->RunFor(0.2);
  EXPECT_FALSE(weak);
  EXPECT_NE(std::find(j.begin(), j.end(), "Late.OnDestroy"), j.end());
}

// Queues the destroy of another node, `delay` seconds on, when it is destroyed itself.
class PassesItOn : public Component {
 public:
  PassesItOn(Node* next, float delay) : next_(next), delay_(delay) {}
  // Queues a new destroy while the runtime is in the middle of carrying out another, so the queue
  // has to cope with growing at that moment.
  void OnDestroy() override { Destroy(next_, delay_); }

 private:
  Node* next_;
  float delay_;
};

// Covers destroys queued out of order, with no delay among delayed ones, and from inside another
// destroy.
TEST(Runtime, EveryQueuedDestroyHappensAtTheEndOfTheFirstFrameThatReachesItsDelay) {
  TestApp t;
  auto scope = t.Enter();
  auto add = [&](const char* name) { return Weak<Node>(t->SceneRoot()->AddChild(name)); };
  // Weak handles, because the test has to see when each node goes and keeps asking after that.
  Weak<Node> late = add("Late"), soon = add("Soon"), now = add("Now"), same = add("Same"), next = add("Next");
  // Forms a chain: the end of `soon` queues `same` with no delay, and the end of `same` queues
  // `next` half a second on.
  soon->AddComponent<PassesItOn>(same.get(), 0.0f);
  same->AddComponent<PassesItOn>(next.get(), 0.5f);
  Destroy(late.get(), 2.0f);
  Destroy(soon.get(), 1.0f);  // queued after a later one
  t->RunFor(0.5);
  Destroy(now.get());  // queued while others wait for their delays
  t->Step();
  EXPECT_FALSE(now);
  EXPECT_TRUE(late && soon && same && next);
  // When each goes: `soon` at 1 s, `same` from its OnDestroy in that frame, `next` half a second on.
  auto goneAt = [&](const Weak<Node>& n) {
    // The limit of 3 s makes a destroy that doesn't come fail the test instead of running forever.
    EXPECT_TRUE(t->RunUntil([&] { return !n; }, 3.0));
    return t->GetClock().time;
  };
  // A destroy waits for the end of a frame, so it may be up to one frame late; the tiny extra
  // covers rounding.
  const double frame = 1.0 / 60.0 + 1e-6;
  // The waits below follow the order in which the nodes are due, about 1, 1.5 and 2 s. Time just
  // moves on, so asking for a later one first would spoil the times of the others.
  const double soonAt = goneAt(soon);
  EXPECT_NEAR(soonAt, 1.0, frame);
  // No Step in between: with a delay of 0 it has to go in the very frame that took `soon`.
  EXPECT_FALSE(same);
  EXPECT_NEAR(goneAt(next) - soonAt, 0.5, frame);
  EXPECT_NEAR(goneAt(late), 2.0, frame);
}

TEST(Runtime, ActivationDeliversEnableAndDisableThroughTheSubtree) {
  std::vector<std::string> j;  // outlives the App, whose end still reports OnDestroy
  TestApp t;
  auto scope = t.Enter();
  auto tree = std::make_unique<Node>("Top");
  tree->AddComponent<Recorder>(&j);
  Node* child = tree->AddChild("Child");
  child->AddComponent<Recorder>(&j);
  Node* hidden = tree->AddChild("Hidden");
  // Switched off before it gets its component and before the tree is attached, so the component
  // isn't woken when the others are.
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>(&j);
  EXPECT_TRUE(j.empty());  // nothing comes alive before it joins the tree
  Node* top = t->SceneRoot()->AddChild(std::move(tree));
  EXPECT_EQ(j, (std::vector<std::string>{"Top.Awake", "Top.OnEnable", "Child.Awake", "Child.OnEnable"}));
  j.clear();
  top->SetActive(false);
  // Hidden is missing because it was not live: a component hears OnDisable just after an OnEnable.
  EXPECT_EQ(j, (std::vector<std::string>{"Top.OnDisable", "Child.OnDisable"}));
  j.clear();
  top->SetActive(true);
  hidden->SetActive(true);
  // Top and Child were woken before, so they get OnEnable alone. Hidden is live for the first
  // time, and its delayed Awake comes first.
  EXPECT_EQ(j, (std::vector<std::string>{"Top.OnEnable", "Child.OnEnable", "Hidden.Awake", "Hidden.OnEnable"}));
}

// Notes its Start and OnReuse only, so it settles after its first frame.
class StartNoter : public Component {
 public:
  explicit StartNoter(std::vector<std::string>* journal) : journal_(journal) {}
  void Start() override { journal_->push_back(NodeName() + ".Start"); }
  void OnReuse() override { journal_->push_back(NodeName() + ".OnReuse"); }
  void OnEnable() override { journal_->push_back(NodeName() + ".OnEnable"); }
  void OnDisable() override { journal_->push_back(NodeName() + ".OnDisable"); }

 private:
  std::vector<std::string>* journal_;
};

class ReuseRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  // Adds the one callback Recorder doesn't note and writes to the same inherited journal, so the
  // order among all of them can be checked.
  void OnReuse() override { journal_->push_back(NodeName() + ".OnReuse"); }
};

// Takes a subtree with a running routine, a settled component and a never woken one through Keep
// and Reuse, and looks at what each of them hears.
TEST(Runtime, AKeptSubtreeStopsItsRoutinesAndComesBackAsANewOneWouldStartingAgainInTheNextFrame) {
  std::vector<std::string> j;
  TestApp t;
  auto scope = t.Enter();
  Node* top = t->SceneRoot()->AddChild("Top");
  auto* recorder = top->AddComponent<ReuseRecorder>(&j);
  top->AddChild("Child")->AddComponent<StartNoter>(&j);  // settled after its first frame
  Node* never = top->AddChild("Never");
  // Off before its component is added and left off, so nothing under this node may appear in the
  // lists below.
  never->SetActive(false);
  never->AddComponent<StartNoter>(&j);
  int ticks = 0;
  RoutineHandle routine = recorder->StartRoutine(Forever(&ticks));
  t->Step();
  t->Step();
  j.clear();
  top->Keep();
  // The routine ends inside Keep itself, with no frame needed.
  EXPECT_TRUE(routine.IsDone());
  EXPECT_EQ(j, (std::vector<std::string>{"Top.OnDisable", "Child.OnDisable"}));
  j.clear();
  const int ticksKept = ticks;
  t->Step();
  EXPECT_TRUE(j.empty()) << "a kept subtree is not called";
  EXPECT_EQ(ticks, ticksKept);

  // Awake is missing from what follows, because both components had theirs in their first use.
  top->Reuse();
  EXPECT_EQ(j, (std::vector<std::string>{"Top.OnReuse", "Child.OnReuse", "Top.OnEnable", "Child.OnEnable"}))
      << "every OnReuse while the subtree is off; a component never woken still has its Awake to come";
  j.clear();
  t->Step();
  // Asserted, because the next lines index the first two entries.
  ASSERT_GE(j.size(), 3u);
  // Both had started before Keep, so a second Start shows that Reuse reset that. Child is the
  // harder case, since it had already settled and left the frame's work.
  EXPECT_EQ(j[0], "Top.Start");
  EXPECT_EQ(j[1], "Child.Start");
  EXPECT_NE(std::find(j.begin(), j.end(), "Update"), j.end());
  j.clear();
  t->Step();
  EXPECT_EQ(std::count(j.begin(), j.end(), "Child.Start") + std::count(j.begin(), j.end(), "Top.Start"), 0)
      << "Start runs once a use";
}

// Destroys its own node when woken, and notes, when destroyed, whether its node's children were
// already marked.
class SelfDestroyer : public Component {
 public:
  explicit SelfDestroyer(std::vector<std::string>* journal) : journal_(journal) {}
  std::vector<std::string>* journal_;
  // Runs while the node is still being attached, so the destroy is queued before the rest of the
  // subtree has been woken.
  void Awake() override { Destroy(node()); }
  void OnDestroy() override {
    // The count is checked first, so Child(0) is not asked of a node without children.
    bool marked = node()->ChildCount() > 0 && node()->Child(0)->IsDestroying();
    journal_->push_back(marked ? "children marked" : "children not marked");
  }
};

TEST(Runtime, ADestroyedSubtreeStaysUntilTheFrameEndsThenEveryWokenComponentHearsItOnce) {
  std::vector<std::string> j;  // outlives the App, whose end still reports OnDestroy
  TestApp t;
  auto scope = t.Enter();
  auto tree = std::make_unique<Node>("Top");
  tree->AddComponent<SelfDestroyer>(&j);
  tree->AddChild("Child")->AddComponent<Recorder>(&j);
  Node* hidden = tree->AddChild("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>(&j);
  // The pointer stays good until the Step below although the node has already asked for its own
  // destroy, since removal waits for the end of the frame.
  Node* top = t->SceneRoot()->AddChild(std::move(tree));
  Weak<Node> weak(top);
  // Destroyed while being woken: the rest of the subtree still comes alive.
  EXPECT_EQ(j, (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
  j.clear();
  t->Step();
  EXPECT_FALSE(weak);
  EXPECT_EQ(t->SceneRoot()->ChildCount(), 0u);
  std::erase_if(j, [](const std::string& e) {  // the frame's own calls before its end
    return e == "Child.Start" || e == "FixedUpdate" || e == "Update" || e == "LateUpdate";
  });
  // The never-woken component hears nothing.
  EXPECT_EQ(j, (std::vector<std::string>{"children marked", "Child.OnDisable", "Child.OnDestroy"}));
}

// Classes for the look-up by class: a base, two classes of it, and an interface beside them.
class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
class Rolls {
 public:
  virtual ~Rolls() = default;
};
// Rolls isn't a Component, so finding one means going sideways from the component to its other
// base.
class Ball : public Round, public Rolls {};

TEST(Runtime, ALookUpByClassFindsTheFirstComponentThatIsOneOnEveryNodeAlike) {
  TestApp t;
  auto scope = t.Enter();
  // Asked in this order, each class's answer for a T is worked out once and must not leak into
  // another class's.
  Node* a = t->SceneRoot()->AddChild("A");
  auto* square = a->AddComponent<Square>();
  // Second on the node, so it is the answer just where Square doesn't fit.
  auto* ball = a->AddComponent<Ball>();
  Node* b = t->SceneRoot()->AddChild("B");
  auto* round = b->AddComponent<Round>();
  // The first pass works the answers out and the second asks again once they are known; both must
  // agree.
  for (int pass = 0; pass < 2; ++pass) {
    // Both components are Shapes, and the one added first wins.
    EXPECT_EQ(a->GetComponent<Shape>(), square);
    EXPECT_EQ(a->GetComponent<Round>(), ball);
    // The cast matters: the Rolls part of a Ball is a different base from its Component part, and
    // the look-up has to return a pointer to that part.
    EXPECT_EQ(a->GetComponent<Rolls>(), static_cast<Rolls*>(ball));
    EXPECT_EQ(b->GetComponent<Round>(), round);
    // Round itself is no Rolls, although Ball, which derives from it, is. An answer kept for Ball
    // must not be used here.
    EXPECT_EQ(b->GetComponent<Rolls>(), nullptr);
    EXPECT_EQ(b->GetComponent<Square>(), nullptr);
    EXPECT_EQ(t->SceneRoot()->GetComponentsInChildren<Shape>().size(), 3u);
  }
}

TEST(Runtime, FindFollowsPathsAndTheStrictFormLogsWhatItTried) {
  TestApp t;
  auto scope = t.Enter();
  Node* w = t->SceneRoot()->AddChild("Window");
  w->AddChild("Panel")->AddChild("Text");
  // Switched off to show that paths lead through inactive nodes as well.
  w->Find("Panel")->SetActive(false);
  EXPECT_EQ(w->Find("Panel/Text")->Name(), "Text");
  EXPECT_EQ(w->FindOrNull("Panel/Nope"), nullptr);
  // FindOrNull has just missed, and a miss there must leave no error behind. The check has to
  // stand before the strict Find below, which logs one.
  EXPECT_EQ(t->Log().CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(w->Find("Panel/Nope"), nullptr);
  // The message names the last node that was found and the part that was missing, not just the
  // whole path.
  EXPECT_TRUE(t->Log().Contains("no 'Nope' under 'Window/Panel'"));
  EXPECT_EQ(w->Find("Panel/Text")->Path(), "Window/Panel/Text");
}

TEST(Runtime, ListsLongerThanANodesOwnRoomKeepTheirOrderThroughMovesAndDestroys) {
  // A node holds its first few children and components itself and the rest on the heap.
  TestApp t;
  auto scope = t.Enter();
  Node* row = t->SceneRoot()->AddChild("Row");
  std::vector<Square*> squares;
  // Nine of each goes beyond what a node holds itself, so the moves and removals below work on the
  // longer form of both lists.
  for (int i = 0; i < 9; ++i) {
    row->AddChild("C" + std::to_string(i));
    squares.push_back(row->AddComponent<Square>());
  }
  row->Child(8)->SetSiblingIndex(0);
  // The move has made the order C8 C0 C1 C2 C3 and so on, so index 4 is C3, not C4.
  Destroy(row->Child(4));
  Destroy(squares[2]);
  t->Step();
  std::string names;
  for (auto& child : row->Children()) names += child->Name() + " ";
  EXPECT_EQ(names, "C8 C0 C1 C2 C4 C5 C6 C7 ");
  ASSERT_EQ(row->Components().size(), 8u);
  // With the third Square gone, the later ones have moved down by one: index 2 holds the fourth
  // and index 7 the ninth.
  EXPECT_EQ(row->Components()[2].get(), squares[3]);
  EXPECT_EQ(row->Components()[7].get(), squares[8]);
  // C0, which has stood behind C8 since the move. Taking it out leaves seven of the eight
  // children.
  Node* moved = row->Child(1);
  moved->SetParent(t->SceneRoot());
  EXPECT_EQ(row->ChildCount(), 7u);
  EXPECT_EQ(t->SceneRoot()->Find("C0"), moved);
}

class Counter : public Component {
 public:
  // Answers for the App that is current at the call, so the same line gives different objects
  // under different scopes.
  static Counter* instance() { return InstanceOf<Counter>(); }
  int value = 0;
  // Registers with the App in which it wakes. OnDestroy must undo it, or the App would keep a
  // pointer to a dead component.
  void Awake() override { App::Current().Set(this); }
  void OnDestroy() override { App::Current().Clear(this); }
};

TEST(Runtime, TwoAppsKeepSeparateInstancesClocksAndRandomSources) {
  // Both get the same seed, so the draws at the end can be compared.
  TestApp a(1), b(1);
  Counter *ca, *cb;
  {
    auto s = a.Enter();
    ca = a->SceneRoot()->AddChild("C")->AddComponent<Counter>();
    ca->value = 1;
  }
  {
    auto s = b.Enter();
    cb = b->SceneRoot()->AddChild("C")->AddComponent<Counter>();
    cb->value = 2;
  }
  a->Step();
  a->Step();
  // Each value is read under its own App's scope, after both Counters exist, so the second one
  // can't have replaced the first.
  int fromA, fromB;
  {
    auto s = a.Enter();
    fromA = Counter::instance()->value;
  }
  {
    auto s = b.Enter();
    fromB = Counter::instance()->value;
  }
  EXPECT_EQ(fromA, 1);
  EXPECT_EQ(fromB, 2);
  EXPECT_EQ(a->GetClock().frameCount, 2);
  // Stepping one App must leave the other's clock where it was.
  EXPECT_EQ(b->GetClock().frameCount, 0);
  EXPECT_EQ(a->Rng().Range(0, 1000000), b->Rng().Range(0, 1000000));  // same seed, same draws
}

struct Tally {
  int value = 0;
};

TEST(Runtime, InstancesAndServicesAreKeptPerKindAndPerApp) {
  TestApp a(1), b(1);
  // These aren't attached to any node, so their Awake doesn't register them and the test sets them
  // by hand.
  Counter one, other;
  a->Set(&one);
  // The kind is the template argument, not the object's class: the same class is stored here as a
  // Component, beside the Counter.
  a->Set<Component>(&other);  // another kind, even a base of the first
  EXPECT_EQ(a->Get<Counter>(), &one);
  EXPECT_EQ(a->Get<Component>(), &other);
  EXPECT_EQ(b->Get<Counter>(), nullptr);
  // The kind comes from the pointer's type, Counter here, and the pointer isn't the one kept for
  // that kind, so nothing is cleared. This lets an old instance go without removing its successor.
  a->Clear(&other);  // not the Counter of this App: it stays
  EXPECT_EQ(a->Get<Counter>(), &one);
  a->Clear(&one);
  EXPECT_EQ(a->Get<Counter>(), nullptr);
  a->Service<Tally>().value = 5;
  EXPECT_EQ(a->Service<Tally>().value, 5);  // made once, on first use
  // The other App makes a Tally of its own, which starts at 0.
  EXPECT_EQ(b->Service<Tally>().value, 0);
}

TEST(Runtime, ScreensReplaceTheSceneButKeepWhatIsKeptAcrossScreens) {
  // Static, so each name is registered once and stays registered as long as the process runs.
  static const ScreenRegistration first("TestFirst", [](Node* root) { root->AddChild("FirstThing"); });
  static const ScreenRegistration second("TestSecond", [](Node* root) { root->AddChild("SecondThing"); });
  TestApp t;
  auto scope = t.Enter();
  SceneManager::LoadScene("TestFirst");
  t->Step();
  Node* keep = t->SceneRoot()->AddChild("Services");
  // Moves the node out of the scene's tree: it is found under the persistent root after the next
  // screen has loaded.
  DontDestroyOnLoad(keep);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestFirst");
  SceneManager::LoadScene("TestSecond");
  t->Step();
  EXPECT_EQ(t->SceneRoot()->FindOrNull("FirstThing"), nullptr);
  EXPECT_NE(t->SceneRoot()->FindOrNull("SecondThing"), nullptr);
  EXPECT_NE(t->PersistentRoot()->FindOrNull("Services"), nullptr);
  SceneManager::LoadScene("NoSuchScreen");
  t->Step();
  EXPECT_TRUE(t->Log().Contains("No screen named 'NoSuchScreen'"));
  // A failed load keeps the screen that was there.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSecond");
}

TEST(Runtime, TemplatesAreBuiltByPathAndComeAliveWhenAttached) {
  // The builder makes a fresh tree on each call and hands over its ownership, so no two windows
  // share nodes.
  static const TemplateRegistration reg("Test/Window", [] {
    auto root = std::make_unique<Node>("Window");
    root->AddChild("Panel")->AddChild("OK");
    return root;
  });
  TestApp t;
  auto scope = t.Enter();
  Node* w = Templates::Instantiate("Test/Window", t->SceneRoot());
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->Find("Panel/OK"), nullptr);
  // An unknown path gives null and a log entry, so a caller has to check the result before using
  // it.
  EXPECT_EQ(Templates::Instantiate("Test/Missing", t->SceneRoot()), nullptr);
  EXPECT_TRUE(t->Log().Contains("No template 'Test/Missing'"));
}

}  // namespace
}  // namespace coinpath
