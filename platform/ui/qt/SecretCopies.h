#pragma once
// Copies of secrets on the clipboard and the X selection: marked for the
// clipboard managers and history tools that honour the mark, and cleared a
// while after they are made, and when their box goes, if nothing has
// replaced them meanwhile.
#include <QClipboard>
#include <QMimeData>
#include <QObject>
#include <QTimer>
#include <array>

// What the marked copies are made of; the clipboard hands back this very
// object while it holds a copy this program made.
class SecretMimeData : public QMimeData {};

class SecretCopies : public QObject {
 public:
  // The format and data that mark a copy as a secret.
  static constexpr char kHintFormat[] = "x-kde-passwordManagerHint";
  static constexpr char kHintData[] = "secret";

  // Copies are cleared seconds after they are made; 0 keeps them until the
  // end.
  explicit SecretCopies(unsigned seconds);
  // Clears the copies the clipboard and the selection still hold.
  ~SecretCopies() override;
  SecretCopies(const SecretCopies&) = delete;
  SecretCopies& operator=(const SecretCopies&) = delete;

  // The formats of plain, marked as a secret; plain is deleted.
  static SecretMimeData* Marked(QMimeData* plain);

 private:
  static constexpr std::array<QClipboard::Mode, 2> kModes = {QClipboard::Clipboard, QClipboard::Selection};
  void Changed(QClipboard::Mode mode);
  static void ClearIfOurs(QClipboard::Mode mode);

  unsigned m_seconds;
  std::array<QTimer, kModes.size()> m_timers;
};
