/*
 * Provides the Qt widgets that stand in for the dialog-template control classes: single-line edit,
 * push button, check box, static text, picture or line, and the factory that builds them. Each
 * widget derives from HostWidget, reads its style bits through Style(), and reports user actions
 * to its parent through NotifyCommand. Owner-drawn buttons and clickable statics change the
 * default processing of single messages in DefaultProc. CreateControlWidget picks the widget from
 * a class name and style, hands its host a permanent object of the matching class, then applies
 * font, text and enabled state.
 */
#include "platform/ui/qt/ControlWidgets.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/StatusBarWidget.h"
#include "platform/ui/qt/UpDownWidget.h"

namespace {

// Captions mark a mnemonic with '&' and write a literal one as "&&"; Qt's
// buttons read them the same way, labels get them resolved here.
QString WithoutPrefix(const QString& text) {
  // Each '&' followed by another character is dropped and that character is kept as it is. "Sa&ve"
  // gives "Save", and "A&&B" gives "A&B". A lone '&' at the end is kept.
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out.append(text[i]);
  }
  return out;
}

// "#129" names a resource by number.
UINT ResourceNumber(const CString& text) {
  // "#129" gives 129. Text shorter than two characters, without a leading '#', or with any
  // non-digit after it gives 0, so 0 also means "not a number".
  if (text.GetLength() < 2 || text[0] != '#') return 0;
  UINT n = 0;
  for (int i = 1; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    n = n * 10 + static_cast<UINT>(text[i] - '0');
  }
  return n;
}

}  // namespace

EditLineWidget::EditLineWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  // The frame follows WS_BORDER, and strong focus lets both tab and click give the edit focus.
  setFrame((style & WS_BORDER) != 0);
  setFocusPolicy(Qt::StrongFocus);
  // Whoever changed the text, the user or the program (a spin's arrows, the
  // exchange): an edit control tells its parent either way.
  QObject::connect(this, &QLineEdit::textChanged, [this] { NotifyCommand(EN_CHANGE); });
}

CString EditLineWidget::Text() const { return FromQString(text()); }
void EditLineWidget::SetText(const CString& text) {
  setText(ToQString(text));
  // Cursor at 0 shows the start of a long text instead of its end.
  setCursorPosition(0);
}

PushButtonWidget::PushButtonWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  // With autoDefault off, giving the button focus does not make it the dialog's default button.
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  QObject::connect(this, &QAbstractButton::clicked, [this] { NotifyCommand(BN_CLICKED); });
}

CString PushButtonWidget::Text() const { return FromQString(text()); }
void PushButtonWidget::SetText(const CString& text) { setText(ToQString(text)); }

void PushButtonWidget::StyleChanged(DWORD oldStyle) {
  HostWidget::StyleChanged(oldStyle);
  update();
}

LRESULT PushButtonWidget::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && OwnerDrawn()) {
    // The paint event is taken over: Qt's own painting is not wanted.
    if (TakePendingDefault(message)) DrawByOwner();
    return 0;
  }
  return HostWidget::DefaultProc(message, wParam, lParam);
}

// The item state is built from the Qt state: pressed gives ODS_SELECTED, disabled gives
// ODS_DISABLED, focused gives ODS_FOCUS. The message is sent to the owner synchronously, and the
// owner's OnWndMsg first offers it to this button's own reflected entry. The DC is ended only
// after the owner has drawn, and nothing is drawn when BeginPaintOn fails.
void PushButtonWidget::DrawByOwner() {
  CDC dc;
  if (!dc.BeginPaintOn(this)) return;
  if (CFont* font = Font()) dc.SelectObject(font);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(Id());
  item.itemAction = ODA_DRAWENTIRE;
  if (isDown()) item.itemState |= ODS_SELECTED;
  if (!isEnabled()) item.itemState |= ODS_DISABLED;
  if (hasFocus()) item.itemState |= ODS_FOCUS;
  item.hwndItem = this;
  item.hDC = &dc;
  item.rcItem = CRect(0, 0, width(), height());
  if (CWnd* owner = Owner())
    owner->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&item));
  dc.End();
}

CheckBoxWidget::CheckBoxWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  QObject::connect(this, &QAbstractButton::clicked, [this] { NotifyCommand(BN_CLICKED); });
}

