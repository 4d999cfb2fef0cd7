/*
 * Builds a dialog window from a registered template: the template's font fixes the base units that
 * turn dialog units into pixels, each item becomes a child widget, and OnInitDialog runs before
 * the first show. DoModal wraps this in a nested QEventLoop that EndDialog exits; a modeless
 * dialog ends through a zero-delay timer that waits until no handler is being dispatched.
 * PreTranslateMessage turns Enter and Esc into OK and Cancel.
 */
#include "platform/ui/Dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <cstring>
#include <vector>

#include "platform/ui/SystemServices.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/DialogLabels.h"
#include "platform/ui/qt/WindowHost.h"

namespace {

class DialogWidget : public HostWidget<QWidget> {
 public:
  DialogWidget(DWORD style, QWidget* owner) : HostWidget(style, 0, owner, WindowFlags(style)) {}

 protected:
  QAccessible::Role ClassAccessibleRole() const override { return QAccessible::Dialog; }

 private:
  static Qt::WindowFlags WindowFlags(DWORD style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
  }
};

// Rounds to nearest by adding half the divisor before dividing, in 64 bits so the product cannot
// overflow: MulDiv(10, 7, 4) = (70 + 2) / 4 = 18.
int MulDiv(int a, int b, int c) { return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c); }

// Tab stops in template order: Qt's focus chain follows creation order.
QWidget* FirstTabStop(QWidget* dialog) {
  // The first enabled, shown child with WS_TABSTOP wins; null when none qualifies.
  for (QObject* child : dialog->children()) {
    WindowHost* host = WindowHost::FromWidget(qobject_cast<QWidget*>(child));
    if (host && (host->Style() & WS_TABSTOP) && host->Widget()->isEnabled() && !host->Widget()->isHidden())
      return host->Widget();
  }
  return nullptr;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  // The derived part is gone: only the window itself is left to take down.
  if (m_hWnd) CWnd::DestroyWindow();
}

const MessageMap* CDialog::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapCommand<&CDialog::OnOK>(IDOK),
      MapCommand<&CDialog::OnCancel>(IDCANCEL),
      MapMessage<&CDialog::OnClose>(WM_CLOSE),
  };
  static const MessageMap map{&CWnd::GetThisMessageMap, entries};
  return &map;
}

CSize CDialog::BaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // Dividing the width of all 52 letters by 26 gives twice the average, so (x + 1) / 2 rounds half
  // up: 390 pixels gives 15, then 8 for an average of 7.5.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Rounded like the system does it: half-units up.
  return CSize((letters / 26 + 1) / 2, metrics.height());
}

void CDialog::MapDialogRect(LPRECT rect) const {
  // Horizontal units are quarters of the base width, vertical ones eighths of the height: with
  // base units 7 x 16, x = 10 maps to 18 and y = 10 to 20.
  rect->left = MulDiv(rect->left, m_baseUnits.cx, 4);
  rect->right = MulDiv(rect->right, m_baseUnits.cx, 4);
  rect->top = MulDiv(rect->top, m_baseUnits.cy, 8);
  rect->bottom = MulDiv(rect->bottom, m_baseUnits.cy, 8);
}

