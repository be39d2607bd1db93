// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "records/progress_window.h"

#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "pupils/pupil_store.h"
#include "records/problem_progress.h"
#include "ui/announce.h"

namespace records {

namespace {

// "de Paul", "d'Élodie": "de" is elided before a vowel.
QString OfPupil(const QString& name) {
  const QString vowels = QStringLiteral("aeiouyàâäéèêëîïôöùûüÿæœ");
  const bool elided = !name.isEmpty() && vowels.contains(name.front().toLower());
  return (elided ? QStringLiteral("d'") : QStringLiteral("de ")) + name;
}

// French counts: the singular for none and one ("0 exercice terminé").
QString Plural(int count, const QString& one, const QString& many) {
  return count <= 1 ? one : many;
}

}  // namespace

// Dark enough to be read as text on the window (the "✔ acquis" is drawn in it).
QColor MasteredColour() {
  return QColor(0x1d, 0x6b, 0x2a);
}

namespace {

const QColor kMastered = MasteredColour();
const QColor kLearning(0x2f, 0x6f, 0xc4);
const QColor kTrack(0xe3, 0xe6, 0xea);
constexpr int kDaysShown = 10;

QFont Face(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

int Percent(double known) {
  return static_cast<int>(std::lround(std::clamp(known, 0.0, 1.0) * 100));
}

}  // namespace

std::map<QDate, DayCount> ExercisesByDay(const std::vector<storage::Event>& events) {
  std::map<QDate, DayCount> days;
  for (const auto& [day, count] : history::CountByDay(events)) {
    days[QDate::fromString(QString::fromStdString(day), Qt::ISODate)] = count;
  }
  return days;
}

SkillBar::SkillBar(mastery::Skill skill, QWidget* parent)
    : SkillBar(QString::fromUtf8(mastery::SkillName(skill)), parent) {}

SkillBar::SkillBar(const QString& name, QWidget* parent) : QWidget(parent) {
  setAccessibleName(name);
  setMinimumWidth(360);
}

void SkillBar::SetKnown(double known, bool observed) {
  known_ = known;
  observed_ = observed;
  const QString state = !observed ? QStringLiteral("pas encore travaillé")
                        : known >= mastery::kMasteredAt
                            ? QStringLiteral("acquis")
                            : QStringLiteral("%1\u00a0%").arg(Percent(known));
  setAccessibleDescription(state);
  setToolTip(QStringLiteral("%1\u00a0: %2").arg(accessibleName(), state));
  update();
}

QSize SkillBar::sizeHint() const {
  return {420, 52};
}

QSize SkillBar::minimumSizeHint() const {
  return {360, 52};
}

void SkillBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool mastered = known_ >= mastery::kMasteredAt;
  // The skill's name on top, the bar below it, the state at its right.
  painter.setFont(Face(16, false));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 0, width(), 22), Qt::AlignLeft | Qt::AlignVCenter, accessibleName());
  const int stateWidth = 110;
  const QRectF track(0, 26, width() - stateWidth - 8, 20);
  if (!observed_) {
    // No bar for a skill never practised: an empty or partly filled bar
    // would read as a measure, while it is only the starting guess.
    QFont font = Face(15, false);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(track.adjusted(0, -2, 0, 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("pas encore travaillé"));
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTrack);
  painter.drawRoundedRect(track, 6, 6);
  QRectF fill = track;
  fill.setWidth(std::max(12.0, track.width() * std::clamp(known_, 0.0, 1.0)));
  painter.setBrush(mastered ? kMastered : kLearning);
  painter.drawRoundedRect(fill, 6, 6);
  // The mark a bar has to pass to be mastered.
  const qreal mark = track.left() + track.width() * mastery::kMasteredAt;
  painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2, Qt::DotLine));
  painter.drawLine(QPointF(mark, track.top() - 3), QPointF(mark, track.bottom() + 3));
  painter.setFont(Face(15, mastered));
  painter.setPen(mastered ? kMastered : palette().color(QPalette::WindowText));
  const QString state =
      mastered ? QStringLiteral("\u2714 acquis") : QStringLiteral("%1\u00a0%").arg(Percent(known_));
  painter.drawText(QRectF(track.right() + 8, track.top() - 2, stateWidth, track.height() + 4),
                   Qt::AlignLeft | Qt::AlignVCenter, state);
}

