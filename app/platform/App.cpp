// The App and its frame: poll → fixed steps → Update → routines → LateUpdate → render →
// end-of-frame routines → deferred destroys and screen loads.
#include "platform/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "BuildSettings.h"
#include "platform/Files.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Templates.h"

namespace coinpath {

namespace {
thread_local App* g_current = nullptr;
constexpr double kEpsilon = 1e-9;
}  // namespace

App& App::Current() {
  if (!g_current) {
    std::fprintf(stderr, "coinpath: no App is running; game code was called outside a frame\n");
    std::abort();
  }
  return *g_current;
}

App* App::CurrentOrNull() { return g_current; }

App::Scope::Scope(App& app) : previous_(g_current) { g_current = &app; }
App::Scope::~Scope() { g_current = previous_; }

App::App(AppOptions options) : options_(std::move(options)), random_(options_.seed) {
  Scope scope(*this);
  log_.echo = options_.echoLog;
  log_.echoPrefix = options_.logPrefix;

  dataPath_ = options_.dataDir.empty() ? Files::DefaultDataFolder() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataPath_, ec);
  if (ec) Debug::LogError("Could not create the data folder " + dataPath_.string() + ": " + ec.message());

  if (!options_.contentDir.empty()) {
    contentPath_ = options_.contentDir;
  } else if (const char* env = std::getenv("COINPATH_CONTENT"); env && *env) {
    contentPath_ = env;
  } else if (auto beside = Files::ExecutableFolder() / "content"; Files::Exists(beside)) {
    contentPath_ = beside;
  } else {
    contentPath_ = build::kContentDir;
  }

  prefs_ = std::make_unique<Preferences>(dataPath_ / "prefs.json");
  settings_ = std::make_unique<Settings>();
  settings_->Load(dataPath_, options_.settings);

  world_ = std::make_unique<Node>("World");
  world_->AttachTo(this);
  sceneRoot_ = world_->AddChild("Scene");
  persistentRoot_ = world_->AddChild("DontDestroyOnLoad");
}

App::~App() {
  Scope scope(*this);
  world_->MarkDestroying();
  world_->DeliverDestroy();
  world_.reset();
  routines_.StopAllRoutines();
  systems_.clear();
  instances_.clear();
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
}

Preferences& App::Prefs() { return *prefs_; }
Settings& App::GetSettings() { return *settings_; }

void App::AddSystem(std::unique_ptr<AppSystem> system) {
  fixedStepSystems_.push_back(system.get());
  systems_.push_back(std::move(system));
}

template <unsigned char Hook>
bool App::HookDone(const Component* c) {
  return (c->emptyHooks_ & Hook) != 0;
}

template <unsigned char Hook>
bool App::Calls(const Component* c) const {
  if (HookDone<Hook>(c)) return false;
  // Nothing switched, woke, moved or went since the frame's lists were all live and started.
  if (treeVersion_ == listsLiveAt_) return true;
  return c->started_ && c->IsActiveAndEnabled();
}

void App::RebuildLiveLists() {
  liveListsStale_ = false;
  liveListsHoldLeavers_ = false;
  toStart_.clear();
  fixedLive_.clear();
  updateLive_.clear();
  lateLive_.clear();
  // A settled component would be left out anyway, so parts of the tree without one are skipped.
  auto worthAVisit = [](const Node* n) { return n->activeSelf_ && !n->destroying_ && n->unsettled_ > 0; };
  std::vector<const Node*>& stack = walkScratch_;
  stack.clear();
  if (worthAVisit(world_.get())) stack.push_back(world_.get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // The children go on the stack first, but are visited after this node's components.
    int unsettledBelow = 0;
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) {
      unsettledBelow += (*it)->unsettled_;
      if (worthAVisit(it->get())) stack.push_back(it->get());
    }
    if (n->unsettled_ == unsettledBelow) continue;  // all of this node's own components are settled
    for (auto& owned : n->components_) {
      Component* c = owned.get();
      if (!c->unsettled_ || !c->awoken_ || !c->enabled_ || c->destroying_) continue;
      if (!c->started_) toStart_.push_back(c);
      if (!HookDone<Component::kNoFixedUpdate>(c)) fixedLive_.push_back(c);
      if (!HookDone<Component::kNoUpdate>(c)) updateLive_.push_back(c);
      if (!HookDone<Component::kNoLateUpdate>(c)) lateLive_.push_back(c);
    }
  }
}

template <class Gone>
void App::DropFromLists(Gone gone) {
  for (auto* list : {&toStart_, &fixedLive_, &updateLive_, &lateLive_}) std::erase_if(*list, gone);
}

void App::DropDestroyed() {
  if (!liveListsHoldDestroyed_) return;
  liveListsHoldDestroyed_ = false;
  if (liveListsStale_) return;  // they are made again before they are read
  DropFromLists([](const Component* c) { return c->destroying_; });
}

