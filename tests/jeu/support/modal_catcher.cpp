#include "support/modal_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

ModalCatcher::ModalCatcher() {
  timer_.setInterval(1);
  connect(&timer_, &QTimer::timeout, this, &ModalCatcher::poll);
  timer_.start();
}

ModalCatcher::Box ModalCatcher::single() const {
  if (boxes_.size() != 1) {
    QTest::qFail(qPrintable(QStringLiteral("expected one message box, saw %1").arg(boxes_.size())),
                 __FILE__, __LINE__);
    return {};
  }
  return boxes_.front();
}

void ModalCatcher::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  Box seen;
  seen.title = box->windowTitle();
  seen.icon = box->icon();
  seen.text = box->text();
  seen.format = box->textFormat();
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    seen.shownText = label->text();
    seen.shownFormat = label->textFormat();
  }
  seen.buttonCount = static_cast<int>(box->buttons().size());
  seen.hasOk = box->button(QMessageBox::Ok) != nullptr;
  boxes_.push_back(seen);
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
}
