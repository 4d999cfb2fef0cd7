#pragma once
// Ground of the self-drawn control tests: a fixed palette (so the system
// colours, and the gradients made from them, are known), the scripted
// outside world, and the test dialog.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/WindowDC.h"
#include "tests/support/ControlsDialog.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GuiTestEnvironment.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"

// The colours the fixed palette gives.
inline constexpr COLORREF kFace = RGB(212, 208, 200);
inline constexpr COLORREF kShade = RGB(190, 187, 180);  // kFace darkened by a tenth
inline constexpr COLORREF kShadow = RGB(128, 128, 128);
inline constexpr COLORREF kGrayText = RGB(109, 109, 109);
inline constexpr COLORREF kBtnText = RGB(0, 0, 0);

class SelfDrawnTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the test dialog (controls attached) and waits until it is shown;
  // configure runs on the objects before they are attached.
  void OpenDialog(const std::function<void(ControlsDialog&)>& configure = {});

  ScriptedServices world;
  std::unique_ptr<ControlsDialog> dialog;

 private:
  ScopedServices m_installedWorld{world};
  QPalette m_previousPalette;
};

// The part of a window's image that a child covers.
QImage GrabChildArea(CWnd& parent, CWnd& child);
// Pixels of a rectangle that differ between two images (same size).
int CountDifferences(const QImage& a, const QImage& b, const CRect& area);
// The smallest rectangle where two images (of one size) differ; empty for
// none.
CRect DifferenceBounds(const QImage& a, const QImage& b);
// ... holding every pixel of one colour.
CRect ColorBounds(const QImage& image, COLORREF color);
// How many pixels of the rectangle have exactly this colour.
int CountColor(const QImage& image, const CRect& area, COLORREF color);
