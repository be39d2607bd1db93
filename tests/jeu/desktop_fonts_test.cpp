// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The fonts the window asks for, as this machine gives them: which families
// they resolve to, and whether every caption then fits its control, at the
// start and at every step of an exercise.
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

Q_DECLARE_METATYPE(Pupil::Multiply)
Q_DECLARE_METATYPE(Pupil::Eliminate)

namespace {

// The free fonts fontconfig substitutes for the names the window asks for.
const char kSerif[] = "Liberation Serif";  // for "Times New Roman", same metrics
const char kComic[] = "Comic Neue";        // for "Comic Sans MS"

// Where the text's ink would fall, unclipped, when drawn in rect with these
// flags: the pixels at least a quarter covered, so that anti-aliasing fringes
// do not count. The style clips to rect; whatever falls outside is cut off.
QRect Ink(const QFont& font, const QRect& rect, int flags, const QString& text) {
  const int margin = 64;
  QImage image(rect.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(QPoint(margin, margin), rect.size()), flags | Qt::TextDontClip, text);
  painter.end();
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) >= 64) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink.isNull() ? ink : ink.translated(rect.topLeft() - QPoint(margin, margin));
}

// The room a control gives its caption, and how it places it, as its style draws it.
bool CaptionBox(QWidget* widget, QRect& box, int& flags, QString& text) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    box = label->contentsRect();
    flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    text = label->text();
    return true;
  }
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (!button) return false;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  text = button->text();
  if (qobject_cast<QCheckBox*>(button)) {
    box = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  } else if (qobject_cast<QRadioButton*>(button)) {
    box = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  } else {
    box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  }
  return true;
}

// Every shown caption whose ink leaves its control's room by more than a
// pixel (the bearing of an italic letter or an underscore may reach one).
QStringList Clipped(const Tfm& form) {
  QStringList clipped;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    QRect box;
    int flags = 0;
    QString text;
    if (!widget->isVisible() || !CaptionBox(widget, box, flags, text) || text.trimmed().isEmpty()) {
      continue;
    }
    const QRect ink = Ink(widget->font(), box, flags, text);
    if (!box.adjusted(-1, -1, 1, 1).contains(ink)) {
      const QString name = widget->objectName().isEmpty()
                               ? widget->parentWidget()->objectName() + QStringLiteral(" item")
                               : widget->objectName();
      clipped << QStringLiteral("%1 \"%2\": ink %3,%4 %5x%6 in room %7,%8 %9x%10 (widget %11x%12)")
                     .arg(name, text)
                     .arg(ink.x())
                     .arg(ink.y())
                     .arg(ink.width())
                     .arg(ink.height())
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height())
                     .arg(widget->width())
                     .arg(widget->height());
    }
  }
  return clipped;
}

bool FontsInstalled() {
  return QFontDatabase::hasFamily(QString::fromLatin1(kSerif)) &&
         QFontDatabase::hasFamily(QString::fromLatin1(kComic));
}

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void familiesResolve_data();
  void familiesResolve();
  void captionsFit_data();
  void captionsFit();
};

void FontsTest::initTestCase() {
  IgnorePlatformChatter();
  RefuseUnexpectedBoxes();
  // The set-up installs them: their absence is a fault of the machine,
  // never a reason to pass over the window's faces.
  if (!FontsInstalled()) {
    QFAIL(
        "fonts-liberation and fonts-comic-neue are not installed (scripts/setup.sh installs "
        "them)");
  }
}

void FontsTest::familiesResolve_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("family");
  // One control for each of the window's six fonts.
  QTest::newRow("form font") << "Button1" << kComic;
  QTest::newRow("F1") << "eq1" << kSerif;
  QTest::newRow("F2") << "sgn2" << kSerif;
  QTest::newRow("F3") << "M1" << kSerif;
  QTest::newRow("F4") << "conclusion" << kSerif;
  QTest::newRow("F5") << "acco1" << kSerif;
}

void FontsTest::familiesResolve() {
  QFETCH(QString, control);
  QFETCH(QString, family);
  Tfm form(TestDialogs());
  const QFont font = form.findChild<QWidget*>(control)->font();
  const QFontInfo info(font);
  QCOMPARE(info.family(), family);
  // The face drawn has the style asked for, not a slanted or emboldened stand-in.
  QCOMPARE(info.italic(), font.italic());
  QCOMPARE(info.bold(), font.bold());
  QCOMPARE(info.pixelSize(), font.pixelSize());
}

void FontsTest::captionsFit_data() {
  QTest::addColumn<QList<int>>("draws");  // x, y, a1, b1, a2, b2
  QTest::addColumn<Pupil::Multiply>("multiply");
  QTest::addColumn<Pupil::Eliminate>("eliminate");
  QTest::addColumn<int>("equation");
  // 3x+5y=-9, 6x-7y=33: y remains, the captions name y.
  QTest::newRow("y remains") << QList<int>{2, -3, 3, 5, 6, -7} << Pupil::Multiply::Both
                             << Pupil::Eliminate::X << 0;
  // -20x-18y=742, -15x+19y=-61: the largest numbers, x remains.
  QTest::newRow("x remains, large numbers") << QList<int>{-20, -19, -20, -18, -15, 19}
                                            << Pupil::Multiply::Both << Pupil::Eliminate::Y << 1;
}

void FontsTest::captionsFit() {
  QFETCH(QList<int>, draws);
  QFETCH(Pupil::Multiply, multiply);
  QFETCH(Pupil::Eliminate, eliminate);
  QFETCH(int, equation);

  Pupil::Plan plan;
  plan.multiply = multiply;
  plan.eliminate = eliminate;
  plan.equation = equation;
  Scene scene(SystemOf(draws), plan, QSize(1024, 712));
  Tfm& form = scene.form;
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QStringList clipped = Clipped(form);
  QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("at start: ") + clipped.join("; ")));

  Pupil& pupil = scene.pupil;
  QVERIFY2(pupil.NewExercise() && pupil.Decide(plan), qPrintable(pupil.error()));
  // Check boxes ticked, rows opened one after the other, up to "Bravo !".
  for (int s = 0; s < static_cast<int>(Pupil::Step::Done); ++s) {
    const auto step = static_cast<Pupil::Step>(s);
    clipped = Clipped(form);
    QVERIFY2(clipped.isEmpty(),
             qPrintable(QStringLiteral("before step %1: %2").arg(s).arg(clipped.join("; "))));
    if (step == Pupil::Step::Division && pupil.answers().division.isEmpty()) continue;
    QVERIFY2(pupil.Answer(step), qPrintable(pupil.error()));
  }
  clipped = Clipped(form);
  QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("at the end: ") + clipped.join("; ")));
}

QTEST_MAIN(FontsTest)
#include "desktop_fonts_test.moc"
