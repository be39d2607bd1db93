// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's faces where the machine has few fonts, each case under its own
// fontconfig configuration (FONTCONFIG_FILE, set by ctest):
// - clean-machine.conf: a minimal Debian where Duvara came from its package
//   without recommended packages, so the only fonts are those of the
//   package's dependencies. "Comic Sans MS" must be drawn in Comic Neue and
//   nothing in the window may be monospace.
// - no-comic-neue.conf: this machine's fonts without Comic Neue, as after an
//   install without the package: the captions fall back on a proportional
//   sans-serif face, never on whatever fontconfig happens to list first.
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

QString Configuration() {
  return QFileInfo(QString::fromLocal8Bit(qgetenv("FONTCONFIG_FILE"))).fileName();
}

}  // namespace

class FontFallbackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void cleanMachineDrawsComicNeue();
  void formFontFallsBackOnSansSerif();
};

void FontFallbackTest::cleanMachineDrawsComicNeue() {
  if (Configuration() != QStringLiteral("clean-machine.conf")) {
    QSKIP("run under clean-machine.conf only");
  }
  // The configuration keeps only the files of fonts-liberation,
  // fonts-comic-neue and fonts-dejavu-core: what is left must be exactly
  // their families.
  const QStringList families = QFontDatabase::families();
  if (!families.contains(QStringLiteral("Comic Neue")) ||
      !families.contains(QStringLiteral("Liberation Serif"))) {
    QFAIL(
        "fonts-liberation and fonts-comic-neue are not installed (scripts/setup.sh installs "
        "them)");
  }
  const QSet<QString> packaged = {
      QStringLiteral("Comic Neue"), QStringLiteral("Comic Neue Light"),
      QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Sans"),
      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Serif"),
      QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
      QStringLiteral("DejaVu Serif"),
      // The generic names Qt lists as families of their own.
      QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
  for (const QString& family : families) {
    QVERIFY2(packaged.contains(family),
             qPrintable(family + QStringLiteral(": a font no dependency of the package installs")));
  }

  Tfm form(TestDialogs());
  const QFontInfo formFace(form.font());
  QCOMPARE(form.font().family(), QStringLiteral("Comic Sans MS"));
  QCOMPARE(formFace.family(), QStringLiteral("Comic Neue"));
  // Every control, whatever font it asks for, is drawn in a proportional face.
  const QList<QWidget*> controls = form.findChildren<QWidget*>();
  QVERIFY(controls.size() > 60);
  for (QWidget* control : controls) {
    const QFontInfo drawn(control->font());
    QVERIFY2(!drawn.fixedPitch(),
             qPrintable(control->objectName() + QStringLiteral(" in ") + drawn.family()));
  }
  QCOMPARE(QFontInfo(form.Button1->font()).family(), QStringLiteral("Comic Neue"));
  QCOMPARE(QFontInfo(form.eq1->font()).family(), QStringLiteral("Liberation Serif"));
}

void FontFallbackTest::formFontFallsBackOnSansSerif() {
  if (Configuration() != QStringLiteral("no-comic-neue.conf")) {
    QSKIP("run under no-comic-neue.conf only");
  }
  // The configuration must really have hidden it, or this proves nothing.
  QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Comic Neue")),
           "Comic Neue is still visible: FONTCONFIG_FILE was not applied");

  Tfm form(TestDialogs());
  for (QWidget* control : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Button1),
                           static_cast<QWidget*>(form.que)}) {
    const QFont font = control->font();
    // The family asked for stays the designed one.
    QCOMPARE(font.family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(font.pixelSize(), 16);
    const QFontInfo drawn(font);
    // What is drawn is the face fontconfig gives for "sans-serif".
    QVERIFY2(!drawn.fixedPitch(), qPrintable(drawn.family()));
    QVERIFY2(drawn.family() != QStringLiteral("Comic Neue"), qPrintable(drawn.family()));
    QFont genericSans(QStringLiteral("sans-serif"));
    genericSans.setPixelSize(16);
    QCOMPARE(drawn.family(), QFontInfo(genericSans).family());
  }
}

QTEST_MAIN(FontFallbackTest)
#include "font_fallback_test.moc"
