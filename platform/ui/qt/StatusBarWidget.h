#pragma once
// The widget behind CStatusBar: the panes, their layout and their default
// painting.
#include <QWidget>
#include <vector>

#include "platform/ui/StatusBar.h"
#include "platform/ui/qt/WindowHost.h"

class StatusBarWidget : public HostWidget<QWidget> {
 public:
  struct Pane {
    UINT id = 0;
    UINT style = SBPS_NORMAL;
    int width = 0;
    CString text;
  };

  StatusBarWidget(DWORD style, int id, QWidget* parent);
  std::vector<Pane>& Panes() { return m_panes; }
  const std::vector<Pane>& Panes() const { return m_panes; }
  QRect PaneRect(int index) const;
  // Tells assistive technology too, which reads the bar by its panes' texts.
  void SetPaneText(int index, const CString& text);
  QString PanesText() const;
  int BarHeight() const;
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  QAccessible::Role ClassAccessibleRole() const override { return QAccessible::StatusBar; }

 private:
  std::vector<Pane> m_panes;
  int m_minHeight = 0;
};
