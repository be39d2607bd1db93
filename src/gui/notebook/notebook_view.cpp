// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "cahier/notebook_view.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "mastery/notebook_skills.h"
#include "notebook/generator.h"
#include "notebook/hints.h"
#include "notebook/judge.h"
#include "notebook/reading.h"
#include "pupils/pupil_store.h"
#include "render/plot.h"
#include "shell/window.h"
#include "storage/local_time.h"
#include "ui/announce.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"
#include "ui/window_keys.h"

namespace cahier {
namespace {

// The notebook covers the guided area, left of the side column.
using shell::kSideLeft;
constexpr int kGap = 8;
const QString kMethodKey = QStringLiteral("methodeCahier");

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The row a line or a hint is logged with. A line the reader refused, or a
// hint with no line to propose, exercises no skill; it is still logged, on
// a row of the notebook that neither mastery reads as evidence.
std::string RowOf(std::optional<mastery::NotebookSkill> skill) {
  return skill ? mastery::NotebookRowKey(*skill) : std::string(mastery::kNotebookPlainRow);
}

// The page's work in the pupil's history, as the guided exercise's is: the
// session's record is made from the same events. A guest's exercise (a word
// problem on the page) began in the history with its own start: only its
// lines and hints join it.
class NotebookRecord {
 public:
  explicit NotebookRecord(shell::Window& form) : form_(form) {}

  /// `drawn`: how the system was drawn (history::kDrawnSeconde…); none for a typed one.
  void Start(const notebook::Page& page, const char* drawn = nullptr) {
    const std::string system = page.first().text + " ; " + page.second().text;
    form_.pupilStore()->StartDrawn(system, drawn);
    live_ = true;
  }
  void StartGuest() { live_ = false; }

  void Line(const notebook::Page& before, const notebook::Verdict& verdict, const QString& typed) {
    Line(mastery::NotebookSkillOfLine(before, verdict), verdict, typed);
  }
  void Line(const notebook::Reading& before, const notebook::Verdict& verdict,
            const QString& typed) {
    Line(mastery::ReadingSkillOfLine(before, verdict), verdict, typed);
  }

  void Hint(const notebook::Page& page, int level) {
    form_.pupilStore()->Hint(RowOf(mastery::NotebookSkillOfHint(page)), level);
  }
  void Hint(const notebook::Reading& reading) {
    form_.pupilStore()->Hint(RowOf(mastery::ReadingSkillOfHint(reading)), 1);
  }

  void Bravo() { form_.pupilStore()->Bravo(); }

 private:
  void Line(std::optional<mastery::NotebookSkill> skill, const notebook::Verdict& verdict,
            const QString& typed) {
    form_.pupilStore()->Answer(
        RowOf(skill), verdict.accepted() ? storage::Verdict::Accepted : storage::Verdict::Mistake,
        verdict.kind_id, typed);
  }

  shell::Window& form_;
  bool live_ = false;
};

// The plot of the page: the two given lines, each accepted line of x and y
// as it is written, and the last refused one, which visibly misses the point.
class NotebookPlot : public QWidget {
 public:
  explicit NotebookPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("grapheCahier"));
    setAccessibleName(QStringLiteral("Graphique du cahier"));
    setMinimumSize(300, 300);
  }

