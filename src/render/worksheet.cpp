// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "documents/method_solution.h"
#include "documents/worked_solution.h"
#include "exercise/generator.h"
#include "exercise/system_reader.h"
#include "exercise/texts.h"
#include "mastery/mastery.h"
#include "mastery/notebook_skills.h"
#include "notebook/generator.h"
#include "render/file_problem.h"
#include "render/pdf_file.h"
#include "render/plot.h"
#include "storage/pupil_name.h"

namespace render {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString EquationOne(const exercise::Exercise& ex) {
  return Q(exercise::EquationText(ex.a1, ex.b1, ex.c1));
}

QString EquationTwo(const exercise::Exercise& ex) {
  return Q(exercise::EquationText(ex.a2, ex.b2, ex.c2));
}

// Every length of the sheet is given in millimetres and turned into the
// device's pixels here, so that a PDF and a printer of any resolution show
// the same page.
class Page {
 public:
  explicit Page(QPagedPaintDevice& device)
      : perMm_(device.logicalDpiY() / 25.4),
        width_(device.width() / perMm_),
        height_(device.height() / perMm_) {}
  double px(double mm) const { return mm * perMm_; }
  double width() const { return width_; }
  double height() const { return height_; }

 private:
  double perMm_;
  double width_;
  double height_;
};

// The fonts of the sheet: the window's serif family for everything the pupil
// reads, a sans serif in small print for the page footer.
struct Fonts {
  QFont title{QStringLiteral("Times New Roman")};
  QFont body{QStringLiteral("Times New Roman")};
  QFont number{QStringLiteral("Times New Roman")};
  QFont equation{QStringLiteral("Times New Roman")};
  QFont key{QStringLiteral("Times New Roman")};
  QFont keyBold{QStringLiteral("Times New Roman")};
  QFont keyItalic{QStringLiteral("Times New Roman")};
  QFont small{QStringLiteral("DejaVu Sans")};
  Fonts() {
    for (QFont* f : {&title, &body, &number, &equation, &key, &keyBold, &keyItalic}) {
      f->setStyleHint(QFont::Serif);
    }
    small.setStyleHint(QFont::SansSerif);
    // No ligatures: "fi" stays two letters in the PDF's text, so that a
    // teacher who copies "coefficients" or "confirmé" gets the word back.
    for (QFont* f : {&title, &body, &number, &equation, &key, &keyBold, &keyItalic, &small}) {
      f->setStyleStrategy(QFont::PreferNoShaping);
    }
    title.setPointSizeF(17);
    title.setBold(true);
    body.setPointSizeF(12);
    number.setPointSizeF(13);
    number.setBold(true);
    equation.setPointSizeF(14);
    key.setPointSizeF(9.5);
    keyBold.setPointSizeF(10);
    keyBold.setBold(true);
    keyItalic.setPointSizeF(9);
    keyItalic.setItalic(true);
    small.setPointSizeF(7);
  }
};

constexpr double kGutter = 6;                      // between the two columns
constexpr double kFooter = render::kPageFooterMm;  // the small print at the foot of each page
constexpr double kKeyGap = 4;                      // between two systems of the answer key
constexpr double kKeyPlot = 52;                    // the height of a plot in the key

// The cells of the sheet for each choice of room: how many side by side,
// and the least height of one (the system itself takes some 16 mm of it).
struct CellShape {
  int columns;
  double height;
};

CellShape ShapeOf(WorkSpace space) {
  switch (space) {
    case WorkSpace::Compact:
      return {2, 64};
    case WorkSpace::Normal:
      return {2, 106};
    case WorkSpace::Large:
      // Two to a page: a half page each, the whole width.
      break;
  }
  return {1, 130};
}

// A curly brace from top to bottom, its point to the left at mid-height.
void DrawBrace(QPainter& p, const Page& page, double x, double top, double bottom, double width) {
  const double half = width / 2;
  const double mid = (top + bottom) / 2;
  QPainterPath path;
  path.moveTo(page.px(x + width), page.px(top));
  path.quadTo(page.px(x + half), page.px(top), page.px(x + half), page.px(top + half));
  path.lineTo(page.px(x + half), page.px(mid - half));
  path.quadTo(page.px(x + half), page.px(mid), page.px(x), page.px(mid));
  path.quadTo(page.px(x + half), page.px(mid), page.px(x + half), page.px(mid + half));
  path.lineTo(page.px(x + half), page.px(bottom - half));
  path.quadTo(page.px(x + half), page.px(bottom), page.px(x + width), page.px(bottom));
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, page.px(0.3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.restore();
}

// Writes text with its baseline at (x, baseline), both in millimetres.
void DrawAt(QPainter& p, const Page& page, double x, double baseline, const QString& text) {
  p.drawText(QPointF(page.px(x), page.px(baseline)), text);
}

// Font measures in millimetres.
struct Measure {
  Measure(const QFont& font, QPaintDevice& device, const Page& page)
      : metrics(font, &device), perMm(page.px(1)) {}
  double line() const { return metrics.lineSpacing() / perMm; }
  double ascent() const { return metrics.ascent() / perMm; }
  double descent() const { return metrics.descent() / perMm; }
  double width(const QString& text) const { return metrics.horizontalAdvance(text) / perMm; }
  QFontMetricsF metrics;
  double perMm;
};

// The small print at the foot of every page: what it takes to print the same
// sheet again (level and seed), and the page number.
void DrawFooter(QPainter& p, const WorksheetOptions& options, bool anyDrawn, const QString& page) {
  const QString left =
      anyDrawn ? QStringLiteral("%1 · graine %2").arg(WorksheetLevelName(options)).arg(options.seed)
               : QStringLiteral("Systèmes choisis par l'enseignant");
  render::DrawPageFooter(p, left, page);
}

// --- The sheet ------------------------------------------------------------------

// The systems drawn for the options: the same seed and level, the same list.
std::vector<exercise::Exercise> DrawSystems(const WorksheetOptions& options, int count) {
  exercise::ClockRandom random;
  random.Seed(options.seed);
  std::vector<exercise::Exercise> systems(static_cast<std::size_t>(std::max(0, count)));
  for (exercise::Exercise& ex : systems) exercise::GenerateSystem(ex, random, options.level);
  return systems;
}

// The title on one line of text, the default one when empty; a longer one
// than the page holds in three lines is cut with an ellipsis.
QString TitleOf(const WorksheetOptions& options) {
  QString title = options.title.simplified();
  if (title.isEmpty()) return WorksheetOptions().title;
  if (title.size() > kWorksheetTitleMax) {
    title = title.left(kWorksheetTitleMax - 1).trimmed() + QStringLiteral("…");
  }
  return title;
}

// What the pupil is asked to do, in the key's method.
QString Instruction(const WorksheetOptions& options) {
  switch (options.keyMethod) {
    case notebook::Method::Substitution:
      return QStringLiteral("Résolvez chaque système par substitution, puis donnez ses solutions.");
    case notebook::Method::Combinaison:
      if (options.seconde) {
        return QStringLiteral(
            "Résolvez chaque système par combinaison, puis donnez ses solutions.");
      }
      break;
    case notebook::Method::Libre:
    case notebook::Method::Comparaison:
      if (options.seconde) {
        return QStringLiteral(
            "Résolvez chaque système par la méthode de votre choix, puis donnez ses solutions.");
      }
      break;
  }
  return QStringLiteral(
      "Résolvez chaque système par la méthode de combinaison, puis donnez le couple solution.");
}

// The top of the first page: the title, the level in small print, the
// pupil's name, first name, class and date, and what to do. Returns its
// height, measured alike whether drawn or not.
double SheetHeader(QPainter& p, const Page& page, const Fonts& fonts, const QString& title,
                   const WorksheetOptions& options, bool anyDrawn, bool draw) {
  p.setFont(fonts.title);
  const QRectF titleBox(0, 0, page.px(page.width()), page.px(30));
  // A word longer than the page (a pasted address, say) breaks anywhere
  // rather than running off the paper.
  QTextOption wrap(Qt::AlignHCenter | Qt::AlignTop);
  wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const QRectF used = p.boundingRect(titleBox, title, wrap);
  if (draw) p.drawText(titleBox, title, wrap);
  double y = used.height() / page.px(1);
  if (anyDrawn) {
    const Measure small(fonts.small, *p.device(), page);
    y += small.ascent() + 0.5;
    const QString level = WorksheetLevelName(options);
    if (draw) {
      p.setFont(fonts.small);
      p.save();
      p.setPen(QColor(90, 90, 90));
      DrawAt(p, page, (page.width() - small.width(level)) / 2, y, level);
      p.restore();
    }
    y += small.descent();
  }
  y += 5;
  p.setFont(fonts.body);
  const Measure body(fonts.body, *p.device(), page);
  // Two lines of fields, each written in the second half of its column.
  const auto field = [&](double x, double baseline, const QString& caption, const QString& value,
                         double width) {
    if (!draw) return;
    const QString head = caption + QStringLiteral("\u00a0: ");
    DrawAt(p, page, x, baseline, head);
    const double start = x + body.width(head);
    if (!value.isEmpty()) {
      DrawAt(p, page, start + 1, baseline - 0.6, value);
    }
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), page.px(0.2), Qt::DotLine));
    p.drawLine(QPointF(page.px(start), page.px(baseline + 0.8)),
               QPointF(page.px(x + width), page.px(baseline + 0.8)));
    p.restore();
  };
  const double half = page.width() / 2;
  y += body.ascent();
  // A sheet drawn for a known pupil carries the name as it was typed, on one
  // line: splitting it into a surname and a first name would guess wrong.
  if (options.pupil.isEmpty()) {
    field(0, y, QStringLiteral("Nom"), QString(), half - 6);
    field(half, y, QStringLiteral("Prénom"), QString(), half);
  } else {
    field(0, y, QStringLiteral("Élève"), options.pupil, page.width());
  }
  y += body.line() * 1.7;
  field(0, y, QStringLiteral("Classe"), QString(), half - 6);
  field(half, y, QStringLiteral("Date"), QString(), half);
  y += body.line() * 1.7;
  if (draw) {
    DrawAt(p, page, 0, y, Instruction(options));
  }
  return y + body.descent() + 5;
}