CString CheckBoxWidget::Text() const { return FromQString(text()); }
void CheckBoxWidget::SetText(const CString& text) {
  setText(ToQString(text));
  update();
}

void CheckBoxWidget::SetState(int state) {
  m_state = state;
  // Qt's checked flag is set only for state 1; the third state, 2, shows as unchecked to Qt and is
  // drawn by paintEvent.
  setChecked(state == 1);
  update();
}

// Qt calls this on each click of a checkable button. States alternate between 0 and 1, and an
// indeterminate 2 becomes 1.
void CheckBoxWidget::nextCheckState() { SetState(m_state == 1 ? 0 : 1); }

// The box and caption are drawn by hand so that the third state and the top placement can be
// shown. With a 13-pixel indicator in a 100x20 widget, the box sits at y (20-13)/2 = 3, and the
// text rectangle starts at x 17 and is 79 wide.
void CheckBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= m_state == 1 ? QStyle::State_On : m_state == 2 ? QStyle::State_NoChange : QStyle::State_Off;
  if (isDown()) option.state |= QStyle::State_Sunken;
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  const int boxSize = indicator.width();
  // The box stands at the top when the caption may take several lines.
  const bool top = (Style() & (BS_TOP | BS_MULTILINE)) != 0;
  const int boxY = top ? 0 : (height() - indicator.height()) / 2;
  option.rect = QRect(0, boxY, boxSize, indicator.height());
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  const int gap = 4;
  const QRect textRect(boxSize + gap, 0, width() - boxSize - gap, height());
  int flags = Qt::TextShowMnemonic | Qt::AlignLeft;
  if (Style() & BS_MULTILINE) flags |= Qt::TextWordWrap;
  flags |= top ? Qt::AlignTop : Qt::AlignVCenter;
  style()->drawItemText(&painter, textRect, flags, palette(), isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The focus frame hugs the drawn text, widened by one pixel on each side and clipped to the
    // widget.
    focus.rect = painter.boundingRect(textRect, flags, text()).adjusted(-1, 0, 1, 0) & rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

StaticWidget::StaticWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ApplyStyle();
}

CString StaticWidget::Text() const { return m_text; }

bool StaticWidget::ShowsText() const { return StaticKindOf(Style()) == StaticKind::kText; }

void StaticWidget::SetText(const CString& text) {
  // The raw text is always kept, so Text() returns it even for a picture or a line, which show
  // none.
  m_text = text;
  if (!ShowsText()) return;
  // With a buddy QLabel reads the mnemonic itself.
  const QString s = ToQString(text);
  setText((Style() & SS_NOPREFIX) || buddy() ? s : WithoutPrefix(s));
}

QString StaticWidget::Caption() const {
  if (!ShowsText()) return {};
  const QString s = ToQString(m_text);
  // Unlike SetText, the prefix is resolved even when there is a buddy, so the result is plain
  // text.
  return (Style() & SS_NOPREFIX) ? s : WithoutPrefix(s);
}

void StaticWidget::SetMnemonicTarget(QWidget* control) {
  setBuddy(control);
  // Setting the buddy changes how SetText treats the prefix, so the stored text is applied again.
  SetText(m_text);
}

QAccessible::Role StaticWidget::ClassAccessibleRole() const {
  switch (StaticKindOf(Style())) {
    case StaticKind::kPicture: return QAccessible::Graphic;
    case StaticKind::kLine: return QAccessible::Separator;
    case StaticKind::kText: break;
  }
  return QAccessible::StaticText;
}

void StaticWidget::ApplyStyle() {
  const DWORD style = Style();
  // Without SS_NOTIFY the mouse passes to the window below.
  setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
  const DWORD type = style & SS_TYPEMASK;
  // Only the SS_LEFT type wraps words; SS_CENTERIMAGE centres the content vertically, otherwise it
  // stays at the top.
  setWordWrap(type == SS_LEFT);
  setAlignment(Qt::AlignLeft | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
}

void StaticWidget::StyleChanged(DWORD oldStyle) {
  HostWidget::StyleChanged(oldStyle);
  ApplyStyle();
  update();
}

LRESULT StaticWidget::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HostWidget::DefaultProc(message, wParam, lParam);
  // A static that asks for the mouse tells its parent about clicks.
  if (message == WM_LBUTTONDOWN && (Style() & SS_NOTIFY)) NotifyCommand(STN_CLICKED);
  return result;
}

