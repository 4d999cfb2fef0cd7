// Context menus: where a right click or the keyboard asks a window for its
// menu, which window answers, and the pop-up menus a window shows.
#include <QAccessible>
#include <QMenu>
#include <QTimer>
#include <optional>

#include "platform/ui/Menu.h"
#include "tests/support/UiTestSupport.h"

namespace {

constexpr UINT kFirstCommand = 40001;
constexpr UINT kSecondCommand = 40002;
constexpr UINT kLineCommand = 40003;

// The test dialog that records each request for its menu and each command
// of it, and shows a menu when asked to.
class MenuDialog : public TestDialog {
 public:
  struct Request {
    HWND from;
    CPoint at;
  };
  std::vector<Request> requests;
  std::vector<UINT> commands;
  std::function<void(CPoint)> onRequest;

  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        MapMessage<&MenuDialog::OnContextMenu>(WM_CONTEXTMENU),
        MapCommand<&MenuDialog::OnFirst>(kFirstCommand),
        MapCommand<&MenuDialog::OnSecond>(kSecondCommand),
    };
    static const MessageMap map{&TestDialog::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnContextMenu(CWnd* wnd, CPoint at) {
    requests.push_back({wnd ? wnd->m_hWnd : nullptr, at});
    if (onRequest) onRequest(at);
  }
  void OnFirst() { commands.push_back(kFirstCommand); }
  void OnSecond() { commands.push_back(kSecondCommand); }
};

// The menu on show, once the event loop has shown it.
QMenu* PopupMenu() {
  QMenu* menu = nullptr;
  const bool shown = QTest::qWaitFor(
      [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
  return shown ? menu : nullptr;
}

// Runs `act` on the menu once it is up, from inside the menu's own loop; a
// menu left open then is closed, so that a failing test cannot hang.
void WhenMenuShows(std::function<void(QMenu*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    act(PopupMenu());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
}

void Build(CMenu& menu) {
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, kFirstCommand, "&První"_cp));
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, kSecondCommand, "&Druhá volba"_cp));
  ASSERT_TRUE(menu.CheckMenuRadioItem(kFirstCommand, kSecondCommand, kSecondCommand));
  ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
  ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, kLineCommand, "Jen ke čtení: 42"_cp));
  EXPECT_EQ(menu.GetMenuItemCount(), 4u);
}

class ContextMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Open(dialog);
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    UiTest::TearDown();
  }
  CWnd* Item(int id) { return dialog.GetDlgItem(id); }
  void RightClick(QPoint inDialog) {
    QTest::mouseClick(dialog.m_hWnd->windowHandle(), Qt::RightButton, {}, inDialog);
    Settle();
  }
  QPoint Global(QPoint inDialog) const { return dialog.m_hWnd->mapToGlobal(inDialog); }

  MenuDialog dialog;
};

}  // namespace

