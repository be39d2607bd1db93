// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/problem_sheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <utility>

#include "documents/method_solution.h"
#include "mastery/problem_skills.h"
#include "problems/bank.h"
#include "problems/hints.h"
#include "problems/sheet.h"
#include "render/pdf_file.h"

namespace render {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Lengths in millimetres, turned into the device's pixels here so that a PDF
// and a printer of any resolution show the same page. The pen lays sheets
// one after the other on one device; each part (a pupil's pages, a key) is
// run twice, once to count its pages and once to draw them, so that every
// footer can say how many pages the part has.
class Pen {
 public:
  explicit Pen(QPagedPaintDevice& writer)
      : writer_(writer), painter_(&writer), perMm_(writer.logicalDpiY() / 25.4) {
    serif_.setStyleHint(QFont::Serif);
    // No ligatures: a teacher who copies a word from the PDF gets it back.
    serif_.setStyleStrategy(QFont::PreferNoShaping);
  }
  bool active() const { return painter_.isActive(); }
  double width() const { return writer_.width() / perMm_; }
  double bottom() const { return writer_.height() / perMm_ - render::kPageFooterMm; }

  // Paints `body` as a part of its own, beginning a page, numbered on its
  // own in its footer. Returns the pages it took.
  int Part(const QString& footer, bool key, const std::function<void()>& body) {
    Begin(true, footer, key, 0);
    body();
    const int pages = part_page_;
    Begin(false, footer, key, pages);
    StartPage();
    body();
    Footer();
    return pages;
  }
  // On paper printed on both sides, what comes next begins a sheet of its
  // own: the back of the last page stays blank when needed. Returns the
  // pages left blank.
  int NewSheetOfPaper(bool twoSided) {
    if (!twoSided || painted_ % 2 == 0) return 0;
    StartPage();
    return 1;
  }
  void End() { painter_.end(); }

  // Writes the paragraph at the current height, on a new page when it does
  // not fit in what is left of this one.
  void Paragraph(const QString& text, double points, bool bold = false, double indent = 0) {
    QFont font = serif_;
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
    QTextOption wrap(Qt::AlignLeft | Qt::AlignTop);
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRectF room(px(indent), 0, px(width() - indent), px(1000));
    const double height = painter_.boundingRect(room, text, wrap).height() / perMm_;
    if (y_ + height > bottom()) NewPage();
    if (!measuring_) {
      painter_.drawText(QRectF(px(indent), px(y_), px(width() - indent), px(height + 1)), text,
                        wrap);
    }
    y_ += height + 1.5;
  }
  // A new page unless `mm` is left on this one: a heading stays with what
  // it heads.
  void Need(double mm) {
    if (y_ + mm > bottom()) NewPage();
  }
  // Leaves `mm` empty, or the rest of the page when less is left; what
  // follows then starts the next page, and the last problem's room opens
  // no page of its own.
  void Room(double mm) { y_ = std::min(y_ + mm, bottom()); }

 private:
  double px(double mm) const { return mm * perMm_; }
  void Begin(bool measuring, const QString& footer, bool key, int pages) {
    measuring_ = measuring;
    footer_ = footer;
    key_ = key;
    part_pages_ = pages;
    part_page_ = 1;
    y_ = 0;
  }
  void NewPage() {
    if (!measuring_) {
      Footer();
      StartPage();
    }
    ++part_page_;
    y_ = 0;
  }
  // The first page is the device's current one; every later one is new.
  void StartPage() {
    if (painted_ > 0) writer_.newPage();
    ++painted_;
  }
  void Footer() {
    render::DrawPageFooter(painter_, footer_,
                           render::SheetPageNumber(part_page_, part_pages_, key_));
  }

