// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The platform layer the window is built on: the self-sizing clickable label,
// the radio group that reports only a new choice, the message box and the
// error report that stands guard around every handler.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "support/drive.h"
#include "support/modal_catcher.h"
#include "ui/drawn_once.h"
#include "ui/edit_panel_style.h"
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
  void emptyCaptionKeepsTheWidthOfASpace();
  void labelDrawsItsCaptionAsQLabelDoes_data();
  void labelDrawsItsCaptionAsQLabelDoes();
  void labelReportsLeftClicksWhenClickable();
  void framesCopiedAreTheFramesDrawn();
  void controlsCopiedAreTheControlsDrawn();
  void groupBoxFramesFollowEveryStyle_data();
  void groupBoxFramesFollowEveryStyle();
  void errorReport_data();
  void errorReport();
  void messageBoxShowsPlainText();
  void realBoxesAreModalAndWaitForOk();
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

  QTest::newRow("equation") << "3x+5y=-9";
  QTest::newRow("leading and inner spaces") << "3x+5   (-3)=-9";
  QTest::newRow("spaces then a letter") << "  x";
  QTest::newRow("markup is text") << "<b>x</b>";
  QTest::newRow("ends in an overhanging italic letter") << "3x=f";
  QTest::newRow("minus signs") << "3x−5y=−9";
}

// The width is checked against the drawn text's ink, not against the font
// metrics the label computes it with.
void AdaptersTest::labelWidthFollowsCaption() {
  QFETCH(QString, caption);

  QWidget parent;
  ui::Label label(&parent);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(21);
  font.setItalic(true);
  label.setFont(font);
  label.setGeometry(112, 527, 5, 23);
  label.setCaption(caption);

  QCOMPARE(label.text(), caption);
  QCOMPARE(label.geometry().topLeft(), QPoint(112, 527));
  QCOMPARE(label.height(), 23);
  QVERIFY2(drive::FitsInk(label.width(), &label, caption),
           qPrintable(QStringLiteral("%1 pixels, ink ends at %2")
                          .arg(label.width())
                          .arg(drive::InkWidth(&label, caption))));
  QCOMPARE(label.captionWidth(caption), label.width());
  QCOMPARE(label.textFormat(), Qt::PlainText);
}

void AdaptersTest::emptyCaptionKeepsTheWidthOfASpace() {
  QWidget parent;
  ui::Label label(&parent);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(21);
  label.setFont(font);
  label.setCaption(QStringLiteral("x"));
  const int letter = label.width();
  label.setCaption(QStringLiteral(" "));
  const int space = label.width();
  label.setCaption(QString());
  // A space of a 21-pixel serif face: a few pixels, narrower than a letter.
  QVERIFY2(space >= 3 && space < letter,
           qPrintable(QStringLiteral("%1, %2").arg(space).arg(letter)));
  QCOMPARE(label.width(), space);
}

void AdaptersTest::labelDrawsItsCaptionAsQLabelDoes_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("alignment");
  QTest::addColumn<int>("height");

  const int centred = Qt::AlignLeft | Qt::AlignVCenter;
  QTest::newRow("equation, centred") << "-4x-11y=126" << centred << 23;
  QTest::newRow("minus signs, line taller than the label") << "3x−5y=−9" << centred << 9;
  QTest::newRow("leading spaces, top") << " y =" << int(Qt::AlignLeft | Qt::AlignTop) << 23;
  QTest::newRow("bottom") << "x=" << int(Qt::AlignLeft | Qt::AlignBottom) << 30;
  QTest::newRow("two lines: QLabel's own") << "a\nb" << centred << 50;
}

// The label draws its caption from a line shaped once; the pixels must be
// those QLabel draws from the same text at every paint.
void AdaptersTest::labelDrawsItsCaptionAsQLabelDoes() {
  QFETCH(QString, caption);
  QFETCH(int, alignment);
  QFETCH(int, height);

  QWidget window;
  window.resize(400, 120);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(21);
  font.setItalic(true);
  ui::Label label(&window);
  QLabel reference(&window);
  for (QLabel* each : {static_cast<QLabel*>(&label), &reference}) {
    each->setFont(font);
    each->setAlignment(Qt::Alignment(alignment));
    each->setGeometry(10, each == &label ? 5 : 60, 5, height);
  }
  label.setCaption(caption);
  reference.setText(caption);
  reference.resize(label.size());
  QCOMPARE(label.grab().toImage(), reference.grab().toImage());
  // Painted again, from the line kept.
  QCOMPARE(label.grab().toImage(), reference.grab().toImage());
}

