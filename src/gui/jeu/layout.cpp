// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's controls as they stand when the program starts: positions and
// sizes in device-independent pixels, fonts, texts, hints and tab order.
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "exercise/texts.h"
#include "jeu/jeu.h"
#include "ui/edit_panel_style.h"
#include "ui/first_frame.h"
#include "ui/png.h"
#include "ui/window_keys.h"

namespace {

// The window's own font and the five fonts some controls use instead.
QFont MakeFont(const char* family, int pixelSize, bool italic, bool bold) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixelSize);
  font.setItalic(italic);
  font.setBold(bold);
  return font;
}

// The window's own face. Linux desktops have no "Comic Sans MS": fontconfig
// maps it to Comic Neue when that is installed, and otherwise to whatever it
// finds first, often a monospace face. The list keeps the requested family
// first and names a sans-serif face to fall back on instead. The list is
// given only when Comic Neue is missing: resolving a list of families costs
// about 3 % of the start-up, for a face fontconfig already picks alone.
QFont FormFont() {
  QFont font = MakeFont("Comic Sans MS", 16, false, false);
  font.setStyleHint(QFont::SansSerif);
  // The face fontconfig picks is loaded here once and cached for the
  // controls; QFontDatabase::hasFamily would list every family instead.
  if (QFontInfo(font).family() != QStringLiteral("Comic Neue")) {
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("sans-serif")});
  }
  return font;
}

struct Fonts {
  QFont form = FormFont();
  QFont f1 = MakeFont("Times New Roman", 21, true, false);
  QFont f2 = MakeFont("Times New Roman", 21, false, false);
  QFont f3 = MakeFont("Times New Roman", 17, true, true);
  QFont f4 = MakeFont("Times New Roman", 19, true, true);
  QFont f5 = MakeFont("Times New Roman", 53, false, false);
};

struct Box {
  int left, top, width, height;
};

// Creates the controls on one parent; a control is hidden unless said otherwise.
// A calculator operator: a single sign on a small button, a few pixels high
// in the buttons' face, which stays the button's font. The sign is drawn in
// a larger bold face of the same family, by the button's own style, so that
// a pupil with low vision tells "+" from "-" and "x" from ":".
class SignButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the caption reads the painter's font; the bevel and the focus
    // mark are the style's as for any button.
    QFont larger = font();
    larger.setPixelSize(22);
    larger.setBold(true);
    painter.setFont(larger);
    painter.drawControl(QStyle::CE_PushButton, option);
  }
};

class Builder {
 public:
  Builder(QWidget* parent, const Fonts& fonts, QStyle* editStyle)
      : parent_(parent), fonts_(fonts), editStyle_(editStyle) {}

  ui::Label* label(const char* name, Box box, const char* caption, const QFont* font,
                   bool shown = false) {
    auto* label = new ui::Label(parent_);
    place(label, name, box, font, shown);
    label->setText(QString::fromUtf8(caption));
    return label;
  }

  QPushButton* button(const char* name, Box box, const char* caption, const char* accessible,
                      bool shown = false) {
    return setUp(new QPushButton(QString::fromUtf8(caption), parent_), name, box, accessible,
                 shown);
  }

  QPushButton* sign(const char* name, Box box, const char* caption, const char* accessible) {
    return setUp(new SignButton(QString::fromUtf8(caption), parent_), name, box, accessible, true);
  }

  QCheckBox* checkBox(const char* name, Box box, const char* caption) {
    auto* checkBox = new QCheckBox(QString::fromUtf8(caption), parent_);
    if (editStyle_) checkBox->setStyle(editStyle_);
    place(checkBox, name, box, &fonts_.f3, false);
    return checkBox;
  }

 private:
  QPushButton* setUp(QPushButton* button, const char* name, Box box, const char* accessible,
                     bool shown) {
    if (editStyle_) button->setStyle(editStyle_);
    place(button, name, box, nullptr, shown);
    button->setAccessibleName(QString::fromUtf8(accessible));
    // No button is a default one: Return in an answer edit validates its own
    // row; Return on a focused button presses it (ui::WindowKeys).
    button->setAutoDefault(false);
    return button;
  }