  QPagedPaintDevice& writer_;
  QPainter painter_;
  double perMm_;
  QFont serif_{QStringLiteral("Times New Roman")};
  double y_ = 0;
  bool measuring_ = false;
  QString footer_;
  bool key_ = false;
  int part_page_ = 1;
  int part_pages_ = 0;
  int painted_ = 0;
};

QString SheetTitle(const WorksheetOptions& options) {
  const QString title = options.title.simplified();
  return title.isEmpty() ? kProblemSheetTitle : title;
}

QString FooterOf(const WorksheetOptions& options) {
  return QStringLiteral("Problèmes · graine %1").arg(options.seed);
}

int PupilPages(Pen& pen, const WorksheetOptions& options,
               const std::vector<problems::Problem>& list) {
  return pen.Part(FooterOf(options), false, [&] {
    pen.Paragraph(SheetTitle(options), 17, true);
    // A sheet made for a pupil carries the name as it was typed, on one line.
    pen.Paragraph(options.pupil.isEmpty()
                      ? QStringLiteral("Nom\u00a0: ____________________ Classe\u00a0: ________ "
                                       "Date\u00a0: ____________")
                      : QStringLiteral("Élève\u00a0: %1 Classe\u00a0: ________ Date\u00a0: "
                                       "____________")
                            .arg(options.pupil),
                  11);
    pen.Paragraph(QStringLiteral("Pour chaque problème, choisissez les inconnues, écrivez le "
                                 "système, résolvez-le, puis répondez par une phrase."),
                  12);
    const double room = options.space == WorkSpace::Compact ? 50
                        : options.space == WorkSpace::Large ? 130
                                                            : 90;
    for (std::size_t i = 0; i < list.size(); ++i) {
      pen.Need(40);
      pen.Paragraph(QStringLiteral("Problème %1").arg(i + 1), 13, true);
      pen.Paragraph(Q(problems::Statement(list[i])), 12);
      pen.Room(room);
    }
  });
}

// Headed with the pupil's name when the sheet was made for one, so that
// each key finds its sheet in the pile.
int KeyPages(Pen& pen, const WorksheetOptions& options,
             const std::vector<problems::Problem>& list) {
  return pen.Part(FooterOf(options), true, [&] {
    QString heading = QStringLiteral("Corrigé");
    if (!options.pupil.isEmpty()) heading += QStringLiteral(" — ") + options.pupil;
    pen.Paragraph(heading, 17, true);
    for (std::size_t i = 0; i < list.size(); ++i) {
      pen.Need(40);
      pen.Paragraph(QStringLiteral("Problème %1").arg(i + 1), 13, true);
      for (const QString& line : ProblemKeyLines(list[i], options.keyMethod)) {
        pen.Paragraph(line, 11);
      }
    }
  });
}

}  // namespace

WorksheetPages PaintProblemSheets(const std::vector<PupilProblemSheet>& sheets,
                                  QPagedPaintDevice& writer) {
  WorksheetPages pages;
  if (sheets.empty()) return pages;
  Pen pen(writer);
  if (!pen.active()) return pages;
  // In the order of the systems' sheets: every pupil's sheet, each on paper
  // of its own, then every key, which the teacher keeps to mark them.
  for (const PupilProblemSheet& sheet : sheets) {
    pages.blank += pen.NewSheetOfPaper(sheet.options.twoSided);
    pages.pupil += PupilPages(pen, sheet.options, sheet.problems);
  }
  for (const PupilProblemSheet& sheet : sheets) {
    if (!sheet.options.withKey) continue;
    pages.blank += pen.NewSheetOfPaper(sheet.options.twoSided);
    pages.key += KeyPages(pen, sheet.options, sheet.problems);
  }
  pen.End();
  return pages;
}

bool PaintProblemSheet(const WorksheetOptions& options, const std::vector<problems::Problem>& list,
                       QPagedPaintDevice& writer) {
  PupilProblemSheet sheet;
  sheet.options = options;
  sheet.problems = list;
  return PaintProblemSheets({sheet}, writer).pupil > 0;
}

namespace {

// `count` problems drawn from the seed. Every template once, in an order
// drawn from the seed, before any comes back: a sheet of two problems alike
// teaches less than two kinds. `fits(problem, place)`, when given, says
// whether a template's problem suits the sheet's place-th problem: the next
// template in that order that does is taken, the next one when none does.
std::vector<problems::Problem> DrawInOrder(
    int count, std::uint64_t seed,
    const std::function<bool(const problems::Problem&, std::size_t)>& fits) {
  const std::vector<problems::Template>& bank = problems::Bank();
  problems::Random random(seed);
  std::vector<std::size_t> order(bank.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[std::size_t(random.Between(0, int(i) - 1))]);
  }
  std::vector<problems::Problem> list;
  std::size_t next = 0;
  for (std::size_t place = 0; place < std::size_t(std::max(0, count)); ++place) {
    std::size_t pick = next;
    for (std::size_t k = 0; fits && k < order.size(); ++k) {
      // What a template asks for is the same whatever numbers it draws.
      if (fits(problems::Draw(bank[order[(next + k) % order.size()]], 0), place)) {
        pick = next + k;
        break;
      }
    }
    const problems::Template& chosen = bank[order[pick % order.size()]];
    list.push_back(problems::Draw(chosen, std::uint64_t(random.Between(0, 1 << 30))));
    next = pick + 1;
  }
  return list;
}

}  // namespace

