#pragma once
// Icons: a colour image with a transparency mask, loaded from the program's
// resources as ":/resources/icon/<number>.ico" (a file of several sizes).
#include <QImage>
#include <QPixmap>

#include "platform/WinTypes.h"
#include "platform/gfx/Bitmap.h"

class CIcon;
using HICON = CIcon*;

class CIcon {
 public:
  // The image's alpha channel gives the mask.
  explicit CIcon(const QImage& image);

  int Width() const { return m_image.width(); }
  int Height() const { return m_image.height(); }
  // ARGB, premultiplied.
  const QImage& GetImage() const { return m_image; }
  QPixmap GetPixmap() const { return QPixmap::fromImage(m_image); }

 private:
  QImage m_image;
};

// Standard icons are 32 x 32, small ones 16 x 16.
inline constexpr int kStandardIconSize = 32;
inline constexpr int kSmallIconSize = 16;

// The standard-size icon of a resource, shared and never destroyed; null
// when the resource is missing.
HICON LoadIcon(UINT id);
// The image of the resource closest to cx x cy (0 means standard size),
// scaled when no image has that size; shared like LoadIcon's.
HICON LoadIconOfSize(UINT id, int cx, int cy);
// Shared icons are never destroyed; kept for callers that release icons.
BOOL DestroyIcon(HICON icon);

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // 1 bit per pixel, set where the icon is transparent
  HBITMAP hbmColor;  // the icon's size
};

// New colour and mask bitmaps for an icon; the caller deletes both with
// DeleteObject.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
