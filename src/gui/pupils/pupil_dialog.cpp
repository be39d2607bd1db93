// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "pupils/pupil_dialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/pupil_name.h"

namespace pupils {

PupilDialog::PupilDialog(const std::vector<storage::PupilEntry>& known, const QString& current,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("changerEleve"));
  setWindowTitle(QStringLiteral("Changer d'élève"));
  setModal(true);

  auto* prompt = new QLabel(QStringLiteral("&Nom de l'élève\u00a0:"), this);
  name_ = new QLineEdit(current, this);
  name_->setObjectName(QStringLiteral("nomEleve"));
  name_->setMaxLength(storage::kMaxNameLength + 20);
  name_->setAccessibleName(QStringLiteral("Nom de l'élève"));
  name_->setAccessibleDescription(
      QStringLiteral("Tapez un nom nouveau ou le début d'un nom de la liste\u00a0; la flèche vers "
                     "le bas descend dans la liste."));
  prompt->setBuddy(name_);

  auto* listLabel = new QLabel(QStringLiteral("Élèves de cet &ordinateur\u00a0:"), this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("listeEleves"));
  list_->setAccessibleName(QStringLiteral("Élèves de cet ordinateur"));
  listLabel->setBuddy(list_);
  for (const storage::PupilEntry& pupil : known) {
    auto* item = new QListWidgetItem(pupil.name, list_);
    item->setData(Qt::UserRole, pupil.key);
  }

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("eleveErreur"));
  error_->setWordWrap(true);
  error_->setTextFormat(Qt::PlainText);
  QPalette palette = error_->palette();
  palette.setColor(QPalette::WindowText, QColor(0xa0, 0x10, 0x10));
  error_->setPalette(palette);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &PupilDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &PupilDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(name_);
  layout->addWidget(listLabel);
  layout->addWidget(list_);
  layout->addWidget(error_);
  layout->addWidget(buttons_);
  resize(420, 360);

  connect(name_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    error_->clear();
    Filter(typed);
  });
  // Choosing in the list writes the name; a double click or Return chooses it.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && list_->hasFocus()) name_->setText(item->text());
  });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    name_->setText(item->text());
    accept();
  });
  name_->installEventFilter(this);
  name_->selectAll();
  name_->setFocus(Qt::OtherFocusReason);
}

bool PupilDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Down) {
      for (int i = 0; i < list_->count(); ++i) {
        if (!list_->item(i)->isHidden()) {
          list_->setFocus(Qt::TabFocusReason);
          list_->setCurrentRow(i);
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PupilDialog::Filter(const QString& typed) {
  const QString wanted = storage::PupilKey(typed);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    item->setHidden(!storage::PupilKey(item->text()).contains(wanted));
  }
}

void PupilDialog::accept() {
  const storage::NameCheck check = storage::CheckName(name_->text());
  if (!check.ok()) {
    error_->setText(check.problem);
    name_->setFocus(Qt::OtherFocusReason);
    return;
  }
  chosen_ = check.name;
  // A name known here in another spelling is kept as it was first written.
  const QString key = storage::PupilKey(chosen_);
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->data(Qt::UserRole).toString() == key) chosen_ = list_->item(i)->text();
  }
  QDialog::accept();
}

}  // namespace pupils
