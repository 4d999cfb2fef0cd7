#pragma once
// The main dialog, modeless on the offscreen platform, with a scripted
// outside world and a settings file of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/QuilraApp.h"
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "tests/support/ScriptedServices.h"

// A dialog that counts how often its window was destroyed.
class TestedQuilraDlg : public CQuilraDlg {
 public:
  BOOL DestroyWindow() override {
    ++destroyCount;
    return CQuilraDlg::DestroyWindow();
  }
  int destroyCount = 0;
};

class QuilraDlgTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the dialog (OnInitDialog runs) and waits until it is shown.
  TestedQuilraDlg& Open();
  // Writes "RandomSource"=dword:00000000 into the settings file, as the
  // user's choice in the menu does: the dialog opened next draws from the
  // classic source.
  void ChooseClassicSource();
  // The dialog's window is gone (it ends on queued events).
  bool WaitUntilClosed();

  CWnd* Item(int id) { return dlg->GetDlgItem(id); }
  CString Text(int id);
  void Type(int id, const CString& text) { Item(id)->SetWindowText(text); }
  bool Checked(int id);
  void SetChecked(int id, bool checked);
  // A real click in the middle of a control.
  void Click(int id);
  void Click(CWnd* control);
  // A real click at a point of the control's client area.
  void ClickAt(CWnd* control, CPoint local);
  // A real click on a spin control's up or down arrow.
  void ClickArrow(CWnd& spin, bool up);
  // A mouse movement over the dialog to a point in its client area.
  void MoveMouse(CPoint client);
  CRect PictureRect();

  std::filesystem::path SettingsFile() const { return m_config / "quilra" / "registry.reg"; }
  std::string ReadFile(const std::filesystem::path& path) const;
  // A file of its own for the test to write into.
  std::filesystem::path TempPath(const std::string& name) const { return m_config / name; }

  ScriptedServices world;
  std::unique_ptr<TestedQuilraDlg> dlg;
  // As in the program, the dialog is the application's main window.
  CQuilraApp app;

 private:
  std::filesystem::path m_config;
  std::unique_ptr<ScopedServices> m_services;
};