// A system as the sheet writes it: its two equations, and the guided
// system behind them when it is one (levels 1 to 3, or typed).
struct SheetSystem {
  QString first;
  QString second;
  std::optional<exercise::Exercise> guided;
};

void DrawSystemCell(QPainter& p, const Page& page, const Fonts& fonts, const QRectF& cell,
                    int number, const SheetSystem& system) {
  p.save();
  p.setPen(QPen(QColor(170, 170, 170), page.px(0.2)));
  p.drawRect(
      QRectF(page.px(cell.x()), page.px(cell.y()), page.px(cell.width()), page.px(cell.height())));
  p.restore();

  const Measure num(fonts.number, *p.device(), page);
  const Measure eq(fonts.equation, *p.device(), page);
  const double top = cell.y() + 4;
  const double first = top + eq.ascent();
  const double second = first + eq.line() * 1.15;
  p.setFont(fonts.number);
  DrawAt(p, page, cell.x() + 3, (first + second) / 2 + num.ascent() / 2 - num.descent() / 2,
         QStringLiteral("%1.").arg(number));
  const double braceX = cell.x() + 13;
  DrawBrace(p, page, braceX, top - 0.5, second + eq.descent() + 0.5, 3);
  p.setFont(fonts.equation);
  DrawAt(p, page, braceX + 5, first, system.first);
  DrawAt(p, page, braceX + 5, second, system.second);
}

// --- The answer key -------------------------------------------------------------

// One system of the key, measured first (to place it) and then drawn.
class Block {
 public:
  virtual ~Block() = default;
  // Height in millimetres for a column of the given width.
  double Height(QPainter& p, double width) { return Run(p, 0, 0, width, false); }
  void Draw(QPainter& p, double x, double y, double width) { Run(p, x, y, width, true); }