void App::DropLeavers() {
  liveListsHoldLeavers_ = false;
  DropFromLists([](const Component* c) { return !c->IsActiveAndEnabled(); });
}

template <class Done>
void App::LetGo(std::vector<Component*>& list, Done done) {
  // The list lets go of the components it is done with, keeping the order of the others; one done
  // with every list settles and leaves its nodes' counts.
  std::erase_if(list, [&done](Component* c) {
    if (!done(c)) return false;
    if (c->unsettled_ && c->Settled()) {
      c->unsettled_ = false;
      c->node_->AddUnsettled(-1);
    }
    return true;
  });
}

void App::DropFinished() {
  // Only the lists that a component was done with this frame are gone through.
  const unsigned char finished = listsHoldFinished_;
  if (!finished) return;
  listsHoldFinished_ = 0;
  if (finished & kStartedOne) LetGo(toStart_, [](const Component* c) { return c->started_; });
  if (finished & Component::kNoFixedUpdate)
    LetGo(fixedLive_, [](const Component* c) { return HookDone<Component::kNoFixedUpdate>(c); });
  if (finished & Component::kNoUpdate)
    LetGo(updateLive_, [](const Component* c) { return HookDone<Component::kNoUpdate>(c); });
  if (finished & Component::kNoLateUpdate)
    LetGo(lateLive_, [](const Component* c) { return HookDone<Component::kNoLateUpdate>(c); });
}

void App::Step() { Step(options_.frameDelta); }

void App::Step(float realDelta) {
  Scope scope(*this);
  float real = std::clamp(realDelta, 0.0f, clock_.maximumDeltaTime);
  clock_.unscaledDeltaTime = real;
  clock_.deltaTime = real * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += real;
  clock_.frameCount++;
  scheduler_.BeginFrame(clock_.frameCount, clock_.time, clock_.unscaledTime);

  for (auto& s : systems_) s->Poll();
  scheduler_.DrainReady();

  // The frame's components as the tree stands now: the lists are made again only when a change
  // since the last frame touched an unsettled component, other than one that can only make
  // components stop being live, after which they only lose those; components that come alive
  // during the frame join them in the next one.
  if (liveListsStale_) RebuildLiveLists();
  else if (liveListsHoldLeavers_) DropLeavers();
  listsLiveAt_ = treeVersion_;
  for (Component* c : toStart_)
    if (!c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      listsHoldFinished_ |= kStartedOne;
      c->Start();
    }

  RunFixedSteps();

  for (Component* c : updateLive_)
    if (Calls<Component::kNoUpdate>(c)) c->Update();
  scheduler_.RunFrameRoutines();
  for (Component* c : lateLive_)
    if (Calls<Component::kNoLateUpdate>(c)) c->LateUpdate();
  DropFinished();

  for (auto& s : systems_) s->Render();
  scheduler_.RunEndOfFrame();

  ProcessDestroys();
  ProcessSceneLoad();
}

void App::RunFixedSteps() {
  fixedAccumulator_ += clock_.deltaTime;
  // Most components have no FixedUpdate; those are left out of the frame's fixed steps, and those
  // found empty (or pausing) in one step are left out of the frame's next ones.
  const float frameDelta = clock_.deltaTime;
  int guard = 0;
  clock_.fixedStepsThisFrame = 0;
  auto due = [&] { return fixedAccumulator_ + kEpsilon >= clock_.fixedDeltaTime && guard++ < 100000; };
  auto clockTakesAStep = [&] {
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.fixedStepsThisFrame++;
  };
  while (due()) {
    clockTakesAStep();
    clock_.inFixedStep = true;
    clock_.deltaTime = clock_.fixedDeltaTime;
    bool ranAnything = false, componentFoundEmpty = false;
    for (Component* c : fixedLive_)
      if (Calls<Component::kNoFixedUpdate>(c)) {
        c->FixedUpdate();
        ranAnything = true;
        componentFoundEmpty = componentFoundEmpty || HookDone<Component::kNoFixedUpdate>(c);
      }
    if (componentFoundEmpty) LetGo(fixedLive_, HookDone<Component::kNoFixedUpdate>);
    bool systemFoundEmpty = false;
    for (size_t i = 0; i < fixedStepSystems_.size(); ++i)
      if (AppSystem* s = fixedStepSystems_[i]; s->HasFixedStepWork()) {
        s->AfterFixedStep();
        ranAnything = true;
        systemFoundEmpty = systemFoundEmpty || s->noFixedStepWork_;
      }
    if (systemFoundEmpty) std::erase_if(fixedStepSystems_, [](const AppSystem* s) { return s->noFixedStepWork_; });
    if (scheduler_.AwaitsFixedStep()) {
      scheduler_.RunFixedStep();
      ranAnything = true;
    }
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
    if (!ranAnything) {
      // A step in which nothing ran left everything as it was, so the frame's other steps would
      // run nothing either: the clock takes them as it takes a busy step, one at a time.
      while (due()) clockTakesAStep();
    }
  }
}

