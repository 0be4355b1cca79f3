// A device for tests: an App with its own temporary data folder, a fixed seed, a quiet log and
// frames of 1/60 s. The folder is removed when the test ends.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/App.h"

namespace coinpath::test {

inline std::filesystem::path MakeTempFolder(const std::string& tag) {
  static std::mt19937_64 names(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() /
             ("coinpath-test-" + tag + "-" + std::to_string(names()));
  std::filesystem::create_directories(dir);
  return dir;
}

class TestApp {
 public:
  explicit TestApp(uint64_t seed = 7, std::filesystem::path dataDir = {})
      : owned_(dataDir.empty()), dir_(owned_ ? MakeTempFolder("app") : std::move(dataDir)) {
    AppOptions o;
    o.dataDir = dir_;
    o.seed = seed;
    o.echoLog = std::getenv("COINPATH_TEST_LOG") != nullptr;
    app_ = std::make_unique<App>(o);
  }
  ~TestApp() {
    app_.reset();
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(dir_, ec);
  }
  App& app() { return *app_; }
  App* operator->() { return app_.get(); }
  const std::filesystem::path& dir() const { return dir_; }
  // Runs test code as if inside one of this App's frames.
  App::Scope Enter() { return App::Scope(*app_); }

 private:
  bool owned_;
  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

}  // namespace coinpath::test
