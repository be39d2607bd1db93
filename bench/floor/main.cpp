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
//
// With --same-controls the window holds, in plain Qt widgets, what any
// window exposing what tests and automation drive it by must build before
// its first frame: the 67 controls of the inventory by kind, each in its
// font, the labels sized to their captions, the controls shown at start
// where they stand (the two top buttons, the calculator), and the side
// column's menu button with its commands, hint button and three labels.
// None of Duvara's own code, styles, model, settings or storage: the cost
// of those controls alone.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

namespace {

// The floor shares no code with Duvara's window, its fonts included.
QFont Font(const char* family, int pixelSize, bool italic, bool bold) {
  QFont font(QString::fromLatin1(family), -1, bold ? QFont::Bold : QFont::Normal, italic);
  font.setPixelSize(pixelSize);
  return font;
}

void BuildTheInventorysControls(QWidget* window) {
  const QFont f1 = Font("Times New Roman", 21, true, false);
  const QFont f2 = Font("Times New Roman", 21, false, false);
  const QFont f3 = Font("Times New Roman", 17, true, true);
  const QFont f4 = Font("Times New Roman", 19, true, true);
  const QFont f5 = Font("Times New Roman", 53, false, false);
  // The inventory's 33 labels outside the calculator, by font, each hidden
  // and sized to a caption as the window's are.
  const struct {
    const QFont* font;
    int count;
    const char* caption;
  } labels[] = {{&f1, 21, " x="},       {&f2, 2, ")"}, {&f3, 2, " par"},
                {&f4, 1, "Conclusion"}, {&f5, 2, "{"}, {nullptr, 5, "."}};
  for (const auto& kind : labels) {
    for (int i = 0; i < kind.count; ++i) {
      auto* label = new QLabel(QString::fromLatin1(kind.caption), window);
      if (kind.font) label->setFont(*kind.font);
      label->adjustSize();
      label->hide();
    }
  }
  // 13 answer edits, 2 check boxes, 2 radio groups of two buttons and the
  // 5 validate buttons, all hidden.
  for (int i = 0; i < 13; ++i) {
    auto* edit = new QLineEdit(window);
    edit->setFont(f1);
    edit->setGeometry(160, 296, 57, 31);
    edit->hide();
  }
  for (int i = 0; i < 2; ++i) {
    auto* box = new QCheckBox(QStringLiteral("Je multiplie la première équation"), window);
    box->setFont(f3);
    box->hide();
    auto* group = new QGroupBox(window);
    group->setFont(f3);
    new QRadioButton(QStringLiteral("Je soustrais"), group);
    new QRadioButton(QStringLiteral("J'additionne"), group);
    group->hide();
  }
  for (int i = 0; i < 5; ++i) (new QPushButton(QStringLiteral("valider"), window))->hide();
  // Shown at start: the two top buttons and the calculator.
  (new QPushButton(QStringLiteral("Nouveau système"), window))->setGeometry(16, 8, 145, 33);
  (new QPushButton(QStringLiteral("Quitter"), window))->setGeometry(856, 8, 145, 33);
  auto* calculator = new QGroupBox(QStringLiteral("Calculette"), window);
  calculator->setGeometry(576, 576, 401, 105);
  (new QLabel(QStringLiteral("*"), calculator))->setGeometry(128, 40, 9, 23);
  (new QPushButton(QStringLiteral("="), calculator))->setGeometry(256, 40, 25, 25);
  int left = 80;
  for (const char* operation : {"+", "-", "x", ":"}) {
    (new QPushButton(QString::fromLatin1(operation), calculator))->setGeometry(left, 72, 25, 25);
    left += 24;
  }
  for (int i = 0; i < 3; ++i) (new QLineEdit(calculator))->setGeometry(16 + 136 * i, 32, 97, 31);
  // The side column: the menu button and its commands, the hint button, the
  // feedback panel, the level and the pupil.
  auto* menuButton = new QPushButton(QStringLiteral("&Menu"), window);
  menuButton->setGeometry(1016, 8, 160, 33);
  auto* menu = new QMenu(menuButton);
  for (int i = 0; i < 16; ++i) menu->addAction(QStringLiteral("Commande %1").arg(i));
  menuButton->setMenu(menu);
  (new QPushButton(QStringLiteral("&Indice"), window))->setGeometry(1188, 8, 160, 33);
  auto* panel = new QLabel(window);
  panel->setWordWrap(true);
  panel->setGeometry(1016, 56, 332, 200);
  (new QLabel(QStringLiteral("Niveau 3 — confirmé"), window))->setGeometry(1016, 620, 332, 20);
  (new QLabel(QStringLiteral("Élève\u00a0: Duvara"), window))->setGeometry(1016, 650, 332, 20);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Ended at its first frame from outside, as Duvara is (first_frame/).
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  // Duvara's size: where no window manager maximises the window (a bare
  // Xvfb), both keep it, and their window images weigh the same.
  window.resize(1356, 700);
  QLabel label(QStringLiteral("Duvara"), &window);
  label.move(16, 8);
  const bool sameControls = argc > 1 && std::strcmp(argv[1], "--same-controls") == 0;
  if (sameControls || (argc > 1 && std::strcmp(argv[1], "--same-fonts") == 0)) {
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
  if (sameControls) BuildTheInventorysControls(&window);
  window.showMaximized();
  return QApplication::exec();
}