  /// `reading`: the plot is the exercise, centred on the origin with its
  /// graduations numbered, the meeting point left for the pupil to read.
  void Show(const notebook::Page* page, std::optional<notebook::Linear> refused,
            bool reading = false) {
    page_ = page;
    refused_ = refused;
    reading_ = reading;
    setAccessibleDescription(Description());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    if (!page_) return;
    const double side = std::min(width(), height()) - 2.0 * kGap;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    constexpr int kIntervals = 12;
    render::PlotStyle style;
    style.font = font();
    style.firstLine = QColor(0, 90, 200);
    style.secondLine = QColor(0, 140, 60);
    render::PaintPlotGrid(p, square, kIntervals, style);
    // The meeting point on the grid but not at its centre (the frame's own
    // rule); for a reading, on the origin, the point being the pupil's to find.
    const notebook::Solution& s = page_->solution();
    const render::ChapterFrame frame =
        render::ChapterFrame::Around(square, kIntervals, reading_ ? notebook::Solution{} : s);
    const double cx = frame.cx;
    const double cy = frame.cy;
    const double half = kIntervals / 2.0;
    const auto toScreen = [&](double x, double y) { return frame.At(x, y); };
    p.save();
    p.setClipRect(square);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(toScreen(cx - half, 0), toScreen(cx + half, 0));
    p.drawLine(toScreen(0, cy - half), toScreen(0, cy + half));
    const auto draw = [&](const notebook::Linear& line, const QPen& pen) {
      p.setPen(pen);
      if (const auto drawn = frame.Line(line)) p.drawLine(*drawn);
    };
    for (const notebook::Written& line : page_->lines()) {
      const notebook::Linear& l = line.read.linear;
      if (line.read.kind == notebook::LineKind::Equation && l.a != 0 && l.b != 0) {
        draw(l, QPen(QColor(150, 150, 150), 1, Qt::DashLine));
      }
    }
    draw(page_->first().read.linear, QPen(style.firstLine, 2));
    draw(page_->second().read.linear, QPen(style.secondLine, 2));
    if (refused_) draw(*refused_, QPen(QColor(200, 0, 0), 2, Qt::DotLine));
    // Every other graduation numbered, so that a point can be read or checked
    // on the grid. An axis off the grid (the plot follows the solution) is
    // replaced by the grid's lower or left edge.
    p.setPen(QPen(Qt::black, 1));
    const double alongX = std::clamp(0.0, cy - half + 1, cy + half);
    const double alongY = std::clamp(0.0, cx - half, cx + half - 1);
    const auto write = [](int k) {
      return QString::number(k).replace(QLatin1Char('-'), QChar(0x2212));
    };
    for (int k = static_cast<int>(cx - half) + 1; k < cx + half; ++k) {
      if (k % 2 == 0 && k != alongY) p.drawText(toScreen(k, alongX) + QPointF(-8, 16), write(k));
    }
    for (int k = static_cast<int>(cy - half) + 1; k < cy + half; ++k) {
      if (k % 2 == 0 && k != alongX) p.drawText(toScreen(alongY, k) + QPointF(6, 5), write(k));
    }
    if (alongX == 0 && alongY == 0)
      p.drawText(toScreen(0, 0) + QPointF(4, 16), QStringLiteral("0"));
    // The meeting point is the answer: shown, with its couple, once the page
    // is solved, as the guided plot comes after "Bravo !".
    if (!reading_ && page_->finished() && s.kind == notebook::SolutionKind::One) {
      const QPointF point = toScreen(s.x.get_d(), s.y.get_d());
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::black);
      p.drawEllipse(point, 4, 4);
      const QString couple = render::ChapterCouple(s);
      const QRectF box = p.fontMetrics().boundingRect(couple).toRectF();
      // Above right of the point, moved inside the frame near its edges.
      QPointF at = point + QPointF(8, -8);
      at.setX(std::min(at.x(), square.right() - box.width() - 2));
      at.setY(std::max(at.y(), square.top() + box.height()));
      p.drawText(at, couple);
    }
    p.restore();
  }

 private:
  QString Description() const {
    if (!page_) return {};
    if (reading_) {
      // Heard rather than seen, each line is told by two of its points, so
      // that the meeting point is still the pupil's to find.
      return QStringLiteral(
                 "Deux droites sur un quadrillage gradué de −6 à 6\u00a0: lisez le point "
                 "où elles se coupent. %1")
          .arg(Q(notebook::Reading(*page_).LinesByPoints()));
    }
    const QString first = Q(page_->first().text);
    const QString second = Q(page_->second().text);
    // Before the conclusion, what the lines do is the answer the pupil seeks.
    if (!page_->finished()) {
      return QStringLiteral(
                 "Les droites d'équations %1 et %2 sont tracées, avec celles des lignes "
                 "écrites sur la page.")
          .arg(first, second);
    }
    const notebook::Solution& s = page_->solution();
    switch (s.kind) {
      case notebook::SolutionKind::One:
        return QStringLiteral("Les droites d'équations %1 et %2 se coupent au point %3.")
            .arg(first, second, render::ChapterCouple(s));
      case notebook::SolutionKind::None:
        return QStringLiteral("Les droites d'équations %1 et %2 sont parallèles.")
            .arg(first, second);
      case notebook::SolutionKind::Infinite:
        break;
    }
    return QStringLiteral("Les équations %1 et %2 sont celles d'une même droite.")
        .arg(first, second);
  }

  const notebook::Page* page_ = nullptr;
  std::optional<notebook::Linear> refused_;
  bool reading_ = false;
};

// The page numbers its lines as a copy does, without changing their text.
class NumberedLines : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = QStringLiteral("%1.  %2").arg(index.row() + 1).arg(option->text);
  }
};