// Each edit and group box drawn by the copying style sits beside its twin
// drawn by the application's style: on the screen, pixel for pixel the same,
// at the first paint and at the copied ones, with and without the focus.
void AdaptersTest::framesCopiedAreTheFramesDrawn() {
  QWidget window;
  window.resize(420, 330);
  auto* client = new QWidget(&window);
  client->setGeometry(0, 0, 420, 330);
  client->setAutoFillBackground(true);
  ui::EditPanelStyle style;
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(21);
  font.setItalic(true);
  QLineEdit* edits[2];
  QGroupBox* groups[2];
  for (int twin = 0; twin < 2; ++twin) {
    edits[twin] = new QLineEdit(QStringLiteral("-350:35"), client);
    edits[twin]->setFont(font);
    edits[twin]->setGeometry(10 + 200 * twin, 10, 161, 31);
    groups[twin] = new QGroupBox(twin ? QStringLiteral("Calculette") : QString(), client);
    groups[twin]->setGeometry(10 + 200 * twin, 60, 180, 73);
    if (twin == 0) {
      edits[0]->setStyle(&style);
      groups[0]->setStyle(&style);
    }
  }
  groups[1]->setStyle(&style);
  // A group box's frame, drawn by the style from the picture it reads
  // itself, beside the same box drawn by the application's style: with a
  // title, and without (the frame then starts higher).
  auto* plain = new QGroupBox(QStringLiteral("Calculette"), client);
  plain->setGeometry(10, 140, 180, 50);
  auto* styled = new QGroupBox(QStringLiteral("Calculette"), client);
  styled->setGeometry(210, 140, 180, 50);
  styled->setStyle(&style);
  auto* plainUntitled = new QGroupBox(client);
  plainUntitled->setGeometry(10, 195, 180, 40);
  auto* styledUntitled = new QGroupBox(client);
  styledUntitled->setGeometry(210, 195, 180, 40);
  styledUntitled->setStyle(&style);
  // A radio group's frame, copied, beside one drawn.
  auto* drawnGroup = new ui::RadioGroup(client);
  drawnGroup->setGeometry(10, 245, 180, 73);
  auto* copiedGroup = new ui::RadioGroup(client);
  copiedGroup->setGeometry(210, 245, 180, 73);
  copiedGroup->setStyle(&style);
  for (ui::RadioGroup* group : {drawnGroup, copiedGroup}) {
    group->setItemText(0, QStringLiteral("Je soustrais"));
    group->setItemText(1, QStringLiteral("J'additionne"));
  }
  // Neither edit has the focus at first; a focused one shows its cursor
  // steadily, not blinking.
  window.setFocusPolicy(Qt::StrongFocus);
  QApplication::setCursorFlashTime(0);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.setFocus();
  QTRY_VERIFY(window.hasFocus());

  const auto same = [&](const char* when) {
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const auto at = [&](const QWidget* widget) {
      return shown.copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    };
    QVERIFY2(at(edits[0]) == at(edits[1]), when);
    // The group box without a title against the one with (both drawn by the style)...
    QVERIFY2(at(groups[0]).size() == at(groups[1]).size(), when);
    // ... and the style's frames against the application style's.
    QVERIFY2(at(styled) == at(plain), when);
    QVERIFY2(at(styledUntitled) == at(plainUntitled), when);
    QVERIFY2(at(copiedGroup) == at(drawnGroup), when);
  };
  for (const char* when : {"first paint", "copied paint"}) {
    window.repaint();
    same(when);
  }
  edits[0]->setFocus();
  QTRY_VERIFY(edits[0]->hasFocus());
  window.repaint();
  const QImage focused = window.screen()->grabWindow(window.winId()).toImage();
  edits[1]->setFocus();
  QTRY_VERIFY(edits[1]->hasFocus());
  window.repaint();
  const QImage twinFocused = window.screen()->grabWindow(window.winId()).toImage();
  const QRect first(edits[0]->mapTo(&window, QPoint(0, 0)), edits[0]->size());
  const QRect second(edits[1]->mapTo(&window, QPoint(0, 0)), edits[1]->size());
  QCOMPARE(focused.copy(first), twinFocused.copy(second));
  QCOMPARE(focused.copy(second), twinFocused.copy(first));
}