std::vector<problems::Problem> SheetProblems(const WorksheetOptions& options) {
  return DrawInOrder(options.count, options.seed, nullptr);
}

std::vector<problems::Problem> PupilSheetProblems(const WorksheetOptions& options,
                                                  const mastery::ProblemMastery& mastery) {
  const std::uint64_t seed = PupilSheetSeed(options.seed, options.pupil);
  const std::vector<problems::Skill> weak = mastery.ToWork();
  if (weak.empty()) return DrawInOrder(options.count, seed, nullptr);
  return DrawInOrder(
      options.count, seed, [&weak](const problems::Problem& problem, std::size_t place) {
        return mastery::ProblemStresses(problem, mastery::SkillForSheetDraw(weak, place));
      });
}

PupilProblemSheet ProblemSheetForPupil(WorksheetOptions options, const QString& name,
                                       const std::vector<history::Event>& events) {
  PupilProblemSheet made;
  // The name as the pupil wrote it last, whatever spelling the teacher typed.
  options.pupil = name;
  if (!events.empty() && !events.back().pupilName.empty()) {
    options.pupil = Q(events.back().pupilName);
  }
  const mastery::ProblemMastery mastery = mastery::TraceProblems(events);
  made.fromRecord = !mastery.Empty();
  if (!made.fromRecord) {
    made.notice = QStringLiteral(
                      "Aucun problème enregistré pour «\u00a0%1\u00a0» sur cet ordinateur\u00a0: "
                      "les problèmes sont tirés dans toute la banque.")
                      .arg(options.pupil);
  }
  made.problems = PupilSheetProblems(options, mastery);
  made.options = std::move(options);
  return made;
}

std::vector<QString> ProblemKeyLines(const problems::Problem& problem, notebook::Method method) {
  std::vector<QString> lines;
  const std::vector<std::string> key = problems::WorkedKey(problem);
  // The worked key ends on the answer: the method's lines go before it, so
  // the key reads in the order the pupil works.
  for (std::size_t i = 0; i + 1 < key.size(); ++i) lines.push_back(Q(key[i]));
  std::string refusal;
  const auto solved =
      documents::SolveInMethod(problems::EquationText(problem.relations[0], {}),
                               problems::EquationText(problem.relations[1], {}), method, &refusal);
  if (solved) {
    lines.push_back(QStringLiteral("Résolution par %1\u00a0:")
                        .arg(QString::fromUtf8(documents::MethodWord(solved->method))));
    for (const documents::KeyLine& line : solved->lines) {
      lines.push_back(QStringLiteral("    %1 — %2").arg(Q(line.line), Q(line.comment)));
    }
  }
  if (!key.empty()) lines.push_back(Q(key.back()));
  return lines;
}

bool WriteProblemSheetsPdf(const std::vector<PupilProblemSheet>& sheets, const QString& path,
                           QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const bool anyEmpty = std::any_of(sheets.begin(), sheets.end(),
                                    [](const PupilProblemSheet& s) { return s.problems.empty(); });
  if (sheets.empty() || anyEmpty) {
    return fail(QStringLiteral("Aucun problème à écrire sur la fiche."));
  }
  if (path.isEmpty()) return fail(QStringLiteral("Aucun fichier n'a été indiqué pour la fiche."));
  // Fonts need the application's font database.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return fail(QStringLiteral("La fiche ne peut être écrite qu'une fois le programme démarré."));
  }
  const WorksheetOptions& first = sheets.front().options;
  render::PdfSetup setup;
  setup.title = SheetTitle(first);
  setup.reproducibleFrom = first.seed;
  const render::PdfOutcome outcome = render::WritePdf(path, setup, [&](QPdfWriter& writer) {
    return PaintProblemSheets(sheets, writer).pupil > 0;
  });
  switch (outcome) {
    case render::PdfOutcome::Written:
      return true;
    case render::PdfOutcome::NotPainted:
      return fail(QStringLiteral("La fiche n'a pas pu être dessinée."));
    case render::PdfOutcome::CannotOpen:
    case render::PdfOutcome::CannotWrite:
    case render::PdfOutcome::CannotCommit:
      break;
  }
  return fail(QStringLiteral("Impossible d'écrire le fichier «\u00a0%1\u00a0».").arg(path));
}

bool WriteProblemSheetPdf(const WorksheetOptions& options,
                          const std::vector<problems::Problem>& list, const QString& path,
                          QString* error) {
  PupilProblemSheet sheet;
  sheet.options = options;
  sheet.problems = list;
  return WriteProblemSheetsPdf({sheet}, path, error);
}

}  // namespace render
