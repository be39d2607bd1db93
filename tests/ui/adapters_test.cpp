// The platform layer the window is built on: the self-sizing clickable label,
// the radio group that reports only a new choice, the message box and the
// error report that stands guard around every handler.
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "support/modal_catcher.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/radio_group.h"

namespace {

void ClickItem(ui::RadioGroup& group, int index) {
  // On the round indicator, where a click always lands on the button.
  QRadioButton* item = group.item(index);
  QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
}

}  // namespace

class AdaptersTest : public QObject {
  Q_OBJECT

 private slots:
  void radioGroupReportsOnlyANewChoice();
  void labelWidthFollowsCaption_data();
  void labelWidthFollowsCaption();
  void labelReportsLeftClicksWhenClickable();
  void errorReport_data();
  void errorReport();
  void messageBoxShowsPlainText();
};

void AdaptersTest::radioGroupReportsOnlyANewChoice() {
  QWidget window;
  window.resize(500, 200);
  ui::RadioGroup group(&window);
  group.setGeometry(10, 10, 481, 73);
  group.setItemText(0, QStringLiteral("Je soustrais membre à membre."));
  group.setItemText(1, QStringLiteral("J'additionne membre à membre."));
  window.show();
  QSignalSpy clicked(&group, &ui::RadioGroup::clicked);

  QCOMPARE(group.itemIndex(), -1);
  ClickItem(group, 0);
  QCOMPARE(group.itemIndex(), 0);
  QCOMPARE(clicked.size(), 1);
  // The item already ticked: no change, no report.
  ClickItem(group, 0);
  QCOMPARE(clicked.size(), 1);
  ClickItem(group, 1);
  QCOMPARE(group.itemIndex(), 1);
  QCOMPARE(clicked.size(), 2);

  // Changes made from code report nothing.
  group.setItemIndex(-1);
  QCOMPARE(group.itemIndex(), -1);
  QVERIFY(!group.item(0)->isChecked() && !group.item(1)->isChecked());
  group.setItemText(1, QStringLiteral("autre"));
  group.setItemIndex(0);
  QCOMPARE(group.itemIndex(), 0);
  QCOMPARE(group.itemText(1), QStringLiteral("autre"));
  QCOMPARE(clicked.size(), 2);

  // What the code ticked counts as the current choice; after a clear from
  // code, the item ticked before is a new choice again.
  ClickItem(group, 0);
  QCOMPARE(clicked.size(), 2);
  group.setItemIndex(-1);
  ClickItem(group, 0);
  QCOMPARE(clicked.size(), 3);
}

void AdaptersTest::labelWidthFollowsCaption_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("measured");

  QTest::newRow("equation") << "3x+5y=-9"
                            << "3x+5y=-9";
  QTest::newRow("leading and inner spaces") << "3x+5   (-3)=-9"
                                            << "3x+5   (-3)=-9";
  QTest::newRow("spaces then a letter") << "  x"
                                        << "  x";
  // An empty caption keeps the width of one space, as the design's labels do.
  QTest::newRow("empty") << ""
                         << " ";
  QTest::newRow("markup is text") << "<b>x</b>"
                                  << "<b>x</b>";
}

void AdaptersTest::labelWidthFollowsCaption() {
  QFETCH(QString, caption);
  QFETCH(QString, measured);

  QWidget parent;
  ui::Label label(&parent);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(21);
  font.setItalic(true);
  label.setFont(font);
  label.setGeometry(112, 527, 5, 23);
  label.setCaption(caption);

  const int width = QFontMetrics(font).horizontalAdvance(measured);
  QVERIFY(width > 0);
  QCOMPARE(label.text(), caption);
  QCOMPARE(label.geometry(), QRect(112, 527, width, 23));
  QCOMPARE(label.captionWidth(caption), width);
  QCOMPARE(label.textFormat(), Qt::PlainText);
}

void AdaptersTest::labelReportsLeftClicksWhenClickable() {
  QWidget parent;
  ui::Label label(&parent);
  label.setGeometry(56, 64, 100, 23);
  label.setCaption(QStringLiteral("3x+5y=-9"));
  QSignalSpy clicked(&label, &ui::Label::clicked);
  parent.show();

  QVERIFY(label.testAttribute(Qt::WA_TransparentForMouseEvents));
  label.setClickable(true);
  QVERIFY(!label.testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(&label, Qt::LeftButton);
  QCOMPARE(clicked.size(), 1);
  QTest::mouseClick(&label, Qt::RightButton);
  QCOMPARE(clicked.size(), 1);
  // Pressed on the label but released away from it: no click.
  QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 200));
  QCOMPARE(clicked.size(), 1);
}

void AdaptersTest::errorReport_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");

  QTest::newRow("period appended") << "Division by zero"
                                   << "Division by zero.";
  QTest::newRow("conversion") << "'abc' is not a valid integer value"
                              << "'abc' is not a valid integer value.";
  QTest::newRow("period kept single") << "Already said."
                                      << "Already said.";
  QTest::newRow("three dots kept") << "Wait..."
                                   << "Wait...";
  QTest::newRow("markup shown as typed") << "'<b>3</b>' is not a valid integer value"
                                         << "'<b>3</b>' is not a valid integer value.";
}

void AdaptersTest::errorReport() {
  QFETCH(QString, message);
  QFETCH(QString, shown);

  QWidget window;
  bool before = false;
  bool after = false;
  ModalCatcher catcher;
  ui::RunHandler(&window, [&] {
    before = true;
    throw std::runtime_error(message.toStdString());
    after = true;  // never reached
  });
  // What ran before the error stays done; the rest does not run.
  QVERIFY(before);
  QVERIFY(!after);
  QCOMPARE(catcher.boxes().size(), std::size_t{1});
  const ModalCatcher::Box& box = catcher.boxes().front();
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.title, QStringLiteral("Duvara"));
  QCOMPARE(box.text, shown);
  QCOMPARE(box.shownText, shown);
  QCOMPARE(box.shownFormat, Qt::PlainText);
  QCOMPARE(box.buttonCount, 1);
  QVERIFY(box.hasOk);

  // The program goes on: the next handler runs normally and shows nothing.
  bool ran = false;
  ui::RunHandler(&window, [&] { ran = true; });
  QVERIFY(ran);
  QCOMPARE(catcher.boxes().size(), std::size_t{1});
}

void AdaptersTest::messageBoxShowsPlainText() {
  QWidget window;
  ModalCatcher catcher;
  const QString text = QStringLiteral("<b>Bravo</b> & <i>co</i>");
  ui::ShowMessage(&window, text);
  QCOMPARE(catcher.boxes().size(), std::size_t{1});
  const ModalCatcher::Box& box = catcher.boxes().front();
  QCOMPARE(box.icon, QMessageBox::NoIcon);
  QCOMPARE(box.title, QStringLiteral("Duvara"));
  QCOMPARE(box.buttonCount, 1);
  QVERIFY(box.hasOk);
  QCOMPARE(box.text, text);
  QCOMPARE(box.format, Qt::PlainText);
  QCOMPARE(box.shownText, text);
  QCOMPARE(box.shownFormat, Qt::PlainText);
}

QTEST_MAIN(AdaptersTest)
#include "adapters_test.moc"