DaysChart::DaysChart(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Exercices par jour"));
  setMinimumHeight(150);
}

void DaysChart::SetDays(const std::map<QDate, DayCount>& days) {
  shown_.assign(days.begin(), days.end());
  if (shown_.size() > kDaysShown) shown_.erase(shown_.begin(), shown_.end() - kDaysShown);
  QStringList said;
  for (const auto& [date, count] : shown_) {
    said << QStringLiteral("%1\u00a0: %2 %3 sur %4")
                .arg(QLocale().toString(date, QStringLiteral("dddd d MMMM")))
                .arg(count.finished)
                .arg(Plural(count.finished, QStringLiteral("exercice terminé"),
                            QStringLiteral("exercices terminés")))
                .arg(count.started);
  }
  setAccessibleDescription(said.join(QStringLiteral("\u00a0; ")));
  update();
}

QSize DaysChart::sizeHint() const {
  return {420, 170};
}

void DaysChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::WindowText));
  if (shown_.empty()) {
    painter.setFont(Face(15));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Pas encore d'exercice\u00a0: cliquez sur «\u00a0Nouveau "
                                    "système\u00a0» pour commencer\u00a0!"));
    return;
  }
  int most = 1;
  for (const auto& day : shown_) most = std::max({most, day.second.started, day.second.finished});
  const int labelHeight = 36;
  const int countHeight = 20;
  const qreal slot = static_cast<qreal>(width()) / kDaysShown;
  const qreal barWidth = std::min<qreal>(34, slot * 0.6);
  const qreal bottom = height() - labelHeight;
  const qreal room = bottom - countHeight;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const auto& [date, count] = shown_[i];
    const qreal centre = slot * (static_cast<qreal>(i) + 0.5);
    // Started in light, finished in green over it.
    const qreal startedHeight = room * count.started / most;
    const qreal finishedHeight = room * count.finished / most;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrack);
    painter.drawRect(
        QRectF(centre - barWidth / 2, bottom - startedHeight, barWidth, startedHeight));
    painter.setBrush(kMastered);
    painter.drawRect(
        QRectF(centre - barWidth / 2, bottom - finishedHeight, barWidth, finishedHeight));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(Face(15, true));
    painter.drawText(
        QRectF(centre - slot / 2, bottom - startedHeight - countHeight, slot, countHeight),
        Qt::AlignHCenter | Qt::AlignBottom, QString::number(count.finished));
    painter.setFont(Face(12));
    painter.drawText(QRectF(centre - slot / 2, bottom + 2, slot, labelHeight - 2),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QLocale().toString(date, QStringLiteral("ddd\nd/MM")));
  }
}

namespace {

// The bars of a group of skills other than the method's, named as the pupil
// reads them, in columns of `rows`.
template <typename Skill, typename Name, typename Key>
QGridLayout* BarGrid(QWidget* parent, int count, int rows, const char* prefix, Name name, Key key,
                     std::vector<SkillBar*>& bars) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(6);
  for (int i = 0; i < count; ++i) {
    const auto skill = static_cast<Skill>(i);
    auto* bar = new SkillBar(QString::fromUtf8(name(skill)), parent);
    bar->setObjectName(QLatin1String(prefix) + QLatin1String(key(skill)));
    bars.push_back(bar);
    grid->addWidget(bar, i % rows, i / rows);
  }
  return grid;
}

// A group and its title stay hidden while none of its skills was worked, so
// that the window stays as it was for the work that has no such skills.
template <typename Skill, typename Traced>
void ShowBars(const Traced& traced, QLabel* title, const std::vector<SkillBar*>& bars) {
  title->setVisible(!traced.Empty());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const auto skill = static_cast<Skill>(i);
    bars[i]->SetKnown(traced.Of(skill), traced.Observations(skill) > 0);
    bars[i]->setVisible(!traced.Empty());
  }
}

}  // namespace