 private:
  // Lays out (and when draw is true, paints) the block; returns its height.
  virtual double Run(QPainter& p, double x, double y0, double width, bool draw) = 0;
};

// The plots of the key, in the sheet's small print and printable colours.
PlotStyle KeyPlotStyle(const Fonts& fonts, const Page& page) {
  PlotStyle style;
  style.font = fonts.small;
  style.firstLine = QColor(0x30, 0x8c, 0xc6);
  style.secondLine = QColor(0xa4, 0x00, 0x00);
  style.grid = QColor(215, 215, 215);
  style.lineWidth = page.px(0.35);
  return style;
}

// Every text is the worked solution's, which is what the window's checks
// accept.
class KeyBlock : public Block {
 public:
  KeyBlock(int number, const exercise::Exercise& system, const Fonts& fonts, QPaintDevice& device,
           const Page& page, bool plot)
      : plot_(plot),
        number_(number),
        system_(system),
        w_(exercise::SolveByCombination(system)),
        fonts_(fonts),
        page_(page),
        key_(fonts.key, device, page),
        bold_(fonts.keyBold, device, page) {}

 private:
  double Run(QPainter& p, double x, double y0, double width, bool draw) override {
    double y = y0;
    const double line = key_.line();
    const auto text = [&](double at, double baseline, const QString& s) {
      if (draw) DrawAt(p, page_, at, baseline, s);
    };
    // A paragraph that may wrap; returns its height.
    const auto paragraph = [&](const QFont& font, const QString& s, double top) {
      const QRectF box(page_.px(x), page_.px(top), page_.px(width), page_.px(60));
      p.setFont(font);
      const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, s);
      if (draw) p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, s);
      return used.height() / page_.px(1);
    };
    const auto braced = [&](double at, double top, const QString& one, const QString& two) {
      const double first = top + key_.ascent();
      const double second = first + line;
      if (draw) DrawBrace(p, page_, at, top, second + key_.descent(), 2);
      p.setFont(fonts_.key);
      text(at + 3.5, first, one);
      text(at + 3.5, second, two);
      return top + 2 * line;
    };

    // The heading and the system.
    p.setFont(fonts_.keyBold);
    const QString heading = QStringLiteral("Système %1").arg(number_);
    const double headingWidth = bold_.width(heading);
    text(x, y + key_.ascent(), heading);
    y = braced(x + headingWidth + 3, y, EquationOne(system_), EquationTwo(system_)) + 1;

    // The multipliers and why.
    p.setFont(fonts_.key);
    for (const std::string& sentence : w_.multiplierLines) {
      y += paragraph(fonts_.key, Q(sentence), y);
    }
    y += paragraph(fonts_.keyItalic, Q(w_.reason), y) + 0.8;

    // The rewritten system and the operation.
    p.setFont(fonts_.key);
    y = braced(x + 1, y, Q(w_.firstEquation), Q(w_.secondEquation)) + 0.5;
    y += paragraph(fonts_.key, Q(w_.operation), y) + 0.5;

    // The column: sign, x terms, y terms, right-hand sides, term under term.
    p.setFont(fonts_.key);
    const exercise::ColumnTexts& c = w_.column;
    const QString resultX = Q(w_.columnX) + QStringLiteral("x");
    const QString resultY = Q(w_.columnY) + QStringLiteral("y");
    const QString resultRhs = QStringLiteral("=") + Q(w_.columnRhs);
    const double pad = 2.5;
    const double signX = x + 1;
    const double xCol = signX + key_.width(Q(c.sign)) + 1;
    const double xWidth = std::max({key_.width(Q(c.x1)), key_.width(Q(c.x2)), key_.width(resultX)});
    const double yCol = xCol + xWidth + pad;
    const double yWidth = std::max({key_.width(Q(c.y1)), key_.width(Q(c.y2)), key_.width(resultY)});
    const double rhsCol = yCol + yWidth + pad;
    const double rhsWidth =
        std::max({key_.width(Q(c.rhs1)), key_.width(Q(c.rhs2)), key_.width(resultRhs)});
    const double closeCol = rhsCol + rhsWidth + 1;
    double baseline = y + key_.ascent();
    text(xCol, baseline, Q(c.x1));
    text(yCol, baseline, Q(c.y1));
    text(rhsCol, baseline, Q(c.rhs1));
    baseline += line;
    text(signX, baseline, Q(c.sign));
    text(xCol, baseline, Q(c.x2));
    text(yCol, baseline, Q(c.y2));
    text(rhsCol, baseline, Q(c.rhs2));
    text(closeCol, baseline, QStringLiteral(")"));
    const double rule = baseline + key_.descent() + 0.6;
    if (draw) {
      p.save();
      p.setPen(QPen(Qt::black, page_.px(0.25)));
      p.drawLine(QPointF(page_.px(xCol - 1), page_.px(rule)),
                 QPointF(page_.px(closeCol + key_.width(QStringLiteral(")"))), page_.px(rule)));
      p.restore();
    }
    baseline = rule + 0.8 + key_.ascent();
    text(xCol, baseline, resultX);
    text(yCol, baseline, resultY);
    text(rhsCol, baseline, resultRhs);
    y = baseline + key_.descent() + 1;

    // The combined equation, the division (when the window asks for one) and
    // the value of the first unknown.
    const QString label = Q(w_.unknownLabel).trimmed() + QStringLiteral("=");
    baseline = y + key_.ascent();
    // The window spreads the combined equation to line up with the column;
    // on paper it is written as the other equations are, without spaces.
    text(x + 1, baseline, Q(w_.combined).remove(QLatin1Char(' ')));
    if (w_.hasDivision) {
      baseline += line;
      text(x + 1, baseline, label + Q(w_.division));
    }
    if (w_.hasValue) {
      baseline += line;
      text(x + 1, baseline, label + Q(w_.value));
    }
    y = baseline + key_.descent() + 0.8;

    // The substitution into the first equation, row under row.
    // The window's item keeps the space before the unknown's label.
    y += paragraph(fonts_.key, Q(w_.substitutionItem).simplified(), y);
    p.setFont(fonts_.key);
    baseline = y + key_.ascent();
    // The multiplication sign stands in the three spaces after the head, as
    // it does in the window.
    const QString head = Q(w_.substitutedHead);
    const QString rest = Q(w_.substituted).mid(head.size() + 3);
    const QString times = QStringLiteral(" × ");
    text(x + 1, baseline, head);
    text(x + 1 + key_.width(head), baseline, times);
    text(x + 1 + key_.width(head + times), baseline, rest);
    baseline += line;
    // The term that changes side follows the right-hand side, as the pupil
    // writes it: "16y=-136-40", not two pieces apart.
    text(x + 1, baseline, Q(w_.unknownEquation).trimmed() + Q(w_.transpose).trimmed());
    baseline += line;
    text(x + 1, baseline, Q(w_.unknownTerm) + Q(w_.sum));
    const QString sought = Q(w_.soughtLabel).trimmed();
    if (w_.hasSecondDivision) {
      baseline += line;
      text(x + 1, baseline, sought + Q(w_.secondDivision));
    }
    if (w_.hasSecondValue) {
      baseline += line;
      text(x + 1, baseline, sought + Q(w_.secondValue));
    }
    y = baseline + key_.descent() + 0.8;

    // The couple.
    p.setFont(fonts_.key);
    const QString conclusion =
        QString::fromUtf8(exercise::kConclusionCaption) + QStringLiteral(" ");
    baseline = y + key_.ascent();
    text(x, baseline, conclusion);
    p.setFont(fonts_.keyBold);
    text(x + key_.width(conclusion), baseline, Q(w_.couple));
    y = baseline + key_.descent();

    // The two lines and their meeting point, when the teacher asked for them.
    if (plot_) {
      y += 2;
      if (draw) {
        const double side = std::min(width, kKeyPlot);
        PaintSolutionPlot(p, QRectF(page_.px(x), page_.px(y), page_.px(side), page_.px(kKeyPlot)),
                          system_, KeyPlotStyle(fonts_, page_));
      }
      y += kKeyPlot;
    }
    return y - y0;
  }

  bool plot_;
  int number_;
  exercise::Exercise system_;
  exercise::WorkedSolution w_;
  const Fonts& fonts_;
  const Page& page_;
  Measure key_;
  Measure bold_;
};

