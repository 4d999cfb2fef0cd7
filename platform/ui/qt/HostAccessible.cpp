#include "platform/ui/qt/HostAccessible.h"

#include <QAccessibleWidget>

#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/EditMultiAccessible.h"
#include "platform/ui/qt/StatusBarWidget.h"
#include "platform/ui/qt/WindowHost.h"

namespace {

class HostAccessible : public QAccessibleWidget {
 public:
  explicit HostAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    // Asked anew each time: a label may become a link after it is made.
    const WindowHost* host = WindowHost::FromWidget(widget());
    return host ? host->AccessibleRole() : QAccessible::NoRole;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (const auto* label = dynamic_cast<const StaticWidget*>(widget())) return label->Caption().trimmed();
      // A status bar says what its panes show.
      if (const auto* bar = dynamic_cast<const StatusBarWidget*>(widget())) return bar->PanesText();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Link) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action != pressAction() || role() != QAccessible::Link) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // What a click at the start of the text does.
    if (WindowHost* host = WindowHost::FromWidget(widget())) {
      host->Dispatch(WM_LBUTTONDOWN, MK_LBUTTON, 0);
      if (WindowHost::FromWidget(widget())) host->Dispatch(WM_LBUTTONUP, 0, 0);
    }
  }
};

QAccessibleInterface* HostInterface(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* box = dynamic_cast<EditMultiWidget*>(widget)) return CreateEditMultiAccessible(box);
  const WindowHost* host = WindowHost::FromWidget(widget);
  if (!host || host->AccessibleRole() == QAccessible::NoRole) return nullptr;
  return new HostAccessible(widget);
}

}  // namespace

void InstallHostAccessibility() {
  // Factories installed last are asked first; Qt's went in with the
  // QApplication, the text component's with its first widget. Qt drops them
  // all when the QApplication goes.
  QAccessible::removeFactory(&HostInterface);
  QAccessible::installFactory(&HostInterface);
}