void App::RunFor(double gameSeconds) {
  const double end = clock_.time + gameSeconds;
  const double perFrame = std::max(1e-6, static_cast<double>(options_.frameDelta) *
                                             std::max(clock_.timeScale, 1e-6f));
  long limit = static_cast<long>(gameSeconds / perFrame) + 2;
  while (clock_.time + kEpsilon < end && limit-- > 0) Step();
}

bool App::RunUntil(const std::function<bool()>& done, double maxGameSeconds) {
  const double end = clock_.time + maxGameSeconds;
  long limit = static_cast<long>(maxGameSeconds / std::max(1e-6f, options_.frameDelta)) + 2;
  while (true) {
    {
      Scope scope(*this);
      if (done()) return true;
    }
    if (clock_.time + kEpsilon >= end || limit-- <= 0) return false;
    Step();
  }
}

void App::RunRealtime(float targetFps) {
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration<double>(1.0 / std::max(1.0f, targetFps));
  auto last = clock::now();
  while (!quitRequested_) {
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    Step(dt);
    auto next = now + std::chrono::duration_cast<clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
}

void App::DestroyLater(Object* object, float delay) {
  if (!object || object->destroying_) return;
  const double due = delay > 0 ? clock_.time + delay : -1.0;
  destroys_.push_back({object->AliveToken(), object, due});
  nextDestroyDue_ = std::min(nextDestroyDue_, due);
}

void App::ProcessDestroys() {
  // Most frames have nothing queued, or only wait for a delay to run out: they look at one number.
  if (clock_.time + kEpsilon < nextDestroyDue_) return;
  const auto isDue = [this](const PendingDestroy& d) { return d.due < 0 || clock_.time + kEpsilon >= d.due; };
  // Destroys may queue further destroys (OnDestroy handlers); run until none is due.
  for (int pass = 0; pass < 64 && !destroys_.empty(); ++pass) {
    if (std::none_of(destroys_.begin(), destroys_.end(),
                     [&](const PendingDestroy& d) { return d.alive.expired() || isDue(d); }))
      break;
    std::vector<PendingDestroy> due, later;
    for (auto& d : destroys_) {
      if (d.alive.expired()) continue;
      (isDue(d) ? due : later).push_back(std::move(d));
    }
    destroys_ = std::move(later);
    if (due.empty()) break;
    for (auto& d : due)
      if (!d.alive.expired()) DestroyNow(d.object);
  }
  nextDestroyDue_ = std::numeric_limits<double>::infinity();
  for (const PendingDestroy& d : destroys_) nextDestroyDue_ = std::min(nextDestroyDue_, d.due);
}

void App::DestroyNow(Object* object) {
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (node == world_.get() || node == sceneRoot_ || node == persistentRoot_ || node->destroying_) return;
    if (!node->parent_) {
      Debug::LogError("Destroy: '" + node->Name() + "' is not in the tree");
      return;
    }
    node->MarkDestroying();
    node->DeliverDestroy();
    DropDestroyed();
    node->parent_->FreeDestroyedChild(node);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroying_) return;
    c->destroying_ = true;
    DestroyingComponents(c->unsettled_);
    c->DeliverDestroy();
    DropDestroyed();
    c->node_->RemoveComponent(c);
  }
}

void App::ProcessSceneLoad() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  const ScreenBuilder* builder = Screens::Find(name);
  if (!builder) {
    Debug::LogError("No screen named '" + name + "'");
    return;
  }
  std::vector<Node*> old;
  for (auto& c : sceneRoot_->children_) old.push_back(c.get());
  for (Node* n : old) DestroyNow(n);
  activeScene_ = name;
  (*builder)(sceneRoot_);
}

namespace Time {
double time() { return App::Current().GetClock().time; }
double unscaledTime() { return App::Current().GetClock().unscaledTime; }
float deltaTime() { return App::Current().GetClock().deltaTime; }
float unscaledDeltaTime() { return App::Current().GetClock().unscaledDeltaTime; }
float fixedDeltaTime() { return App::Current().GetClock().fixedDeltaTime; }
float timeScale() { return App::Current().GetClock().timeScale; }
void SetTimeScale(float scale) { App::Current().GetClock().timeScale = std::max(0.0f, scale); }
int64_t frameCount() { return App::Current().GetClock().frameCount; }
int fixedStepsThisFrame() { return App::Current().GetClock().fixedStepsThisFrame; }
}  // namespace Time

}  // namespace coinpath