// The key of one system in the notebook's lines, each with what it does:
// beside the line when there is room, else under it. These are lines the
// notebook accepts, so the key never contradicts the screen.
class MethodKeyBlock : public Block {
 public:
  MethodKeyBlock(int number, const SheetSystem& system, notebook::Method method, const Fonts& fonts,
                 QPaintDevice& device, const Page& page, bool plot)
      : plot_(plot),
        number_(number),
        system_(system),
        key_(documents::SolveInMethod(system.first.toStdString(), system.second.toStdString(),
                                      method, nullptr)),
        page_system_(notebook::Page::FromText(system.first.toStdString(),
                                              system.second.toStdString(), nullptr)),
        fonts_(fonts),
        page_(page),
        plain_(fonts.key, device, page),
        bold_(fonts.keyBold, device, page) {}

 private:
  double Run(QPainter& p, double x, double y0, double width, bool draw) override {
    const double line = plain_.line();
    double y = y0;
    const auto text = [&](const QFont& font, double at, double baseline, const QString& s) {
      p.setFont(font);
      if (draw) DrawAt(p, page_, at, baseline, s);
    };
    const QString heading = QStringLiteral("Système %1").arg(number_);
    text(fonts_.keyBold, x, y + plain_.ascent(), heading);
    const double braceX = x + bold_.width(heading) + 3;
    if (draw) DrawBrace(p, page_, braceX, y, y + 2 * line + plain_.descent() - plain_.ascent(), 2);
    text(fonts_.key, braceX + 3.5, y + plain_.ascent(), system_.first);
    text(fonts_.key, braceX + 3.5, y + plain_.ascent() + line, system_.second);
    y += 2 * line + 1.5;
    if (!key_) return y - y0;
    const Measure italic(fonts_.keyItalic, *p.device(), page_);
    for (std::size_t i = 0; i < key_->lines.size(); ++i) {
      const documents::KeyLine& step = key_->lines[i];
      const bool last = i + 1 == key_->lines.size();
      const QString written = QString::fromStdString(step.line);
      const QString comment = QString::fromStdString(step.comment);
      const QFont& font = last ? fonts_.keyBold : fonts_.key;
      const double lineWidth = (last ? bold_ : plain_).width(written);
      text(font, x + 1, y + plain_.ascent(), written);
      const double beside = x + 1 + lineWidth + 3;
      if (italic.width(comment) <= x + width - beside) {
        text(fonts_.keyItalic, beside, y + plain_.ascent(), comment);
        y += line;
        continue;
      }
      // Too long to stand beside the line: wrapped under it, set in.
      y += line;
      const QRectF box(page_.px(x + 4), page_.px(y), page_.px(width - 4), page_.px(80));
      p.setFont(fonts_.keyItalic);
      const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, comment);
      if (draw) p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, comment);
      y += used.height() / page_.px(1) + 0.6;
    }
    // The two lines, meeting or not, and what they show in words.
    if (plot_ && page_system_) {
      y += 2;
      if (draw) {
        PaintChapterPlot(p,
                         QRectF(page_.px(x), page_.px(y), page_.px(std::min(width, kKeyPlot)),
                                page_.px(kKeyPlot)),
                         *page_system_, KeyPlotStyle(fonts_, page_));
      }
      y += kKeyPlot + 1;
      const QRectF box(page_.px(x), page_.px(y), page_.px(width), page_.px(30));
      p.setFont(fonts_.keyItalic);
      const QString caption = ChapterPlotCaption(*page_system_);
      const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, caption);
      if (draw) p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, caption);
      y += used.height() / page_.px(1);
    }
    return y - y0;
  }

  bool plot_;
  int number_;
  SheetSystem system_;
  std::optional<documents::MethodSolution> key_;
  std::optional<notebook::Page> page_system_;
  const Fonts& fonts_;
  const Page& page_;
  Measure plain_;
  Measure bold_;
};