class NotebookView : public QWidget {
 public:
  NotebookView(shell::Window& form, QWidget* parent) : QWidget(parent), form_(form), record_(form) {
    setObjectName(QStringLiteral("cahier"));
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Cahier"));

    system_ = new QLabel(this);
    system_->setObjectName(QStringLiteral("systemeCahier"));
    system_->setTextFormat(Qt::PlainText);
    // A long caption wraps rather than widen the page over the plot.
    system_->setWordWrap(true);
    const QFont big = PageHand(system_->font());
    system_->setFont(big);

    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("lignesCahier"));
    lines_->setAccessibleName(QStringLiteral("Lignes du cahier"));
    lines_->setItemDelegate(new NumberedLines(lines_));
    lines_->setFont(big);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("ligneCahier"));
    edit_->setAccessibleName(QStringLiteral("Ligne à écrire"));
    edit_->setMaxLength(static_cast<int>(notebook::kMaxLineBytes));
    edit_->setFont(big);
    validate_ = new QPushButton(QStringLiteral("&Valider la ligne"), this);
    validate_->setObjectName(QStringLiteral("validerLigne"));

    plot_ = new NotebookPlot(this);

    // Once the exercise is done, the next one is one key away, in view: the
    // guided "Nouveau système" lies under the page.
    next_ = new QPushButton(QStringLiteral("E&xercice suivant"), this);
    next_->setObjectName(QStringLiteral("suivantCahier"));
    next_->setAccessibleDescription(QStringLiteral("Ctrl+N"));
    next_->hide();

    auto* writing = new QHBoxLayout;
    writing->addWidget(edit_, 1);
    writing->addWidget(validate_);
    writing->addWidget(next_);
    auto* page = new QVBoxLayout;
    pageLayout_ = page;
    page->addWidget(system_);
    page->addWidget(lines_, 1);
    page->addLayout(writing);
    auto* all = new QHBoxLayout(this);
    all->addLayout(page, 3);
    all->addWidget(plot_, 2);

    connect(edit_, &QLineEdit::returnPressed, this, [this] { Validate(); });
    connect(validate_, &QPushButton::clicked, this, [this] { Validate(); });
    connect(next_, &QPushButton::clicked, this, [this] { StartAgain(); });
    hide();
  }

  /// `forGuest`: the guest's own system, solved under the lines it wrote.
  bool Start(const QString& first, const QString& second, QString* refusal, bool forGuest = false,
             const char* drawn = nullptr) {
    std::string reason;
    std::optional<notebook::Page> page =
        notebook::Page::FromText(first.toStdString(), second.toStdString(), &reason);
    if (!page) {
      if (refusal) *refusal = Q(reason);
      return false;
    }
    page->set_method(method_);
    if (forGuest) {
      record_.StartGuest();
    } else {
      SendGuestAway();
      record_.Start(*page, drawn);
    }
    page_ = std::move(page);
    reading_.reset();
    typedFirst_ = first;
    typedSecond_ = second;
    hintLevel_ = 0;
    if (!forGuest) lines_->clear();
    edit_->clear();
    SetWriting(true);
    // A new page is typed at once: the focus leaves "Exercice suivant", now
    // hidden, or the menu that chose the page. A guest gives its own.
    if (!forGuest && isVisible()) FocusLine();
    ShowSystem(QStringLiteral("Résolvez le système\u00a0:"), *page_);
    plot_->Show(&*page_, std::nullopt);
    plot_->show();
    // What to do, where the guided screen says to click « Nouveau système »;
    // the guest says its own.
    Open(forGuest ? QString()
                  : QStringLiteral("Écrivez la solution ligne par ligne dans la case du bas, et "
                                   "validez chaque ligne par Entrée."));
    return true;
  }

  void StartDrawn() {
    static std::mt19937 random(std::random_device{}());
    // "Adapté à l'élève" draws for the notebook's skills here, as it draws
    // for the guided skills on the guided screen.
    const bool adapted = form_.Adapted();
    const notebook::DrawnSystem drawn =
        adapted
            ? mastery::DrawForNotebook(mastery::TraceNotebook(form_.pupilStore()->Events()), random)
            : notebook::DrawSecondeSystem(random);
    Start(Q(drawn.first), Q(drawn.second), nullptr, false,
          adapted ? storage::kDrawnSecondeForPupil : storage::kDrawnSeconde);
  }

  /// "Lecture graphique": only the two lines, the couple read, then checked.
  void StartReading() {
    static std::mt19937 random(std::random_device{}());
    StartReading(notebook::Reading::Draw(random));
  }

  void StartReading(notebook::Reading reading) {
    SendGuestAway();
    // An exercise of the history like a page: its lines are counted and
    // feed the notebook's skills.
    record_.Start(reading.page(), storage::kDrawnReading);
    reading_ = std::move(reading);
    page_.reset();
    hintLevel_ = 0;
    lines_->clear();
    edit_->clear();
    SetWriting(true);
    if (isVisible()) FocusLine();
    ShowReading();
    Open(Q(reading_->Prompt()));
  }

  /// "Nouveau système": another of the same kind of exercise.
  void StartAgain() {
    if (guest_ && guest_->again) {
      // A copy: the guest's new exercise replaces the guest being called.
      const std::function<void()> again = guest_->again;
      again();
    } else if (reading_) {
      StartReading();
    } else {
      StartDrawn();
    }
  }

  bool HasPage() const { return page_.has_value() || reading_.has_value() || guest_.has_value(); }

  void Welcome(NotebookGuest guest, QWidget* above, QWidget* below) {
    SendGuestAway();
    page_.reset();
    reading_.reset();
    hintLevel_ = 0;
    lines_->clear();
    edit_->clear();
    SetWriting(true);
    system_->clear();
    // Nothing to plot until the guest's system is written: the page has
    // the width for its statement.
    plot_->Show(nullptr, std::nullopt);
    plot_->hide();
    guest_ = std::move(guest);
    if (above && pageLayout_->indexOf(above) < 0) pageLayout_->insertWidget(0, above);
    if (below && pageLayout_->indexOf(below) < 0) pageLayout_->addWidget(below);
    guestAbove_ = above;
    guestBelow_ = below;
    for (QWidget* widget : {above, below}) {
      if (widget) widget->show();
    }
    Open(QString());
  }

  void AddGuestLine(const QString& text) {
    lines_->addItem(text.trimmed());
    lines_->scrollToBottom();
    edit_->clear();
  }

  void SetCaption(const QString& caption) {
    system_->setTextFormat(Qt::PlainText);
    system_->setText(caption);
  }
  const QString& typedFirst() const { return typedFirst_; }
  const QString& typedSecond() const { return typedSecond_; }

  void SetMethod(notebook::Method method) {
    method_ = method;
    if (page_) page_->set_method(method);
  }

  void Hint() {
    if (guest_ && guest_->takeHint && guest_->takeHint()) return;
    if (reading_) {
      hintLevel_ = std::min(3, hintLevel_ + 1);
      Say(Q(reading_->Hint(hintLevel_)));
      if (!reading_->finished()) record_.Hint(*reading_);
      return;
    }
    if (!page_) return;
    hintLevel_ = std::min(3, hintLevel_ + 1);
    Say(Q(notebook::Hint(*page_, hintLevel_)));
    // Nothing is logged after the "Bravo !".
    if (!page_->finished()) {
      record_.Hint(*page_, hintLevel_);
    }
  }

  void FocusLine() { edit_->setFocus(Qt::OtherFocusReason); }

  /// The panel's words for the exercise just begun: said now when the page
  /// is shown, or once it is, the guided screen's words being kept first.
  void Open(const QString& text) {
    opening_ = text;
    if (!isHidden()) form_.SideNotice(text);
  }
  const QString& opening() const { return opening_; }

  /// F3: the guest's reading when it has one, the page's otherwise.
  QString Spoken() const {
    if (guest_ && guest_->spoken) return guest_->spoken();
    return PageSpoken();
  }

  // A line of the page to be heard: its brackets said, for "2(5 − 2x)" is
  // not "2 5 − 2x".
  static QString SpokenLine(QString text) {
    text.replace(QLatin1Char('('), QStringLiteral(" parenthèse "));
    text.replace(QLatin1Char(')'), QStringLiteral(" fin de parenthèse "));
    return ui::Spoken(text);
  }

  /// The system, each line written with its number and its verdict, and
  /// what the box awaits.
  QString PageSpoken() const {
    QStringList said;
    const notebook::Page* page = reading_ ? &reading_->page() : page_ ? &*page_ : nullptr;
    if (reading_) said << plot_->accessibleDescription();
    if (page) {
      said << QStringLiteral("Système\u00a0: %1, et %2.")
                  .arg(SpokenLine(Q(page->first().text)), SpokenLine(Q(page->second().text)));
    }
    // Only accepted lines reach the page: a refused one stays in the box.
    for (int i = 0; i < lines_->count(); ++i) {
      said << QStringLiteral("Ligne %1\u00a0: %2, juste.")
                  .arg(i + 1)
                  .arg(SpokenLine(lines_->item(i)->text()));
    }
    const bool done = reading_ ? reading_->finished() : page_ && page_->finished();
    if (done) {
      said << QStringLiteral("L'exercice est terminé. Exercice suivant\u00a0: Ctrl+N.");
    } else if (reading_) {
      said << Q(reading_->Prompt());
    } else if (page) {
      if (!refusedText_.isEmpty() && edit_->text() == refusedText_) {
        said << QStringLiteral("Dans la case, la ligne refusée\u00a0: %1.")
                    .arg(SpokenLine(edit_->text()));
      } else {
        said << QStringLiteral("Écrivez la ligne suivante.");
      }
    }
    return said.join(QLatin1Char(' '));
  }

  /// After the "Bravo !" box, so that the focus does not fall on whatever
  /// follows the disabled box in the chain.
  void OfferNext() {
    next_->show();
    next_->setFocus(Qt::OtherFocusReason);
  }

  /// F4: the line box while a line is awaited, or the guest's own box.
  QWidget* Awaited() const {
    if (guest_ && guest_->awaited) return guest_->awaited();
    return edit_->isEnabled() && HasPage() ? edit_ : nullptr;
  }

  /// What the guided screen was when the notebook opened over it.
  struct Guided {
    QString panel;
    QPointer<QWidget> focus;
    std::vector<QPointer<QWidget>> covered;
  };
  Guided guided;

 private:
  void Say(const QString& text) { form_.SideNotice(text); }

  // A line awaited, or the exercise done and the next one offered.
  void SetWriting(bool open) {
    edit_->setEnabled(open);
    validate_->setEnabled(open);
    next_->setVisible(!open);
  }

  // The two equations under one brace as large as both lines, as a system is
  // written on paper: a brace on each line reads as two separate things.
  void ShowSystem(const QString& caption, const notebook::Page& page) {
    // In pixels: the page's hand may be sized in pixels, with no point size.
    const int brace = QFontInfo(system_->font()).pixelSize() * 5 / 2;
    system_->setTextFormat(Qt::RichText);
    system_->setText(
        QStringLiteral(
            "<p style=\"margin:0\">%1</p><table cellspacing=\"0\" cellpadding=\"0\"><tr>"
            "<td rowspan=\"2\" valign=\"middle\"><span style=\"font-size:%2px\">{</span></td>"
            "<td>&nbsp;%3</td></tr><tr><td>&nbsp;%4</td></tr></table>")
            .arg(caption.toHtmlEscaped(), QString::number(brace),
                 Q(page.first().text).toHtmlEscaped(), Q(page.second().text).toHtmlEscaped()));
  }

  void ShowReading() {
    const notebook::Page& page = reading_->page();
    if (reading_->coupleRead()) {
      ShowSystem(QStringLiteral("Lecture graphique\u00a0: vérifiez par le calcul."), page);
    } else {
      SetCaption(
          QStringLiteral("Lecture graphique\u00a0: lisez le point où les deux droites "
                         "se coupent."));
    }
    plot_->Show(&page, std::nullopt, true);
    plot_->show();
  }

  void ValidateReading() {
    if (reading_->finished()) return;
    const QString typed = edit_->text();
    const notebook::Reading before = *reading_;
    const notebook::Verdict verdict = reading_->Submit(typed.toStdString());
    record_.Line(before, verdict, typed);
    Say(Q(verdict.message));
    if (!verdict.accepted()) return;
    lines_->addItem(Q(reading_->lines().back()));
    edit_->clear();
    ShowReading();
    if (verdict.kind == notebook::VerdictKind::Finished) {
      SetWriting(false);
      record_.Bravo();
      ui::ShowMessage(form_.dialogs(), &form_, QStringLiteral("Bravo !"));
      OfferNext();
    }
  }

  void Validate() {
    if (reading_) {
      ValidateReading();
      return;
    }
    const QString typed = edit_->text();
    if (guest_ && guest_->takeLine && guest_->takeLine(typed)) return;
    if (!page_ || page_->finished()) return;
    // The skill of a line depends on the page it was written on.
    const notebook::Page before = *page_;
    const notebook::Verdict verdict = page_->Submit(typed.toStdString());
    record_.Line(before, verdict, typed);
    if (!verdict.accepted()) {
      // The line stays in the box to be corrected; the panel says why, and
      // the plot shows where a wrong line of x and y goes.
      std::optional<notebook::Linear> drawn;
      const notebook::Linear& l = verdict.read.linear;
      if (verdict.kind == notebook::VerdictKind::Wrong &&
          verdict.read.kind == notebook::LineKind::Equation && (l.a != 0 || l.b != 0)) {
        drawn = l;
      }
      plot_->Show(&*page_, drawn);
      refusedText_ = typed;
      Say(Q(verdict.message));
      return;
    }
    lines_->addItem(Q(page_->lines().back().text));
    lines_->scrollToBottom();
    edit_->clear();
    hintLevel_ = 0;
    plot_->Show(&*page_, std::nullopt);
    // Which line was taken, for a pupil who hears the panel rather than
    // sees the page.
    const QString message = Q(verdict.message);
    Say(message != QLatin1String("Juste.")
            ? message
            : QStringLiteral("Juste\u00a0: ligne %1, «\u00a0%2\u00a0».")
                  .arg(lines_->count())
                  .arg(lines_->item(lines_->count() - 1)->text()));
    if (verdict.kind == notebook::VerdictKind::Finished) {
      // A guest's exercise goes on after the solving: the next exercise is
      // offered at its own end.
      if (guest_ && guest_->solved) {
        edit_->setEnabled(false);
        validate_->setEnabled(false);
        guest_->solved();
      } else {
        SetWriting(false);
        record_.Bravo();
        ui::ShowMessage(form_.dialogs(), &form_, QStringLiteral("Bravo !"));
        OfferNext();
        // As the guided window does after its "Bravo !": the plot, in words.
        ui::AnnounceAfterBoxes(&form_, plot_->accessibleDescription());
      }
    }
  }

  void SendGuestAway() {
    guest_.reset();
    for (QWidget* widget : {guestAbove_.data(), guestBelow_.data()}) {
      if (widget) widget->hide();
    }
  }

  shell::Window& form_;
  NotebookRecord record_;
  QVBoxLayout* pageLayout_ = nullptr;
  std::optional<NotebookGuest> guest_;
  QPointer<QWidget> guestAbove_, guestBelow_;
  QLabel* system_ = nullptr;
  QListWidget* lines_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* validate_ = nullptr;
  QPushButton* next_ = nullptr;
  NotebookPlot* plot_ = nullptr;
  std::optional<notebook::Page> page_;
  std::optional<notebook::Reading> reading_;
  notebook::Method method_ = notebook::Method::Libre;
  int hintLevel_ = 0;
  QString typedFirst_, typedSecond_;
  // The line refused last, while it may still be in the box.
  QString refusedText_;
  QString opening_;
};

