#include "platform/ui/WindowDC.h"

#include <QImage>
#include <QWidget>

CWindowDC::CWindowDC(CWnd* wnd) {
  QWidget* widget = wnd ? wnd->m_hWnd : nullptr;
  // A new context starts with the system font, as the system's do.
  if (widget && widget->testAttribute(Qt::WA_WState_InPaintEvent) && BeginPaintOn(widget)) return;
  const QSize size = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
  m_scratch = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
  m_scratch->fill(Qt::transparent);
  BeginPaintOn(m_scratch.get());
}

CWindowDC::~CWindowDC() { End(); }
