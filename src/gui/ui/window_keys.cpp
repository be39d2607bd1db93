// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/window_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace ui {

WindowKeys::WindowKeys(QWidget* window, QWidget* area) : QObject(window), window_(window) {
  for (QLineEdit* edit : area->findChildren<QLineEdit*>()) edit->installEventFilter(this);
  for (QPushButton* button : area->findChildren<QPushButton*>()) button->installEventFilter(this);
}

QAction* WindowKeys::CommandFor(const QKeyEvent* key) const {
  const QKeySequence pressed(
      QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  for (QAction* action : window_->actions()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
  }
  return nullptr;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (qobject_cast<QLineEdit*>(watched)) {
    QAction* command = CommandFor(key);
    if (!command) return false;
    // Overriding the shortcut here brings the key press to the edit, where
    // the command runs instead of the edit's own key: it runs once, however
    // the platform binds the key.
    if (type == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    command->trigger();
    return true;
  }
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (type == QEvent::KeyPress && enter && plain && button->isEnabled() && !key->isAutoRepeat()) {
      button->click();
      return true;
    }
  }
  return false;
}

namespace {

class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QWidget* widget, std::function<void()> laidOut)
      : QObject(widget), laidOut_(std::move(laidOut)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) laidOut_();
    return false;
  }

 private:
  std::function<void()> laidOut_;
};

}  // namespace

void OnResize(QWidget* widget, std::function<void()> laidOut) {
  laidOut();
  new ResizeWatcher(widget, std::move(laidOut));
}

}  // namespace ui
