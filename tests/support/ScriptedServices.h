#pragma once
// The outside world as tests script it: fixed answers, and a record of every
// question the program asked (message boxes, file names, links opened).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/SystemServices.h"

class ScriptedServices : public CSystemServices {
 public:
  struct Box {
    CString text;
    CString caption;
    UINT type;
    PathName insert;
    // As the user reads it: UTF-8, the path in place of %1.
    std::string Shown() const {
      std::string shown = text.ToUtf8();
      if (const auto at = shown.find("%1"); !insert.IsEmpty() && at != std::string::npos)
        shown.replace(at, 2, insert.Bytes());
      return shown;
    }
  };

  std::time_t Time() override { return time; }
  DWORD TickCount() override { return ticks; }
  bool IsKeyDown(int virtualKey) override { return virtualKey == VK_CONTROL && ctrlDown; }
  CPoint CursorPos() override { return cursor; }
  COLORREF ScreenPixel(CPoint point) override {
    pixelAsked.push_back(point);
    return pixel;
  }
  int MessageBox(HWND, const CString& text, const CString& caption, UINT type, const PathName& insert) override {
    boxes.push_back({text, caption, type, insert});
    if (onMessageBox) onMessageBox();
    return IDOK;
  }
  std::optional<PathName> SaveFileName(HWND, const CString& initialName, bool overwritePrompt) override {
    saveInitialName = initialName;
    saveOverwritePrompt = overwritePrompt;
    ++saveDialogs;
    return saveAnswer;
  }
  bool Open(const CString& target) override {
    opened.push_back(target);
    return openSucceeds;
  }

  std::time_t time = 0;
  DWORD ticks = 0;
  bool ctrlDown = false;
  CPoint cursor;
  COLORREF pixel = 0;
  std::vector<CPoint> pixelAsked;
  std::vector<Box> boxes;
  std::function<void()> onMessageBox;
  std::optional<PathName> saveAnswer;
  CString saveInitialName;
  bool saveOverwritePrompt = false;
  int saveDialogs = 0;
  std::vector<CString> opened;
  bool openSucceeds = true;
};

// Installs a scripted world for as long as it lives.
class ScopedServices {
 public:
  explicit ScopedServices(CSystemServices& services) : m_previous(SetSystemServices(&services)) {}
  ~ScopedServices() { SetSystemServices(m_previous); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  CSystemServices* m_previous;
};