// "Saisir un système…" in the notebook: the same dialog's names, with the
// notebook's reader, which takes every system of the chapter.
class NotebookSystemDialog : public QDialog {
 public:
  NotebookSystemDialog(QWidget* parent, NotebookView& view) : QDialog(parent), view_(view) {
    setWindowTitle(QStringLiteral("Saisir un système"));
    setModal(true);
    first_ = new QLineEdit(view.typedFirst(), this);
    first_->setObjectName(QStringLiteral("saisie1"));
    second_ = new QLineEdit(view.typedSecond(), this);
    second_->setObjectName(QStringLiteral("saisie2"));
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("saisieErreur"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Première équation\u00a0:"), first_);
    form->addRow(QStringLiteral("Seconde équation\u00a0:"), second_);
    form->addRow(error_);
    form->addRow(buttons);
  }

  void accept() override {
    QString refusal;
    if (!view_.Start(first_->text(), second_->text(), &refusal)) {
      error_->setText(refusal);
      return;
    }
    error_->clear();
    QDialog::accept();
  }

 private:
  NotebookView& view_;
  QLineEdit* first_ = nullptr;
  QLineEdit* second_ = nullptr;
  QLabel* error_ = nullptr;
};

NotebookView* View(const shell::Window& form) {
  return dynamic_cast<NotebookView*>(
      form.ClientArea()->findChild<QWidget*>(QStringLiteral("cahier")));
}

// The notebook is made the first time it is opened: until then the window
// holds the guided controls only, exactly as before.
NotebookView* MadeView(shell::Window& form) {
  if (NotebookView* view = View(form)) return view;
  QWidget* client = form.ClientArea();
  auto* view = new NotebookView(form, client);
  ui::OnResize(client,
               [client, view] { view->setGeometry(0, 0, kSideLeft - kGap, client->height()); });
  view->setGeometry(0, 0, kSideLeft - kGap, client->height());
  const int saved = ui::ProgramSettings().value(kMethodKey, 0).toInt();
  if (saved >= 0 && saved <= 3) view->SetMethod(static_cast<notebook::Method>(saved));
  return view;
}

// What the guided side panel said, kept while the notebook speaks there.
void ShowNotebook(shell::Window& form, bool shown) {
  NotebookView* view = shown ? MadeView(form) : View(form);
  // The widgets' own flags, not whether they are on the screen: the
  // notebook may be opened before the window is shown (from the command
  // line), and must then cover the same controls as later.
  if (!view || !view->isHidden() == shown) return;
  QLabel* panel = form.SidePanel();
  form.SideWelcomeWanted(!shown);
  NotebookView::Guided& guided = view->guided;
  if (shown) {
    // The guided controls under the page are hidden, so that neither Tab
    // nor a click reaches them, and shown again as they were.
    guided.panel = panel->text();
    guided.focus = QApplication::focusWidget();
    guided.covered.clear();
    for (QWidget* child : form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // The guided exercise's plot beside the panel is of another system.
      const bool guidedPlot = child->objectName() == QLatin1String("graphe");
      if (child != view && !child->isHidden() &&
          (guidedPlot || child->geometry().left() < view->geometry().right())) {
        guided.covered.emplace_back(child);
        child->hide();
      }
    }
    view->show();
    view->raise();
    view->FocusLine();
    form.SideNotice(view->opening());
  } else {
    view->hide();
    for (const QPointer<QWidget>& child : guided.covered) {
      if (child) child->show();
    }
    guided.covered.clear();
    if (guided.focus) guided.focus->setFocus(Qt::OtherFocusReason);
    // The guided screen as it was: its panel's words and its level checked.
    form.SideRestore(guided.panel);
    // "Seconde" is no level of the guided exercise: its own level comes back
    // for this run, "Seconde" staying the one remembered.
    if (form.SecondeLevel()) form.SetLevel(form.CurrentLevel(), false);
  }
  if (auto* cahier = form.findChild<QAction*>(QStringLiteral("actionCahier"))) {
    cahier->setEnabled(!shown);
  }
  if (auto* guide = form.findChild<QAction*>(QStringLiteral("actionGuide"))) {
    guide->setEnabled(shown);
  }
}

}  // namespace

