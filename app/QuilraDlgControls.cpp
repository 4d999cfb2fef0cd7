// The main dialog's controls in one table: the data exchange, the option set
// of a batch (from the members or straight from the controls), the class
// flags of the settings and the tool tips are all read off it, so that a
// control added to it is wired up everywhere at once.
#include <climits>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/BatchMemory.h"
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "generator/GenerateRefusal.h"
#include "platform/ui/DataExchange.h"

namespace {

// What a control's value is in the option set of a batch.
enum class OptionField { kNone, kTemplate, kExcluded, kCount, kLength, kClassFlag };

// An attached member, whatever its class, as the exchange takes it.
template <auto member>
CWnd& Attached(CQuilraDlg& dlg) {
  return dlg.*member;
}

using TextMember = CString CQuilraDlg::*;
using CheckMember = int CQuilraDlg::*;
using NumberMember = UINT CQuilraDlg::*;
using AttachedMember = CWnd& (*)(CQuilraDlg&);

// The member a row's exchange step moves: text, check, unsigned number or an
// attached control.
using Member = std::variant<TextMember, CheckMember, NumberMember, AttachedMember>;

struct ControlRow {
  ControlRow(int id, Member member, OptionField field = OptionField::kNone, int characterClass = 0, CString tip = {})
      : id(id), member(member), field(field), characterClass(characterClass), tip(std::move(tip)) {}

  int id;
  Member member;
  OptionField field;
  int characterClass;  // of a class flag
  CString tip;         // none when empty
};

// The exchange steps in their order, which decides which field's error is
// reported first and which members a failed exchange has already updated.
const std::vector<ControlRow>& Rows() {
  using enum OptionField;
  // One step a line, as the table is read.
  // clang-format off
  static const std::vector<ControlRow> rows = {
      {IDC_OUTPUT, &CQuilraDlg::m_strOutput},
      {IDC_UPPER, &CQuilraDlg::m_bUpper, kClassFlag, quilra::kUpperCase, "Heslo bude obsahovat velká písmena"_cp},
      {IDC_LOWER, &CQuilraDlg::m_bLower, kClassFlag, quilra::kLowerCase, "Heslo bude obsahovat malá písmena"_cp},
      {IDC_DIGITS, &CQuilraDlg::m_bDigits, kClassFlag, quilra::kDigit, "Heslo bude obsahovat číslice"_cp},
      {IDC_SYMBOLS, &CQuilraDlg::m_bSymbols, kClassFlag, quilra::kSymbol, "Heslo bude obsahovat znaky"_cp},
      {IDC_COUNT, &CQuilraDlg::m_nCount, kCount, 0, "Počet vygenerovaných hesel"_cp},
      {IDC_LENGTH, &CQuilraDlg::m_nLength, kLength, 0, "Počet znaků jednoho hesla"_cp},
      {IDC_TEMPLATE, &CQuilraDlg::m_strTemplate, kTemplate, 0, "Šablona pro generování hesla"_cp},
      {IDC_EXCLUDED, &CQuilraDlg::m_strExcluded, kExcluded, 0, "Znaky (bez mezer), které nemají být v hesle generovány"_cp},
      {IDC_OUTPUT, &Attached<&CQuilraDlg::m_editOutput>},
      {IDC_RANDOM, &CQuilraDlg::m_bRandom},
      {IDC_PICTURE, &Attached<&CQuilraDlg::m_picture>},
      {IDC_HEADER, &Attached<&CQuilraDlg::m_header>},
      {IDC_BRACKETS, &CQuilraDlg::m_bBrackets, kClassFlag, quilra::kBracket},
      {IDC_SEPARATORS, &CQuilraDlg::m_bSeparators, kClassFlag, quilra::kSeparator},
      {IDC_SPIN_COUNT, &Attached<&CQuilraDlg::m_spinCount>},
      {IDC_SPIN_LENGTH, &Attached<&CQuilraDlg::m_spinLength>},
      {IDC_GENERATE, &Attached<&CQuilraDlg::m_btnGenerate>, kNone, 0, "Spustí generování hesel"_cp},
      {IDC_CLEAR, &Attached<&CQuilraDlg::m_btnClear>},
      {IDC_SAVE, &Attached<&CQuilraDlg::m_btnSave>, kNone, 0, "Uloží vygenerováná hesla do souboru"_cp},
      {IDC_LINK_ABOUT, &Attached<&CQuilraDlg::m_linkAbout>},
      {IDC_LINK_TEMPLATE, &Attached<&CQuilraDlg::m_linkTemplate>},
  };
  // clang-format on
  return rows;
}

// A row's value put into its place in the option set.
void Put(quilra::BatchOptions& options, const ControlRow& row, const CString& text) {
  (row.field == OptionField::kTemplate ? options.templateText : options.excluded) = text;
}

void Put(quilra::BatchOptions& options, const ControlRow& row, UINT number) {
  // The generator takes the unsigned fields as signed numbers.
  if (row.field == OptionField::kCount) options.count = static_cast<int>(number);
  else options.length = static_cast<int>(number);
}

void Put(quilra::BatchOptions& options, const ControlRow& row, int flag) {
  options.classes[static_cast<std::size_t>(row.characterClass - quilra::kFirstClass)] = flag;
}

}  // namespace

void CQuilraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (const ControlRow& row : Rows()) {
    std::visit(
        [&](auto member) {
          using Kind = decltype(member);
          if constexpr (std::is_same_v<Kind, AttachedMember>) DDX_Control(pDX, row.id, member(*this));
          else if constexpr (std::is_same_v<Kind, CheckMember>) DDX_Check(pDX, row.id, this->*member);
          else DDX_Text(pDX, row.id, this->*member);
        },
        row.member);
  }
}

std::array<int*, quilra::kClassCount> CQuilraDlg::ClassFlags() {
  std::array<int*, quilra::kClassCount> flags{};
  for (const ControlRow& row : Rows())
    if (row.field == OptionField::kClassFlag)
      flags[static_cast<std::size_t>(row.characterClass - quilra::kFirstClass)] =
          &(this->*std::get<CheckMember>(row.member));
  return flags;
}

quilra::BatchOptions CQuilraDlg::Options() {
  quilra::BatchOptions options;
  for (const ControlRow& row : Rows()) {
    if (row.field == OptionField::kNone) continue;
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<decltype(member), AttachedMember>) Put(options, row, this->*member);
        },
        row.member);
  }
  options.source = Source();
  options.everyClass = EveryClass();
  return options;
}

std::optional<quilra::BatchOptions> CQuilraDlg::ShownOptions() {
  // Every option from the controls, none from the members, which may be
  // older; and no message, as the exchange would give.
  quilra::BatchOptions options;
  bool readable = true;
  for (const ControlRow& row : Rows()) {
    if (row.field == OptionField::kNone) continue;
    CWnd* control = GetDlgItem(row.id);
    std::visit(
        [&](auto member) {
          using Kind = decltype(member);
          if constexpr (std::is_same_v<Kind, TextMember>) {
            CString text;
            control->GetWindowText(text);
            Put(options, row, text);
          } else if constexpr (std::is_same_v<Kind, NumberMember>) {
            UINT number = 0;
            if (ReadUnsignedField(control, &number) && number <= INT_MAX) Put(options, row, number);
            else readable = false;
          } else if constexpr (std::is_same_v<Kind, CheckMember>) {
            if (auto* box = dynamic_cast<CButton*>(control)) Put(options, row, box->GetCheck());
          }
        },
        row.member);
  }
  options.source = Source();
  options.everyClass = EveryClass();
  if (!readable || quilra::FindGenerateRefusal(options) != quilra::GenerateRefusal::kNone) return std::nullopt;
  if (!quilra::BatchFitsInMemory(options, m_strOutput.GetLength())) return std::nullopt;
  return options;
}

bool CQuilraDlg::IsOptionControl(int id) {
  for (const ControlRow& row : Rows())
    if (row.id == id && row.field != OptionField::kNone) return true;
  return false;
}

void CQuilraDlg::AddControlTips() {
  for (const ControlRow& row : Rows())
    if (!row.tip.IsEmpty()) m_toolTipCtrl.AddTool(GetDlgItem(row.id), row.tip, nullptr, 0);
}