 public:
  QLineEdit* edit(const char* name, Box box, const QFont* font, const char* accessible,
                  const char* text = "", bool shown = false) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent_);
    if (editStyle_) edit->setStyle(editStyle_);
    place(edit, name, box, font, shown);
    edit->setAccessibleName(QString::fromUtf8(accessible));
    return edit;
  }

  ui::RadioGroup* radioGroup(const char* name, Box box, const char* item0, const char* item1,
                             const char* accessible) {
    auto* group = new ui::RadioGroup(parent_);
    if (editStyle_) {
      group->setStyle(editStyle_);
      for (int i = 0; i < 2; ++i) group->item(i)->setStyle(editStyle_);
    }
    place(group, name, box, &fonts_.f3, false);
    group->setItemText(0, QString::fromUtf8(item0));
    group->setItemText(1, QString::fromUtf8(item1));
    group->setAccessibleName(QString::fromUtf8(accessible));
    return group;
  }

 private:
  void place(QWidget* widget, const char* name, Box box, const QFont* font, bool shown) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(box.left, box.top, box.width, box.height);
    if (font) widget->setFont(*font);
    widget->setVisible(shown);
  }

  QWidget* parent_;
  const Fonts& fonts_;
  QStyle* editStyle_;
};

void SetHint(QWidget* widget, const char* hint) {
  widget->setToolTip(QString::fromUtf8(hint));
}

const char kDivisionHint[] =
    "Ecrivez l'opération qui permet de trouver l'inconnue (n'utilisez pas le '/' pour diviser)";

}  // namespace

