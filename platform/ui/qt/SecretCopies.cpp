#include "platform/ui/qt/SecretCopies.h"

#include <QGuiApplication>

namespace {

bool HoldsOurCopy(QClipboard::Mode mode) {
  return dynamic_cast<const SecretMimeData*>(QGuiApplication::clipboard()->mimeData(mode)) != nullptr;
}

}  // namespace

SecretCopies::SecretCopies(unsigned seconds) : m_seconds(seconds) {
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    m_timers[i].setSingleShot(true);
    QObject::connect(&m_timers[i], &QTimer::timeout, this, [mode = kModes[i]] { ClearIfOurs(mode); });
  }
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                   [this](QClipboard::Mode mode) { Changed(mode); });
}

SecretCopies::~SecretCopies() {
  // Before the program ends, while it still owns them: an owner that goes
  // hands its copies on to a clipboard manager.
  for (const QClipboard::Mode mode : kModes) ClearIfOurs(mode);
}

SecretMimeData* SecretCopies::Marked(QMimeData* plain) {
  auto* marked = new SecretMimeData;
  for (const QString& format : plain->formats()) marked->setData(format, plain->data(format));
  delete plain;
  marked->setData(QString::fromLatin1(kHintFormat), QByteArray(kHintData));
  return marked;
}

void SecretCopies::Changed(QClipboard::Mode mode) {
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    if (kModes[i] != mode) continue;
    // A copy of ours starts its time anew; anything else ends it.
    if (HoldsOurCopy(mode) && m_seconds > 0) m_timers[i].start(std::chrono::seconds(m_seconds));
    else m_timers[i].stop();
  }
}

void SecretCopies::ClearIfOurs(QClipboard::Mode mode) {
  if (HoldsOurCopy(mode)) QGuiApplication::clipboard()->clear(mode);
}