StaticWidget::~StaticWidget() {
  // Only a bitmap given through SetOwnBitmap is deleted; one given through SetBitmapImage stays
  // with the caller.
  if (m_ownBitmap) DeleteObject(m_ownBitmap);
}

void StaticWidget::SetOwnBitmap(HBITMAP bitmap) {
  m_ownBitmap = bitmap;
  SetBitmapImage(bitmap);
}

void StaticWidget::SetBitmapImage(CBitmap* bitmap) {
  m_bitmap = bitmap;
  // The label is resized to the image; a null image keeps the current size.
  if (bitmap) resize(bitmap->GetImage().size());
  update();
}

void StaticWidget::SetIconImage(HICON icon) {
  m_icon = icon;
  if (icon) resize(icon->Width(), icon->Height());
  update();
}

// Lines, bitmaps and icons are drawn at the top-left corner without scaling; every other type
// falls back to QLabel's painting.
void StaticWidget::paintEvent(QPaintEvent* event) {
  const DWORD type = Style() & SS_TYPEMASK;
  if (type == SS_ETCHEDHORZ) {
    // Two rows: shadow over highlight.
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    painter.fillRect(QRect(0, 1, width(), 1), ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    return;
  }
  if (type == SS_BITMAP) {
    QPainter painter(this);
    if (m_bitmap) painter.drawImage(0, 0, m_bitmap->GetImage());
    return;
  }
  if (type == SS_ICON) {
    QPainter painter(this);
    if (m_icon) painter.drawImage(0, 0, m_icon->GetImage());
    return;
  }
  QLabel::paintEvent(event);
}

void SetDialogFocus(QWidget* control) {
  control->setFocus(Qt::TabFocusReason);
  // The focus reaches a window that is not yet active only when it becomes
  // active, and then for a reason the line edit does not select for.
  if (auto* line = dynamic_cast<EditLineWidget*>(control)) line->selectAll();
}

QWidget* CreateControlWidget(const char* windowClass, const CString& text, DWORD style, int id, QWidget* parent,
                             CFont* font) {
  const std::string_view cls(windowClass ? windowClass : "");
  // WS_CHILD is forced whatever style was asked for. An unknown class returns null before anything
  // is created.
  style |= WS_CHILD;
  QWidget* widget = nullptr;
  std::unique_ptr<CWnd> permanent;
  if (cls == WC_EDIT) {
    if (style & ES_MULTILINE) widget = new EditMultiWidget(style, id, parent);
    else widget = new EditLineWidget(style, id, parent);
    permanent = std::make_unique<CEdit>();
  } else if (cls == WC_BUTTON) {
    const DWORD type = style & BS_TYPEMASK;
    // Only BS_AUTOCHECKBOX gets a check box; every other button type becomes a push button.
    if (type == BS_AUTOCHECKBOX) widget = new CheckBoxWidget(style, id, parent);
    else widget = new PushButtonWidget(style, id, parent);
    permanent = std::make_unique<CButton>();
  } else if (cls == WC_STATIC) {
    auto* label = new StaticWidget(style, id, parent);
    widget = label;
    permanent = std::make_unique<CStatic>();
    const DWORD type = style & SS_TYPEMASK;
    // Text like "#129" loads numbered resources only for the bitmap and icon types; the bitmap
    // belongs to the label, which deletes it. The text is still stored below but not shown, since
    // such statics show no caption.
    if (const UINT number = ResourceNumber(text); number && type == SS_BITMAP) {
      label->SetOwnBitmap(LoadBitmap(number));
    } else if (number && type == SS_ICON) {
      label->SetIconImage(LoadIcon(number));
    }
  } else if (cls == WC_UPDOWN) {
    widget = new UpDownWidget(style, id, parent);
    permanent = std::make_unique<CSpinButtonCtrl>();
  } else if (cls == STATUSCLASSNAME) {
    widget = new StatusBarWidget(style, id, parent);
    permanent = std::make_unique<CWnd>();
  } else {
    return nullptr;
  }
  WindowHost* host = WindowHost::FromWidget(widget);
  host->AdoptPermanent(std::move(permanent));
  // The font goes straight to the host's default processing, bypassing any message map.
  if (font) host->DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  host->SetText(text);
  // The enabled state follows WS_DISABLED.
  widget->setEnabled(!(style & WS_DISABLED));
  return widget;
}
