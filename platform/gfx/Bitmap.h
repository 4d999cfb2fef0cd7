#pragma once
// Bitmaps: an image held as a drawing object, loaded from the program's
// resources as ":/resources/bitmap/<number>.bmp".
#include <QImage>
#include <QPixmap>

#include "platform/gfx/Gdi.h"

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

class CBitmap;
using HBITMAP = CBitmap*;

class CBitmap : public CGdiObject {
 public:
  CBitmap() : CGdiObject(Kind::kBitmap) {}

  BOOL LoadBitmap(UINT id);
  // Takes a copy of an image (a monochrome image makes a 1-bit bitmap).
  BOOL CreateFromImage(const QImage& image);
  int GetBitmap(BITMAP* out) const;

  operator HBITMAP() const { return GetSafeHandle() ? const_cast<CBitmap*>(this) : nullptr; }  // NOLINT
  static CBitmap* FromHandle(HBITMAP h) { return h; }

  const QImage& GetImage() const { return m_image; }
  QPixmap GetPixmap() const { return QPixmap::fromImage(m_image); }

 protected:
  void ReleaseContents() override { m_image = QImage(); }

 private:
  QImage m_image;
};

// A bitmap resource; the caller deletes it with DeleteObject. Null when the
// resource is missing or unreadable.
HBITMAP LoadBitmap(UINT id);

// Fills a BITMAP for a bitmap handle; returns the bytes written, 0 for other
// objects or a short buffer.
int GetObject(HGDIOBJ h, int size, void* out);
