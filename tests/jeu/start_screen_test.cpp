// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window as it stands when the program starts: every control with its
// kind, place, size, text, font, visibility and hint, and the keyboard path.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

// Sizes are in pixels, not points, so that the expected values do not depend on the screen's
// resolution.
struct Font {
  const char* family;
  int pixelSize;
  bool italic;
  bool bold;
};

// The window's font, and the five others some controls use instead.
constexpr Font kForm{"Comic Sans MS", 16, false, false};
// F1 and F2 differ only by the italic, so a control given the wrong one of the two fails on that
// column alone.
constexpr Font F1{"Times New Roman", 21, true, false};
constexpr Font F2{"Times New Roman", 21, false, false};
constexpr Font F3{"Times New Roman", 17, true, true};
constexpr Font F4{"Times New Roman", 19, true, true};
constexpr Font F5{"Times New Roman", 53, false, false};

// Names for the two values of the shown column, so that a row of the inventory can be read without
// counting its fields.
constexpr bool kShown = true;
constexpr bool kHidden = false;

// One expected control. The rows below fill the fields by position, so a field added or moved here
// means changing all of them.
struct Control {
  const char* name;
  const char* kind;  // QLabel, QPushButton, QLineEdit, QCheckBox, QGroupBox, or RadioGroup
  // Decides which parent the control must have, and with it the origin of its coordinates: the
  // calculator's frame when true, the window's client area when false.
  bool inCalculator;
  int left, top, width, height;
  const char* text;  // a radio group's two items are separated by "|"
  Font font;
  bool shown;
  // The expected tooltip; an empty string demands that there be none.
  const char* hint;
};

// Shared by fe4 and fe8, the two boxes where a division is typed. It holds accented letters, so it
// is read as UTF-8.
const char kDivisionHint[] =
    "Ecrivez l'opération qui permet de trouver l'inconnue (n'utilisez pas le '/' pour diviser)";

