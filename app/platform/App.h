// App: one device. Owns its clock, scheduler, scene tree, random source, data folder, preferences,
// settings, services and class-wide instances. `App::Current()` is the App running a frame (or the
// one a Scope names), so several Apps of one online match can run side by side in one process.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace coinpath {

class Component;
class Node;
class Object;
class Preferences;
class Settings;

struct AppOptions {
  std::filesystem::path dataDir;     // the private data folder; empty: the user's data folder
  std::filesystem::path contentDir;  // the game's content; empty: next to the executable
  uint64_t seed = 1;
  bool echoLog = true;
  std::string logPrefix;
  float frameDelta = 1.0f / 60.0f;   // the frame length Step() uses
  std::vector<std::string> settings;  // "key=value" pairs, as given on the command line
};

// A platform part that joins the frame: input, web transfers, room messages, contacts, drawing.
class AppSystem {
 public:
  virtual ~AppSystem() = default;
  virtual void Poll() {}  // start of the frame, before fixed steps
  // After the components' FixedUpdate of every fixed step. The empty default tells the App that
  // this system has nothing to do there, and the App stops calling it; an override never calls it.
  virtual void AfterFixedStep() { noFixedStepWork_ = true; }
  // Whether AfterFixedStep has anything to do in this fixed step; it is called only then. False
  // must mean it would do nothing, and would go on doing nothing until other code runs.
  virtual bool HasFixedStepWork() const { return !noFixedStepWork_; }
  virtual void Render() {}  // after LateUpdate