void Tfm::BuildControls() {
  setObjectName(QStringLiteral("fm"));
  setWindowTitle(QStringLiteral("Duvara"));
  const Fonts fonts;
  setFont(fonts.form);
  // Wide enough for the side column of hints and feedback, and no taller
  // than the 700 pixels a 1366 x 768 classroom laptop leaves a window under
  // its panel: the client area needs 681.
  resize(1356, 700);

  // The controls sit on one client widget inside a scroll area, so a screen
  // smaller than the layout scrolls instead of cutting it off.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(true);
  layout->addWidget(scrollArea_);
  client_ = new QWidget;
  client_->setObjectName(QStringLiteral("client"));
  // The icon is no part of the first frame: it comes once the client area,
  // which covers the window, has been painted.
  ui::RunAfterFirstFrame(client_, [this] {
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
      icon.addPixmap(QPixmap::fromImage(
          ui::ReadPng(QStringLiteral(":/duvara/duvara-%1.png").arg(QLatin1String(size)))));
    }
    setWindowIcon(icon);
  });
  // The rightmost and lowest controls end at 1001 and 681, the side column of
  // hints and feedback at 1348; keep a margin on the right. 681 is also the
  // client area a 1366 x 700 screen leaves under a title bar: not one pixel
  // more, or every screen of such a laptop scrolls.
  client_->setMinimumSize(1356, 681);
  scrollArea_->setWidget(client_);

  // The frames of the answer edits and radio groups, repainted at every
  // answer, are drawn once per look.
  auto* editStyle = new ui::EditPanelStyle;
  editStyle->setParent(this);
  Builder b(client_, fonts, editStyle);
  const QFont* F1 = &fonts.f1;
  const QFont* F2 = &fonts.f2;
  const QFont* F3 = &fonts.f3;
  const QFont* F4 = &fonts.f4;
  const QFont* F5 = &fonts.f5;
  const char rule17[] = "_________________";
  const char rule26[] = "__________________________";

  acco1 = b.label("acco1", {24, 56, 25, 61}, "{", F5);
  eq1 = b.label("eq1", {56, 64, 5, 23}, " ", F1);
  eq2 = b.label("eq2", {56, 96, 5, 23}, " ", F1);
  par1 = b.label("par1", {488, 65, 29, 20}, " par", F3);
  par2 = b.label("par2", {487, 97, 29, 20}, " par", F3);
  acco2 = b.label("acco2", {24, 184, 25, 61}, "{", F5);
  eq3 = b.label("eq3", {56, 192, 5, 23}, " ", F1);
  eq4 = b.label("eq4", {56, 224, 5, 23}, " ", F1);
  Lin1 = b.label("Lin1", {24, 240, 170, 23}, rule17, nullptr);
  sgn1 = b.label("sgn1", {640, 216, 5, 23}, "", F2);
  coe1 = b.label("coe1", {680, 184, 5, 23}, " ", F1);
  coe2 = b.label("coe2", {680, 216, 5, 23}, " ", F1);
  coe3 = b.label("coe3", {760, 184, 5, 23}, " ", F1);
  coe4 = b.label("coe4", {760, 216, 5, 23}, " ", F1);
  res1 = b.label("res1", {848, 184, 5, 23}, " ", F1);
  res2 = b.label("res2", {848, 216, 5, 23}, " ", F1);
  lin2 = b.label("lin2", {656, 232, 260, 23}, rule26, nullptr);
  x1 = b.label("x1", {744, 264, 9, 23}, "x", F1);
  y1 = b.label("y1", {824, 264, 33, 23}, " y =", F1);
  sgn2 = b.label("sgn2", {928, 216, 7, 23}, ")", F2);
  que = b.label("que", {648, 64, 251, 23}, "Quelle sera la première équation ?", nullptr);
  res3 = b.label("res3", {48, 264, 5, 23}, "", F1, true);
  res4 = b.label("res4", {128, 304, 28, 23}, " x=", F1);
  res5 = b.label("res5", {128, 344, 28, 23}, " x=", F1);
  eq5 = b.label("eq5", {40, 480, 5, 23}, "", F1);
  croix = b.label("croix", {48, 481, 9, 23}, "x", nullptr);
  eq6 = b.label("eq6", {112, 527, 5, 23}, "", F1);
  eq7 = b.label("eq7", {112, 568, 5, 23}, "", F1);
  eq8 = b.label("eq8", {96, 608, 28, 23}, " x=", F1);
  eq9 = b.label("eq9", {96, 648, 28, 23}, " x=", F1);
  conclusion = b.label("conclusion", {640, 384, 297, 22}, exercise::kConclusionCaption, F4);
  pt1 = b.label("pt1", {576, 64, 4, 23}, ".", nullptr);
  pt2 = b.label("pt2", {576, 96, 4, 23}, ".", nullptr);

  // The braces and the separators of the column are centred on their rows.
  for (ui::Label* centred : {acco1, acco2, sgn1, sgn2}) {
    centred->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  eq1->setClickable(true);
  eq2->setClickable(true);

  Button1 = b.button("Button1", {16, 8, 145, 33}, "Nouveau système", "Nouveau système", true);
  M1 = b.checkBox("M1", {232, 64, 257, 25}, exercise::kMultiplyFirstCaption);
  M2 = b.checkBox("M2", {232, 96, 257, 25}, exercise::kMultiplySecondCaption);
  Button2 = b.button("Button2", {232, 136, 97, 25}, "continuer",
                     "Continuer avec les multiplicateurs choisis");
  co1 = b.edit("co1", {528, 56, 41, 31}, F1, "Multiplicateur de la première équation");
  co2 = b.edit("co2", {528, 88, 41, 31}, F1, "Multiplicateur de la seconde équation");
  RG1 = b.radioGroup("RG1", {224, 176, 345, 73}, exercise::kSubtractCaption, exercise::kAddCaption,
                     "Soustraire ou additionner");
  fe1 = b.edit("fe1", {680, 264, 57, 31}, F1, "Coefficient de x du résultat", " ");
  fe2 = b.edit("fe2", {760, 264, 57, 31}, F1, "Coefficient de y du résultat, avec son signe", " ");
  fe3 = b.edit("fe3", {864, 264, 65, 31}, F1, "Second membre du résultat", " ");
  Button3 = b.button("Button3", {752, 312, 121, 33}, "valider", "Valider le résultat");
  rep = b.edit("rep", {648, 96, 249, 31}, F1, "Équation multipliée");
  Button4 = b.button("Button4", {720, 136, 121, 33}, "Valider", "Valider l'équation");
  fe4 = b.edit("fe4", {160, 296, 161, 31}, F1, "Opération qui donne l'inconnue");
  fe5 = b.edit("fe5", {160, 344, 57, 31}, F1, "Valeur de l'inconnue");
  RG2 = b.radioGroup("RG2", {40, 384, 481, 73}, "", "", "Équation où remplacer l'inconnue");
  Button5 = b.button("Button5", {344, 296, 113, 25}, "valider", "Valider la ligne");
  fe6 = b.edit("fe6", {200, 523, 65, 31}, F1, "Terme qui change de membre");
  Button6 = b.button("Button6", {312, 528, 113, 25}, "valider", "Valider la ligne");
  fe7 = b.edit("fe7", {144, 563, 65, 31}, F1, "Résultat de la somme");
  fe8 = b.edit("fe8", {144, 603, 161, 31}, F1, "Opération qui donne l'autre inconnue");
  fe9 = b.edit("fe9", {144, 645, 57, 31}, F1, "Valeur de l'autre inconnue");
  couple = b.edit("couple", {720, 416, 97, 31}, F1, "Couple solution du système");

  GroupBox1 = new QGroupBox(QStringLiteral("Calculette"), client_);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(576, 576, 401, 105);
  // The calculator is repainted only when used: the style draws its frame
  // without keeping a picture of it (the largest one it would keep), and
  // its edits keep the application's style.
  GroupBox1->setStyle(editStyle);
  Builder calc(GroupBox1, fonts, nullptr);
  Label1 = calc.label("Label1", {128, 40, 9, 23}, "*", nullptr, true);
  Button7 = calc.button("Button7", {256, 40, 25, 25}, "=", "Calculer", true);
  Button8 = calc.sign("Button8", {80, 72, 25, 25}, "+", "Addition");
  Button9 = calc.sign("Button9", {104, 72, 25, 25}, "-", "Soustraction");
  Button10 = calc.sign("Button10", {128, 72, 25, 25}, "x", "Multiplication");
  Button11 = calc.sign("Button11", {152, 72, 25, 25}, ":", "Division");
  Edit1 = calc.edit("Edit1", {16, 32, 97, 31}, nullptr, "Premier nombre", "", true);
  Edit2 = calc.edit("Edit2", {152, 32, 97, 31}, nullptr, "Second nombre", "", true);
  Edit3 = calc.edit("Edit3", {288, 32, 97, 31}, nullptr, "Résultat du calcul", "", true);
  Edit3->setReadOnly(true);

  Button12 = b.button("Button12", {856, 8, 145, 33}, "Quitter", "Quitter Duvara", true);

  SetHint(Button2, "Cliquez ici une fois votre choix fait, y compris si vous ne multipliez pas");
  SetHint(fe1, "écrivez le coefficient de x (même si c'est 0)");
  SetHint(fe2, "Ecrivez le coefficient de y (même si c'est 0) sans oublier le signe + ou -");
  SetHint(rep, "Vous pouvez cliquer sur l'équation pour la copier");
  SetHint(fe4, kDivisionHint);
  SetHint(fe6, "Ecrivez le terme qui doit \"changer de côté\"");
  SetHint(fe7, "Ecrivez le résultat de la somme écrite au-dessus");
  SetHint(fe8, kDivisionHint);
  SetHint(couple, "Pensez à bien rédiger, notamment en plaçant x avant y");

  // Tab order follows creation order; restate it so that no later change of
  // creation order can silently reorder the keyboard path.
  QWidget* const tabOrder[] = {
      Button1,      M1,       M2,           Button2,      co1,     co2,     RG1->item(0),
      RG1->item(1), fe1,      fe2,          fe3,          Button3, rep,     Button4,
      fe4,          fe5,      RG2->item(0), RG2->item(1), Button5, fe6,     Button6,
      fe7,          fe8,      fe9,          couple,       Button7, Button8, Button9,
      Button10,     Button11, Edit1,        Edit2,        Edit3,   Button12};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
}

