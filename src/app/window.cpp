// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window, as a module the program opens once it knows a window is
// asked for: a sheet made from the command line then never loads Qt
// Widgets. Opening the module costs the window's start about what linking
// it did (bench/RESULTS.md).
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <vector>

#include "app/command_line.h"
#include "cahier/notebook_view.h"
#include "jeu/jeu.h"

namespace {

// What Qt says while it opens the display: kept, and passed on only once the
// display is open, so that a failure shows the French sentence alone.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> heldMessages;

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    // Qt found a display named but could not use it (a server gone, no
    // right to it); it would abort next.
    const QString display = qEnvironmentVariable("DISPLAY");
    app::RefuseWindow(
        display.isEmpty()
            ? QStringLiteral("et aucun ne répond ici")
            : QStringLiteral("et l'écran «\u00a0%1\u00a0» ne répond pas").arg(display));
    std::_Exit(app::kUsageExitStatus);
  }
  heldMessages.push_back({type, QByteArray(context.category ? context.category : ""), message});
}

void PassHeldMessagesOn() {
  qInstallMessageHandler(nullptr);
  for (const HeldMessage& held : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
  heldMessages.clear();
}

}  // namespace

/// Shows the window the command line asks for and runs it until it is
/// closed; the program's exit status. `argc` must outlive the call.
extern "C" __attribute__((visibility("default"))) int DuvaraRunWindow(
    int* argc, char** argv, const app::CommandLine* asked) {
  const app::CommandLine& line = *asked;
  qInstallMessageHandler(HoldWhileOpening);
  QApplication app(*argc, argv);
  PassHeldMessagesOn();
  app::NameTheProgram();
  QApplication::setDesktopFileName(QStringLiteral("duvara"));
  // Duvara speaks only French, whatever the session's language: Qt's own
  // dialogs (files, printing) and the standard buttons and context menus
  // follow, from the translations Debian installs with Qt.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslations);
  }
  Tfm fm;
  if (line.level) fm.SetLevel(*line.level, false);
  if (!line.classConnection.isEmpty()) fm.JoinClass(line.classConnection);
  if (line.pupil) fm.SetPupil(*line.pupil);
  if (line.system) fm.StartOnSystem(*line.system, line.firstEquation, line.secondEquation);
  // "Seconde", chosen in the menu last time, is the notebook's level.
  const bool seconde = fm.SecondeLevel() && !line.system && !line.notebook;
  if ((line.notebook && line.firstEquation.isEmpty()) || seconde) cahier::OpenNotebook(fm);
  if (line.notebook && !line.firstEquation.isEmpty()) {
    cahier::OpenNotebookOn(fm, line.firstEquation, line.secondEquation, nullptr);
  }
  fm.ShowOnScreen();
  return QApplication::exec();
}
