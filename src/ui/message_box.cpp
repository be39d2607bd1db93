#include "ui/message_box.h"

#include <QMessageBox>
#include <utility>

namespace ui {
namespace {

BoxAnswerer& Answerer() {
  static BoxAnswerer answerer;
  return answerer;
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QStringLiteral("Duvara"), text, QMessageBox::Ok, parent);
  // Pupils' texts end up in error messages: never interpret them as markup.
  box.setTextFormat(Qt::PlainText);
  // The style would make the text selectable with the mouse, which puts a
  // whole text document behind the label and lays it out on every box: a
  // third of the box's cost, for a selection no pupil needs.
  box.setTextInteractionFlags(Qt::NoTextInteraction);
  if (Answerer()) {
    Answerer()(box);
    return;
  }
  box.exec();
}

}  // namespace

BoxAnswerer SetBoxAnswerer(BoxAnswerer answerer) {
  return std::exchange(Answerer(), std::move(answerer));
}

void ShowMessage(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::NoIcon, text);
}

bool AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Duvara"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  if (Answerer()) {
    Answerer()(box);
  } else {
    box.exec();
  }
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString ErrorReportText(const QString& message) {
  return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void ShowErrorReport(QWidget* parent, const QString& message) {
  ShowBox(parent, QMessageBox::Critical, ErrorReportText(message));
}

}  // namespace ui
