#include "forms/qt/QtServices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Error.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/NestedLoops.h"
#include "forms/qt/Text.h"

namespace forms::qt {

namespace {
// Starts a program detached, in a session of its own, as a program the desktop starts: it and what
// it starts outlive this program, which waits only for the process in between. That process is
// forked from the whole program, so only async-signal-safe calls follow until the exec: it
// prepares itself, leaves the session and makes the program's process with _Fork, which runs no
// fork handlers. A start that fails otherwise is not reported, as no opener's result is. Answers
// what the preparation answered: 0, or its errno value (every errno value fits an exit status).
int StartDetached(char* const argv[], QtServices::ChildPreparation prepare) {
  const pid_t between = ::fork();
  if (between < 0) return 0;
  if (between == 0) {
    if (const int error = prepare(); error != 0) ::_exit(error);
    ::setsid();
    if (::_Fork() == 0) {
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(between, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

// Dialogs open over the window the user works in: the active one or, while none is (a dialog has
// just closed, another program has the focus), the program's window used last.
QWidget* DialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return FormWindow::LastUsed();
}

// Widens a box to show its title beside a title bar's window-menu icon and three buttons, each as
// wide as the bar is high, with as much again around the title: the box's text alone may be
// narrower than that.
void RoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  const int least = title.horizontalAdvance(box.windowTitle()) + 5 * bar;
  grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}
}  // namespace

int16_t QtServices::MsgBox(const std::string& prompt, int16_t buttons, const std::string& title) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(Q(title));
  box.setText(FromCrLf(prompt));
  switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int16_t answer;
  };
  std::vector<Choice> choices;
  switch (buttons & 7) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
      choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry},
                 {QMessageBox::Ignore, vbIgnore}};
      break;
    case vbYesNoCancel:
      choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo},
                 {QMessageBox::Cancel, vbCancel}};
      break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel:
      choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
      break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
  }
  QMessageBox::StandardButtons all;
  for (const Choice& c : choices) all |= c.button;
  box.setStandardButtons(all);
  box.setDefaultButton(choices.front().button);
  RoomForTitle(box);
  const NestedLoops::Box open;
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const Choice& c : choices)
    if (c.button == pressed) return c.answer;
  // Closed with the window's close button: the cancelling answer, or the only one.
  for (const Choice& c : choices)
    if (c.answer == vbCancel) return vbCancel;
  return choices.back().answer;
}

std::string QtServices::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
  bool ok = false;
  const NestedLoops::Box open;
  const QString text =
      QInputDialog::getText(DialogParent(), Q(title), FromCrLf(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  return ok ? text.toStdString() : std::string();
}

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // A description that shows its patterns already shows them once, as the dialog lists them.
    QString name = parts[i];
    const QString shown = " (" + parts[i + 1] + ")";
    if (name.endsWith(shown)) name.chop(shown.size());
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << name + " (" + patterns + ")";
  }
  return out;
}

std::optional<FileAnswer> QtServices::ChooseFile(const FileRequest& request) {
  QFileDialog dialog(DialogParent(), Q(request.title));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const qsizetype index = std::clamp<qsizetype>(request.filterIndex - 1, 0, filters.size() - 1);
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.initDir.empty()) dialog.setDirectory(Q(request.initDir));
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  const NestedLoops::Box open;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const auto index = filters.indexOf(dialog.selectedNameFilter());
  return FileAnswer{dialog.selectedFiles().front().toStdString(),
                    static_cast<int16_t>(index < 0 ? 1 : index + 1)};
}

void QtServices::OpenAddress(const std::string& address, const std::string&) {
  // The desktop's opener is started here rather than through QDesktopServices, whose start cannot
  // prepare the child: the opener and the browser it starts must not inherit the port access.
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return;  // as an address nothing opens: the result is not reported
  const QByteArray program = QFile::encodeName(opener);
  const QByteArray encoded = QUrl(Q(address)).toEncoded();
  char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(encoded.constData()), nullptr};
  if (const int error = StartDetached(argv, prepareChild_); error != 0)
    throw rt::Error(rt::PortAccessFailed,
                    "Cannot open " + address + ": the program could not give up its port access (" +
                        std::strerror(error) +
                        "), which xdg-open and the browser must not inherit, so it started neither. Open the "
                        "address in a browser yourself.");
}

ScreenInfo QtServices::Screen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const auto tppX = static_cast<float>(1440.0 / screen->logicalDotsPerInchX());
  const auto tppY = static_cast<float>(1440.0 / screen->logicalDotsPerInchY());
  const QSize size = screen->size();
  return {static_cast<float>(size.width()) * tppX, static_cast<float>(size.height()) * tppY, tppX, tppY,
          static_cast<float>(screen->availableGeometry().height()) * tppY};
}

void QtServices::DoEvents() {
  // Events posted while the handler that yields was being delivered (a bus call that arrived with
  // the one that started a burst run, say) are not always seen by a nested processEvents until
  // something else is posted: deliver them first.
  const NestedLoops::Yield yielding;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace forms::qt
