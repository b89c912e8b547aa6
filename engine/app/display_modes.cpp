// Window geometry of the display modes. All sizes are outer window sizes; integer
// steps truncate toward zero as C integer arithmetic does.
#include "engine/app/display_modes.h"

#include <algorithm>
#include <cmath>

#include "engine/app/shell.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "platform/platform.h"
#include "engine/app/app_test_seams.h"

namespace {

// The geometry of the last Size call, and the described desktop tests use in
// place of the system's.
struct DisplayGeometry {
  int windowWidth = 1280;
  int windowHeight = 800;
  float viewportScaleX = 1.0f;
  float viewportScaleY = 1.0f;
  bool metricsOverridden = false;
  DisplayMetrics testMetrics;
};
StateRecord<DisplayGeometry> g_geometry;

DisplayMetrics Metrics() { return g_geometry.metricsOverridden ? g_geometry.testMetrics : ReadDisplayMetrics(); }

// The largest 16:10 size inside W x H (display mode 2's picture): first from the
// height, else from the width, each converted through 1280/800 so width and
// height stay consistent.
void Fit16By10(int W, int H, int& w, int& h) {
  w = static_cast<int>(H * 1.6);
  h = static_cast<int>(W * 0.625);
  if (w > W) {
    w = h * 1280 / 800;
    h = w * 800 / 1280;
  }
  if (h > H) {
    h = w * 800 / 1280;
    w = h * 1280 / 800;
  }
}

void PlaceCentred(uint32_t style) {
  const DisplayMetrics m = Metrics();
  const int x = (m.desktopWidth - g_geometry.windowWidth) / 2;
  const int y = (m.desktopHeight - g_geometry.windowHeight) / 2;
  plat::SetWindowStyleAndRect(MainWindow, style, x, y, g_geometry.windowWidth, g_geometry.windowHeight);
  ClearMouseButtons();
}

}  // namespace

DisplayMetrics ReadDisplayMetrics() {
  DisplayMetrics m;
  const plat::Rect desktop = plat::GetDesktopRect();
  m.desktopWidth = desktop.Width();
  m.desktopHeight = desktop.Height();
  m.monitorCount = std::min(plat::GetMonitorCount(), 8);
  for (int i = 0; i < m.monitorCount; ++i) {
    const plat::Rect r = plat::GetMonitorRect(i);
    m.monitorWidth[i] = r.Width();
    m.monitorHeight[i] = r.Height();
  }
  m.fullScreenWidth = plat::GetSystemMetric(plat::Metric::FullScreenWidth);
  m.fullScreenHeight = plat::GetSystemMetric(plat::Metric::FullScreenHeight);
  m.dialogFrameWidth = plat::GetSystemMetric(plat::Metric::DialogFrameWidth);
  m.dialogFrameHeight = plat::GetSystemMetric(plat::Metric::DialogFrameHeight);
  m.captionHeight = plat::GetSystemMetric(plat::Metric::CaptionHeight);
  return m;
}

void SetDisplayMetricsForTest(const DisplayMetrics* metrics) {
  ResetDisplayGeometry();
  g_geometry.metricsOverridden = metrics != nullptr;
  if (metrics) g_geometry.testMetrics = *metrics;
}

void ResetDisplayGeometry() {
  const DisplayGeometry start;
  g_geometry.windowWidth = start.windowWidth;
  g_geometry.windowHeight = start.windowHeight;
  g_geometry.viewportScaleX = start.viewportScaleX;
  g_geometry.viewportScaleY = start.viewportScaleY;
}

void SizeWindowedMode() {
  const DisplayMetrics m = Metrics();
  const int frameW = 2 * m.dialogFrameWidth;
  const int frameH = 2 * m.dialogFrameHeight + m.captionHeight;
  // The client area is the render target's size, 1280 x 800 in both editions, or
  // half of it on a desktop too short for that.
  g_geometry.windowWidth = kRenderTargetWidth + frameW;
  g_geometry.windowHeight = kRenderTargetHeight + frameH;
  if (m.desktopHeight < g_geometry.windowHeight) {
    g_geometry.windowWidth = kRenderTargetWidth / 2 + frameW;
    g_geometry.windowHeight = kRenderTargetHeight / 2 + frameH;
  }
  g_geometry.viewportScaleX = 1.0f;
  g_geometry.viewportScaleY = 1.0f;
}

void SizeWindowedFittedMode() {
  const DisplayMetrics m = Metrics();
  // Start from the desktop; any monitor strictly less tall replaces it.
  int areaW = m.desktopWidth;
  int areaH = m.desktopHeight;
  for (int i = 0; i < m.monitorCount && i < 8; ++i) {
    if (m.monitorHeight[i] < areaH) {
      areaW = m.monitorWidth[i];
      areaH = m.monitorHeight[i];
    }
  }
  const int allowanceW = std::min(m.desktopWidth, std::max(0, m.desktopWidth - m.fullScreenWidth));
  const int allowanceH = std::min(m.desktopHeight, std::max(0, m.desktopHeight - m.fullScreenHeight));
  // The picture fills the whole client area (viewport scales 1), so it is the
  // client area that must be 16:10, not the outer window: the client
  // is the largest whole multiple of 8 x 5 pixels (exactly 16:10) for which the
  // window, both frames and the caption included, still fits the monitor less
  // the allowance.
  const int frameW = 2 * m.dialogFrameWidth;
  const int frameH = 2 * m.dialogFrameHeight + m.captionHeight;
  const int clientW = areaW - allowanceW - frameW;
  const int clientH = areaH - allowanceH - frameH;
  const int steps = std::max(0, std::min(clientW / 8, clientH / 5));
  g_geometry.windowWidth = 8 * steps + frameW;
  g_geometry.windowHeight = 5 * steps + frameH;
  g_geometry.viewportScaleX = 1.0f;
  g_geometry.viewportScaleY = 1.0f;
}

