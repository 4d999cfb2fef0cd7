#include "platform/gfx/Icon.h"

#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

CIcon::CIcon(const QImage& image) : m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

namespace {

// Of the images in an .ico file: the exact size with the most colours, else
// the nearest size (larger preferred), scaled to the size asked for.
QImage ReadBestImage(const QString& path, int cx, int cy) {
  QImageReader reader(path);
  QImage best;
  int bestScore = 0;
  const int count = std::max(reader.imageCount(), 1);
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (image.isNull()) continue;
    const int distance = std::abs(image.width() - cx) + std::abs(image.height() - cy);
    const bool smaller = image.width() < cx || image.height() < cy;
    // Lower is better: distance first, then bigger over smaller, then depth.
    const int score = distance * 4096 + (smaller ? 2048 : 0) + (64 - image.depth());
    if (best.isNull() || score < bestScore) {
      best = image;
      bestScore = score;
    }
  }
  if (!best.isNull() && (best.width() != cx || best.height() != cy)) {
    best = best.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return best;
}

}  // namespace

HICON LoadIconOfSize(UINT id, int cx, int cy) {
  if (cx <= 0) cx = kStandardIconSize;
  if (cy <= 0) cy = kStandardIconSize;
  // The program's icon table: every size asked for is loaded once and shared.
  static std::map<std::tuple<UINT, int, int>, std::unique_ptr<CIcon>> table;
  const auto key = std::make_tuple(id, cx, cy);
  if (auto it = table.find(key); it != table.end()) return it->second.get();
  const QImage image = ReadBestImage(QStringLiteral(":/resources/icon/%1.ico").arg(id), cx, cy);
  if (image.isNull()) return nullptr;
  auto& slot = table[key];
  slot = std::make_unique<CIcon>(image);
  return slot.get();
}

HICON LoadIcon(UINT id) { return LoadIconOfSize(id, kStandardIconSize, kStandardIconSize); }

BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  if (!icon || !info) return FALSE;
  const QImage& image = icon->GetImage();
  // Set bits mark the transparent pixels, as in an icon's AND mask.
  QImage mask(image.size(), QImage::Format_Mono);
  mask.setColorCount(2);
  mask.setColor(0, qRgb(0, 0, 0));
  mask.setColor(1, qRgb(255, 255, 255));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) mask.setPixel(x, y, qAlpha(row[x]) == 0 ? 1 : 0);
  }
  auto* color = new CBitmap;
  color->CreateFromImage(image);
  auto* andMask = new CBitmap;
  andMask->CreateFromImage(mask);
  *info = ICONINFO{};
  info->fIcon = TRUE;
  info->xHotspot = static_cast<DWORD>(image.width() / 2);
  info->yHotspot = static_cast<DWORD>(image.height() / 2);
  info->hbmColor = AdoptAsHandle(color);
  info->hbmMask = AdoptAsHandle(andMask);
  return TRUE;
}
