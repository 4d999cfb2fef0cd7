/*
 * Answers GetSysColor queries: while a GUI application exists, each system colour index is read
 * from the application palette's Active group, otherwise from a fixed light scheme; an index that
 * neither table lists gives 0.
 */
#include "platform/gfx/Color.h"

#include <QPalette>

#include "platform/gfx/GuiReady.h"

namespace {

// A classic light scheme, for use before an application object exists.
COLORREF FallbackColor(int index) {
  // Each case mirrors one in GetSysColor, so an index added there needs a value here too, or
  // before the application exists it falls to 0.
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_3DLIGHT: return RGB(212, 208, 200);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    default: return 0;
  }
}

}  // namespace

COLORREF GetSysColor(int index) {
  // The palette is read only once a GUI application exists, so callers before that get
  // FallbackColor's values.
  if (!HaveGuiApplication()) return FallbackColor(index);
  // The palette is copied once per call, and role reads its Active group.
  const QPalette palette = QGuiApplication::palette();
  const auto role = [&palette](QPalette::ColorRole r) { return FromQColor(palette.color(QPalette::Active, r)); };
  switch (index) {
    case COLOR_WINDOW: return role(QPalette::Base);
    case COLOR_WINDOWTEXT: return role(QPalette::WindowText);
    case COLOR_HIGHLIGHT: return role(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return role(QPalette::HighlightedText);
    // A dialog's face is Qt's window background, not its button colour.
    case COLOR_BTNFACE: return role(QPalette::Window);
    case COLOR_BTNSHADOW: return role(QPalette::Dark);
    // Gray text alone comes from the Disabled group: it is the colour Qt gives disabled window
    // text.
    case COLOR_GRAYTEXT: return FromQColor(palette.color(QPalette::Disabled, QPalette::WindowText));
    case COLOR_BTNTEXT: return role(QPalette::ButtonText);
    case COLOR_BTNHIGHLIGHT: return role(QPalette::Light);
    case COLOR_3DDKSHADOW: return role(QPalette::Shadow);
    case COLOR_3DLIGHT: return role(QPalette::Midlight);
    case COLOR_INFOTEXT: return role(QPalette::ToolTipText);
    case COLOR_INFOBK: return role(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT: return role(QPalette::Link);
    default: return 0;
  }
}
