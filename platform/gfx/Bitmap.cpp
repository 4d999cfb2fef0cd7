/*
 * Wraps a QImage as a drawing object: LoadBitmap reads a numbered resource into it,
 * CreateFromImage copies one in and marks the object created, and GetBitmap and GetObject describe
 * it to callers through a BITMAP.
 */
#include "platform/gfx/Bitmap.h"

#include <cstring>

#include "platform/gfx/Font.h"

BOOL CBitmap::LoadBitmap(UINT id) {
  QImage image(QStringLiteral(":/resources/bitmap/%1.bmp").arg(id));
  if (image.isNull()) return FALSE;
  return CreateFromImage(image);
}

BOOL CBitmap::CreateFromImage(const QImage& image) {
  if (image.isNull()) return FALSE;
  m_image = image;
  MarkCreated();
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* out) const {
  // A bitmap that was never created reports nothing and returns 0.
  if (!out || !GetSafeHandle()) return 0;
  const int bits = m_image.depth();
  *out = BITMAP{};
  // Each row's byte count rounds width times depth up to whole 16-bit words: width 3 at 1 bit
  // gives (3 + 15) / 16 * 2 = 2 bytes.
  out->bmWidth = m_image.width();
  out->bmHeight = m_image.height();
  // Rows are padded to whole 16-bit words.
  out->bmWidthBytes = ((m_image.width() * bits + 15) / 16) * 2;
  out->bmPlanes = 1;
  out->bmBitsPixel = static_cast<WORD>(bits);
  return static_cast<int>(sizeof(BITMAP));
}

HBITMAP LoadBitmap(UINT id) {
  auto* bitmap = new CBitmap;
  // On failure the object is deleted here, since no handle to it ever reaches the caller.
  if (!bitmap->LoadBitmap(id)) {
    delete bitmap;
    return nullptr;
  }
  return AdoptAsHandle(bitmap);
}

int GetObject(HGDIOBJ h, int size, void* out) {
  if (!h || !out || size < 0) return 0;
  switch (h->GetKind()) {
    case CGdiObject::Kind::kBitmap:
      // The buffer size is checked before the cast, so a short buffer is never written.
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      return static_cast<CBitmap*>(h)->GetBitmap(static_cast<BITMAP*>(out));
    case CGdiObject::Kind::kFont:
      if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
      return static_cast<CFont*>(h)->GetLogFont(static_cast<LOGFONT*>(out));
    default: return 0;
  }
}