struct Placement {
  int page = 0;  // 0-based among the key's pages
  double x = 0;
  double y = 0;
};

// How many systems go on each page of the sheet: as few pages as the room
// asked for allows, the systems shared out evenly between them, so that no
// page holds a lone system when a better split exists.
std::vector<int> ShareOut(int count, int firstCapacity, int capacity) {
  int pages = 1;
  while (firstCapacity + (pages - 1) * capacity < count) ++pages;
  std::vector<int> share;
  int left = count;
  for (int page = 0; page < pages; ++page) {
    const int room = page == 0 ? firstCapacity : capacity;
    const int pagesLeft = pages - page;
    // As even as the rest allows: the later pages take at most `capacity`.
    int here = std::min(room, (left + pagesLeft - 1) / pagesLeft);
    here = std::max(here, left - (pagesLeft - 1) * capacity);
    share.push_back(here);
    left -= here;
  }
  return share;
}

}  // namespace

QString WorksheetLevelName(const WorksheetOptions& options) {
  if (options.seconde) return QStringLiteral("Seconde\u00a0: tous les systèmes");
  return Q(exercise::LevelName(options.level));
}

QString WorksheetLevelWord(const WorksheetOptions& options) {
  if (options.seconde) return QStringLiteral("seconde");
  return QString::number(exercise::LevelNumber(options.level));
}

QString DefaultWorksheetTitle(const WorksheetOptions& options) {
  switch (options.keyMethod) {
    case notebook::Method::Substitution:
      return QStringLiteral("Systèmes d'équations — méthode par substitution");
    case notebook::Method::Combinaison:
      return QStringLiteral("Systèmes d'équations — méthode par combinaison");
    case notebook::Method::Libre:
    case notebook::Method::Comparaison:
      break;
  }
  if (options.seconde) return QStringLiteral("Systèmes d'équations");
  return WorksheetOptions().title;
}

std::optional<WorkSpace> WorkSpaceFromWord(const QString& word) {
  for (const WorkSpace space : {WorkSpace::Compact, WorkSpace::Normal, WorkSpace::Large}) {
    if (word == WorkSpaceWord(space)) return space;
  }
  return std::nullopt;
}

QString WorkSpaceWord(WorkSpace space) {
  switch (space) {
    case WorkSpace::Compact:
      return QStringLiteral("compact");
    case WorkSpace::Normal:
      return QStringLiteral("normal");
    case WorkSpace::Large:
      break;
  }
  return QStringLiteral("large");
}

std::vector<exercise::Exercise> WorksheetSystems(const WorksheetOptions& options) {
  const int count = std::clamp(options.count, 1, kWorksheetMax);
  std::vector<exercise::Exercise> systems(options.typed.begin(), options.typed.end());
  if (int(systems.size()) > count) systems.resize(static_cast<std::size_t>(count));
  const std::vector<exercise::Exercise> drawn =
      DrawSystems(options, count - static_cast<int>(systems.size()));
  systems.insert(systems.end(), drawn.begin(), drawn.end());
  return systems;
}

WorksheetPages PaintWorksheet(const WorksheetOptions& options, QPagedPaintDevice& device) {
  return PaintWorksheet(options, WorksheetSystems(options), device);
}

namespace {

// The systems as the sheet writes them. At seconde, those after the typed
// ones are the chapter's, drawn from the seed (and the pupil's name, for a
// sheet made for one pupil), in place of the guided ones.
std::vector<SheetSystem> SystemsOf(const WorksheetOptions& options,
                                   const std::vector<exercise::Exercise>& systems) {
  std::vector<SheetSystem> written;
  if (!options.seconde) {
    for (const exercise::Exercise& system : systems) {
      written.push_back({EquationOne(system), EquationTwo(system), system});
    }
    return written;
  }
  for (std::size_t i = 0; i < std::min(options.typedSeconde.size(), systems.size()); ++i) {
    written.push_back(
        {options.typedSeconde[i].first, options.typedSeconde[i].second, std::nullopt});
  }
  const std::uint64_t seed =
      options.pupil.isEmpty() ? options.seed : PupilSheetSeed(options.seed, options.pupil);
  std::seed_seq sequence{std::uint32_t(seed), std::uint32_t(seed >> 32)};
  std::mt19937 random(sequence);
  for (std::size_t count = 0; written.size() < systems.size(); ++count) {
    const notebook::DrawnSystem drawn =
        options.notebookSkills.empty()
            ? notebook::DrawSecondeSystem(random)
            : mastery::DrawStressingNotebook(
                  mastery::SkillForSheetDraw(options.notebookSkills, count), random);
    written.push_back(
        {QString::fromStdString(drawn.first), QString::fromStdString(drawn.second), std::nullopt});
  }
  return written;
}

}  // namespace

std::vector<std::pair<QString, QString>> WorksheetEquations(
    const WorksheetOptions& options, const std::vector<exercise::Exercise>& systems) {
  std::vector<std::pair<QString, QString>> equations;
  for (const SheetSystem& system : SystemsOf(options, systems)) {
    equations.emplace_back(system.first, system.second);
  }
  return equations;
}

namespace {

// Paints sheets one after the other on one device, counting the pages so
// that a part that must begin a sheet of paper of its own (printed on both
// sides) gets an empty back page before it.
class SheetPainter {
 public:
  explicit SheetPainter(QPagedPaintDevice& device)
      : device_(device), page_(device), columnWidth_((page_.width() - kGutter) / 2) {}

  bool Begin() {
    if (!p_.begin(&device_)) return false;
    p_.setRenderHint(QPainter::Antialiasing);
    return true;
  }
  void End() { p_.end(); }

