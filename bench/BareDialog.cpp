// The floor for bench/startup.sh: a bare Qt dialog of the main dialog's
// size, shown as soon as the application is up.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Bare dialog"));
  dialog.setFixedSize(593, 419);
  return dialog.exec();
}