 private:
  friend class App;
  bool noFixedStepWork_ = false;  // the empty AfterFixedStep ran
};

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current();          // aborts with a message when no App is current
  static App* CurrentOrNull();

  // Makes an App current for a block of code outside its frames (tests, start-up).
  class Scope {
   public:
    explicit Scope(App& app);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    App* previous_;
  };

  // --- frames ---
  void Step();                     // one frame of options.frameDelta real seconds
  void Step(float realDelta);
  void RunFor(double gameSeconds);  // frames until that much game time has passed
  // Frames until `done` holds (checked after every frame) or the game time runs out; true if done.
  bool RunUntil(const std::function<bool()>& done, double maxGameSeconds);
  // The real app's loop: frames paced by the wall clock until Quit().
  void RunRealtime(float targetFps = 60.0f);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  Clock& GetClock() { return clock_; }
  Scheduler& GetScheduler() { return scheduler_; }
  LogBook& Log() { return log_; }
  RandomSource& Rng() { return random_; }
  Preferences& Prefs();
  Settings& GetSettings();
  const std::filesystem::path& DataPath() const { return dataPath_; }
  const std::filesystem::path& ContentPath() const { return contentPath_; }
  // Routines that belong to the App itself rather than to a component.
  RoutineHost& Routines() { return routines_; }

  // --- the tree ---
  Node* World() const { return world_.get(); }
  Node* SceneRoot() const { return sceneRoot_; }          // destroyed when a screen is loaded
  Node* PersistentRoot() const { return persistentRoot_; }  // kept across screens
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Loads a registered screen at the end of this frame.
  void LoadScene(std::string name) { pendingScene_ = std::move(name); }

  // --- class-wide instances (one per App) ---
  template <class T> T* Get() const {
    const size_t slot = KindSlot<T>();
    return slot < instances_.size() ? static_cast<T*>(instances_[slot]) : nullptr;
  }
  template <class T> void Set(T* p) {
    const size_t slot = KindSlot<T>();
    if (slot >= instances_.size()) instances_.resize(slot + 1, nullptr);
    instances_[slot] = p;
  }
  template <class T> void Clear(T* p) {
    const size_t slot = KindSlot<T>();
    if (slot < instances_.size() && instances_[slot] == p) instances_[slot] = nullptr;
  }
  // A plain object owned by the App, made on first use and destroyed with the App.
  template <class T> T& Service() {
    const size_t slot = KindSlot<T>();
    if (slot < services_.size() && services_[slot]) [[likely]] return *static_cast<T*>(services_[slot].get());
    return MakeService<T>(slot);
  }

  void AddSystem(std::unique_ptr<AppSystem> system);
  template <class T> T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  void DestroyLater(Object* object, float delay);

  // Changes whenever the tree's structure or activity changes: a node or component added, moved,
  // reordered, switched on or off, woken or marked for destruction. Anything worked out from the
  // tree alone stays right while this number stays the same.
  uint64_t TreeVersion() const { return treeVersion_; }
  // Changes with the tree's structure only: a node or component added or removed, a node moved to
  // another parent or place among its siblings. Switching nodes and components on or off, waking
  // them and marking them for destruction leave it. Anything worked out from which nodes hold which
  // components under which parents stays right while this number stays the same. Every change of
  // it is also a change of TreeVersion.
  uint64_t StructureVersion() const { return structureVersion_; }

 private:
  friend class Node;
  friend class Component;
  void TreeChanged(bool touchesUnsettled) {
    ++treeVersion_;
    if (touchesUnsettled) liveListsStale_ = true;
  }
  void StructureChanged(bool touchesUnsettled) {
    ++structureVersion_;
    TreeChanged(touchesUnsettled);
  }
  // A change by which components can only stop being live (a node switched off, a component
  // disabled): the lists keep their order and only lose those, so they need not be made again.
  void LivenessLost(bool touchesUnsettled) {
    ++treeVersion_;
    if (touchesUnsettled) liveListsHoldLeavers_ = true;
  }
  // A node or component is being destroyed (marked, not yet freed): its components can only stop
  // being live, and the lists lose them before they are freed (DropDestroyed), keeping the order
  // of the others, so they need not be made again either.
  void DestroyingComponents(bool touchesUnsettled) {
    ++treeVersion_;
    if (touchesUnsettled) liveListsHoldDestroyed_ = true;
  }
  void RebuildLiveLists();
  void DropLeavers();
  void DropDestroyed();
  // Takes the components `gone` names out of every frame list, keeping the order of the others.
  template <class Gone> void DropFromLists(Gone gone);
  void DropFinished();
  template <class Done> static void LetGo(std::vector<Component*>& list, Done done);
  // Whether a component's `Hook` (a Component::kNo… bit) was found empty or rests; whether a frame
  // calls that hook of a listed component now (started, the hook not done, live).
  template <unsigned char Hook> static bool HookDone(const Component* c);
  template <unsigned char Hook> bool Calls(const Component* c) const;
  // The frame's fixed steps. One in which no component had a FixedUpdate to call, no system had
  // work and no routine waited changed nothing: the frame's remaining steps only move the clock.
  void RunFixedSteps();
  void ProcessDestroys();
  void ProcessSceneLoad();
  void DestroyNow(Object* object);

  AppOptions options_;
  Clock clock_;
  double fixedAccumulator_ = 0;
  uint64_t treeVersion_ = 1;
  uint64_t structureVersion_ = 1;
  // The live components, in tree order, that still need Start, or whose FixedUpdate, Update or
  // LateUpdate has not been found empty. They are made by a walk of the tree's unsettled parts at
  // the start of a frame after a change that touched an unsettled component; otherwise the
  // frame runs on the last ones, from which DropFinished takes out what each frame finished.
  std::vector<Component*> toStart_, fixedLive_, updateLive_, lateLive_;
  bool liveListsStale_ = true;
  bool liveListsHoldLeavers_ = false;  // components of them may have stopped being live since
  bool liveListsHoldDestroyed_ = false;  // components of them are being destroyed
  // The lists holding a component that is done with them since DropFinished: the Component::kNo…
  // bit of each hook found empty, and kStartedOne for a component started.
  unsigned char listsHoldFinished_ = 0;
  static constexpr unsigned char kStartedOne = 8;
  // The tree version at the frame's start, when every listed component was live: while the tree
  // stays at it, the listed components are still live (and, after the frame's Starts, started).
  uint64_t listsLiveAt_ = 0;
  std::vector<const Node*> walkScratch_;
  Scheduler scheduler_;
  LogBook log_;
  RandomSource random_;
  std::filesystem::path dataPath_;
  std::filesystem::path contentPath_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Settings> settings_;
  RoutineHost routines_;
  std::unique_ptr<Node> world_;
  Node* sceneRoot_ = nullptr;
  Node* persistentRoot_ = nullptr;
  std::string activeScene_;
  std::string pendingScene_;
  // The first use of a service, apart so that the look-up in Service() stays a few instructions.
  template <class T> [[gnu::noinline]] T& MakeService(size_t slot) {
    auto p = std::make_shared<T>();
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = p;
    serviceOrder_.push_back(p);
    return *p;
  }
  // Instances and services by kind, at the slot the process gave the kind: a look-up is an index,
  // not a hash of the type's name.
  template <class T> static size_t KindSlot() {
    static const size_t slot = nextKindSlot_++;
    return slot;
  }
  static inline std::atomic<size_t> nextKindSlot_{0};
  std::vector<void*> instances_;
  std::vector<std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  std::vector<std::unique_ptr<AppSystem>> systems_;
  std::vector<AppSystem*> fixedStepSystems_;  // those whose AfterFixedStep has not been found empty
  struct PendingDestroy {
    std::weak_ptr<void> alive;
    Object* object;
    double due;
  };
  std::vector<PendingDestroy> destroys_;
  // The earliest `due` among destroys_ (-1 for one at the end of this frame): a frame before it
  // has nothing to destroy and does not look at the list.
  double nextDestroyDue_ = std::numeric_limits<double>::infinity();
  bool quitRequested_ = false;
};

// The class-wide instance of a kind, in the current App (null when there is none).
template <class T>
T* InstanceOf() {
  App* app = App::CurrentOrNull();
  return app ? app->Get<T>() : nullptr;
}

}  // namespace coinpath
