// Answers the modal boxes a handler opens, and remembers what they said.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

/// While alive, polls for a modal QMessageBox, records it and presses OK.
class ModalCatcher : public QObject {
  Q_OBJECT

 public:
  struct Box {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;  // what the box's text label displays
    Qt::TextFormat shownFormat = Qt::AutoText;
    int buttonCount = 0;
    bool hasOk = false;
  };

  ModalCatcher();

  /// The boxes closed so far, oldest first.
  const std::vector<Box>& boxes() const { return boxes_; }
  /// Forgets the boxes seen so far.
  void clear() { boxes_.clear(); }
  /// The only box seen since the last clear(); fails the test when there were none or several.
  Box single() const;

 private:
  void poll();

  QTimer timer_;
  std::vector<Box> boxes_;
};