void InstallNotebook(shell::Window& form) {
  QAction* cahier =
      ui::MakeAction(&form, "actionCahier", QStringLiteral("Cahier\u00a0: résoudre à ma fa&çon"),
                     QKeySequence(Qt::CTRL | Qt::Key_K));
  QAction* guide = ui::MakeAction(&form, "actionGuide", QStringLiteral("&Exercice guidé"),
                                  QKeySequence(Qt::CTRL | Qt::Key_G));
  QAction* reading =
      ui::MakeAction(&form, "actionLectureGraphique", QStringLiteral("Lecture grap&hique"));
  QObject::connect(reading, &QAction::triggered, &form, [&form] {
    ShowNotebook(form, true);
    View(form)->StartReading();
  });
  guide->setEnabled(false);
  QObject::connect(cahier, &QAction::triggered, &form, [&form] { OpenNotebook(form); });
  QObject::connect(guide, &QAction::triggered, &form, [&form] { ShowNotebook(form, false); });

  // The methods: hints follow the one asked; remembered between runs.
  auto* popup = form.findChild<QMenu*>(QStringLiteral("menuCommandes"));
  auto* methods = new QMenu(QStringLiteral("Mé&thode du cahier"), popup);
  methods->setObjectName(QStringLiteral("menuMethode"));
  auto* group = new QActionGroup(&form);
  group->setExclusive(true);
  const int saved = ui::ProgramSettings().value(kMethodKey, 0).toInt();
  const struct {
    const char* name;
    QString text;
    notebook::Method method;
  } kMethods[] = {
      {"actionMethodeLibre", QStringLiteral("&Libre"), notebook::Method::Libre},
      {"actionMethodeSubstitution", QStringLiteral("&Substitution"),
       notebook::Method::Substitution},
      {"actionMethodeCombinaison", QStringLiteral("&Combinaison"), notebook::Method::Combinaison},
      {"actionMethodeComparaison", QStringLiteral("C&omparaison"), notebook::Method::Comparaison},
  };
  for (const auto& entry : kMethods) {
    QAction* action = ui::MakeAction(&form, entry.name, entry.text);
    action->setCheckable(true);
    const int number = static_cast<int>(entry.method);
    action->setChecked(number == saved);
    group->addAction(action);
    methods->addAction(action);
    const notebook::Method method = entry.method;
    QObject::connect(action, &QAction::triggered, &form, [&form, method, number] {
      if (NotebookView* view = View(form)) view->SetMethod(method);
      ui::ProgramSettings().setValue(kMethodKey, number);
    });
  }

  // The chapter's level joins the guided levels' exclusive group; it draws
  // for the notebook.
  QAction* seconde = ui::MakeAction(&form, "actionNiveauSeconde",
                                    QStringLiteral("&Seconde\u00a0: tous les systèmes"));
  seconde->setCheckable(true);
  seconde->setToolTip(
      QStringLiteral("Pour le cahier\u00a0: solutions entières ou fractionnaires, écritures des "
                     "manuels, systèmes sans solution ou avec une infinité de solutions."));
  seconde->setStatusTip(seconde->toolTip());
  if (auto* first = form.findChild<QAction*>(QStringLiteral("actionNiveau1"))) {
    if (first->actionGroup()) first->actionGroup()->addAction(seconde);
  }
  if (auto* levels = form.findChild<QMenu*>(QStringLiteral("menuNiveau"))) {
    levels->addAction(seconde);
  }
  QObject::connect(seconde, &QAction::triggered, &form, [&form] {
    ShowNotebook(form, true);
    View(form)->StartDrawn();
    // After the notebook is shown, which puts back the guided screen's tick:
    // the menu's tick and the level's line follow the settings.
    form.SetSecondeLevel();
  });
  // Remembered from an earlier run: told again now that its command exists,
  // so that the tick and the level's line show it.
  if (form.SecondeLevel()) form.SetSecondeLevel();

  if (popup) {
    // After the guided commands, before the teacher's group.
    QAction* before = nullptr;
    for (QAction* action : popup->actions()) {
      if (action->objectName() == QLatin1String("actionIndice")) break;
      before = action;
    }
    popup->insertSeparator(before);
    popup->insertAction(before, cahier);
    popup->insertAction(before, guide);
    popup->insertAction(before, reading);
    popup->insertMenu(before, methods);
  }
  form.addActions({cahier, guide, reading});
}

