// The frame's calls against a model that walks the tree as it stands when the frame begins, while a
// seeded stream of changes (activity, switches, new parts, added components, moves, reorders,
// destroys) runs between frames and from the frame's last LateUpdate; some components pause their
// FixedUpdate until they are next enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "platform/Node.h"

namespace coinpath {
namespace {

using test::TestApp;
using Journal = std::vector<std::string>;

enum Hook : unsigned { kFixed = 1, kUpdate = 2, kLate = 4 };

// Notes its Start and the frame hooks it has into the journal as "7.Start", "7.Fixed", ...
class Probe : public Component {
 public:
  Probe(Journal* journal, int id, unsigned hooks) : hooks(hooks), journal_(journal), id_(id) {}
  const unsigned hooks;
  bool awake = false;
  bool started = false;
  bool resting = false;  // its hooks rest until it is next enabled
  std::string Entry(const char* call) const { return std::to_string(id_) + "." + call; }

 protected:
  void Note(const char* call) { journal_->push_back(Entry(call)); }
  void Awake() override { awake = true; }
  void Start() override {
    started = true;
    Note("Start");
  }

 private:
  Journal* journal_;
  int id_;
};

// Has no frame hook of its own, so it settles after its first frame.
class StartProbe : public Probe {
 public:
  StartProbe(Journal* journal, int id) : Probe(journal, id, 0) {}
};

class UpdateProbe : public Probe {
 public:
  UpdateProbe(Journal* journal, int id) : Probe(journal, id, kUpdate) {}

 protected:
  void Update() override { Note("Update"); }
};

class FixedLateProbe : public Probe {
 public:
  FixedLateProbe(Journal* journal, int id) : Probe(journal, id, kFixed | kLate) {}

 protected:
  void FixedUpdate() override { Note("Fixed"); }
  void LateUpdate() override { Note("Late"); }
};

// Steps once, then rests until it is enabled again.
class PausingProbe : public Probe {
 public:
  PausingProbe(Journal* journal, int id) : Probe(journal, id, kFixed) {}

 protected:
  void OnEnable() override { resting = false; }
  void FixedUpdate() override {
    Note("Fixed");
    resting = true;
    RestUntilEnabled();
  }
};

// Steps and updates once, then rests until it is enabled again.
class RestingProbe : public Probe {
 public:
  RestingProbe(Journal* journal, int id) : Probe(journal, id, kFixed | kUpdate) {}

 protected:
  void OnEnable() override { resting = false; }
  void FixedUpdate() override { Note("Fixed"); }
  void Update() override {
    Note("Update");
    resting = true;
    RestUntilEnabled();
  }
};

// The calls of a frame of one fixed step, for the tree under `root` as it stands now.
Journal ExpectedFrame(const Node* root) {
  std::vector<const Probe*> live;
  std::vector<const Node*> stack{root};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (!n->ActiveSelf()) continue;
    for (auto& c : n->Components())
      if (auto* p = dynamic_cast<const Probe*>(c.get()); p && p->awake && p->enabled()) live.push_back(p);
    for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->Child(i));
  }
  Journal out;
  auto add = [&](const char* call, auto wanted) {
    for (const Probe* p : live)
      if (wanted(p)) out.push_back(p->Entry(call));
  };
  add("Start", [](const Probe* p) { return !p->started; });
  add("Fixed", [](const Probe* p) { return (p->hooks & kFixed) != 0 && !p->resting; });
  add("Update", [](const Probe* p) { return (p->hooks & kUpdate) != 0 && !p->resting; });
  add("Late", [](const Probe* p) { return (p->hooks & kLate) != 0; });
  return out;
}

bool ActiveAllTheWayUp(const Node* n) {
  for (; n; n = n->Parent())
    if (!n->ActiveSelf()) return false;
  return true;
}

// Every node under `root`, inactive ones too.
std::vector<const Node*> AllBelow(const Node* root) {
  std::vector<const Node*> out{root};
  for (size_t i = 0; i < out.size(); ++i)
    for (auto& c : out[i]->Children()) out.push_back(c.get());
  return out;
}