// --- Places that follow the progress ------------------------------------------------

namespace {

// The validate buttons' columns, and the conclusion's, in the client area.
constexpr int kButton5Left = 344;
constexpr int kButton6Left = 312;
constexpr int kConclusionLeft = 712;

// The solve step's button: on the division row until the value row opens,
// then on the value row, where it stays (hidden) for the rest of the exercise.
QPoint Button5Place(exercise::Row row) {
  return {kButton5Left, row == exercise::Row::Value ? 344 : 296};
}

// The substitution's button: level with the open row from the transpose row
// to the conclusion, beside the couple for the conclusion.
QPoint Button6Place(exercise::Row row) {
  using exercise::Row;
  switch (row) {
    case Row::Sum:
      return {kButton6Left, 568};
    case Row::SecondDivision:
      return {kButton6Left, 608};
    case Row::SecondValue:
      return {kButton6Left, 648};
    case Row::Couple:
      return {kConclusionLeft, 456};
    default:
      return {kButton6Left, 528};
  }
}

}  // namespace

void Tfm::PlaceButtons(const exercise::Screen& screen) {
  Button5->move(Button5Place(screen.solveButtonRow));
  Button6->move(Button6Place(screen.substitutionButtonRow));
}

void Tfm::PlaceMultiplicationSign(const QString& head) {
  // The sign sits in the three spaces that follow the head in eq5's caption.
  croix->setCaption(QStringLiteral("  x"));
  croix->move(eq5->captionWidth(head) + 35, croix->y());
}

void Tfm::AlignTermsBeforeEdits() {
  // Each term ends just before its edit (fe6 at 200, fe7 at 144).
  eq6->move(192 - eq6->width(), eq6->y());
  if (!eq7->isHidden()) eq7->move(136 - eq7->width(), eq7->y());
}

// --- Narrow screens ------------------------------------------------------------------

