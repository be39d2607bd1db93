// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's controls: the menu button with every command, the level of
// the drawn systems (remembered between runs) and a system typed from the
// textbook.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>

#include "cahier/notebook_view.h"
#include "jeu/jeu.h"
#include "jeu/system_dialog.h"
#include "session/about.h"
#include "ui/program_settings.h"
#include "writings.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

void Tfm::BuildCommands() {
  menu = new QToolButton(client_);
  menu->setObjectName(QStringLiteral("menu"));
  menu->setText(QStringLiteral("&Menu"));
  menu->setAccessibleName(QStringLiteral("Menu"));
  menu->setAccessibleDescription(
      QStringLiteral("Nouveau système, saisir un système, niveau, indice, fiche, à propos, "
                     "quitter (touche F10)"));
  menu->setPopupMode(QToolButton::InstantPopup);
  menu->setToolButtonStyle(Qt::ToolButtonTextOnly);
  menu->setFocusPolicy(Qt::StrongFocus);
  menu->setFixedHeight(33);
  auto* popup = new QMenu(menu);
  popup->setObjectName(QStringLiteral("menuCommandes"));
  commandMenu_ = popup;
  menu->setMenu(popup);

  niveauCourant = new QLabel(client_);
  niveauCourant->setObjectName(QStringLiteral("niveauCourant"));
  niveauCourant->setFixedHeight(41);
  niveauCourant->setTextFormat(Qt::PlainText);
  niveauCourant->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // No accessible name of its own: a screen reader says what it shows
  // ("Niveau 3 — confirmé"), and Qt tells it when the text changes.

  QAction* nouveau = ui::MakeAction(this, "actionNouveau", QStringLiteral("&Nouveau système"),
                                    QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(nouveau, &QAction::triggered, this, [this] {
    if (!cahier::NotebookNewSystem(*this)) Button1->click();
  });
  QAction* saisir = ui::MakeAction(this, "actionSaisir", QStringLiteral("&Saisir un système…"),
                                   QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(saisir, &QAction::triggered, this, &Tfm::AskForSystem);

  QMenu* levels = new QMenu(QStringLiteral("Ni&veau"), popup);
  levels->setObjectName(QStringLiteral("menuNiveau"));
  auto* levelGroup = new QActionGroup(this);
  levelGroup->setExclusive(true);
  levelGroup_ = levelGroup;
  levelMenu_ = levels;
  for (const exercise::Level level :
       {exercise::Level::One, exercise::Level::Two, exercise::Level::Three}) {
    const int number = exercise::LevelNumber(level);
    // "Niveau &1 — premiers pas": the digit is the mnemonic.
    QString text = Q(exercise::LevelName(level));
    text.replace(QStringLiteral("Niveau %1").arg(number), QStringLiteral("Niveau &%1").arg(number));
    QAction* action = ui::MakeAction(this, "", text);
    action->setObjectName(QStringLiteral("actionNiveau%1").arg(number));
    action->setCheckable(true);
    action->setToolTip(Q(exercise::LevelDescription(level)));
    action->setStatusTip(action->toolTip());
    action->setData(number);
    levelGroup->addAction(action);
    levels->addAction(action);
    levelActions_[static_cast<std::size_t>(number - 1)] = action;
    connect(action, &QAction::triggered, this, [this, level] { SetLevel(level, true); });
  }
  levels->setToolTipsVisible(true);

  // Off unless the teacher chose it: then every box is checked as described.
  QAction* ecritures = ui::MakeAction(this, jeu::kEquivalentWritingsAction,
                                      QStringLiteral("&Accepter les écritures équivalentes"));
  ecritures->setCheckable(true);
  equivalentAction_ = ecritures;
  ecritures->setToolTip(QStringLiteral(
      "Une réponse juste écrite autrement (espaces, «\u00a08\u00a0» pour «\u00a0+8\u00a0», "
      "«\u00a0(2 ; -5)\u00a0») est acceptée, et le panneau montre l'écriture habituelle."));
  ecritures->setStatusTip(ecritures->toolTip());
  connect(ecritures, &QAction::triggered, this, [this](bool checked) {
    session_.settings().SetWriting(checked ? session::Writing::Equivalent
                                           : session::Writing::Exact);
  });

  QAction* indice =
      ui::MakeAction(this, "actionIndice", QStringLiteral("&Indice"), QKeySequence(Qt::Key_F1));
  // The hint button belongs to the feedback panel; without it the command
  // stays in the menu, greyed.
  QPushButton* hintButton = feedback_ ? feedback_->hintButton() : nullptr;
  indice->setEnabled(hintButton != nullptr);
  if (hintButton) connect(indice, &QAction::triggered, hintButton, &QPushButton::click);

  QAction* fiche = ui::MakeAction(this, "actionFiche", QStringLiteral("Imprimer une &fiche…"),
                                  QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* bilan = ui::MakeAction(this, "actionBilan", QStringLiteral("&Bilan de la séance…"));
  connect(fiche, &QAction::triggered, this, &Tfm::OpenWorksheetDialog);
  connect(bilan, &QAction::triggered, this, &Tfm::OpenSessionRecord);

  QAction* aPropos = ui::MakeAction(this, "actionAPropos", QStringLiteral("À &propos de Duvara"));
  aboutAction_ = aPropos;
  connect(aPropos, &QAction::triggered, this, [this] {
    QMessageBox::about(
        this, QStringLiteral("À propos de Duvara"),
        QStringLiteral("%1\n\n%2\n\n%3")
            .arg(session::VersionLine(), session::TeachesLine(), session::LicenceLine()));
  });
  QAction* quitter = ui::MakeAction(this, "actionQuitter", QStringLiteral("&Quitter"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quitter, &QAction::triggered, Button12, &QPushButton::click);

  popup->addAction(nouveau);
  popup->addAction(saisir);
  popup->addMenu(levels);
  popup->addSeparator();
  popup->addAction(indice);
  popup->addSeparator();
  popup->addAction(fiche);
  popup->addAction(bilan);
  // Last of the teacher's group, so that the items above keep their places.
  popup->addAction(ecritures);
  popup->addSeparator();
  // The class: this machine's class database, and the teacher's view of it.
  QAction* classe = ui::MakeAction(this, "actionClasse", QStringLiteral("&Classe…"));
  connect(classe, &QAction::triggered, this, &Tfm::OpenClassDialog);
  QAction* vueClasse =
      ui::MakeAction(this, "actionVueClasse", QStringLiteral("V&ue de la classe…"));
  connect(vueClasse, &QAction::triggered, this, &Tfm::OpenClassView);
  popup->addAction(classe);
  popup->addAction(vueClasse);
  popup->addSeparator();
  popup->addAction(aPropos);
  popup->addAction(quitter);
  // Shortcuts work from anywhere in the window, not only while the menu is open.
  addActions({nouveau, saisir, indice, fiche, bilan, aPropos, quitter});

  // F10 opens the menu, as in GNOME applications.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, menu, &QToolButton::showMenu);

  // The additions come after the described controls in the keyboard path.
  QWidget::setTabOrder(Button12, menu);

  // The menu's ticks and the level's line show the modes, whoever changed them.
  connect(&session_.settings(), &session::Settings::changed, this, &Tfm::RenderModes);
}

void Tfm::SetLevel(exercise::Level level, bool remember) {
  session_.settings().SetLevel(level, remember);
}

void Tfm::RenderModes() {
  const session::Settings& modes = session_.settings();
  const exercise::Level level = modes.level();
  auto* seconde = findChild<QAction*>(QStringLiteral("actionNiveauSeconde"));
  if (modes.seconde() && seconde) {
    seconde->setChecked(true);
    niveauCourant->setText(seconde->text().remove(QLatin1Char('&')));
    niveauCourant->setAccessibleDescription(seconde->toolTip());
  } else if (modes.adapted() && adaptedAction_) {
    adaptedAction_->setChecked(true);
    niveauCourant->setText(QString::fromUtf8(ui::kAdaptedLevelName));
    niveauCourant->setAccessibleDescription(adaptedAction_->toolTip());
  } else {
    levelActions_[static_cast<std::size_t>(exercise::LevelNumber(level) - 1)]->setChecked(true);
    niveauCourant->setText(Q(exercise::LevelName(level)));
    // A description, not a tool tip: only the described controls carry hints.
    niveauCourant->setAccessibleDescription(Q(exercise::LevelDescription(level)));
  }
  equivalentAction_->setChecked(modes.writing() == session::Writing::Equivalent);
  if (askAction_) askAction_->setChecked(modes.askPupil());
}

void Tfm::StartOnSystem(const exercise::Exercise& system, const QString& first,
                        const QString& second) {
  typedFirst_ = first;
  typedSecond_ = second;
  BeginExercise(&system);
}

void Tfm::AskForSystem() {
  if (cahier::NotebookAskForSystem(*this)) return;
  QString first = typedFirst_;
  QString second = typedSecond_;
  const auto system = jeu::AskForSystem(this, first, second);
  if (system) {
    StartOnSystem(*system, first, second);
  } else {
    // Cancelled: what was typed is offered again next time.
    typedFirst_ = first;
    typedSecond_ = second;
  }
}