QFont PageHand(QFont font) {
  // Larger than the controls, as a copy is written.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * 1.4);
  } else {
    font.setPixelSize(font.pixelSize() * 7 / 5);
  }
  return font;
}

void WelcomeGuest(shell::Window& form, NotebookGuest guest, QWidget* above, QWidget* below) {
  MadeView(form)->Welcome(std::move(guest), above, below);
  ShowNotebook(form, true);
}

void AddGuestLine(shell::Window& form, const QString& text) {
  MadeView(form)->AddGuestLine(text);
}

void SetNotebookCaption(shell::Window& form, const QString& caption) {
  MadeView(form)->SetCaption(caption);
}

bool SolveGuestSystem(shell::Window& form, const QString& first, const QString& second,
                      QString* refusal) {
  return MadeView(form)->Start(first, second, refusal, true);
}

QString NotebookSpoken(shell::Window& form) {
  NotebookView* view = View(form);
  return view ? view->Spoken() : QString();
}

QString NotebookPageSpoken(shell::Window& form) {
  NotebookView* view = View(form);
  return view ? view->PageSpoken() : QString();
}

void OfferNextExercise(shell::Window& form) {
  if (NotebookView* view = View(form)) view->OfferNext();
}

QWidget* NotebookAwaitedBox(shell::Window& form) {
  NotebookView* view = View(form);
  return view ? view->Awaited() : nullptr;
}