// The inventory, in the order the window creates the controls.
const Control kInventory[] = {
    {"acco1", "QLabel", false, 24, 56, 25, 61, "{", F5, kHidden, ""},
    {"eq1", "QLabel", false, 56, 64, 5, 23, " ", F1, kHidden, ""},
    {"eq2", "QLabel", false, 56, 96, 5, 23, " ", F1, kHidden, ""},
    {"par1", "QLabel", false, 488, 65, 29, 20, " par", F3, kHidden, ""},
    {"par2", "QLabel", false, 487, 97, 29, 20, " par", F3, kHidden, ""},
    {"acco2", "QLabel", false, 24, 184, 25, 61, "{", F5, kHidden, ""},
    {"eq3", "QLabel", false, 56, 192, 5, 23, " ", F1, kHidden, ""},
    {"eq4", "QLabel", false, 56, 224, 5, 23, " ", F1, kHidden, ""},
    {"Lin1", "QLabel", false, 24, 240, 170, 23, "_________________", kForm, kHidden, ""},
    {"sgn1", "QLabel", false, 640, 216, 5, 23, "", F2, kHidden, ""},
    {"coe1", "QLabel", false, 680, 184, 5, 23, " ", F1, kHidden, ""},
    {"coe2", "QLabel", false, 680, 216, 5, 23, " ", F1, kHidden, ""},
    {"coe3", "QLabel", false, 760, 184, 5, 23, " ", F1, kHidden, ""},
    {"coe4", "QLabel", false, 760, 216, 5, 23, " ", F1, kHidden, ""},
    {"res1", "QLabel", false, 848, 184, 5, 23, " ", F1, kHidden, ""},
    {"res2", "QLabel", false, 848, 216, 5, 23, " ", F1, kHidden, ""},
    {"lin2", "QLabel", false, 656, 232, 260, 23, "__________________________", kForm, kHidden, ""},
    {"x1", "QLabel", false, 744, 264, 9, 23, "x", F1, kHidden, ""},
    {"y1", "QLabel", false, 824, 264, 33, 23, " y =", F1, kHidden, ""},
    {"sgn2", "QLabel", false, 928, 216, 7, 23, ")", F2, kHidden, ""},
    {"que", "QLabel", false, 648, 64, 251, 23, "Quelle sera la première équation ?", kForm, kHidden,
     ""},
    {"res3", "QLabel", false, 48, 264, 5, 23, "", F1, kShown, ""},
    {"res4", "QLabel", false, 128, 304, 28, 23, " x=", F1, kHidden, ""},
    {"res5", "QLabel", false, 128, 344, 28, 23, " x=", F1, kHidden, ""},
    {"eq5", "QLabel", false, 40, 480, 5, 23, "", F1, kHidden, ""},
    {"croix", "QLabel", false, 48, 481, 9, 23, "x", kForm, kHidden, ""},
    {"eq6", "QLabel", false, 112, 527, 5, 23, "", F1, kHidden, ""},
    {"eq7", "QLabel", false, 112, 568, 5, 23, "", F1, kHidden, ""},
    {"eq8", "QLabel", false, 96, 608, 28, 23, " x=", F1, kHidden, ""},
    {"eq9", "QLabel", false, 96, 648, 28, 23, " x=", F1, kHidden, ""},
    {"conclusion", "QLabel", false, 640, 384, 297, 22, "Le système a pour solution le couple :", F4,
     kHidden, ""},
    {"pt1", "QLabel", false, 576, 64, 4, 23, ".", kForm, kHidden, ""},
    {"pt2", "QLabel", false, 576, 96, 4, 23, ".", kForm, kHidden, ""},
    {"Button1", "QPushButton", false, 16, 8, 145, 33, "Nouveau système", kForm, kShown, ""},
    {"M1", "QCheckBox", false, 232, 64, 257, 25, "Je multiplie la première équation", F3, kHidden,
     ""},
    {"M2", "QCheckBox", false, 232, 96, 257, 25, "Je multiplie la seconde équation", F3, kHidden,
     ""},
    {"Button2", "QPushButton", false, 232, 136, 97, 25, "continuer", kForm, kHidden,
     "Cliquez ici une fois votre choix fait, y compris si vous ne multipliez pas"},
    {"co1", "QLineEdit", false, 528, 56, 41, 31, "", F1, kHidden, ""},
    {"co2", "QLineEdit", false, 528, 88, 41, 31, "", F1, kHidden, ""},
    {"RG1", "RadioGroup", false, 224, 176, 345, 73,
     "Je soustrais membre à membre.|J'additionne membre à membre.", F3, kHidden, ""},
    {"fe1", "QLineEdit", false, 680, 264, 57, 31, " ", F1, kHidden,
     "écrivez le coefficient de x (même si c'est 0)"},
    {"fe2", "QLineEdit", false, 760, 264, 57, 31, " ", F1, kHidden,
     "Ecrivez le coefficient de y (même si c'est 0) sans oublier le signe + ou -"},
    {"fe3", "QLineEdit", false, 864, 264, 65, 31, " ", F1, kHidden, ""},
    {"Button3", "QPushButton", false, 752, 312, 121, 33, "valider", kForm, kHidden, ""},
    {"rep", "QLineEdit", false, 648, 96, 249, 31, "", F1, kHidden,
     "Vous pouvez cliquer sur l'équation pour la copier"},
    {"Button4", "QPushButton", false, 720, 136, 121, 33, "Valider", kForm, kHidden, ""},
    {"fe4", "QLineEdit", false, 160, 296, 161, 31, "", F1, kHidden, kDivisionHint},
    {"fe5", "QLineEdit", false, 160, 344, 57, 31, "", F1, kHidden, ""},
    {"RG2", "RadioGroup", false, 40, 384, 481, 73, "|", F3, kHidden, ""},
    {"Button5", "QPushButton", false, 344, 296, 113, 25, "valider", kForm, kHidden, ""},
    {"fe6", "QLineEdit", false, 200, 523, 65, 31, "", F1, kHidden,
     "Ecrivez le terme qui doit \"changer de côté\""},
    {"Button6", "QPushButton", false, 312, 528, 113, 25, "valider", kForm, kHidden, ""},
    {"fe7", "QLineEdit", false, 144, 563, 65, 31, "", F1, kHidden,
     "Ecrivez le résultat de la somme écrite au-dessus"},
    {"fe8", "QLineEdit", false, 144, 603, 161, 31, "", F1, kHidden, kDivisionHint},
    {"fe9", "QLineEdit", false, 144, 645, 57, 31, "", F1, kHidden, ""},
    {"couple", "QLineEdit", false, 720, 416, 97, 31, "", F1, kHidden,
     "Pensez à bien rédiger, notamment en plaçant x avant y"},
    {"GroupBox1", "QGroupBox", false, 576, 576, 401, 105, "Calculette", kForm, kShown, ""},
    {"Label1", "QLabel", true, 128, 40, 9, 23, "*", kForm, kShown, ""},
    {"Button7", "QPushButton", true, 256, 40, 25, 25, "=", kForm, kShown, ""},
    {"Button8", "QPushButton", true, 80, 72, 25, 25, "+", kForm, kShown, ""},
    {"Button9", "QPushButton", true, 104, 72, 25, 25, "-", kForm, kShown, ""},
    {"Button10", "QPushButton", true, 128, 72, 25, 25, "x", kForm, kShown, ""},
    {"Button11", "QPushButton", true, 152, 72, 25, 25, ":", kForm, kShown, ""},
    {"Edit1", "QLineEdit", true, 16, 32, 97, 31, "", kForm, kShown, ""},
    {"Edit2", "QLineEdit", true, 152, 32, 97, 31, "", kForm, kShown, ""},
    {"Edit3", "QLineEdit", true, 288, 32, 97, 31, "", kForm, kShown, ""},
    {"Button12", "QPushButton", false, 856, 8, 145, 33, "Quitter", kForm, kShown, ""},
};