// Seeded random changes to the tree under `root`, of every kind the runtime offers.
class Churn {
 public:
  Churn(App& app, Node* root, Journal* journal) : app_(app), journal_(journal) { nodes_.push_back(root); }

  // None to two changes.
  void AFewChanges() {
    for (int i = Pick(3); i > 0; --i) Change();
  }

 private:
  void Change() {
    Forget();
    const int roll = Pick(12);
    Node* n = SomeNode(roll >= 4 && roll < 8);  // parts and probes may go onto the root too
    Probe* p = SomeProbe();
    const bool roomLeft = nodes_.size() < 60;
    if (roll < 3) {
      if (n) n->SetActive(Pick(3) > 0);  // mostly on, so that much of the tree is live
    } else if (roll < 4) {
      if (p) p->SetEnabled(Pick(3) > 0);
    } else if (roll < 6) {
      if (n && roomLeft) AddProbe(n);
    } else if (roll < 8) {
      if (n && roomLeft) n->AddChild(NewPart());
    } else if (roll < 9) {
      if (n) Destroy(n);
    } else if (roll < 10) {
      if (p) Destroy(p);
    } else if (roll < 11) {
      Node* to = SomeNode(true);
      if (n && to != n && !n->IsAncestorOf(to)) n->SetParent(to, Pick(static_cast<int>(to->ChildCount()) + 2) - 1);
    } else if (n) {
      n->SetSiblingIndex(Pick(static_cast<int>(n->Parent()->ChildCount())));
    }
  }

  int Pick(int count) { return app_.Rng().Range(0, count); }

  void Forget() {
    std::erase_if(nodes_, [](const Weak<Node>& n) { return !n || n->IsDestroying(); });
    std::erase_if(probes_, [](const Weak<Probe>& p) { return !p || p->IsDestroying(); });
  }

  Node* SomeNode(bool rootToo) {
    const int first = rootToo ? 0 : 1;  // the root is the first one and stays
    if (static_cast<int>(nodes_.size()) <= first) return nullptr;
    return nodes_[first + Pick(static_cast<int>(nodes_.size()) - first)].get();
  }

  Probe* SomeProbe() { return probes_.empty() ? nullptr : probes_[Pick(static_cast<int>(probes_.size()))].get(); }

  void AddProbe(Node* n) {
    const int id = nextId_++;
    Probe* p = nullptr;
    switch (Pick(4)) {
      case 0: p = n->AddComponent<StartProbe>(journal_, id); break;
      case 1: p = n->AddComponent<UpdateProbe>(journal_, id); break;
      case 2: p = n->AddComponent<RestingProbe>(journal_, id); break;
      default: p = n->AddComponent<FixedLateProbe>(journal_, id); break;
    }
    if (Pick(6) == 0) p->SetEnabled(false);
    probes_.push_back(p);
  }

  // A small part built away from the tree, like a template: a node with probes and a child or two,
  // some of it switched off.
  std::unique_ptr<Node> NewPart() {
    auto part = std::make_unique<Node>("Part");
    nodes_.push_back(part.get());
    for (int i = Pick(3); i > 0; --i) AddProbe(part.get());
    for (int i = Pick(3); i > 0; --i) {
      Node* child = part->AddChild("Child");
      nodes_.push_back(child);
      for (int k = Pick(3); k > 0; --k) AddProbe(child);
      if (Pick(4) == 0) child->SetActive(false);
    }
    return part;
  }

  App& app_;
  Journal* journal_;
  std::vector<Weak<Node>> nodes_;
  std::vector<Weak<Probe>> probes_;
  int nextId_ = 0;
};

// Runs a few changes from the frame's very last LateUpdate: it sits after the scene in tree order.
class Meddler : public Component {
 public:
  explicit Meddler(Churn* churn) : churn_(churn) {}

 protected:
  void LateUpdate() override { churn_->AFewChanges(); }