// A push button, a check box and the radio buttons of a group, copied by
// the style, beside twins drawn by the application's style: the same pixels
// at the first paint, at the copied one, and once the caption, the tick and
// the focus have changed (each a look of its own).
void AdaptersTest::controlsCopiedAreTheControlsDrawn() {
  QWidget window;
  window.resize(520, 200);
  auto* client = new QWidget(&window);
  client->setGeometry(0, 0, 520, 200);
  client->setAutoFillBackground(true);
  ui::EditPanelStyle style;
  QFont font(QStringLiteral("Comic Neue"));
  font.setPixelSize(16);
  QPushButton* buttons[2];
  QCheckBox* boxes[2];
  ui::RadioGroup* groups[2];
  for (int twin = 0; twin < 2; ++twin) {
    buttons[twin] = new QPushButton(QStringLiteral("Valider"), client);
    buttons[twin]->setGeometry(10 + 250 * twin, 10, 97, 33);
    boxes[twin] = new QCheckBox(QStringLiteral("Multiplier la première équation"), client);
    boxes[twin]->setGeometry(10 + 250 * twin, 50, 240, 24);
    groups[twin] = new ui::RadioGroup(client);
    groups[twin]->setGeometry(10 + 250 * twin, 90, 230, 73);
    groups[twin]->setItemText(0, QStringLiteral("Je soustrais membre à membre."));
    groups[twin]->setItemText(1, QStringLiteral("J'additionne membre à membre."));
    for (QWidget* control :
         {static_cast<QWidget*>(buttons[twin]), static_cast<QWidget*>(boxes[twin]),
          static_cast<QWidget*>(groups[twin])}) {
      control->setFont(font);
    }
    if (twin == 0) {
      for (QWidget* control :
           {static_cast<QWidget*>(buttons[0]), static_cast<QWidget*>(boxes[0]),
            static_cast<QWidget*>(groups[0]), static_cast<QWidget*>(groups[0]->item(0)),
            static_cast<QWidget*>(groups[0]->item(1))}) {
        control->setStyle(&style);
      }
    }
  }
  window.setFocusPolicy(Qt::StrongFocus);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.setFocus();
  QTRY_VERIFY(window.hasFocus());

  const auto same = [&](const char* when) {
    window.repaint();
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const auto at = [&](const QWidget* widget) {
      return shown.copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    };
    QVERIFY2(at(buttons[0]) == at(buttons[1]), when);
    QVERIFY2(at(boxes[0]) == at(boxes[1]), when);
    QVERIFY2(at(groups[0]) == at(groups[1]), when);
  };
  same("first paint");
  same("copied paint");
  for (int twin = 0; twin < 2; ++twin) {
    buttons[twin]->setText(QStringLiteral("Continuer"));
    boxes[twin]->setChecked(true);
    groups[twin]->setItemIndex(1);
  }
  same("caption and ticks changed");
  for (QWidget* focused : {static_cast<QWidget*>(buttons[0]), static_cast<QWidget*>(boxes[0]),
                           static_cast<QWidget*>(groups[0]->item(1))}) {
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    window.repaint();
    const QImage first = window.screen()->grabWindow(window.winId()).toImage();
    QWidget* twin = focused == buttons[0] ? static_cast<QWidget*>(buttons[1])
                    : focused == boxes[0] ? static_cast<QWidget*>(boxes[1])
                                          : static_cast<QWidget*>(groups[1]->item(1));
    twin->setFocus();
    QTRY_VERIFY(twin->hasFocus());
    window.repaint();
    const QImage second = window.screen()->grabWindow(window.winId()).toImage();
    const QRect here(focused->mapTo(&window, QPoint(0, 0)), focused->size());
    const QRect there(twin->mapTo(&window, QPoint(0, 0)), twin->size());
    QCOMPARE(first.copy(here), second.copy(there));
  }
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
  ModalCatcher catcher;
  // The error escapes no further than the guard: the test goes on.
  ui::RunHandler(TestDialogs(), &window, [&] {
    before = true;
    if (!message.isEmpty()) throw std::runtime_error(message.toStdString());
  });
  // What ran before the error stays done.
  QVERIFY(before);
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
  ui::RunHandler(TestDialogs(), &window, [&] { ran = true; });
  QVERIFY(ran);
  QCOMPARE(catcher.boxes().size(), std::size_t{1});
}

