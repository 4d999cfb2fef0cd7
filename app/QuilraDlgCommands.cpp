// The main dialog's commands: Generate, mouse-driven generation, the mode
// switch, Clear, Save, the template help and About.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>

#include "app/BatchMemory.h"
#include "app/DlgAbout.h"
#include "app/QuilraApp.h"
#include "app/QuilraDlg.h"
#include "app/SaveFailureText.h"
#include "app/resource.h"
#include "generator/GenerateRefusal.h"
#include "generator/RandomState.h"
#include "platform/files/StdioFile.h"
#include "platform/text/SecretText.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/SystemServices.h"

namespace {

const CString kCrLf = "\r\n";

const CString& TemplateHelpText() {
  static const CString text =
      "Zástupné znaky pro šablonu hesla: \n\nA - velké písmeno\na - malé písmeno\n1 - číslice\n"
      "& - symbol\n( - závorka\n_ - oddělovač\n"
      "--------------------------------------------------------------------------------------------\n"
      "%d - den\n%m - měsíc\n%y - rok\n"
      "--------------------------------------------------------------------------------------------\n"
      "Text uzavřený v uvozovkách bude přebrán beze změny\n"_cp;
  return text;
}

// What the Generate command says when it refuses a batch.
CString RefusalText(quilra::GenerateRefusal refusal) {
  switch (refusal) {
    case quilra::GenerateRefusal::kNoClass: return "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp;
    case quilra::GenerateRefusal::kNoCount: return "Zadejte počet hesel pro vygenerování"_cp;
    case quilra::GenerateRefusal::kNoLength: return "Zadejte počet znaků, pro vygenerování hesla"_cp;
    case quilra::GenerateRefusal::kClassesDontFit:
      return "Heslo je příliš krátké na to, aby obsahovalo znak z každé zaškrtnuté třídy.\n\n"
             "Prodlužte heslo, nebo zaškrtněte méně tříd."_cp;
    case quilra::GenerateRefusal::kNone: break;
  }
  return CString();
}

// Why the system's random source failed (an errno), in the dialog's words.
CString SourceFailureReason(int error) {
  switch (error) {
    case ENOSYS: return "Jádro systému ho nenabízí."_cp;
    case EPERM:
    case EACCES: return "Systém ho programu nedovolil použít."_cp;
    case ENODATA: return "Nevrátil žádná data."_cp;
    default: return quilra::ErrorNumberText(error);
  }
}

}  // namespace

CString CQuilraDlg::BatchLines(bool lastFirst) {
  const CStringArray& passwords = m_generator.GetPasswords();
  // As signed, as the generator took it; a line the list does not hold is
  // left empty.
  const int count = static_cast<int>(m_nCount);
  auto line = [&](int n) {
    const int i = lastFirst ? count - 1 - n : n;
    return i < passwords.GetSize() ? passwords[i].View() : std::string_view();
  };
  // Sized once: growing would leave copies of the passwords behind.
  std::int64_t length = 0;
  for (int n = 0; n < count; ++n) length += static_cast<std::int64_t>(line(n).size()) + kCrLf.GetLength();
  CString lines;
  lines.Preallocate(static_cast<int>(length));
  for (int n = 0; n < count; ++n) {
    const std::string_view password = line(n);
    lines.Append(password.data(), static_cast<int>(password.size()));
    lines += kCrLf;
  }
  return lines;
}

bool CQuilraDlg::NumbersFitSigned() const { return m_nCount <= INT_MAX && m_nLength <= INT_MAX; }

void CQuilraDlg::SayTooMany() {
  MessageBox("Tolik hesel se do paměti nevejde. Zmenšete počet hesel nebo jejich délku."_cp, g_strAppName,
             MB_ICONINFORMATION);
}

bool CQuilraDlg::GenerateBatch(const quilra::BatchOptions& options, int nSeedAddend) {
  // Beyond what memory can hold the program would be killed mid-batch; say
  // so instead, and leave the output as it is.
  if (!quilra::BatchFitsInMemory(options, m_strOutput.GetLength())) {
    SayTooMany();
    return false;
  }
  // The copy of the last password it returns is not needed: the list holds
  // them all.
  CString last = m_generator.Generate(options, nSeedAddend);
  last.Wipe();
  // No weaker source stands in for a failed one: the output stays as it is.
  if (const int error = m_generator.GetSourceError(); error != 0) {
    MessageBox("Hesla se nepodařilo vytvořit: systémový zdroj náhody nefunguje.\n\n"_cp + SourceFailureReason(error),
               g_strAppName, MB_ICONSTOP);
    return false;
  }
  return true;
}