// What a control says: its caption, its text, or its items.
QString TextOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  // QAbstractButton covers both push buttons and check boxes, so one cast serves the two kinds.
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
    // Only direct children are taken, so radio buttons nested deeper would not pass for the
    // group's own items.
    const auto items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Without items it is a plain frame such as the calculator's, and its title is what it says.
    if (items.isEmpty()) return group->title();
    QStringList texts;
    for (const QRadioButton* item : items) texts << item->text();
    // Two items without text still give "|", which is what the inventory expects of RG2 at the
    // start.
    return texts.join(QLatin1Char('|'));
  }
  // No row of the inventory has this text, so a widget of another kind fails the comparison with a
  // readable value.
  return QStringLiteral("<unknown kind>");
}

// Each cast yields a null pointer when the type does not match, and the pointer turns into the
// bool returned. A class derived from the named one is accepted as well.
bool IsKind(const QWidget* widget, const QString& kind) {
  if (kind == QLatin1String("QLabel")) return qobject_cast<const QLabel*>(widget);
  if (kind == QLatin1String("QPushButton")) return qobject_cast<const QPushButton*>(widget);
  if (kind == QLatin1String("QLineEdit")) return qobject_cast<const QLineEdit*>(widget);
  if (kind == QLatin1String("QCheckBox")) return qobject_cast<const QCheckBox*>(widget);
  // Both remaining kinds are group boxes in Qt's eyes; what they contain tells them apart.
  auto* group = qobject_cast<const QGroupBox*>(widget);
  if (!group) return false;
  // A radio group is a frame holding exactly its two items and nothing else.
  const auto items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  if (kind == QLatin1String("RadioGroup")) {
    // The last count takes in widgets of any type, so a label added beside the two items makes the
    // group fail.
    return items.size() == 2 && group->title().isEmpty() &&
           group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 2;
  }
  // A frame with radio buttons directly in it is not a plain group box, and a kind misspelt in the
  // inventory ends here as false.
  return kind == QLatin1String("QGroupBox") && items.isEmpty();
}

}  // namespace

class StartScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void inventory_data();
  void inventory();
  void window();
  void tabOrder();
  void iconComesWithTheFirstFrame();
  void thePanelSaysWhatToDo();

 private:
  // Empty until initTestCase fills it, and destroyed with the test object.
  std::unique_ptr<Tfm> form_;
};

void StartScreenTest::initTestCase() {
  IgnorePlatformChatter();
  RefuseUnexpectedBoxes();
  // Built and not shown: the start state is what the constructor leaves.
  form_ = std::make_unique<Tfm>(TestDialogs());
}

