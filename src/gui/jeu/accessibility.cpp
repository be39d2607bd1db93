// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "cahier/notebook_view.h"
#include "jeu/feedback_panel.h"
#include "jeu/jeu.h"
#include "ui/announce.h"
#include "ui/outlines.h"
#include "ui/program_settings.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Qt gives a plain top-level QWidget the role of a client area, which
// AT-SPI calls a "filler": a screen reader then does not say that a window
// opened, nor its title. Such windows are windows; the one object that
// carries announcements has the notification role. Every other object
// keeps Qt's own interface.
QAccessibleInterface* Roles(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("QWidget") &&
      object->objectName() == QLatin1String(ui::kAnnouncerName)) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  if (!widget->isWindow() || className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  // Only our own classes made directly on QWidget: dialogs, menus and the
  // like already have the role that fits them.
  const QMetaObject* meta = object->metaObject();
  while (meta && !QByteArray(meta->className()).startsWith('Q')) meta = meta->superClass();
  if (!meta || qstrcmp(meta->className(), "QWidget") != 0) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

// The rows in the order of the method: a row opening later in it than the
// one before means an answer was accepted.
int Rank(exercise::Row row) {
  return static_cast<int>(row);
}

// What the window remembers between two openings: the row announced last.
class StepVoice : public QObject {
 public:
  explicit StepVoice(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("voix")); }
  exercise::Row last = exercise::Row::None;
};

StepVoice* VoiceOf(Tfm& form) {
  for (QObject* child : form.children()) {
    if (child->objectName() == QLatin1String("voix")) return static_cast<StepVoice*>(child);
  }
  return new StepVoice(&form);
}

// The control the open row waits for: its first empty box (the one the
// pupil was typing in when the row has several), its choice, or, for the
// multipliers with no box ticked, the first check box.
QWidget* AnswerBox(Tfm& form) {
  using exercise::Row;
  const Row row = form.progress().row();
  switch (row) {
    case Row::None:
      return nullptr;
    case Row::Operation:
    case Row::Equation: {
      ui::RadioGroup* group = row == Row::Operation ? form.RG1 : form.RG2;
      const int ticked = group->itemIndex();
      return group->item(ticked < 0 ? 0 : ticked);
    }
    default:
      break;
  }
  QWidget* first = nullptr;
  for (QLineEdit* edit : form.EditsOf(row)) {
    if (!edit->isVisibleTo(&form)) continue;
    if (!first) first = edit;
    if (edit->text().trimmed().isEmpty()) return edit;
  }
  if (first) return first;
  return row == Row::Multipliers ? form.M1 : nullptr;
}

}  // namespace

namespace jeu {

QString StepQuestion(const exercise::Screen& s) {
  using exercise::Row;
  const QString unknown = Q(s.unknownLabel).trimmed();
  switch (s.open) {
    case Row::None:
      return QString();
    case Row::Multipliers:
      return QStringLiteral(
          "Multipliez-vous une équation\u00a0? Cochez sa case et écrivez le multiplicateur, "
          "puis «\u00a0continuer\u00a0».");
    case Row::FirstEquation:
    case Row::SecondEquation:
      return Q(s.questionText);
    case Row::Operation:
      return QStringLiteral("Soustrayez-vous ou additionnez-vous membre à membre\u00a0?");
    case Row::Column:
      return QStringLiteral(
          "Écrivez le coefficient de x, celui de y et le second membre du résultat.");
    case Row::Division:
      return QStringLiteral("Écrivez l'opération qui donne %1.").arg(unknown);
    case Row::Value:
      return QStringLiteral("Écrivez la valeur de %1.").arg(unknown);
    case Row::Equation:
      return QStringLiteral("Dans quelle équation remplacez-vous %1 par sa valeur\u00a0?")
          .arg(unknown);
    case Row::Transpose:
      return QStringLiteral("Écrivez le terme qui change de membre.");
    case Row::Sum:
      return QStringLiteral("Écrivez le résultat de la somme.");
    case Row::SecondDivision:
      return QStringLiteral("Écrivez l'opération qui donne l'autre inconnue.");
    case Row::SecondValue:
      return QStringLiteral("Écrivez la valeur de l'autre inconnue.");
    case Row::Couple:
      return QStringLiteral("Écrivez le couple solution du système.");
  }
  return QString();
}

QString SpokenExercise(const exercise::Screen& s) {
  if (!s.system) {
    return QStringLiteral("Pas encore de système. «\u00a0Nouveau système\u00a0»\u00a0: Ctrl+N.");
  }
  QStringList said;
  said << QStringLiteral("Système\u00a0: %1, et %2.")
              .arg(ui::Spoken(Q(s.equation1)), ui::Spoken(Q(s.equation2)));
  if (s.rewritten) {
    said << QStringLiteral("Équations multipliées\u00a0: %1, et %2.")
                .arg(ui::Spoken(Q(s.rewritten1)), ui::Spoken(Q(s.rewritten2)));
  }
  if (s.combined) {
    said << QStringLiteral("Équation obtenue\u00a0: %1.").arg(ui::Spoken(Q(s.combinedText)));
  }
  if (s.transpose) {
    said << QStringLiteral("Remplacement\u00a0: %1.").arg(ui::Spoken(Q(s.substitutedText)));
  }
  if (s.conclusion) said << QStringLiteral("Le système est résolu.");
  said << StepQuestion(s);
  return said.join(QLatin1Char(' ')).trimmed();
}

void InstallAccessibility(Tfm& form, QMenu* popup) {
  static const bool installed = [] {
    QAccessible::installFactory(&Roles);
    return true;
  }();
  (void)installed;

  new ui::Outlines(form.ClientArea());
  // The style greys a placeholder to 4:1 on white: darker, it reads as text.
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::PlaceholderText, QColor(0x5e, 0x5e, 0x5e));
  QApplication::setPalette(palette);
  // The question labels the rewrite box: a screen reader finds the box's
  // label through the relation as well as through its name.
  form.que->setBuddy(form.rep);

