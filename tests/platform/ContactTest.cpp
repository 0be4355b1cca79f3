// Contacts: a pair is reported in the fixed step in which it starts to touch, whichever part of
// what places the areas changed: the area's own node, a parent, a scale, the shape or the offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestApp.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"

namespace coinpath {
namespace {

using test::TestApp;

// Notes the fixed step of every contact its node hears of.
class ContactLog : public Component, public ContactListener {
 public:
  std::vector<int> steps;
  void OnTriggerEnter2D(Collider2D*) override { steps.push_back(Step()); }
  static int Step() { return static_cast<int>(std::lround(App::Current().GetClock().fixedTime / 0.02)); }
};

// Makes one change in the FixedUpdate of a given step, as game code would.
class ChangeAt : public Component {
 public:
  ChangeAt(int step, std::function<void()> change) : step_(step), change_(std::move(change)) {}
  void FixedUpdate() override {
    if (ContactLog::Step() == step_ && change_) std::exchange(change_, nullptr)();
  }

 private:
  int step_;
  std::function<void()> change_;
};

// A still token at the origin and, on a board, a point five units to its right.
struct TokenAndPoint {
  TestApp t;
  App::Scope scope = t.Enter();
  Node* token = t->SceneRoot()->AddChild("Token");
  ContactLog* log = nullptr;
  Node* board = t->SceneRoot()->AddChild("Board");
  Node* point = board->AddChild("Point");
  CircleCollider2D* area = nullptr;
  TokenAndPoint() {
    token->AddComponent<CircleCollider2D>(0.2f)->SetMover(true);
    log = token->AddComponent<ContactLog>();
    point->transform.SetLocalPosition({5, 0, 0});
    area = point->AddComponent<CircleCollider2D>(0.3f);
  }
};

struct Case {
  const char* what;
  std::function<void(Node* parent, Node* point, CircleCollider2D* area)> change;
};

TEST(Contacts, AnAreaThatIsMovedOntoAStillTokenIsReportedInTheStepOfTheMove) {
  const std::vector<Case> cases = {
      {"own position", [](Node*, Node* point, CircleCollider2D*) { point->transform.SetLocalPosition({0.1f, 0, 0}); }},
      {"parent's position", [](Node* parent, Node*, CircleCollider2D*) { parent->transform.SetLocalPosition({-4.9f, 0, 0}); }},
      {"parent's scale", [](Node* parent, Node*, CircleCollider2D*) { parent->transform.SetLocalScale({0.01f, 1, 1}); }},
      {"radius", [](Node*, Node*, CircleCollider2D* area) { area->SetRadius(5); }},
      {"offset", [](Node*, Node*, CircleCollider2D* area) { area->SetOffset({-5, 0}); }},
      {"transform copied over",
       [](Node*, Node* point, CircleCollider2D*) {
         Transform moved;
         moved.SetLocalPosition({0.1f, 0, 0});
         point->transform = moved;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TokenAndPoint m;
    m.t->RunFor(0.5);  // many quiet steps first
    ASSERT_TRUE(m.log->steps.empty());
    const int at = ContactLog::Step() + 7;
    m.t->SceneRoot()->AddChild("Script")->AddComponent<ChangeAt>(at, [&] { c.change(m.board, m.point, m.area); });
    m.t->RunFor(0.5);
    EXPECT_EQ(m.log->steps, std::vector<int>{at});
  }
}

TEST(Contacts, AnAreaMovedUnderAnotherParentIsPlacedByThatParentFromThen) {
  TokenAndPoint m;
  Node* shelf = m.t->SceneRoot()->AddChild("Shelf");
  shelf->transform.SetLocalPosition({-5, 0, 0});  // the point lands on the token when moved here
  m.t->RunFor(0.5);
  const int at = ContactLog::Step() + 7;
  Node* script = m.t->SceneRoot()->AddChild("Script");
  script->AddComponent<ChangeAt>(at, [&] { m.point->SetParent(shelf); });
  script->AddComponent<ChangeAt>(at + 5, [&] { shelf->transform.SetLocalPosition({20, 0, 0}); });
  script->AddComponent<ChangeAt>(at + 10, [&] { shelf->transform.SetLocalPosition({-5, 0, 0}); });
  m.t->RunFor(0.5);
  EXPECT_EQ(m.log->steps, (std::vector<int>{at, at + 10}));
}

TEST(Contacts, AreasThatJustTouchAreReportedAndAreasJustApartAreNot) {
  struct Shape {
    Vec2 box;  // a box of this size, or a circle of radius `radius` when empty
    float radius;
  };
  struct Edge {
    const char* what;
    Shape mover, other;
    Vec2 at;  // the other area's centre; the mover stays at the origin
    bool touches;
  };
  const Shape unitCircle{{}, 1}, smallCircle{{}, 0.3f}, square{{2, 2}, 0};
  // Corner to corner, where the circles that bound two squares only just meet.
  const std::vector<Edge> edges = {
      {"circles side by side", unitCircle, smallCircle, {1.3f, 0}, true},
      {"circles a little apart", unitCircle, smallCircle, {1.31f, 0}, false},
      {"circle on a square's corner", unitCircle, square, {1.7f, 1.7f}, true},
      {"circle by a square's corner", unitCircle, square, {1.72f, 1.72f}, false},
      {"squares corner to corner", square, square, {2, 2}, true},
      {"squares a little apart at the corner", square, square, {2.01f, 2}, false},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    TestApp t;
    auto scope = t.Enter();
    auto add = [](Node* n, Shape s) -> Collider2D* {
      if (s.box.x > 0) return n->AddComponent<BoxCollider2D>(s.box);
      return n->AddComponent<CircleCollider2D>(s.radius);
    };
    Node* token = t->SceneRoot()->AddChild("Token");
    add(token, e.mover)->SetMover(true);
    auto* log = token->AddComponent<ContactLog>();
    Node* other = t->SceneRoot()->AddChild("Other");
    other->transform.SetLocalPosition({e.at.x, e.at.y, 0});
    add(other, e.other);
    t->RunFor(0.1);
    EXPECT_EQ(log->steps.size(), e.touches ? 1u : 0u);
  }
}


// Notes every contact its token hears of as "token>area", in the order they are told.
class ContactJournal : public Component, public ContactListener {
 public:
  explicit ContactJournal(std::vector<std::string>* journal) : journal_(journal) {}
  void OnTriggerEnter2D(Collider2D* other) override { journal_->push_back(NodeName() + ">" + other->NodeName()); }

 private:
  std::vector<std::string>* journal_;
};

// Three tokens walk their own lanes (ten units apart, so they never meet) among points on rows,
// while a seeded stream moves tokens, points and rows, scales rows, resizes points and switches
// points off and on. Every step must report the pairs that start to touch, as a test of every
// pair would find them: movers in the order their areas came, each with the areas in that order.
TEST(Contacts, EveryStepReportsWhatATestOfEveryPairFinds) {
  TestApp t;
  auto scope = t.Enter();
  std::mt19937 random(11);
  auto roll = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<std::string> told, expected;
  std::vector<Collider2D*> arrived;  // the areas that are on, in the order they came
  std::vector<Node*> tokens, rows;
  std::vector<CircleCollider2D*> points;
  for (int lane = 0; lane < 3; ++lane) {
    Node* token = t->SceneRoot()->AddChild("T" + std::to_string(lane));
    token->transform.SetLocalPosition({roll(0, 10), 10.0f * lane, 0});
    auto* area = token->AddComponent<CircleCollider2D>(0.5f);
    area->SetMover(true);
    token->AddComponent<ContactJournal>(&told);
    tokens.push_back(token);
    arrived.push_back(area);
    Node* row = t->SceneRoot()->AddChild("Row" + std::to_string(lane));
    row->transform.SetLocalPosition({0, 10.0f * lane, 0});
    rows.push_back(row);
    for (int k = 0; k < 5; ++k) {
      Node* point = row->AddChild("P" + std::to_string(lane) + std::to_string(k));
      point->transform.SetLocalPosition({roll(0, 10), roll(-1, 1), 0});
      points.push_back(point->AddComponent<CircleCollider2D>(roll(0.1f, 0.6f)));
      arrived.push_back(points.back());
    }
  }
  std::vector<std::pair<Collider2D*, Collider2D*>> touching;
  auto change = [&] {
    switch (random() % 8) {
      case 0: case 1: case 2: {
        Node* token = tokens[random() % tokens.size()];
        Vec3 p = token->transform.LocalPosition();
        token->transform.SetLocalPosition({std::clamp(p.x + roll(-0.4f, 0.4f), 0.0f, 10.0f), p.y, 0});
        break;
      }
      case 3: points[random() % points.size()]->node()->transform.SetLocalPosition({roll(0, 10), roll(-1, 1), 0}); break;
      case 4: rows[random() % rows.size()]->transform.SetLocalPosition({roll(-1, 1), 10.0f * static_cast<float>(random() % 3), 0}); break;
      case 5: rows[random() % rows.size()]->transform.SetLocalScale({roll(0.8f, 1.2f), 1, 1}); break;
      case 6: points[random() % points.size()]->SetRadius(roll(0.1f, 0.6f)); break;
      default: {
        CircleCollider2D* point = points[random() % points.size()];
        point->SetEnabled(!point->enabled());
        if (point->enabled()) arrived.push_back(point);
        else std::erase(arrived, point);
        std::erase_if(touching, [point](auto& pair) { return pair.second == point; });
      }
    }
  };
  // After each step's changes: the pairs that start to touch, found by testing every pair.
  auto expect = [&] {
    std::vector<std::pair<Collider2D*, Collider2D*>> now;
    for (Collider2D* mover : arrived)
      for (Collider2D* other : arrived)
        if (mover->IsMover() && !other->IsMover() && mover->Overlaps(mover->Centre(), *other, other->Centre())) {
          now.emplace_back(mover, other);
          if (std::find(touching.begin(), touching.end(), now.back()) == touching.end())
            expected.push_back(mover->NodeName() + ">" + other->NodeName());
        }
    touching = now;
  };
  struct Driver : Component {
    std::function<void()> step;
    void FixedUpdate() override { step(); }
  };
  t->SceneRoot()->AddChild("Driver")->AddComponent<Driver>()->step = [&] {
    for (int i = static_cast<int>(random() % 4); i > 0; --i) change();
    expect();
  };
  t->RunFor(60);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace coinpath