// Turns each control into one data row tagged with its name. Values are streamed in the order of
// the columns and with their exact types, so a new column needs its value at the same place in the
// chain below.
void StartScreenTest::inventory_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("inCalculator");
  QTest::addColumn<QRect>("bounds");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("italic");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<QString>("hint");
  for (const Control& c : kInventory) {
    // Captions and hints contain accents and are decoded as UTF-8; names, kinds and font families
    // are plain ASCII, for which Latin-1 is enough.
    QTest::newRow(c.name) << QString::fromLatin1(c.kind) << c.inCalculator
                          << QRect(c.left, c.top, c.width, c.height) << QString::fromUtf8(c.text)
                          << QString::fromLatin1(c.font.family) << c.font.pixelSize << c.font.italic
                          << c.font.bold << c.shown << QString::fromUtf8(c.hint);
  }
}

// Runs once per control. The kind and the parent are checked first, since the text and the
// coordinates mean little on the wrong widget.
void StartScreenTest::inventory() {
  QFETCH(QString, kind);
  QFETCH(bool, inCalculator);
  const Tfm& form = *form_;
  // The row's tag doubles as the object name to look for, so the names in the inventory must be
  // unique.
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const auto found = form.findChildren<QWidget*>(name);
  // Fails on a missing control as well as on two of the same name, and keeps front() from being
  // called on an empty list.
  QCOMPARE(found.size(), 1);
  const QWidget* widget = found.front();
  QVERIFY2(IsKind(widget, kind), qPrintable(widget->metaObject()->className()));

  // The window's controls share one client area; the calculator's sit in its frame.
  const QWidget* client = form.findChild<QWidget*>(QStringLiteral("Button1"))->parentWidget();
  // The controls may sit on the form itself or on a widget inside it; either is accepted, provided
  // they all share it.
  QVERIFY(client == &form || form.isAncestorOf(client));
  // geometry() is relative to the parent, so the parent has to be right before the bounds are
  // compared: Label1's (128, 40) is measured from the corner of GroupBox1.
  QCOMPARE(widget->parentWidget(),
           inCalculator ? form.findChild<QWidget*>(QStringLiteral("GroupBox1")) : client);

  // QTEST fetches the named column of the current row by itself, which is why only two columns are
  // fetched above.
  QTEST(widget->geometry(), "bounds");
  QTEST(TextOf(widget), "text");
  QTEST(widget->font().family(), "family");
  // A font set in points reports -1 here, so this also checks that the size was given in pixels.
  QTEST(widget->font().pixelSize(), "pixelSize");
  QTEST(widget->font().italic(), "italic");
  QTEST(widget->font().bold(), "bold");
  // isHidden() and not isVisible(): the form is never shown, so isVisible() would be false for all
  // its controls, while isHidden() tells what was set on the control itself.
  QTEST(!widget->isHidden(), "shown");
  QTEST(widget->toolTip(), "hint");
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    // Of the line edits, Edit3 alone must refuse typing.
    QCOMPARE(edit->isReadOnly(), name == QLatin1String("Edit3"));
  }
  if (auto* box = qobject_cast<const QCheckBox*>(widget)) QVERIFY(!box->isChecked());
  if (kind == QLatin1String("RadioGroup")) {
    for (const QRadioButton* item : widget->findChildren<QRadioButton*>()) {
      // Neither operation may be chosen in advance for the pupil.
      QVERIFY(!item->isChecked());
    }
  }
}

void StartScreenTest::window() {
  const Tfm& form = *form_;
  QCOMPARE(form.objectName(), QStringLiteral("fm"));
  QCOMPARE(form.windowTitle(), QStringLiteral("Duvara"));
  QVERIFY(form.isWindow());
  QCOMPARE(form.font().family(), QStringLiteral("Comic Sans MS"));
  QCOMPARE(form.font().pixelSize(), 16);
  // Only the nine controls of the inventory carry a hint.
  int hints = 0;
  // Goes through all the form's widgets, not just those of the inventory, so a hint on an unlisted
  // widget is caught too.
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->toolTip().isEmpty()) ++hints;
  }
  QCOMPARE(hints, 9);
}