 private:
  Churn* churn_;
};

// Also checks that every node's ActiveInHierarchy holds through all of it.
TEST(FrameLists, EveryFrameCallsTheComponentsLiveAtItsStartInTreeOrderWhateverChangedBefore) {
  Journal journal;  // outlives the App
  TestApp t;
  auto scope = t.Enter();
  Node* root = t->SceneRoot()->AddChild("Root");
  Churn churn(t.app(), root, &journal);
  t->PersistentRoot()->AddChild("Meddler")->AddComponent<Meddler>(&churn);
  t->Step(0.02f);
  for (int frame = 0; frame < 2000; ++frame) {
    churn.AFewChanges();
    for (const Node* n : AllBelow(root)) ASSERT_EQ(n->ActiveInHierarchy(), ActiveAllTheWayUp(n)) << n->Path();
    const Journal expected = ExpectedFrame(root);
    journal.clear();
    t->Step(0.02f);  // one fixed step
    ASSERT_EQ(journal, expected) << "frame " << frame;
  }
}

// Switches a component off and on again in the fixed step it is told to.
class Switcher : public Component {
 public:
  Component* target = nullptr;
  int atStep = 0;

 protected:
  void FixedUpdate() override {
    if (++step_ != atStep || !target) return;
    target->SetEnabled(false);
    target->SetEnabled(true);
  }

 private:
  int step_ = 0;
};

TEST(FrameLists, APausedFixedUpdateIsLeftOutOfTheFrameAndOneEnabledAgainDuringItWaitsForTheNext) {
  Journal journal;
  TestApp t;
  auto scope = t.Enter();
  Node* n = t->SceneRoot()->AddChild("Node");
  n->AddComponent<PausingProbe>(&journal, 1);
  n->AddComponent<FixedLateProbe>(&journal, 2);
  auto* switcher = n->AddComponent<Switcher>();
  switcher->target = n->GetComponent<PausingProbe>();
  switcher->atStep = 2;
  t->Step(0.1f);  // five fixed steps: the probe pauses in the first, is enabled again in the second
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "1.Fixed"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "2.Fixed"), 5);
  journal.clear();
  t->Step(0.02f);
  EXPECT_EQ(journal, (Journal{"1.Fixed", "2.Fixed", "2.Late"}));
}

// No Start, FixedUpdate, Update or LateUpdate of its own: settled from the start once its class is
// known.
class Quiet : public Component {
 public:
  explicit Quiet(Journal* journal) : journal_(journal) {}

 protected:
  void OnEnable() override { journal_->push_back("Quiet.Enable"); }
  void OnDisable() override { journal_->push_back("Quiet.Disable"); }

 private:
  Journal* journal_;
};

// Only an Update of its own.
class BareUpdate : public Component {
 public:
  BareUpdate(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void Update() override { journal_->push_back(name_ + ".Update"); }

 private:
  Journal* journal_;
  std::string name_;
};

TEST(FrameLists, ComponentsOfAClassKnownToLackHooksKeepTheirLifeAndTheHooksTheyHave) {
  Journal journal;
  TestApp t;
  auto scope = t.Enter();
  Node* first = t->SceneRoot()->AddChild("First");
  first->AddComponent<Quiet>(&journal);
  first->AddComponent<BareUpdate>(&journal, "1");
  t->Step(0.02f);  // the classes are found to lack what they lack
  Node* second = t->SceneRoot()->AddChild("Second");
  auto* quiet = second->AddComponent<Quiet>(&journal);
  quiet->SetEnabled(false);
  second->AddComponent<BareUpdate>(&journal, "2");
  journal.clear();
  t->Step(0.02f);
  quiet->SetEnabled(true);
  second->SetActive(false);
  second->SetActive(true);
  t->Step(0.02f);
  EXPECT_EQ(journal, (Journal{"1.Update", "2.Update", "Quiet.Enable", "Quiet.Disable", "Quiet.Enable", "1.Update",
                              "2.Update"}));
}

}  // namespace
}  // namespace coinpath
