// Registries of templates and screens. They hold code, not game state, so they are shared by
// every App in the process.
#include "platform/Templates.h"

#include <map>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace coinpath {

namespace {
// Keeps two process-wide maps, one from template path to builder and one from screen name to
// builder, filled by the Register functions and read by the lookups. Each map is a function-local
// static, created on first use, so a registration object in another source file can fill it
// whatever order static objects are constructed in. Registering a key again replaces its builder.
// Instantiate runs Build and hands the finished tree to a parent node.
std::map<std::string, TemplateBuilder>& TemplateTable() {
  static std::map<std::string, TemplateBuilder> table;
  return table;
}
std::map<std::string, ScreenBuilder>& ScreenTable() {
  static std::map<std::string, ScreenBuilder> table;
  return table;
}
}  // namespace

namespace Templates {
void Register(const std::string& path, TemplateBuilder builder) { TemplateTable()[path] = std::move(builder); }
bool Exists(const std::string& path) { return TemplateTable().count(path) > 0; }

std::unique_ptr<Node> Build(const std::string& path) {
  auto it = TemplateTable().find(path);
  if (it == TemplateTable().end()) {
    Debug::LogError("No template '" + path + "'");
    return nullptr;
  }
  return it->second();
}

Node* Instantiate(const std::string& path, Node* parent) {
  auto built = Build(path);
  if (!built) return nullptr;
  // A null parent means the current App's scene root, so an App must be current in that case.
  if (!parent) parent = App::Current().SceneRoot();
  return parent->AddChild(std::move(built));
}
}  // namespace Templates

namespace Screens {
void Register(const std::string& name, ScreenBuilder builder) { ScreenTable()[name] = std::move(builder); }
bool Exists(const std::string& name) { return ScreenTable().count(name) > 0; }
// The pointer leads into the table itself, so registering the same name again changes the builder
// it points to.
const ScreenBuilder* Find(const std::string& name) {
  auto it = ScreenTable().find(name);
  return it == ScreenTable().end() ? nullptr : &it->second;
}
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : ScreenTable()) out.push_back(k);
  return out;
}
}  // namespace Screens

namespace SceneManager {
void LoadScene(const std::string& name) { App::Current().LoadScene(name); }
const std::string& ActiveSceneName() { return App::Current().ActiveSceneName(); }
}  // namespace SceneManager

void DontDestroyOnLoad(Node* node) {
  if (!node || !node->IsLive()) return;
  App& app = *node->GetApp();
  Node* top = node;
  // Climbs to the node directly below one of the two roots, because the whole tree has to move
  // together. A tree already under the persistent root, or one attached to neither root, is left
  // where it is.
  while (top->Parent() && top->Parent() != app.SceneRoot() && top->Parent() != app.PersistentRoot())
    top = top->Parent();
  if (top->Parent() == app.SceneRoot()) top->SetParent(app.PersistentRoot());
}

}  // namespace coinpath