  // One sheet placed: the cells of the pupil's pages, the blocks of the key.
  struct Cell {
    int page;
    QRectF rect;
  };
  struct Layout {
    const WorksheetOptions* options = nullptr;
    std::vector<SheetSystem> systems;
    QString title;
    bool anyDrawn = false;
    std::vector<Cell> cells;
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<Placement> placements;
    double keyHeadingHeight = 0;
    WorksheetPages pages;
  };

  // Places the systems (not empty) and, when asked, their key; paints nothing.
  Layout Lay(const WorksheetOptions& options, const std::vector<exercise::Exercise>& systems) {
    Layout layout;
    layout.options = &options;
    layout.systems = SystemsOf(options, systems);
    layout.title = TitleOf(options);
    const int count = static_cast<int>(layout.systems.size());
    // The footer names the level and seed only when something was drawn with them.
    layout.anyDrawn = count > TypedCount(options);
    const double bottom = Bottom();

    // The sheet: the header on the first page, then rows of cells, each page's
    // rows stretched to fill it: the more room to work, the better.
    const double headerHeight =
        SheetHeader(p_, page_, fonts_, layout.title, options, layout.anyDrawn, false);
    const CellShape shape = ShapeOf(options.space);
    const double cellWidth = (page_.width() - (shape.columns - 1) * kGutter) / shape.columns;
    const auto rowsOn = [&](double top) { return std::max(1, int((bottom - top) / shape.height)); };
    const std::vector<int> share =
        ShareOut(count, rowsOn(headerHeight) * shape.columns, rowsOn(0) * shape.columns);
    for (int sheetPage = 0; sheetPage < int(share.size()); ++sheetPage) {
      const double top = sheetPage == 0 ? headerHeight : 0;
      const int here = share[static_cast<std::size_t>(sheetPage)];
      const int rows = (here + shape.columns - 1) / shape.columns;
      const double cellHeight = (bottom - top) / rows;
      for (int i = 0; i < here; ++i) {
        const int row = i / shape.columns;
        const int column = i % shape.columns;
        // A last row short of cells shares the whole width between them:
        // three systems on a page leave no quarter of it empty.
        const int inRow = std::min(shape.columns, here - row * shape.columns);
        const double width =
            inRow == shape.columns ? cellWidth : (page_.width() - (inRow - 1) * kGutter) / inRow;
        layout.cells.push_back({sheetPage, QRectF(column * (width + kGutter),
                                                  top + row * cellHeight, width, cellHeight - 3)});
      }
    }
    layout.pages.pupil = layout.cells.back().page + 1;

    // The key: blocks measured, then placed down the left column, the right
    // one, then the next page.
    if (options.withKey) {
      layout.blocks.reserve(layout.systems.size());
      for (std::size_t i = 0; i < layout.systems.size(); ++i) {
        const SheetSystem& system = layout.systems[i];
        const int number = static_cast<int>(i) + 1;
        if (system.guided && !options.seconde && options.keyMethod == notebook::Method::Libre) {
          layout.blocks.push_back(std::make_unique<KeyBlock>(number, *system.guided, fonts_,
                                                             device_, page_, options.plotsInKey));
        } else {
          layout.blocks.push_back(std::make_unique<MethodKeyBlock>(
              number, system, options.keyMethod, fonts_, device_, page_, options.plotsInKey));
        }
      }
      const Measure heading(fonts_.title, device_, page_);
      layout.keyHeadingHeight = heading.line() + 4;
      int keyPage = 0;
      int column = 0;
      double y = layout.keyHeadingHeight;
      for (const std::unique_ptr<Block>& block : layout.blocks) {
        const double h = block->Height(p_, columnWidth_ - 2);
        if (y + h > bottom && y > layout.keyHeadingHeight) {
          if (++column == 2) {
            column = 0;
            ++keyPage;
          }
          y = layout.keyHeadingHeight;
        }
        layout.placements.push_back({keyPage, column * (columnWidth_ + kGutter) + 1, y});
        y += h + kKeyGap;
      }
      layout.pages.key = layout.placements.back().page + 1;
    }
    return layout;
  }

  // The pupil's pages, numbered on their own.
  void PupilPages(const Layout& layout) {
    const WorksheetOptions& options = *layout.options;
    std::size_t nextCell = 0;
    for (int sheetPage = 0; sheetPage < layout.pages.pupil; ++sheetPage) {
      StartPage();
      if (sheetPage == 0) {
        SheetHeader(p_, page_, fonts_, layout.title, options, layout.anyDrawn, true);
      }
      for (; nextCell < layout.cells.size() && layout.cells[nextCell].page == sheetPage;
           ++nextCell) {
        DrawSystemCell(p_, page_, fonts_, layout.cells[nextCell].rect,
                       static_cast<int>(nextCell) + 1, layout.systems[nextCell]);
      }
      DrawFooter(p_, options, layout.anyDrawn,
                 render::SheetPageNumber(sheetPage + 1, layout.pages.pupil));
    }
  }

  // The key's pages, numbered on their own; headed with the pupil's name
  // when the sheet was made for one, so that each key finds its sheet.
  void KeyPages(Layout& layout) {
    const WorksheetOptions& options = *layout.options;
    QString heading = QStringLiteral("Corrigé");
    if (!options.pupil.isEmpty()) heading += QStringLiteral(" — ") + options.pupil;
    const double bottom = Bottom();
    std::size_t nextBlock = 0;
    for (int keyPage = 0; keyPage < layout.pages.key; ++keyPage) {
      StartPage();
      p_.setFont(fonts_.title);
      const Measure title(fonts_.title, device_, page_);
      DrawAt(p_, page_, 0, title.ascent(), heading);
      // A rule between the two columns, so that each reads as its own list.
      p_.save();
      p_.setPen(QPen(QColor(170, 170, 170), page_.px(0.2)));
      const double middle = columnWidth_ + kGutter / 2;
      p_.drawLine(QPointF(page_.px(middle), page_.px(layout.keyHeadingHeight)),
                  QPointF(page_.px(middle), page_.px(bottom - 2)));
      p_.restore();
      for (; nextBlock < layout.blocks.size() && layout.placements[nextBlock].page == keyPage;
           ++nextBlock) {
        const Placement& at = layout.placements[nextBlock];
        p_.setPen(Qt::black);
        layout.blocks[nextBlock]->Draw(p_, at.x, at.y, columnWidth_ - 2);
      }
      DrawFooter(p_, options, layout.anyDrawn,
                 render::SheetPageNumber(keyPage + 1, layout.pages.key, true));
    }
  }

