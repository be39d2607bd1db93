// The window's face on a machine without Comic Neue: run under a font
// configuration that hides it, the captions fall back on a proportional
// sans-serif face, never on whatever fontconfig happens to list first.
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

class FontFallbackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void formFontFallsBackOnSansSerif();
};

void FontFallbackTest::formFontFallsBackOnSansSerif() {
  // The configuration must really have hidden it, or this proves nothing.
  QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Comic Neue")),
           "Comic Neue is still visible: FONTCONFIG_FILE was not applied");

  Tfm form;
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