ProgressWindow::ProgressWindow(pupils::PupilStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store) {
  setObjectName(QStringLiteral("progres"));
  setWindowTitle(QStringLiteral("Mes progrès"));
  setAttribute(Qt::WA_DeleteOnClose);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("progresTitre"));
  title_->setFont(Face(22, true));
  title_->setTextFormat(Qt::PlainText);

  advice_ = new QLabel(this);
  advice_->setObjectName(QStringLiteral("progresConseil"));
  advice_->setFont(Face(18));
  advice_->setWordWrap(true);
  advice_->setTextFormat(Qt::PlainText);
  advice_->setFrameShape(QFrame::StyledPanel);
  advice_->setMargin(10);
  advice_->setBackgroundRole(QPalette::ToolTipBase);
  advice_->setForegroundRole(QPalette::ToolTipText);
  advice_->setAutoFillBackground(true);
  advice_->setAccessibleName(QStringLiteral("À travailler maintenant"));

  auto* skillsTitle = new QLabel(QStringLiteral("Ce que je sais faire"), this);
  skillsTitle->setFont(Face(17, true));
  auto* skills = new QGridLayout;
  skills->setHorizontalSpacing(24);
  skills->setVerticalSpacing(6);
  for (int i = 0; i < mastery::kSkillCount; ++i) {
    auto* bar = new SkillBar(static_cast<mastery::Skill>(i), this);
    bar->setObjectName(QStringLiteral("competence_%1")
                           .arg(QLatin1String(mastery::SkillKey(static_cast<mastery::Skill>(i)))));
    bars_.push_back(bar);
    // Two columns, in the order of the method.
    skills->addWidget(bar, i % 4, i / 4);
  }
  // The notebook's skills, under the method's: hidden until the pupil has
  // written in the notebook, so that the window stays as it was for the
  // guided work alone.
  notebookTitle_ = new QLabel(QStringLiteral("Dans le cahier"), this);
  notebookTitle_->setFont(Face(17, true));
  QGridLayout* notebookSkills = BarGrid<mastery::NotebookSkill>(
      this, mastery::kNotebookSkillCount, 3, "cahier_", mastery::NotebookSkillName,
      mastery::NotebookSkillKey, notebookBars_);
  // A problem's skills likewise, hidden until the pupil has worked one.
  problemsTitle_ = new QLabel(QStringLiteral("Dans les problèmes"), this);
  problemsTitle_->setFont(Face(17, true));
  QGridLayout* problemSkills =
      BarGrid<problems::Skill>(this, problems::kSkillCount, 2, "probleme_", problems::SkillName,
                               problems::SkillKey, problemBars_);
  auto* legend = new QLabel(
      QStringLiteral("Une compétence est acquise quand sa barre dépasse le trait pointillé "
                     "(95\u00a0%)\u00a0: elle devient verte."),
      this);
  legend->setFont(Face(13));
  legend->setWordWrap(true);

  auto* daysTitle = new QLabel(QStringLiteral("Mes exercices, jour par jour"), this);
  daysTitle->setFont(Face(17, true));
  days_ = new DaysChart(this);
  days_->setObjectName(QStringLiteral("progresJours"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("progresResume"));
  summary_->setFont(Face(14));
  summary_->setTextFormat(Qt::PlainText);
  problems_ = new QLabel(this);
  problems_->setObjectName(QStringLiteral("progresProblemes"));
  problems_->setFont(Face(14));
  problems_->setTextFormat(Qt::PlainText);
  problems_->setWordWrap(true);
  problems_->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Outside a dialog a button answers Space only; Return on "Fermer" closes too.
  for (QAbstractButton* button : buttons->buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(true);
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 12);
  layout->setSpacing(10);
  layout->addWidget(title_);
  layout->addWidget(advice_);
  layout->addSpacing(4);
  // The method's, the notebook's and the problems' bars together are taller
  // than a classroom laptop's screen: they scroll, rather than being crushed.
  auto* bars = new QWidget;
  auto* barsLayout = new QVBoxLayout(bars);
  barsLayout->setContentsMargins(0, 0, 0, 0);
  barsLayout->setSpacing(10);
  barsLayout->addWidget(skillsTitle);
  barsLayout->addLayout(skills);
  barsLayout->addWidget(notebookTitle_);
  barsLayout->addLayout(notebookSkills);
  barsLayout->addWidget(problemsTitle_);
  barsLayout->addLayout(problemSkills);
  barsLayout->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("progresCompetences"));
  scroll->setWidget(bars);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll, 2);
  layout->addWidget(legend);
  layout->addSpacing(4);
  layout->addWidget(daysTitle);
  // The days keep the height their chart needs; the skills, which may be
  // sixteen, take the rest of the window.
  days_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(days_);
  layout->addWidget(summary_);
  layout->addWidget(problems_);
  layout->addWidget(buttons);
  // Within a classroom laptop's 1366 x 700.
  resize(960, 660);

  connect(&store_, &pupils::PupilStore::eventsChanged, this, &ProgressWindow::Refresh);
  connect(&store_, &pupils::PupilStore::pupilChanged, this, &ProgressWindow::Refresh);
  Refresh();
}

void ProgressWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ui::Announce(this, QStringLiteral("%1. %2\u00a0: %3")
                         .arg(title_->text(), advice_->accessibleName(), advice_->text()));
}

void ProgressWindow::Refresh() {
  title_->setText(QStringLiteral("Les progrès ") + OfPupil(store_.name()));
  const mastery::Mastery& known = store_.Mastery();
  const mastery::NotebookMastery notebook = mastery::TraceNotebook(store_.Events());
  const mastery::ProblemMastery problems = mastery::TraceProblems(store_.Events());
  const QString advice = QString::fromStdString(mastery::NextAdvice(known, notebook, problems));
  // New advice while the window is open (an exercise finished beside it) is said too.
  if (isVisible() && advice != advice_->text()) ui::Announce(this, advice);
  advice_->setText(advice);
  for (int i = 0; i < mastery::kSkillCount; ++i) {
    const auto skill = static_cast<mastery::Skill>(i);
    bars_[static_cast<std::size_t>(i)]->SetKnown(known.Of(skill), known.Observations(skill) > 0);
  }
  ShowBars<mastery::NotebookSkill>(notebook, notebookTitle_, notebookBars_);
  ShowBars<problems::Skill>(problems, problemsTitle_, problemBars_);
  const std::map<QDate, DayCount> days = ExercisesByDay(store_.Events());
  days_->SetDays(days);
  int started = 0, finished = 0;
  for (const auto& day : days) {
    started += day.second.started;
    finished += day.second.finished;
  }
  // Over the skills listed: the notebook's and the problems' once shown.
  int mastered = 0;
  int listed = mastery::kSkillCount;
  for (int i = 0; i < mastery::kSkillCount; ++i) {
    mastered += known.Mastered(static_cast<mastery::Skill>(i)) ? 1 : 0;
  }
  const auto count = [&mastered, &listed](const auto& traced, int skills, auto first) {
    if (traced.Empty()) return;
    listed += skills;
    for (int i = 0; i < skills; ++i) {
      mastered += traced.Mastered(static_cast<decltype(first)>(i)) ? 1 : 0;
    }
  };
  count(notebook, mastery::kNotebookSkillCount, mastery::NotebookSkill{});
  count(problems, problems::kSkillCount, problems::Skill{});
  summary_->setText(
      QStringLiteral("En tout\u00a0: %1 %2 sur %3 %4 · %5 %6 sur %7.")
          .arg(finished)
          .arg(Plural(finished, QStringLiteral("exercice terminé"),
                      QStringLiteral("exercices terminés")))
          .arg(started)
          .arg(Plural(started, QStringLiteral("commencé"), QStringLiteral("commencés")))
          .arg(mastered)
          .arg(Plural(mastered, QStringLiteral("compétence acquise"),
                      QStringLiteral("compétences acquises")))
          .arg(listed));
  problems_->setText(ProblemProgress(store_.Events()));
  problems_->setVisible(!problems_->text().isEmpty());
}

}  // namespace records