  // On paper printed on both sides, what comes next begins a sheet of its
  // own: the back of the last page stays blank when needed. Returns the
  // pages left blank.
  int NewSheetOfPaper(bool twoSided) {
    if (!twoSided || painted_ % 2 == 0) return 0;
    StartPage();
    return 1;
  }

 private:
  double Bottom() const { return page_.height() - kFooter; }
  // The first page is the device's current one; every later one is new.
  void StartPage() {
    if (painted_ > 0) device_.newPage();
    ++painted_;
  }

  QPagedPaintDevice& device_;
  QPainter p_;
  const Page page_;
  const Fonts fonts_;
  const double columnWidth_;
  int painted_ = 0;
};

}  // namespace

// The seed of one pupil's systems: the sheet's seed and the pupil's name, so
// that two pupils with the same record do not get the same systems (nor copy
// them from each other), and the same seed gives each pupil's sheet again.
std::uint64_t PupilSheetSeed(std::uint64_t seed, const QString& pupil) {
  // FNV-1a over the name's key: stable from one run and machine to the next.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : storage::PupilKey(pupil).toUtf8()) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  }
  return seed ^ hash;
}

std::vector<exercise::Exercise> PupilWorksheetSystems(const WorksheetOptions& options,
                                                      const mastery::Mastery& mastery) {
  const int count = std::clamp(options.count, 1, kWorksheetMax);
  std::vector<exercise::Exercise> systems(options.typed.begin(), options.typed.end());
  if (int(systems.size()) > count) systems.resize(static_cast<std::size_t>(count));
  const std::vector<mastery::Skill> weak = mastery::WeakestSkills(mastery);
  exercise::ClockRandom random;
  random.Seed(PupilSheetSeed(options.seed, options.pupil));
  // Nothing known of the pupil: plain systems of the level, still their own.
  while (mastery.Empty() && systems.size() < static_cast<std::size_t>(count)) {
    exercise::Exercise ex;
    exercise::GenerateSystem(ex, random, options.level);
    systems.push_back(ex);
  }
  for (std::size_t drawn = 0; systems.size() < static_cast<std::size_t>(count); ++drawn) {
    systems.push_back(
        mastery::DrawStressing(mastery::SkillForSheetDraw(weak, drawn), options.level, random));
  }
  return systems;
}

WorksheetPages PaintWorksheet(const WorksheetOptions& options,
                              const std::vector<exercise::Exercise>& systems,
                              QPagedPaintDevice& device) {
  WorksheetPages pages;
  if (systems.empty()) return pages;
  SheetPainter painter(device);
  if (!painter.Begin()) return pages;
  SheetPainter::Layout layout = painter.Lay(options, systems);
  painter.PupilPages(layout);
  pages = layout.pages;
  if (options.withKey) {
    pages.blank = painter.NewSheetOfPaper(options.twoSided);
    painter.KeyPages(layout);
  }
  painter.End();
  return pages;
}

WorksheetPages PaintWorksheets(const std::vector<PupilSheet>& sheets, QPagedPaintDevice& device) {
  WorksheetPages pages;
  for (const PupilSheet& sheet : sheets) {
    if (sheet.systems.empty()) return pages;
  }
  if (sheets.empty()) return pages;
  SheetPainter painter(device);
  if (!painter.Begin()) return pages;
  // Laid out at once: the blocks of the key are measured with the painter.
  std::vector<SheetPainter::Layout> layouts;
  layouts.reserve(sheets.size());
  for (const PupilSheet& sheet : sheets)
    layouts.push_back(painter.Lay(sheet.options, sheet.systems));
  // Every pupil's sheet first, each on paper of its own, then every key:
  // the pile of sheets goes to the class in one go and the keys, which the
  // teacher keeps to mark them, come off the printer together at the end;
  // each key still begins a sheet of paper, to be handed back with its own.
  for (SheetPainter::Layout& layout : layouts) {
    pages.blank += painter.NewSheetOfPaper(layout.options->twoSided);
    painter.PupilPages(layout);
    pages.pupil += layout.pages.pupil;
  }
  for (SheetPainter::Layout& layout : layouts) {
    if (!layout.options->withKey) continue;
    pages.blank += painter.NewSheetOfPaper(layout.options->twoSided);
    painter.KeyPages(layout);
    pages.key += layout.pages.key;
  }
  painter.End();
  return pages;
}

bool WriteWorksheetPdf(const WorksheetOptions& options, const QString& path, QString* error) {
  if (options.count < 1 || options.count > kWorksheetMax) {
    if (error) {
      *error = QStringLiteral("Le nombre de systèmes doit être compris entre 1 et 40 (et non %1).")
                   .arg(options.count);
    }
    return false;
  }
  if (TypedCount(options) > options.count) {
    if (error) {
      *error = QStringLiteral(
                   "La liste compte %1 systèmes, plus que les %2 de la fiche\u00a0: "
                   "augmentez le nombre de systèmes.")
                   .arg(TypedCount(options))
                   .arg(options.count);
    }
    return false;
  }
  return WriteWorksheetPdf(options, WorksheetSystems(options), path, error);
}