bool NotebookShown(const shell::Window& form) {
  const NotebookView* view = View(form);
  return view && !view->isHidden();
}

void OpenNotebook(shell::Window& form) {
  NotebookView* view = MadeView(form);
  if (!view->HasPage()) view->StartDrawn();
  ShowNotebook(form, true);
}

bool OpenNotebookOn(shell::Window& form, const QString& first, const QString& second,
                    QString* refusal) {
  if (!MadeView(form)->Start(first, second, refusal)) return false;
  ShowNotebook(form, true);
  return true;
}

bool OpenReadingOn(shell::Window& form, const QString& first, const QString& second,
                   QString* refusal) {
  std::string reason;
  std::optional<notebook::Page> page =
      notebook::Page::FromText(first.toStdString(), second.toStdString(), &reason);
  if (page && page->solution().kind != notebook::SolutionKind::One) {
    reason = "La lecture graphique demande deux droites qui se coupent en un point.";
    page.reset();
  }
  if (!page) {
    if (refusal) *refusal = Q(reason);
    return false;
  }
  MadeView(form)->StartReading(notebook::Reading(std::move(*page)));
  ShowNotebook(form, true);
  return true;
}

bool NotebookHint(shell::Window& form) {
  if (!NotebookShown(form)) return false;
  View(form)->Hint();
  return true;
}

bool NotebookNewSystem(shell::Window& form) {
  if (!NotebookShown(form)) return false;
  View(form)->StartAgain();
  return true;
}

bool NotebookAskForSystem(shell::Window& form) {
  if (!NotebookShown(form)) return false;
  NotebookSystemDialog dialog(&form, *View(form));
  dialog.exec();
  View(form)->FocusLine();
  return true;
}

}  // namespace cahier
