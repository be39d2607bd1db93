// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The floor of the start-up comparison: the least a Qt Widgets program does to
// put a window on the screen. One window holding one label, the same size and
// shown the same way as Duvara's window, ended right after its first frame in
// the same way, so that whatever Duvara spends beyond it is its own.
//
// With --same-fonts the label is drawn in Duvara's window font and a hidden
// edit is laid out in its equations' font, so the two families Duvara's
// controls ask for are looked up and loaded here too: what the fonts alone
// cost, apart from the controls.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <cstring>

#include "ui/first_frame.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ui::ExitAfterFirstFrame exitAfterFirstFrame;
  app.installEventFilter(&exitAfterFirstFrame);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.resize(1024, 712);
  QLabel label(QStringLiteral("Duvara"), &window);
  label.move(16, 8);
  if (argc > 1 && std::strcmp(argv[1], "--same-fonts") == 0) {
    QFont form(QStringLiteral("Comic Sans MS"));
    form.setPixelSize(16);
    window.setFont(form);
    auto* edit = new QLineEdit(&window);
    edit->hide();
    QFont equations(QStringLiteral("Times New Roman"));
    equations.setPixelSize(21);
    equations.setItalic(true);
    edit->setFont(equations);
  }
  window.showMaximized();
  return QApplication::exec();
}