namespace {

// Writes the sheets, one after the other, as one PDF: the checks and the
// French sentences of a failure are those of every sheet.
bool WriteSheetsPdf(const std::vector<PupilSheet>& sheets, const QString& path, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (sheets.empty()) return fail(QStringLiteral("Aucune fiche à écrire."));
  for (const PupilSheet& sheet : sheets) {
    if (sheet.systems.empty() || int(sheet.systems.size()) > kWorksheetMax) {
      return fail(
          QStringLiteral("Le nombre de systèmes doit être compris entre 1 et 40 (et non %1).")
              .arg(sheet.systems.size()));
    }
    if (!exercise::LevelFromNumber(exercise::LevelNumber(sheet.options.level))) {
      return fail(QStringLiteral("Le niveau doit être 1, 2 ou 3."));
    }
  }
  if (path.isEmpty()) return fail(QStringLiteral("Aucun fichier n'a été indiqué pour la fiche."));
  // Fonts need the application's font database; without it there is nothing
  // to draw the text with.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return fail(QStringLiteral("La fiche ne peut être écrite qu'une fois le programme démarré."));
  }
  const QFileInfo info(path);
  if (info.isDir()) {
    return fail(QStringLiteral("«\u00a0%1\u00a0» est un dossier\u00a0: indiquez un nom de fichier.")
                    .arg(QDir::toNativeSeparators(path)));
  }

  const WorksheetOptions& first = sheets.front().options;
  render::PdfSetup setup;
  setup.title = TitleOf(first);
  setup.reproducibleFrom = first.seed;
  const render::PdfOutcome outcome = render::WritePdf(path, setup, [&](QPdfWriter& writer) {
    if (sheets.size() == 1) {
      return PaintWorksheet(first, sheets.front().systems, writer).pupil > 0;
    }
    return PaintWorksheets(sheets, writer).pupil > 0;
  });
  switch (outcome) {
    case render::PdfOutcome::Written:
      return true;
    case render::PdfOutcome::NotPainted:
      return fail(QStringLiteral("La fiche n'a pas pu être dessinée."));
    case render::PdfOutcome::CannotCommit:
      return fail(QStringLiteral("Impossible d'enregistrer le fichier «\u00a0%1\u00a0»\u00a0: %2.")
                      .arg(QDir::toNativeSeparators(path), FileProblem(path)));
    case render::PdfOutcome::CannotOpen:
    case render::PdfOutcome::CannotWrite:
      break;
  }
  return fail(QStringLiteral("Impossible d'écrire le fichier «\u00a0%1\u00a0»\u00a0: %2.")
                  .arg(QDir::toNativeSeparators(path), FileProblem(path)));
}

}  // namespace

bool WriteWorksheetPdf(const WorksheetOptions& options,
                       const std::vector<exercise::Exercise>& systems, const QString& path,
                       QString* error) {
  return WriteSheetsPdf({PupilSheet{options, systems}}, path, error);
}

bool WriteWorksheetsPdf(const std::vector<PupilSheet>& sheets, const QString& path,
                        QString* error) {
  return WriteSheetsPdf(sheets, path, error);
}

int TypedCount(const WorksheetOptions& options) {
  return static_cast<int>(options.seconde ? options.typedSeconde.size() : options.typed.size());
}

SystemListReading ReadSystemList(const QString& text, bool seconde) {
  SystemListReading reading;
  const QStringList lines = text.split(QLatin1Char('\n'));
  const auto refuse = [&](int line, QString why) {
    if (!why.isEmpty()) why[0] = why[0].toLower();
    reading.systems.clear();
    reading.written.clear();
    reading.line = line;
    reading.refusal = QStringLiteral("Ligne %1\u00a0: %2").arg(line).arg(why);
    return reading;
  };
  // A line without its comment and outer spaces.
  const auto clean = [](QString line) {
    const int hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0) line.truncate(hash);
    return line.trimmed();
  };
  int pendingLine = 0;
  QString pending;
  for (int i = 0; i < lines.size(); ++i) {
    const int number = i + 1;
    const QString line = clean(lines[i]);
    if (line.isEmpty()) continue;
    QString first;
    QString second;
    int firstLine = number;
    const int semicolons = int(line.count(QLatin1Char(';')));
    if (semicolons > 1) {
      return refuse(
          number, QStringLiteral("Une ligne porte un système\u00a0: deux équations séparées par un "
                                 "seul «\u00a0;\u00a0»."));
    }
    if (semicolons == 1) {
      if (!pending.isEmpty()) {
        return refuse(pendingLine, QStringLiteral("La seconde équation de ce système manque\u00a0: "
                                                  "la ligne suivante porte un autre système."));
      }
      first = line.section(QLatin1Char(';'), 0, 0).trimmed();
      second = line.section(QLatin1Char(';'), 1, 1).trimmed();
    } else if (pending.isEmpty()) {
      pending = line;
      pendingLine = number;
      continue;
    } else {
      first = pending;
      second = line;
      firstLine = pendingLine;
      pending.clear();
    }
    if (int(reading.written.size()) == kWorksheetMax) {
      return refuse(number,
                    QStringLiteral("Une fiche porte au plus %1 systèmes.").arg(kWorksheetMax));
    }
    if (seconde) {
      std::string refusal;
      const std::optional<notebook::Page> page =
          notebook::Page::FromText(first.toStdString(), second.toStdString(), &refusal);
      if (!page) {
        // The first equation read alone tells which line is at fault.
        const bool firstRead =
            notebook::Page::FromText(first.toStdString(), first.toStdString(), nullptr).has_value();
        return refuse(firstRead ? number : firstLine, Q(refusal));
      }
      reading.written.emplace_back(Q(page->first().text), Q(page->second().text));
      continue;
    }
    const exercise::SystemReading system =
        exercise::ReadSystem(first.toStdString(), second.toStdString());
    if (!system.exercise) {
      return refuse(system.refusedEquation == 2 ? number : firstLine,
                    QString::fromStdString(system.refusal));
    }
    reading.systems.push_back(*system.exercise);
    reading.written.emplace_back(first, second);
  }
  if (!pending.isEmpty()) {
    return refuse(pendingLine, QStringLiteral("La seconde équation de ce système manque."));
  }
  return reading;
}

}  // namespace render
