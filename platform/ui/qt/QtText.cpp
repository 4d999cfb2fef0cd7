/*
 * Converts text between the program's single-byte code page and Qt strings, one byte to one UTF-16
 * unit each way. Paths skip the code page and go through Qt's file-name encoding instead.
 * MessageText uses both conversions to put a path in place of a message's %1.
 */
#include "platform/ui/qt/QtText.h"

#include <QFile>

namespace {

QString FromCodePage(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char ch : bytes) {
    const char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(ch));
    // A byte the code page has no character for shows as the replacement character U+FFFD.
    out.append(c == cp1250::kNoCharacter ? QChar(0xFFFD) : QChar(static_cast<char16_t>(c)));
  }
  return out;
}

}  // namespace

QString ToQString(const char* text) { return text ? FromCodePage(text) : QString(); }

QString ToQString(const CString& text) { return FromCodePage(text.View()); }

CString FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    // Plain text is by far the most common: skip the table for it.
    const int byte = u < 0x80 ? u : cp1250::FromUnicode(u);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return CString(std::move(out));
}

QString ToQString(const PathName& path) { return QFile::decodeName(QByteArray::fromStdString(path.Bytes())); }

PathName PathFromQString(const QString& path) { return PathName(QFile::encodeName(path).toStdString()); }

QString MessageText(const CString& text, const PathName& path) {
  QString shown = ToQString(text);
  // With an empty path, any %1 stays in the text as written; otherwise every %1 is replaced, not
  // only the first.
  if (!path.IsEmpty()) shown.replace(QLatin1String("%1"), ToQString(path));
  return shown;
}
