/*
 * Gives each dialog test a new temporary folder as XDG_CONFIG_HOME, so the settings file is
 * created there, and removes it afterwards. SetUp must run before Open, which makes the dialog the
 * application's main window and waits until it is shown. The helpers drive controls with real
 * mouse events sent to the top-level window. TearDown ends any open dialog before it drops the
 * services and the folder.
 */
#include "tests/app/QuilraDlgFixture.h"

#include <QPointer>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/DialogTemplates.h"
#include "platform/registry/RegistryStore.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/support/QtTestApp.h"

void QuilraDlgTest::SetUp() {
  EnsureQtTestApp();
  quilra::RegisterDialogTemplates();
  std::string pattern = (std::filesystem::temp_directory_path() / "quilra-app-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in the string's own buffer, which is why it gets data() and is
  // stored only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_config = pattern;
  setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
  SetRegistryFolder(quilra::kSettingsFolder);
  m_services = std::make_unique<ScopedServices>(world);
}

void QuilraDlgTest::TearDown() {
  // Closing runs on queued events, so the test waits for the window to go before the object is
  // freed.
  if (dlg && dlg->IsWindow()) {
    dlg->EndDialog(IDCANCEL);
    WaitUntilClosed();
  }
  // Cleared before dlg.reset so the application never holds the freed dialog.
  app.m_pMainWnd = nullptr;
  dlg.reset();
  // Lets pending events run while the services still exist.
  QTest::qWait(1);
  m_services.reset();
  std::filesystem::remove_all(m_config);
}

TestedQuilraDlg& QuilraDlgTest::Open() {
  dlg = std::make_unique<TestedQuilraDlg>();
  app.m_pMainWnd = dlg.get();
  EXPECT_TRUE(dlg->Create(IDD_QUILRA_DIALOG));
  dlg->m_hWnd->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg->m_hWnd));
  return *dlg;
}

void QuilraDlgTest::ChooseClassicSource() {
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "RandomSource",
                            static_cast<DWORD>(quilra::RandomSource::kClassic)));
}

bool QuilraDlgTest::WaitUntilClosed() {
  QPointer<QWidget> window = dlg->m_hWnd;
  return QTest::qWaitFor([&] { return window.isNull(); }, 3000);
}

CString QuilraDlgTest::Text(int id) {
  CString text;
  Item(id)->GetWindowText(text);
  return text;
}

bool QuilraDlgTest::Checked(int id) {
  // A control that is not a button casts to null and counts as unchecked.
  auto* box = qobject_cast<QAbstractButton*>(Item(id)->m_hWnd);
  return box && box->isChecked();
}

void QuilraDlgTest::SetChecked(int id, bool checked) {
  if (Checked(id) != checked) Click(id);
}

void QuilraDlgTest::Click(int id) { Click(Item(id)); }

void QuilraDlgTest::Click(CWnd* control) { ClickAt(control, CPoint(-1, -1)); }

void QuilraDlgTest::ClickAt(CWnd* control, CPoint local) {
  QWidget* w = control->m_hWnd;
  // Any negative x picks the centre: a 100 by 30 widget is clicked at (49, 14).
  const QPoint at = local.x < 0 ? w->rect().center() : QPoint(local.x, local.y);
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), at));
  QTest::qWait(1);
}

void QuilraDlgTest::ClickArrow(CWnd& spin, bool up) {
  QWidget* w = spin.m_hWnd;
  // A spin 40 high is clicked at y 10 for up, 30 for down.
  ClickAt(&spin, CPoint(w->width() / 2, up ? w->height() / 4 : w->height() * 3 / 4));
}

void QuilraDlgTest::MoveMouse(CPoint client) {
  QTest::mouseMove(dlg->m_hWnd->windowHandle(), QPoint(client.x, client.y));
  QTest::qWait(1);
}

CRect QuilraDlgTest::PictureRect() {
  CRect rect;
  dlg->m_picture.GetWindowRect(&rect);
  // Turned into client coordinates, the frame MoveMouse takes.
  dlg->ScreenToClient(&rect);
  return rect;
}

std::string QuilraDlgTest::ReadFile(const std::filesystem::path& path) const {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
