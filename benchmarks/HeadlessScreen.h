// A device that draws offscreen at 1920 × 1080 with the software renderer, for the frame
// benchmarks. Its data folder is a fresh temporary one named after the benchmark.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Renderer.h"

namespace coinpath::bench {

struct HeadlessScreen {
  // `settings` as --set would give them ("key=value").
  explicit HeadlessScreen(const std::string& folder, std::vector<std::string> settings = {})
      : data(std::filesystem::temp_directory_path() / folder) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    AppOptions o;
    o.dataDir = data;
    o.echoLog = false;
    o.settings = std::move(settings);
    app = std::make_unique<App>(o);
    App::Scope scope(*app);
    RendererOptions ro;
    ro.headless = true;
    ro.width = 1920;
    ro.height = 1080;
    renderer = Renderer::Install(*app, ro);
  }
  std::filesystem::path data;
  std::unique_ptr<App> app;
  Renderer* renderer = nullptr;  // null when no offscreen video could be opened
};

}  // namespace coinpath::bench
