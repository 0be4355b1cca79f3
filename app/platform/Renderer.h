// The renderer: an SDL window (or an offscreen one for headless runs) that draws each frame's
// board and canvases. Pictures become textures once and stay cached while they are used; a frame
// that would look exactly like the last one is not drawn again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/App.h"
#include "platform/Image.h"

namespace coinpath {

namespace ui {
struct DrawList;
}

struct RendererOptions {
  bool headless = false;  // SDL's offscreen driver and the software renderer; draws on Capture only
  bool software = false;  // the software renderer in a real window too
  int width = 1280;
  int height = 720;
  std::string title = "Coinpath";
};

class Renderer : public AppSystem {
 public:
  // Opens the window and joins the App's frame; null (with a log line) when SDL cannot.
  static Renderer* Install(App& app, const RendererOptions& options);
  // The current App's renderer, if it has one.
  static Renderer* Get();
  ~Renderer() override;

  void Render() override;
  // Draws the current tree now and returns the picture (the screenshot of this frame), every
  // piece scaled to its finished quality whatever the frames before it drew.
  std::optional<Image> Capture();
  bool SaveScreenshot(const std::filesystem::path& file);
  // Draws a prepared frame as a live one: scaling new copies of board pieces is spread over
  // frames (the benchmarks draw frames this way).
  void Draw(const ui::DrawList& list);
  void Present();

  int Width() const;
  int Height() const;
  int64_t FramesDrawn() const;
  int64_t FramesSkipped() const;
  size_t CachedTextureCount() const;
  // Memory the cached textures (or, with the software renderer, pictures and scaled copies) hold.
  size_t CachedTextureBytes() const;
  // Textures (or pictures and scaled copies) made since the renderer opened.
  int64_t TexturesMade() const;
  bool IsHeadless() const;

 private:
  Renderer();
  // complete: scale every piece the frame needs now rather than spread over frames.
  void DrawFrame(const ui::DrawList& list, bool complete);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace coinpath
