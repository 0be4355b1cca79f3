// Templates and screens: code that builds a node tree, registered under a path or a screen name.
// Registration happens in static objects of the file that owns the template:
//   static const TemplateRegistration reg("Game/UI/BuyWindow", BuildBuyWindow);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coinpath {

class Node;

using TemplateBuilder = std::function<std::unique_ptr<Node>()>;
using ScreenBuilder = std::function<void(Node* sceneRoot)>;

namespace Templates {
void Register(const std::string& path, TemplateBuilder builder);
bool Exists(const std::string& path);
// Builds the template and puts it under `parent` (components come alive once it is attached).
// Logs and returns null for an unknown path.
Node* Instantiate(const std::string& path, Node* parent);
// Builds the template without attaching it anywhere.
std::unique_ptr<Node> Build(const std::string& path);
}  // namespace Templates

namespace Screens {
void Register(const std::string& name, ScreenBuilder builder);
bool Exists(const std::string& name);
const ScreenBuilder* Find(const std::string& name);
std::vector<std::string> Names();
}  // namespace Screens

struct TemplateRegistration {
  TemplateRegistration(const std::string& path, TemplateBuilder builder) {
    Templates::Register(path, std::move(builder));
  }
};
struct ScreenRegistration {
  ScreenRegistration(const std::string& name, ScreenBuilder builder) {
    Screens::Register(name, std::move(builder));
  }
};

// Screens by name, in the current App.
namespace SceneManager {
// Loads the screen at the end of this frame: everything not kept across screens is destroyed.
void LoadScene(const std::string& name);
const std::string& ActiveSceneName();
}  // namespace SceneManager

// Keeps a top-level node (or the top of the node's tree) across screen loads.
void DontDestroyOnLoad(Node* node);

}  // namespace coinpath