  FeedbackPanel* feedback = form.FeedbackSide();
  QLabel* panel = feedback->panel();
  // On a small or enlarged screen the window scrolls: what is explained is
  // brought into view, the focus staying in the answer.
  const auto bringIntoView = [panel] {
    for (QWidget* up = panel->parentWidget(); up; up = up->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
        // Its top, where the sentence starts: the panel may be taller than
        // the window.
        const QPoint top = panel->mapTo(scroll->widget(), QPoint(0, 0));
        const QSize seen(panel->width(), std::min(panel->height(), scroll->viewport()->height()));
        const QRect wanted(top, seen);
        // One pixel more: a margin counts from the centre's pixel.
        scroll->ensureVisible(wanted.center().x(), wanted.center().y(), seen.width() / 2 + 1,
                              seen.height() / 2 + 1);
        return;
      }
    }
  };
  QObject::connect(feedback, &FeedbackPanel::announced, panel,
                   [panel, bringIntoView](const QString& text) {
                     ui::Announce(panel, text);
                     if (!text.isEmpty()) bringIntoView();
                   });
  // After a refusal the focus goes to the box at fault, and the window then
  // scrolls to that box: the explanation is brought back into view after it,
  // once, the focus staying in the box.
  auto refused = std::make_shared<bool>(false);
  QObject::connect(feedback, &FeedbackPanel::refusalRecorded, panel,
                   [refused] { *refused = true; });
  QObject::connect(qApp, &QApplication::focusChanged, panel,
                   [panel, bringIntoView, refused](QWidget*, QWidget* now) {
                     if (!*refused || !now || !panel->window()->isAncestorOf(now)) return;
                     *refused = false;
                     bringIntoView();
                   });

  QAction* again = ui::MakeAction(&form, "actionRelireConseil",
                                  QStringLiteral("Relire le c&onseil"), QKeySequence(Qt::Key_F2));
  QObject::connect(again, &QAction::triggered, panel, [panel] {
    ui::Announce(panel, panel->text().isEmpty() ? QStringLiteral("Le panneau Conseil est vide.")
                                                : panel->text());
  });
  QAction* exercise =
      ui::MakeAction(&form, "actionRelireExercice", QStringLiteral("&Relire l'exercice"),
                     QKeySequence(Qt::Key_F3));
  QPointer<Tfm> window(&form);
  // The notebook and the problems shown over the guided screen read and
  // await their own work.
  QObject::connect(exercise, &QAction::triggered, &form, [window] {
    if (!window) return;
    ui::Announce(window, cahier::NotebookShown(*window)
                             ? cahier::NotebookSpoken(*window)
                             : SpokenExercise(window->progress().screen()));
  });
  QAction* answer = ui::MakeAction(&form, "actionAllerReponse",
                                   QStringLiteral("Aller &à la réponse"), QKeySequence(Qt::Key_F4));
  QObject::connect(answer, &QAction::triggered, &form, [window] {
    if (!window) return;
    QWidget* box =
        cahier::NotebookShown(*window) ? cahier::NotebookAwaitedBox(*window) : AnswerBox(*window);
    if (box) {
      box->setFocus(Qt::ShortcutFocusReason);
    } else {
      ui::Announce(window, QStringLiteral("Aucune réponse n'est attendue."));
    }
  });
  form.addActions({again, exercise, answer});
  if (popup) {
    // Beside "Indice", the other help with the step.
    const QList<QAction*> actions = popup->actions();
    QAction* before = nullptr;
    for (int i = 0; i < actions.size(); ++i) {
      if (actions[i]->objectName() == QLatin1String("actionIndice") && i + 1 < actions.size()) {
        before = actions[i + 1];
      }
    }
    popup->insertActions(before, {again, exercise, answer});
  }
}

void RowOpened(Tfm& form, exercise::Row row) {
  StepVoice* voice = VoiceOf(form);
  // A question asked again after a refusal: the panel's explanation, which
  // quotes the refused answer, is what the pupil needs to hear.
  if (row == voice->last && row != exercise::Row::Multipliers) return;
  const exercise::Screen screen = form.progress().screen();
  QString said;
  if (row == exercise::Row::Multipliers) {
    said = QStringLiteral("Nouveau système\u00a0: %1, et %2. ")
               .arg(ui::Spoken(Q(screen.equation1)), ui::Spoken(Q(screen.equation2)));
  } else if (Rank(row) > Rank(voice->last)) {
    said = QStringLiteral("Juste. ");
  }
  voice->last = row;
  said += StepQuestion(screen);
  // The rewrite box is named by its question, so that a screen reader
  // reading the box also says which equation it is for.
  if (row == exercise::Row::FirstEquation || row == exercise::Row::SecondEquation) {
    form.rep->setAccessibleName(StepQuestion(screen));
  }
  ui::Announce(&form, said);
}

}  // namespace jeu