// At start the panel has its title and says how to begin, in labels of its
// own: the feedback itself stays empty until an answer or a hint, and the
// word of welcome goes with the first exercise.
void StartScreenTest::thePanelSaysWhatToDo() {
  Tfm form(TestDialogs());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
  auto* title = form.findChild<QLabel*>(QStringLiteral("conseilTitre"));
  auto* welcome = form.findChild<QLabel*>(QStringLiteral("conseilAccueil"));
  QVERIFY(panel && title && welcome);
  QCOMPARE(panel->text(), QString());
  QVERIFY(title->isVisible() && welcome->isVisible());
  QCOMPARE(title->text(), QStringLiteral("Conseils"));
  QCOMPARE(welcome->text(),
           QStringLiteral("Cliquez sur «\u00a0Nouveau système\u00a0» pour commencer."));
  // Within the side column, its whole sentence in view.
  QVERIFY(title->geometry().left() >= 1016 && title->geometry().bottom() < panel->y());
  QVERIFY(panel->rect().contains(welcome->geometry()));
  QVERIFY(welcome->heightForWidth(welcome->width()) <= welcome->height());

  // A hint asked before any exercise takes the welcome's place.
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("indice")), Qt::LeftButton);
  QVERIFY(!panel->text().isEmpty());
  QVERIFY(!welcome->isVisible());

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(panel->text(), QString());
  QVERIFY(title->isVisible());
  QVERIFY(!welcome->isVisible());
}

// The icon is read once the window has been painted, out of the time to
// its first frame; it is there a moment after, in its three sizes. Neither
// the icon nor the group boxes' frames, both PNG pictures, load Qt's image
// plugins (JPEG, GIF, ICO...), which reading a picture by its file name
// does: a twentieth of the start-up's time.
void StartScreenTest::iconComesWithTheFirstFrame() {
  const auto imagePluginsLoaded = [] {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return QByteArray("/proc/self/maps unreadable");
    QByteArray loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
      const QByteArray file = line.mid(line.lastIndexOf('/') + 1) + ' ';
      if (line.contains("/imageformats/") && !loaded.contains(file)) loaded += file;
    }
    return loaded;
  };
  Tfm form(TestDialogs());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QTRY_VERIFY(!form.windowIcon().isNull());
  QCOMPARE(form.windowIcon().availableSizes(),
           (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
  form.grab();
  QCOMPARE(imagePluginsLoaded(), QByteArray());
}

// Walks the focus chain once round from "Button1", notes the names it meets and compares them with
// the expected order.
void StartScreenTest::tabOrder() {
  // The windowed controls in their TabOrder; a radio group is reached
  // through its items, the calculator's controls in the frame's turn.
  const QStringList expected = {
      "Button1", "M1",      "M2",       "Button2",  "co1",     "co2",   "RG1",    "fe1",
      "fe2",     "fe3",     "Button3",  "rep",      "Button4", "fe4",   "fe5",    "RG2",
      "Button5", "fe6",     "Button6",  "fe7",      "fe8",     "fe9",   "couple", "Button7",
      "Button8", "Button9", "Button10", "Button11", "Edit1",   "Edit2", "Edit3",  "Button12"};
  // The chain is a ring, so it could be entered anywhere; starting here makes the result begin as
  // the expected list does.
  QWidget* start = form_->findChild<QWidget*>(QStringLiteral("Button1"));
  QStringList seen;
  QWidget* widget = start;
  do {
    QString name = widget->objectName();
    if (qobject_cast<QRadioButton*>(widget)) name = widget->parentWidget()->objectName();
    // Unlisted widgets are passed over, and neighbours of the same name count once: the two items
    // of RG1 give a single "RG1". A name met again after another one is added a second time and
    // fails the comparison.
    if (expected.contains(name) && (seen.isEmpty() || seen.last() != name)) seen << name;
    // The chain also holds hidden widgets, so the order can be read on a form that was never
    // shown. Should the walk not come back to its start, it ends once more than 64 names, twice
    // the 32 expected, are noted.
    widget = widget->nextInFocusChain();
  } while (widget != start && seen.size() <= 2 * expected.size());
  QCOMPARE(seen, expected);
}

QTEST_MAIN(StartScreenTest)
#include "start_screen_test.moc"
