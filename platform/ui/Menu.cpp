#include "platform/ui/Menu.h"

#include <QActionGroup>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>

#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowHost.h"

BOOL CMenu::CreatePopupMenu() {
  if (m_created) return FALSE;
  m_created = true;
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_created) return FALSE;
  m_items.clear();
  m_created = false;
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
  if (!m_created) return FALSE;
  m_items.push_back({flags, (flags & MF_SEPARATOR) ? 0 : id, CString(text ? text : "")});
  return TRUE;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT) {
  bool found = false;
  for (Item& item : m_items) {
    if (item.flags & MF_SEPARATOR || item.id < first || item.id > last) continue;
    item.flags |= MFT_RADIOCHECK;
    if (item.id == check) {
      item.flags |= MF_CHECKED;
      found = true;
    } else {
      item.flags &= ~MF_CHECKED;
    }
  }
  return found ? TRUE : FALSE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT) {
  if (!m_created || !wnd || !wnd->m_hWnd) return FALSE;
  // The owner may go while the menu is up: the menu goes with it.
  QPointer<QMenu> menu = new QMenu(wnd->m_hWnd);
  QActionGroup* group = nullptr;  // the run of bulleted items being built
  QAction* first = nullptr;
  for (const Item& item : m_items) {
    if (item.flags & MF_SEPARATOR) {
      menu->addSeparator();
      group = nullptr;
      continue;
    }
    QAction* action = menu->addAction(ToQString(item.text));
    action->setData(QVariant::fromValue<qulonglong>(item.id));
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (item.flags & MFT_RADIOCHECK) {
      // Qt draws a bullet for the checkable items of an exclusive group.
      if (!group) group = new QActionGroup(menu);
      group->addAction(action);
      action->setCheckable(true);
    } else {
      group = nullptr;
      action->setCheckable(item.flags & MF_CHECKED);
    }
    action->setChecked(item.flags & MF_CHECKED);
    if (!first && action->isEnabled()) first = action;
  }
  // QMenu::exec, with the first item selected before the loop starts when
  // the keyboard opened the menu.
  UINT_PTR id = 0;
  QEventLoop loop;
  QObject::connect(menu, &QMenu::triggered, &loop,
                   [&id](const QAction* action) { id = action->data().value<qulonglong>(); });
  // Queued: the pick is told after the menu hides.
  QObject::connect(menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  QObject::connect(menu, &QObject::destroyed, &loop, &QEventLoop::quit);
  QPointer<QWidget> owner(wnd->m_hWnd);
  menu->popup(QPoint(x, y));
  if (first && WindowHost::KeyPressedLast()) menu->setActiveAction(first);
  loop.exec();
  delete menu;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (id && !(flags & TPM_NONOTIFY) && owner && CWnd::FromHandle(owner) == wnd)
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
  return TRUE;
}