namespace {

// The side column (from shell::kSideLeft) ends 8 pixels before the client
// area's right edge, 332 pixels wide at most, as on the 1366 x 768 laptop
// the window was laid out for.
using shell::kSideLeft;
constexpr int kSideWidest = 332;
constexpr int kMargin = 8;
// Narrow enough for a 1280-pixel projector, the column then being 216
// pixels wide; below it the window scrolls, the side column with the rest.
constexpr int kNarrowestClient = 1240;
// From the top of the menu button (y 8) to the foot of the pupil's line
// (y 681, the height a 1366 x 700 screen leaves the client area under a
// title bar).
constexpr int kSideTop = 8;
constexpr int kSideHeight = 673;

int SideWidth(const QWidget* client) {
  return std::clamp(client->width() - kMargin - kSideLeft, kNarrowestClient - kMargin - kSideLeft,
                    kSideWidest);
}

// The side column's lines stay children of the client area, where the
// described controls are, and one box layout places them in the column's
// rectangle: again whenever the client area changes size, a line is shown
// or hidden, or a line's text asks for another height (the client area then
// receives the request, having no layout of its own).
class SideColumn : public QObject {
 public:
  SideColumn(QWidget* client, QLayout* layout) : QObject(client), client_(client), layout_(layout) {
    client->installEventFilter(this);
  }
  ~SideColumn() override { delete layout_; }

  void Watch(QWidget* line) { line->installEventFilter(this); }
  /// `gap` stands above `line`, and only while the line is shown.
  void GapAbove(QWidget* line, QSpacerItem* gap) {
    gapLine_ = line;
    gap_ = gap;
    Watch(line);
  }
  void Place() {
    const QRect column(kSideLeft, kSideTop, SideWidth(client_), kSideHeight);
    if (gap_) {
      gap_->changeSize(0, gapLine_->isHidden() ? 0 : kMargin);
      // The layout leaves a hidden line where it was: it waits in the column.
      if (gapLine_->isHidden()) {
        gapLine_->setGeometry(column.left(), gapLine_->y(), column.width(), gapLine_->height());
      }
    }
    layout_->invalidate();
    layout_->setGeometry(column);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::LayoutRequest:
        if (watched == client_) Place();
        break;
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        if (watched != client_) Place();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget* client_;
  QLayout* layout_;
  QWidget* gapLine_ = nullptr;
  QSpacerItem* gap_ = nullptr;
};

}  // namespace

void Tfm::FitNarrowScreens() {
  client_->setMinimumWidth(kNarrowestClient);
  ui::OnResize(client_, [this] {
    // The menu button on the left, "Indice" on the right, each 160 pixels
    // wide while the column leaves room for both.
    const int buttonWidth = std::min(160, (SideWidth(client_) - kMargin) / 2);
    if (menu) menu->setFixedWidth(buttonWidth);
    feedback_->hintButton()->setFixedWidth(buttonWidth);
  });
}

void Tfm::LayOutSideColumn() {
  // The layout belongs to no widget, so that it moves none of the lines out
  // of the client area: each keeps the parent, and the coordinates, it has.
  auto* column = new QVBoxLayout;
  auto* side = new SideColumn(client_, column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  buttons->addWidget(menu);
  buttons->addStretch(1);
  buttons->addWidget(feedback_->hintButton());
  column->addSpacing(7);
  column->addWidget(feedback_->title());
  column->addWidget(feedback_->panel(), 1);
  if (QWidget* plot = plot_) {
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(gap);
    column->addWidget(plot);
    side->GapAbove(plot, gap);
  }
  for (QLabel* status : {etatClasse_, saveStatus_}) {
    if (status) {
      status->setContentsMargins(10, 4, 10, 0);
      column->addWidget(status);
      side->Watch(status);
    }
  }
  column->addSpacing(kMargin);
  column->addWidget(niveauCourant);
  auto* pupil = new QHBoxLayout;
  column->addLayout(pupil);
  pupil->setSpacing(0);
  pupil->addWidget(pupilTitle_);
  pupil->addWidget(eleveCourant, 1);
  side->Place();
}

void Tfm::ShowOnScreen() {
  // With no window manager (a kiosk session, a bare X server on a projector)
  // showMaximized() does nothing and the window keeps its designed size: on
  // a 1280 x 720 screen its right side, "Indice" and the panel, would fall
  // off the screen. Sized to the free area first, the side column narrows
  // (FitNarrowScreens) and the rest scrolls; a window manager then
  // maximizes it as usual.
  const QRect available = screen()->availableGeometry();
  resize(size().boundedTo(available.size()));
  move(available.topLeft());
  showMaximized();
}
