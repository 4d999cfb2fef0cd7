/*
 * Deletes drawing objects and hands out the shared stock objects. The member DeleteObject empties
 * an object through its subclass's ReleaseContents and clears the created flag, so the object
 * lives on but its handle turns null. The free DeleteObject instead frees outright an object owned
 * by its handle, and otherwise falls back to the member. GetStockObject builds each stock pen,
 * brush or font on first request through MakeStock, keeps it in a static table and marks it stock,
 * so both delete paths refuse it.
 */
#include "platform/gfx/Gdi.h"

#include <array>
#include <cstring>
#include <memory>

#include "platform/gfx/Font.h"
#include "platform/gfx/PenBrush.h"

BOOL CGdiObject::DeleteObject() {
  // A second delete returns FALSE, so ReleaseContents never runs twice on the same contents.
  if (m_stock || !m_created) return FALSE;
  ReleaseContents();
  m_created = false;
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ h) {
  if (!h || h->m_stock) return FALSE;
  // A handle is the object's own pointer, so after this delete h dangles and must not be used.
  if (h->m_handleOwned) {
    delete h;
    return TRUE;
  }
  return h->DeleteObject();
}

namespace {

std::unique_ptr<CGdiObject> MakeBrush(COLORREF color, bool hollow) {
  auto brush = std::make_unique<CBrush>();
  if (hollow) {
    brush->CreateHollowBrush();
  } else {
    brush->CreateSolidBrush(color);
  }
  return brush;
}

std::unique_ptr<CGdiObject> MakePen(int style, COLORREF color) { return std::make_unique<CPen>(style, 1, color); }

std::unique_ptr<CGdiObject> MakeFont(LONG height, LONG weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copying at most LF_FACESIZE - 1 bytes into the zeroed LOGFONT keeps the last byte NUL, so a
  // long face name is cut short but always terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&lf);
  return font;
}

std::unique_ptr<CGdiObject> MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH: return MakeBrush(0xFFFFFF, false);
    case LTGRAY_BRUSH: return MakeBrush(0xC0C0C0, false);
    case GRAY_BRUSH: return MakeBrush(0x808080, false);
    case DKGRAY_BRUSH: return MakeBrush(0x404040, false);
    case BLACK_BRUSH: return MakeBrush(0x000000, false);
    case NULL_BRUSH: return MakeBrush(0x000000, true);
    case WHITE_PEN: return MakePen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN: return MakePen(PS_SOLID, 0x000000);
    case NULL_PEN: return MakePen(PS_NULL, 0x000000);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT: return MakeFont(12, FW_NORMAL, "Courier");
    case ANSI_VAR_FONT: return MakeFont(12, FW_NORMAL, "MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return MakeFont(16, FW_BOLD, "System");
    case DEFAULT_GUI_FONT: return MakeFont(-11, FW_NORMAL, "MS Shell Dlg");
    default: return nullptr;
  }
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // The stock table: made on first use, alive until the program ends.
  static std::array<std::unique_ptr<CGdiObject>, DEFAULT_GUI_FONT + 1> stock;
  // The table has DEFAULT_GUI_FONT + 1 = 18 slots; numbers inside that range with no case in
  // MakeStock, such as 9, 15 or 16, leave their slot empty and return null on every call.
  if (index < 0 || index >= static_cast<int>(stock.size())) return nullptr;
  auto& slot = stock[static_cast<std::size_t>(index)];
  if (!slot) {
    slot = MakeStock(index);
    if (!slot) return nullptr;
    // Set only after creation succeeds, so an empty slot is never marked stock.
    slot->m_stock = true;
  }
  return slot.get();
}