BOOL CDialog::CreateFromTemplate(CWnd* owner, bool modal) {
  const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
  // Fails when the template is not registered or the object already has a window.
  if (!t || m_hWnd) return FALSE;
  m_modal = modal;
  m_endRequested = false;
  m_finished = false;
  m_nModalResult = -1;

  LOGFONT lf{};
  // Points become pixels at 96 per inch, negated to ask for a character height; no point size
  // means 8, giving -MulDiv(8, 96, 72) = -11.
  lf.lfHeight = -MulDiv(t->pointSize > 0 ? t->pointSize : 8, 96, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied, so the zeroed last byte keeps the name
  // terminated.
  std::strncpy(lf.lfFaceName, t->fontFace.GetString(), LF_FACESIZE - 1);
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  m_baseUnits = BaseUnits(m_font.GetQFont());

  auto* widget = new DialogWidget(t->style, owner ? owner->m_hWnd : nullptr);
  widget->Attach(this);
  widget->DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(&m_font), FALSE);
  widget->SetText(t->caption);
  if (modal) widget->setWindowModality(Qt::ApplicationModal);
  CRect client(0, 0, t->cx, t->cy);
  MapDialogRect(&client);
  widget->setFixedSize(client.Width(), client.Height());

  std::vector<QWidget*> controls;
  for (const DialogItemTemplate& item : t->items) {
    CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
    MapDialogRect(&r);
    QWidget* control =
        CreateControlWidget(item.windowClass, item.text, item.style | WS_CHILD | WS_VISIBLE, item.id, widget, &m_font);
    // Pushed even when creation failed, so controls[i] stays the widget of t->items[i] for
    // PairLabels.
    controls.push_back(control);
    if (!control) continue;
    // Bitmaps and icons keep the size of their picture.
    const bool picture =
        std::strcmp(item.windowClass, WC_STATIC) == 0 && StaticKindOf(item.style) == StaticKind::kPicture;
    if (picture) control->move(r.left, r.top);
    else control->setGeometry(ToQRect(r));
    // Items without WS_TABSTOP still take focus by click but are left out of Tab traversal.
    if (!(item.style & WS_TABSTOP) && control->focusPolicy() != Qt::NoFocus) control->setFocusPolicy(Qt::ClickFocus);
    control->show();
  }
  PairLabels(*t, controls);

  // The size message of creation comes before initialisation, as the
  // system sends it; Qt would otherwise deliver it at the first show.
  QResizeEvent resize(widget->size(), QSize());
  QCoreApplication::sendEvent(widget, &resize);
  widget->setAttribute(Qt::WA_PendingResizeEvent, false);

  // OnInitDialog may end or destroy the dialog; the QPointer and m_hWnd checks catch both before
  // the widget is touched again.
  QPointer<QWidget> alive(widget);
  const BOOL focusFirst = OnInitDialog();
  if (!alive || !m_hWnd) return FALSE;
  // Over its owner, where the user is looking, whatever the window manager.
  if (owner && owner->m_hWnd) {
    const QRect over = owner->m_hWnd->window()->frameGeometry();
    widget->move(over.center() - QPoint(widget->width() / 2, widget->height() / 2));
  }
  if (modal || (t->style & WS_VISIBLE)) widget->show();
  if (focusFirst)
    if (QWidget* first = FirstTabStop(widget)) SetDialogFocus(first);
  return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  return CreateFromTemplate(parent, false);
}

INT_PTR CDialog::DoModal() {
  CWnd* owner = m_pParentWnd;
  if (!owner)
    if (CWinApp* app = AfxGetApp()) owner = app->m_pMainWnd;
  if (owner == this || (owner && !owner->m_hWnd)) owner = nullptr;
  // The owner takes no input while the dialog runs.
  const bool disableOwner = owner && owner->IsWindowEnabled();
  if (disableOwner) owner->EnableWindow(FALSE);

  INT_PTR result = -1;
  if (CreateFromTemplate(owner, true)) {
    QEventLoop loop;
    m_loop = &loop;
    // If EndDialog ran during OnInitDialog there was no loop to exit yet, so the loop is skipped
    // instead of running with nothing to end it.
    if (!m_endRequested) loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    Finish();
    result = m_nModalResult;
  }
  if (disableOwner && owner->m_hWnd) {
    owner->EnableWindow(TRUE);
    owner->m_hWnd->activateWindow();
  }
  return result;
}

void CDialog::EndDialog(int result) {
  // The result is stored on every call, so the last call wins, but the end is requested once.
  m_nModalResult = result;
  if (m_endRequested) return;
  m_endRequested = true;
  if (m_loop) m_loop->exit();
  else if (!m_modal) ScheduleFinish();
}

void CDialog::ScheduleFinish() {
  // The timer is bound to m_hWnd, so it never fires once that widget is destroyed.
  if (!m_hWnd) return;
  // Not while a handler runs, even one that pumps messages: it must find its
  // window where it left it.
  QTimer::singleShot(0, m_hWnd, [this] {
    // Reschedules itself for as long as a handler is on the stack.
    if (WindowHost::DispatchDepth() > 0) ScheduleFinish();
    else Finish();
  });
}

void CDialog::Finish() {
  if (m_finished || !m_hWnd) return;
  m_finished = true;
  m_hWnd->hide();
  DestroyWindow();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open; Fail has already focused the offending control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { OnCancel(); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  try {
    // Members exchanged before a Failure keep their new values.
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd) SetDialogFocus(control->m_hWnd);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !m_hWnd) return FALSE;
  if (msg->hwnd != m_hWnd && !m_hWnd->isAncestorOf(msg->hwnd)) return FALSE;
  if (msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  if (msg->wParam != static_cast<WPARAM>(VK_RETURN)) return FALSE;
  // A multi-line edit takes Enter when its style asks for it, and Ctrl+Enter
  // always: a line break at the caret.
  WindowHost* target = WindowHost::FromWidget(msg->hwnd);
  if (target && dynamic_cast<EditMultiWidget*>(msg->hwnd) &&
      ((target->Style() & ES_WANTRETURN) || GetKeyState(VK_CONTROL) < 0))
    return FALSE;
  if (auto* button = dynamic_cast<PushButtonWidget*>(msg->hwnd)) {
    // A push button with the focus takes Enter as a click.
    button->click();
    return TRUE;
  }
  // Enter anywhere else is sent as a click on IDOK, even when the dialog has no such button.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return TRUE;
}