void SizeBorderlessLetterboxMode() {
  const DisplayMetrics m = Metrics();
  const int W = m.desktopWidth;
  const int H = m.desktopHeight;
  int w, h;
  Fit16By10(W, H, w, h);
  g_geometry.windowWidth = W;
  g_geometry.windowHeight = H;
  // A desktop of no size (no display at all) keeps the picture unscaled.
  g_geometry.viewportScaleX = W > 0 ? static_cast<float>(w) / static_cast<float>(W) : 1.0f;
  g_geometry.viewportScaleY = H > 0 ? static_cast<float>(h) / static_cast<float>(H) : 1.0f;
}

void SizeBorderlessStretchMode() {
  const DisplayMetrics m = Metrics();
  const int W = m.desktopWidth;
  const int H = m.desktopHeight;
  g_geometry.windowWidth = W;
  g_geometry.windowHeight = H;
  // The 1280 x 800 picture (the render target's size in both editions) pixel for
  // pixel in the centre.
  g_geometry.viewportScaleX = W > 0 ? static_cast<float>(kRenderTargetWidth) / static_cast<float>(W) : 1.0f;
  g_geometry.viewportScaleY = H > 0 ? static_cast<float>(kRenderTargetHeight) / static_cast<float>(H) : 1.0f;
}

void GetWindowSize(int* width, int* height) {
  if (width) *width = g_geometry.windowWidth;
  if (height) *height = g_geometry.windowHeight;
}

float GetViewportScaleX() { return g_geometry.viewportScaleX; }
float GetViewportScaleY() { return g_geometry.viewportScaleY; }

void ShiftForTaskbar(int* x, int /*y*/) {
  if (!x) return;
  const DisplayMetrics m = Metrics();
  *x -= std::min(m.desktopWidth, std::max(0, m.desktopWidth - m.fullScreenWidth)) / 2;
}

uint32_t WindowStyleForDisplayMode(int mode) {
  return (mode == 2 || mode == 3) ? kWindowStyleBorderless : kWindowStyleCaptioned;
}

bool SizeForDisplayMode(int mode) {
  switch (mode) {
    case 0: SizeWindowedMode(); return true;
    case 1: SizeWindowedFittedMode(); return true;
    case 2: SizeBorderlessLetterboxMode(); return true;
    case 3: SizeBorderlessStretchMode(); return true;
    default: return false;
  }
}

void SwitchToWindowedMode() {
  SizeWindowedMode();
  PlaceCentred(kWindowStyleCaptioned);
}

void SwitchToWindowedFittedMode() {
  SizeWindowedFittedMode();
  PlaceCentred(kWindowStyleCaptioned);
}

void SwitchToBorderlessLetterboxMode() {
  SizeBorderlessLetterboxMode();
  PlaceCentred(kWindowStyleBorderless);
}

void SwitchToBorderlessStretchMode() {
  SizeBorderlessStretchMode();
  PlaceCentred(kWindowStyleBorderless);
}

PictureRect GetPictureRect(int clientWidth, int clientHeight) {
  // The post-processing quad spans the viewport scales' share of the client
  // area about its centre; its edges fall on whole pixels, as the scales come
  // from whole-pixel sizes.
  PictureRect r;
  r.width = std::round(static_cast<float>(clientWidth) * g_geometry.viewportScaleX);
  r.height = std::round(static_cast<float>(clientHeight) * g_geometry.viewportScaleY);
  r.left = (static_cast<float>(clientWidth) - r.width) * 0.5f;
  r.top = (static_cast<float>(clientHeight) - r.height) * 0.5f;
  return r;
}

bool ClientPixelToScreenUnits(int x, int y, int clientWidth, int clientHeight, float* u, float* v) {
  if (clientWidth <= 0 || clientHeight <= 0) return false;
  const PictureRect r = GetPictureRect(clientWidth, clientHeight);
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  if (u) *u = std::clamp((static_cast<float>(x) - r.left) / r.width, 0.0f, 1.0f);
  if (v) *v = std::clamp((static_cast<float>(y) - r.top) / r.height, 0.0f, 1.0f);
  return true;
}

void ScreenUnitsToClientPixel(float u, float v, int clientWidth, int clientHeight, int* x, int* y) {
  const PictureRect r = GetPictureRect(clientWidth, clientHeight);
  if (x) *x = static_cast<int>(r.left + r.width * u);
  if (y) *y = static_cast<int>(r.top + r.height * v);
}
