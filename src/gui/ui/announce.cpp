// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/announce.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// The announcer of `window`, made on first use: an empty, transparent
// widget of one pixel that never takes the focus nor the mouse.
QWidget* AnnouncerOf(QWidget* window) {
  for (QObject* child : window->children()) {
    if (child->objectName() == QLatin1String(kAnnouncerName)) return static_cast<QWidget*>(child);
  }
  auto* announcer = new QWidget(window);
  announcer->setObjectName(QString::fromLatin1(kAnnouncerName));
  announcer->setFocusPolicy(Qt::NoFocus);
  announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
  announcer->setGeometry(0, 0, 1, 1);
  announcer->hide();
  return announcer;
}

}  // namespace

void Announce(QWidget* near, const QString& text) {
  if (!near || text.isEmpty()) return;
  QWidget* announcer = AnnouncerOf(near->window());
  // Hidden then shown again: the screen reader hears a new notification
  // even when the same sentence comes twice (the same hint asked again).
  announcer->hide();
  announcer->setAccessibleName(text);
  announcer->show();
}

void AnnounceAfterBoxes(QWidget* near, const QString& text) {
  if (!near || text.isEmpty()) return;
  // The box that goes with this (the "Bravo !" of the end) opens just
  // after, in the same handler: the timer's first look comes from the event
  // loop, the box's own once it is open, and it waits until the box is gone.
  auto* wait = new QTimer(near);
  wait->setInterval(50);
  QPointer<QWidget> target(near);
  QObject::connect(wait, &QTimer::timeout, near, [wait, target, text] {
    if (QApplication::activeModalWidget()) return;
    wait->stop();
    wait->deleteLater();
    Announce(target, text);
  });
  wait->start();
}

QString Spoken(const QString& text) {
  static const QRegularExpression gap(QStringLiteral("(?<=\\S) {3}(?=\\S)"));
  static const QRegularExpression digitThenLetter(QStringLiteral("(\\d)([a-zA-Z])"));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QString said = text;
  said.remove(QLatin1Char('_'));
  // Three spaces between two terms hold the multiplication sign drawn over
  // them; the letter "x" stays the unknown.
  said.replace(gap, QStringLiteral(" fois "));
  said.replace(QStringLiteral("×"), QStringLiteral(" fois "));
  said.replace(digitThenLetter, QStringLiteral("\\1 \\2"));
  const struct {
    QChar sign;
    const char* word;
  } words[] = {{QLatin1Char('+'), " plus "},
               {QLatin1Char('-'), " moins "},
               {QChar(0x2212), " moins "},
               {QLatin1Char('='), " égale "},
               {QLatin1Char(':'), " divisé par "},
               {QLatin1Char(';'), " point-virgule "},
               {QLatin1Char('('), " "},
               {QLatin1Char(')'), " "}};
  for (const auto& w : words) said.replace(w.sign, QString::fromUtf8(w.word));
  return said.replace(spaces, QStringLiteral(" ")).trimmed();
}

}  // namespace ui
