#pragma once
// Ground of the window-layer tests: the Qt application, the scripted outside
// world, and a small dialog of the tests' own holding standard controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/SystemServices.h"
#include "platform/ui/ToolTip.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"

// Control identifiers of the test dialog.
enum TestIds : int {
  kTestDialog = 500,
  kName = 1001,
  kCount = 1002,
  kFlag = 1003,
  kOutput = 1004,
  kWrapFlag = 1005,
  kAfter = 1006,
  kPlainLabel = 1007,
  kPicture = 1008,
  kGo = 1010,
  kLink = 1011,
  kSpin = 1012,
  kDraw = 1013,
};

void RegisterTestDialog();

// The test dialog: a few fields exchanged in a fixed order, a button, a
// clickable static, and counters of what reached it.
class TestDialog : public CDialog {
 public:
  explicit TestDialog(CWnd* parent = nullptr) : CDialog(kTestDialog, parent) {}

  CString m_strName = "first";
  UINT m_nCount = 3;
  int m_bFlag = 1;
  CString m_strOutput;
  int m_bWrapFlag = 0;
  CString m_strAfter = "after";
  CEdit m_editOutput;

  int destroyCount = 0;
  int goClicks = 0;
  int linkClicks = 0;
  int spinNotifications = 0;
  std::vector<CPoint> mouseMoves;
  std::vector<CPoint> clicksOnDialog;
  std::function<void()> onGo;
  std::function<BOOL(MSG*)> preTranslate;

  BOOL DestroyWindow() override {
    ++destroyCount;
    return CDialog::DestroyWindow();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kCount, m_nCount);
    DDX_Check(pDX, kFlag, m_bFlag);
    DDX_Text(pDX, kOutput, m_strOutput);
    DDX_Check(pDX, kWrapFlag, m_bWrapFlag);
    DDX_Text(pDX, kAfter, m_strAfter);
    DDX_Control(pDX, kOutput, m_editOutput);
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (preTranslate && preTranslate(msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
  }

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnGo() {
    ++goClicks;
    if (onGo) onGo();
  }
  void OnLink() { ++linkClicks; }
  void OnSpin(NMHDR*, LRESULT*) { ++spinNotifications; }
  void OnMouseMove(UINT, CPoint p) { mouseMoves.push_back(p); }
  void OnLButtonDown(UINT, CPoint p) { clicksOnDialog.push_back(p); }
};

// Sets up Qt, the scripted outside world and the test dialog's template.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shows a modeless test dialog and makes it the active window.
  void Open(TestDialog& dialog);

  ScriptedServices services;

 private:
  ScopedServices m_installedServices{services};
};

// Centre of a child window in its top-level window's coordinates.
QPoint CentreInWindow(CWnd* child);