// A window without a menu of its own passes the request to its parent, as
// far as the dialog; an edit box answers with its own menu. The keyboard
// asks with the point (-1, -1).
TEST_F(ContextMenuTest, ARequestReachesTheDialogFromEveryWindowButAnEditBox) {
  enum class How { kRightClick, kMenuKey, kShiftF10, kF10 };
  struct Case {
    const char* what;
    int id;  // 0: the dialog's own face
    How how;
    bool reachesDialog;
    bool askedInDialog = false;  // rather than in the control
  };
  const Case cases[] = {
      {"right click on the dialog's face", 0, How::kRightClick, true},
      {"right click on a picture that lets the mouse through", kPicture, How::kRightClick, true, true},
      {"right click on a static that takes the mouse", kLink, How::kRightClick, true},
      {"right click on a check box", kFlag, How::kRightClick, true},
      {"right click on a push button", kGo, How::kRightClick, true},
      {"right click on up-down arrows", kSpin, How::kRightClick, true},
      {"right click in an edit box", kName, How::kRightClick, false},
      {"menu key on a check box", kFlag, How::kMenuKey, true},
      {"Shift+F10 on a push button", kGo, How::kShiftF10, true},
      {"F10 alone on a push button", kGo, How::kF10, false},
      {"menu key in an edit box", kName, How::kMenuKey, false},
      {"Shift+F10 in the multi-line edit box", kOutput, How::kShiftF10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.requests.clear();
    CWnd* target = c.id ? Item(c.id) : &dialog;
    // The dialog's face: under the etched line, right of the labels.
    const QPoint at = c.id ? CentreInWindow(target) : QPoint(dialog.m_hWnd->width() - 4, 8);
    switch (c.how) {
      case How::kRightClick: RightClick(at); break;
      case How::kMenuKey: QTest::keyClick(target->m_hWnd, Qt::Key_Menu); break;
      case How::kShiftF10: QTest::keyClick(target->m_hWnd, Qt::Key_F10, Qt::ShiftModifier); break;
      case How::kF10: QTest::keyClick(target->m_hWnd, Qt::Key_F10); break;
    }
    Settle();
    const bool keyboard = c.how != How::kRightClick;
    if (c.reachesDialog) {
      ASSERT_EQ(dialog.requests.size(), 1u);
      EXPECT_EQ(dialog.requests[0].from, c.askedInDialog ? dialog.m_hWnd : target->m_hWnd) << "the window asked in";
      const QPoint expected = keyboard ? QPoint(-1, -1) : Global(at);
      EXPECT_EQ(QPoint(dialog.requests[0].at.x, dialog.requests[0].at.y), expected);
    } else {
      EXPECT_TRUE(dialog.requests.empty());
    }
    QWidget* popup = QApplication::activePopupWidget();
    const bool ownMenu = !c.reachesDialog && c.how != How::kF10;
    EXPECT_EQ(qobject_cast<QMenu*>(popup) != nullptr, ownMenu) << "an edit box's own menu";
    if (popup) popup->close();
    Settle();
  }
  EXPECT_TRUE(dialog.IsWindow()) << "no key of these ends the dialog";
}

// The menu's items as Qt draws them and as assistive technology hears them:
// names without the '&', the bullet as a checked state, the line that
// cannot be picked as disabled.
TEST_F(ContextMenuTest, AMenuShowsItsItemsAndTellsScreenReadersWhichIsChecked) {
  struct Heard {
    QString name;
    bool checkable;
    bool checked;
    bool disabled;
  };
  std::vector<Heard> heard;
  std::vector<QString> texts;
  WhenMenuShows([&](QMenu* menu) {
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? "-" : action->text());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    for (int i = 0; i < face->childCount(); ++i) {
      QAccessibleInterface* item = face->child(i);
      if (item->role() == QAccessible::Separator) continue;
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      heard.push_back({item->text(QAccessible::Name), static_cast<bool>(item->state().checkable),
                       static_cast<bool>(item->state().checked), static_cast<bool>(item->state().disabled)});
    }
    menu->close();
  });
  CMenu menu;
  Build(menu);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &dialog), 0) << "closed without a pick";

  EXPECT_EQ(texts, (std::vector<QString>{"&První", "&Druhá volba", "-", "Jen ke čtení: 42"}));
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].name, "První");
  EXPECT_TRUE(heard[0].checkable);
  EXPECT_FALSE(heard[0].checked);
  EXPECT_EQ(heard[1].name, "Druhá volba");
  EXPECT_TRUE(heard[1].checked);
  EXPECT_FALSE(heard[1].disabled);
  EXPECT_EQ(heard[2].name, "Jen ke čtení: 42");
  EXPECT_FALSE(heard[2].checkable);
  EXPECT_TRUE(heard[2].disabled);
}

// Picked by keys alone: opened from the keyboard the first item is already
// selected, Down moves, Enter or the item's letter picks; Esc closes the
// menu and nothing else (the dialog takes Esc as Cancel, and must not see
// it). The pick is returned, or sent to the window as its command.
TEST_F(ContextMenuTest, TheKeysPickAnItemOrCloseTheMenuAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    UINT flags;
    BOOL result;
    std::vector<UINT> commands;
  };
  const Case cases[] = {
      {"Enter on the first", {Qt::Key_Return}, TPM_RETURNCMD, kFirstCommand, {}},
      {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, TPM_RETURNCMD, kSecondCommand, {}},
      {"the letter of the second", {Qt::Key_D}, TPM_RETURNCMD, kSecondCommand, {}},
      {"Down past the disabled line", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, TPM_RETURNCMD, kFirstCommand, {}},
      {"Esc", {Qt::Key_Escape}, TPM_RETURNCMD, 0, {}},
      {"Down, Enter, as a command", {Qt::Key_Down, Qt::Key_Return}, 0, TRUE, {kSecondCommand}},
      {"Esc, with no command", {Qt::Key_Escape}, 0, TRUE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.commands.clear();
    std::optional<BOOL> result;
    QString activeAtFirst;
    dialog.onRequest = [&](CPoint) {
      WhenMenuShows([&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        activeAtFirst = menu->activeAction() ? menu->activeAction()->text() : QString();
        for (int key : c.keys) QTest::keyClick(menu, static_cast<Qt::Key>(key));
      });
      CMenu menu;
      Build(menu);
      result = menu.TrackPopupMenu(c.flags, 10, 10, &dialog);
    };
    QTest::keyClick(Item(kFlag)->m_hWnd, Qt::Key_Menu);
    Settle();
    EXPECT_EQ(activeAtFirst, "&První");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.result);
    EXPECT_EQ(dialog.commands, c.commands);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_EQ(dialog.destroyCount, 0);
  }
}

// Opened by the mouse, nothing is selected until the pointer comes over an
// item; a click elsewhere closes the menu without a pick.
TEST_F(ContextMenuTest, AMenuOpenedByTheMouseStartsWithNothingSelected) {
  std::optional<BOOL> result;
  bool selected = true;
  dialog.onRequest = [&](CPoint at) {
    WhenMenuShows([&](QMenu* menu) {
      ASSERT_NE(menu, nullptr);
      selected = menu->activeAction() != nullptr;
      menu->close();
    });
    CMenu menu;
    Build(menu);
    result = menu.TrackPopupMenu(TPM_RETURNCMD, at.x, at.y, &dialog);
  };
  RightClick(CentreInWindow(Item(kPicture)));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, 0);
  EXPECT_FALSE(selected);
}
