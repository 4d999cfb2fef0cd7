#include "platform/ui/qt/DialogLabels.h"

#include <cstring>
#include <optional>

#include "platform/ui/qt/ControlWidgets.h"

namespace {

bool IsClass(const DialogItemTemplate& item, const char* windowClass) {
  return std::strcmp(item.windowClass, windowClass) == 0;
}

bool IsPicture(const DialogItemTemplate& item) {
  return IsClass(item, WC_STATIC) && StaticKindOf(item.style) == StaticKind::kPicture;
}

bool IsTextLabel(const DialogItemTemplate& item) {
  return IsClass(item, WC_STATIC) && StaticKindOf(item.style) == StaticKind::kText && !item.text.IsEmpty();
}

bool WantsLabel(const DialogItemTemplate& item) {
  return IsClass(item, WC_EDIT) || IsClass(item, WC_UPDOWN) || IsPicture(item);
}

// The label of item i: the static text just before it in template order;
// failing that (templates often list the labels after their fields) the
// nearest static text to its left on its row, which is where the eye finds
// it.
std::optional<std::size_t> LabelOf(const std::vector<DialogItemTemplate>& items, std::size_t i) {
  if (i > 0 && IsTextLabel(items[i - 1])) return i - 1;
  const DialogItemTemplate& control = items[i];
  std::optional<std::size_t> best;
  for (std::size_t j = 0; j < items.size(); ++j) {
    const DialogItemTemplate& label = items[j];
    if (!IsTextLabel(label)) continue;
    const bool before = label.x + label.cx <= control.x;
    const bool sameRow = label.y < control.y + control.cy && control.y < label.y + label.cy;
    if (before && sameRow && (!best || label.x + label.cx > items[*best].x + items[*best].cx)) best = j;
  }
  return best;
}

}  // namespace

void PairLabels(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& controls) {
  const std::vector<DialogItemTemplate>& items = dialogTemplate.items;
  for (std::size_t i = 0; i < items.size() && i < controls.size(); ++i) {
    if (!controls[i]) continue;
    if (WantsLabel(items[i]))
      if (const auto label = LabelOf(items, i))
        if (auto* widget = dynamic_cast<StaticWidget*>(controls[*label]))
          controls[i]->setAccessibleName(widget->Caption().trimmed());
    // A mnemonic moves the focus to the next control that takes it.
    if (IsTextLabel(items[i]) && !(items[i].style & SS_NOPREFIX) && items[i].text.Find('&') >= 0) {
      for (std::size_t next = i + 1; next < items.size() && next < controls.size(); ++next) {
        if (!controls[next] || !(items[next].style & WS_TABSTOP)) continue;
        if (auto* label = dynamic_cast<StaticWidget*>(controls[i])) label->SetMnemonicTarget(controls[next]);
        break;
      }
    }
  }
}
