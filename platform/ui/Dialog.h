#pragma once
// Dialogs built from templates: modal (DoModal runs a nested event loop) or
// modeless (Create), with data exchange and the keyboard interface of
// dialogs (Enter runs OK, Esc and the close box Cancel).
#include "platform/gfx/Font.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class QEventLoop;

using INT_PTR = std::intptr_t;

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog until EndDialog; returns its result, or -1 when the
  // window could not be made.
  virtual INT_PTR DoModal();
  // Makes the window and returns at once (no loop of its own).
  BOOL Create(UINT templateId, CWnd* parent = nullptr);

  // Base: the first exchange into the controls; TRUE puts the focus on the
  // first control with a tab stop.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Marks the dialog to end with result; the window goes once the handler
  // that is running has returned.
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  BOOL PreTranslateMessage(MSG* msg) override;
  void GotoDlgCtrl(CWnd* control);

  // Dialog units to pixels with this dialog's font.
  void MapDialogRect(LPRECT rect) const;
  // The base units of a font: average width of A-Z and a-z, and height.
  static CSize BaseUnits(const QFont& font);

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnClose();

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  BOOL CreateFromTemplate(CWnd* owner, bool modal);
  void Finish();
  void ScheduleFinish();

  CFont m_font;
  CSize m_baseUnits;
  bool m_endRequested = false;
  bool m_finished = false;
  bool m_modal = false;
  int m_nModalResult = -1;
  QEventLoop* m_loop = nullptr;
};