void AdaptersTest::messageBoxShowsPlainText() {
  QWidget window;
  ModalCatcher catcher;
  const QString text = QStringLiteral("<b>Bravo</b> & <i>co</i>");
  ui::ShowMessage(TestDialogs(), &window, text);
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

// The boxes as the desktop runs them: each one is a modal dialog whose loop
// runs until its one OK button is pressed.
void AdaptersTest::realBoxesAreModalAndWaitForOk() {
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  ui::DesktopDialogs desktop;
  struct Seen {
    bool modal = false;
    ModalCatcher::Box box;
  };
  std::vector<Seen> seen;
  const auto answerOnceShown = [&seen] {
    // Runs inside the box's own loop, so the box is open and modal now.
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen.push_back({box->isModal() && box->isVisible(), ModalCatcher::Read(*box)});
      box->button(QMessageBox::Ok)->click();
    });
  };
  // Should a box not open or not close, this ends its loop so the test fails
  // instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  guard.start(5000);
  answerOnceShown();
  ui::ShowMessage(desktop, &window, QStringLiteral("Bravo !"));
  answerOnceShown();
  ui::RunHandler(desktop, &window, [] { throw std::runtime_error("Division by zero"); });
  guard.stop();

  QCOMPARE(seen.size(), std::size_t{2});
  QVERIFY(seen[0].modal && seen[1].modal);
  QCOMPARE(seen[0].box.text, QStringLiteral("Bravo !"));
  QCOMPARE(seen[0].box.icon, QMessageBox::NoIcon);
  QCOMPARE(seen[1].box.text, QStringLiteral("Division by zero."));
  QCOMPARE(seen[1].box.icon, QMessageBox::Critical);
  for (const Seen& s : seen) {
    QCOMPARE(s.box.title, QStringLiteral("Duvara"));
    QCOMPARE(s.box.buttonCount, 1);
    QVERIFY(s.box.hasOk);
  }
}

void AdaptersTest::groupBoxFramesFollowEveryStyle_data() {
  QTest::addColumn<QString>("styleName");
  for (const QString& name : QStyleFactory::keys()) QTest::newRow(qPrintable(name)) << name;
}

// Fusion's frame picture is Fusion's alone: under any other style the
// group boxes are framed as that style frames them.
void AdaptersTest::groupBoxFramesFollowEveryStyle() {
  QFETCH(QString, styleName);
  const QString before = QApplication::style()->name();
  QApplication::setStyle(styleName);
  QWidget window;
  window.resize(400, 140);
  ui::EditPanelStyle style;
  QGroupBox* boxes[2];
  for (int twin = 0; twin < 2; ++twin) {
    boxes[twin] = new QGroupBox(QStringLiteral("Calculette"), &window);
    boxes[twin]->setGeometry(10 + 195 * twin, 10, 180, 100);
  }
  boxes[1]->setStyle(&style);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QImage shown = window.grab().toImage();
  const auto at = [&](const QWidget* box) { return shown.copy(box->geometry()); };
  const bool same = at(boxes[0]) == at(boxes[1]);
  window.close();
  QApplication::setStyle(before);
  QVERIFY2(same, qPrintable(styleName));
}

QTEST_MAIN(AdaptersTest)
#include "adapters_test.moc"
