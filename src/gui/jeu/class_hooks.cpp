// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's side of the class: the machine's sender started when it
// belongs to a class, its state said discreetly at the foot of the panel,
// and the two commands, "Classe…" and "Vue de la classe…".
#include <QAction>
#include <QLabel>
#include <QPointer>

#include "classroom/sender.h"
#include "classview/class_view.h"
#include "jeu/jeu.h"
#include "pupils/pupil_store.h"
#include "storage/database.h"

void Tfm::BuildClass() {
  // Under the panel, above the store's own line: both may show.
  QLabel* panel = feedback_->panel();
  etatClasse_ = new QLabel(client_);
  etatClasse_->setObjectName(QStringLiteral("etatClasse"));
  etatClasse_->setWordWrap(true);
  etatClasse_->setTextFormat(Qt::PlainText);
  QFont font = panel->font();
  font.setPixelSize(13);
  font.setItalic(true);
  etatClasse_->setFont(font);
  etatClasse_->setForegroundRole(QPalette::ToolTipText);
  etatClasse_->setAccessibleName(QStringLiteral("Envoi à la classe"));
  etatClasse_->hide();

  const classview::ClassSetting saved = classview::SavedClass();
  if (saved.Joined()) SendToClass(saved.name, saved.connection);
}

void Tfm::SendToClass(const QString& name, const QString& connection) {
  delete classSender_;
  classSender_ = nullptr;
  etatClasse_->hide();
  // In a class a pupil is his account: another name typed here would be
  // his work under another's name. Kept where the teacher lets pupils share
  // an account.
  if (QAction* change = findChild<QAction*>(QStringLiteral("actionEleve"))) {
    change->setVisible(connection.trimmed().isEmpty() || classview::SavedClass().sharedLogins);
  }
  if (connection.trimmed().isEmpty()) return;
  classroom::SenderSettings settings;
  settings.localFile = storage::DefaultDatabasePath();
  settings.connection = connection;
  settings.className = name;
  classSender_ = new classroom::Sender(settings, this);
  // The side column's layout places the line.
  QLabel* status = etatClasse_;
  connect(classSender_, &classroom::Sender::statusChanged, status,
          [status](const QString& message) {
            status->setText(message);
            status->setVisible(!message.isEmpty());
          });
  // An event written: sent at once rather than at the next pause.
  classroom::Sender* sender = classSender_;
  connect(pupilStore(), &pupils::PupilStore::eventsChanged, sender, [sender] { sender->Wake(); });
  classSender_->Start();
}

void Tfm::JoinClass(const QString& connection) {
  classConnection_ = connection;
  SendToClass(classview::SavedClass().name, connection);
}

void Tfm::OpenClassDialog() {
  auto* dialog = new classview::ClassDialog(classview::SavedClass(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const classview::ClassSetting chosen = dialog->Chosen();
    classview::SaveClass(chosen);
    SendToClass(chosen.name, chosen.connection);
  });
  dialog->open();
}

void Tfm::OpenClassView() {
  auto* view = findChild<classview::ClassView*>(QStringLiteral("vueClasse"));
  if (view == nullptr) {
    classview::ClassSetting setting = classview::SavedClass();
    // A run joined with --base-classe looks at that database.
    if (!classConnection_.isEmpty()) setting.connection = classConnection_;
    view = new classview::ClassView(setting, this);
  } else {
    view->Reload();
  }
  view->show();
  view->raise();
  view->activateWindow();
}