void CQuilraDlg::OnGenerate() {
  GenerateCommand();
  // Whatever came of it: the line of the options now shown.
  ShowSourceLine();
}

void CQuilraDlg::GenerateCommand() {
  UpdateData(TRUE);
  const quilra::BatchOptions options = Options();
  if (const quilra::GenerateRefusal refusal = quilra::FindGenerateRefusal(options);
      refusal != quilra::GenerateRefusal::kNone) {
    MessageBox(RefusalText(refusal), g_strAppName, MB_ICONINFORMATION);
    return;
  }
  // Taken as signed, such a number would make one password and show none.
  if (!NumbersFitSigned()) {
    SayTooMany();
    return;
  }
  if (!GenerateBatch(options, quilra::kGenerateSeedAddend)) return;

  CString output = BatchLines(false);
  m_strOutput.Wipe();
  m_strOutput = std::move(output);
  UpdateData(FALSE);
}

void CQuilraDlg::OnMouseMove(UINT nFlags, CPoint point) {
  // Where the pointer was last seen: one for the whole process.
  static CPoint lastPoint(0, 0);

  UpdateData(TRUE);
  if (point == lastPoint) return;
  lastPoint = point;

  CRect picture;
  m_picture.GetWindowRect(&picture);
  ScreenToClient(&picture);
  if (picture.PtInRect(point) && m_bRandom != 0 && GetKeyState(VK_CONTROL) < 0) {
    CPoint screen;
    GetCursorPos(&screen);
    const COLORREF colour = SystemServices().ScreenPixel(screen);
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    const int k = RandRange(2, 80);
    // Wrapping signed arithmetic, done unsigned to stay defined.
    const int seed = static_cast<int>(static_cast<DWORD>(r + g + b) + static_cast<DWORD>(screen.x) +
                                      static_cast<DWORD>(k) * static_cast<DWORD>(screen.y));
    CString status;
    status.Format("RGB(%.3d,%.3d,%.3d) - %.3d", r, g, b, seed);
    m_statusBar.UpdatePaneText(status, 0);

    // Numbers beyond the signed range make nothing here, and say nothing,
    // as with any other option set this path does not check.
    if (NumbersFitSigned() && GenerateBatch(Options(), seed)) {
      // Each password goes in front of what is there, so the batch lands in
      // reverse: built as one block and put in front once.
      CString batch = BatchLines(true);
      if (!batch.IsEmpty()) {
        const bool boxShowsOutput = m_editOutput.IsTextEqual(m_strOutput);
        PrependSecret(m_strOutput, batch);
        // The box then only takes the new lines instead of the whole text.
        if (boxShowsOutput) m_editOutput.PrependText(batch);
      }
      batch.Wipe();
      UpdateData(FALSE);
    }
  }
  (void)nFlags;
  Default();
}

// Where the colour and seed of the last mouse-driven batch were: the line
// on the source instead of an empty pane.
void CQuilraDlg::OnRandomMode() { ShowSourceLine(); }

void CQuilraDlg::OnClear() {
  m_strOutput.Wipe();
  m_generator.WipeList();
  UpdateData(FALSE);
}

void CQuilraDlg::OnSave() {
  CFileDialog dialog(FALSE, nullptr, "hesla.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  CStdioFile file;
  CFileException error;
  if (!file.Open(dialog.GetPathName(), CFile::modeCreate | CFile::modeWrite, &error)) {
    MessageBox(quilra::SaveFailureText(error), error.m_strFileName, g_strAppName, MB_ICONSTOP);
    return;
  }
  try {
    file.Write(m_strOutput.GetString(), static_cast<UINT>(m_strOutput.GetLength()));
    file.Close();
  } catch (const CFileException& failure) {
    // The file is as it was before; the user must not believe otherwise.
    MessageBox(quilra::SaveFailureText(failure), failure.m_strFileName, g_strAppName, MB_ICONSTOP);
  }
}

void CQuilraDlg::OnTemplateHelp() { MessageBox(TemplateHelpText(), g_strAppName, MB_ICONINFORMATION); }

void CQuilraDlg::OnAbout() {
  CDlgAbout about;
  about.DoModal();
}
