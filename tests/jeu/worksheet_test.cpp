// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The worksheet as a teacher gets it: the PDF file turned into text and into
// a picture by poppler's tools, every system's answer key checked against a
// solution this test computes with its own arithmetic.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "exercise/system_reader.h"
#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"
#include "notebook/judge.h"
#include "render/problem_sheet.h"
#include "render/worksheet.h"
#include "sheets/pupil_sheets.h"

namespace {

using Int = std::int64_t;

// --- This test's own notation and arithmetic -----------------------------------

struct Eq {
  // The equation ax+by=c. The zeros are also what ReadEquation() hands back for a text it cannot
  // read, so its flag has to be looked at first.
  Int a = 0, b = 0, c = 0;
};

QString Num(Int v) {
  return QString::number(v);
}

// "3x-2y=7": a "+" only before a positive y coefficient.
QString Text(const Eq& e) {
  // A negative coefficient brings its own minus sign. A coefficient of 1 is written out,
  // "1x+2y=3", as the sheet and the key's full equations are expected to do.
  return Num(e.a) + "x" + (e.b > 0 ? "+" : "") + Num(e.b) + "y=" + Num(e.c);
}

// The reverse of Text(): "3x-2y=7" gives 3, -2 and 7. The digits before x and the sign before the
// y coefficient are required, so "x+2y=3" is not read. On failure the flag is false and the
// equation is all zeros.
Eq ReadEquation(const QString& text, bool* ok) {
  static const QRegularExpression re(QStringLiteral("^(-?\\d+)x([+-]\\d+)y=(-?\\d+)$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  *ok = m.hasMatch();
  if (!*ok) return {};
  return {m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong()};
}

// A negative divisor goes in brackets, a negative dividend does not: -51 by 17 gives "-51:17", 6
// by -3 gives "6:(-3)".
QString Quotient(Int dividend, Int divisor) {
  return Num(dividend) + ":" + (divisor > 0 ? Num(divisor) : "(" + Num(divisor) + ")");
}

// --- Running poppler's tools ---------------------------------------------------

QByteArray Run(const QString& program, const QStringList& arguments) {
  // Gives the tool's standard output, or nothing when it does not start, takes over 30 seconds,
  // crashes or exits with an error; the warning then shows what the tool said. Callers get no
  // other sign of failure, so a test comparing two outputs must first see that one is not empty.
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning() << program << arguments << process.errorString() << process.readAllStandardError();
    return {};
  }
  return process.readAllStandardOutput();
}

// The text of one half of every page (A4 is 595 points wide): the two columns
// of the sheet and of the key read one after the other.
QStringList HalfLines(const QString& pdf, bool right) {
  // The crop box is in points at pdftotext's default of 72 dots per inch. Half of 595 is rounded
  // up to 298, so the halves cover 0 to 298 and 298 to 596, over the full A4 height of 842.
  const QByteArray out =
      Run(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QStringLiteral("-x"), right ? "298" : "0",
           QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"), QStringLiteral("298"),
           QStringLiteral("-H"), QStringLiteral("842"), pdf, QStringLiteral("-")});
  // pdftotext ends a page with a form feed. Splitting there too keeps it from sticking to the
  // first line of the next page, where it would hide a heading from the tests on how a line
  // starts.
  return QString::fromUtf8(out).split(QRegularExpression(QStringLiteral("[\n\f]")));
}

// Reads the page at full width, so one line can hold text from both columns. That serves to look
// for a sentence, not to read systems back.
QString WholeText(const QString& pdf) {
  return QString::fromUtf8(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// --- Reading the sheet and the key back -------------------------------------------

struct SheetSystem {
  Eq first, second;
};

// The systems of the sheet pages of one half, by number. On a sheet page each number
// stands beside the second equation of its system.
std::map<int, SheetSystem> ReadSheet(const QStringList& lines) {
  // Matches the second equation with its number, such as "2.  5x-4y=7"; the pattern after it
  // matches the first equation, indented and alone on the line above.
  static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)\\.\\s+(\\S+)\\s*$"));
  static const QRegularExpression alone(QStringLiteral("^\\s+(\\S+)\\s*$"));
  std::map<int, SheetSystem> systems;
  // Starts at 1 because each candidate line is read together with the one above it.
  for (int i = 1; i < lines.size(); ++i) {
    // The key begins: its own pages, in either half.
    if (lines[i].startsWith(QStringLiteral("Corrigé")) ||
        lines[i].startsWith(QStringLiteral("Système "))) {
      // The space after "Système" in the test matters: the default title begins with "Systèmes"
      // and must not end the reading.
      break;
    }
    const QRegularExpressionMatch m = numbered.match(lines[i]);
    const QRegularExpressionMatch above = alone.match(lines[i - 1]);
    if (!m.hasMatch() || !above.hasMatch()) continue;
    bool ok1 = false;
    bool ok2 = false;
    const SheetSystem s{ReadEquation(above.captured(1), &ok1), ReadEquation(m.captured(2), &ok2)};
    // A pair goes in once both equations have been read. One that cannot be read leaves a gap,
    // which the callers notice by counting the systems.
    if (ok1 && ok2) systems[m.captured(1).toInt()] = s;
  }
  return systems;
}

// The key's blocks by number: the lines from "Système n" to the couple.
std::map<int, QStringList> ReadKey(const QStringList& lines) {
  // The heading carries the first equation on its own line, "Système 2   2x+3y=12", so that
  // equation becomes the first line of the block.
  static const QRegularExpression heading(QStringLiteral("^Système (\\d+)\\s+(\\S+)$"));
  std::map<int, QStringList> blocks;
  // 0 means outside a block; systems are numbered from 1.
  int current = 0;
  for (const QString& line : lines) {
    const QRegularExpressionMatch m = heading.match(line.trimmed());
    if (m.hasMatch()) {
      current = m.captured(1).toInt();
      blocks[current] = QStringList{m.captured(2)};
      continue;
    }
    if (current == 0) continue;
    // Runs of spaces become one, so the expected lines in CheckKey() can be written with single
    // spaces whatever the printed alignment.
    const QString simplified = line.simplified();
    if (!simplified.isEmpty()) blocks[current] << simplified;
    // The couple closes the block. What follows it, up to the next heading, is left out.
    if (simplified.startsWith(QStringLiteral("Le système a pour solution"))) current = 0;
  }
  return blocks;
}

// Checks one system's key line by line against this test's own solution.
// Returns an empty string when every step is right, else what is wrong.
QString CheckKey(const SheetSystem& s, const QStringList& key) {
  const Eq e1 = s.first;
  const Eq e2 = s.second;
  int i = 0;
  const auto next = [&]() { return i < key.size() ? key[i++] : QString(); };
  const auto expect = [&](const QString& expected, const char* what) -> QString {
    const QString got = next();
    if (got == expected) return {};
    return QStringLiteral("%1: attendu « %2 », lu « %3 »").arg(what, expected, got);
  };
#define STEP(expected, what)                          \
  do {                                                \
    const QString wrong = expect((expected), (what)); \
    if (!wrong.isEmpty()) return wrong;               \
  } while (false)

  // The solution by Cramer's rule.
  const Int det = e1.a * e2.b - e2.a * e1.b;
  if (det == 0) return QStringLiteral("système sans solution unique");
  const Int x = (e1.c * e2.b - e2.c * e1.b) / det;
  const Int y = (e1.a * e2.c - e2.a * e1.c) / det;
  if (e1.a * x + e1.b * y != e1.c || e2.a * x + e2.b * y != e2.c) {
    return QStringLiteral("solution non entière");
  }

  STEP(Text(e1), "équation 1");
  STEP(Text(e2), "équation 2");

  // The multipliers, then the sentence that says why.
  Int k1 = 1;
  Int k2 = 1;
  static const QRegularExpression multiply(
      QStringLiteral("^Je multiplie la (première|seconde) équation par (\\d+)\\.$"));
  QString line = next();
  if (line != QStringLiteral("Je ne multiplie aucune équation.")) {
    for (;;) {
      const QRegularExpressionMatch m = multiply.match(line);
      if (!m.hasMatch()) break;
      (m.captured(1) == QStringLiteral("première") ? k1 : k2) = m.captured(2).toLongLong();
      line = key.value(i);
      if (!multiply.match(line).hasMatch()) break;
      ++i;
    }
  }
  if (k1 < 1 || k2 < 1) return QStringLiteral("multiplicateurs illisibles");
  // The reason runs until the first rewritten equation.
  const Eq r1{k1 * e1.a, k1 * e1.b, k1 * e1.c};
  const Eq r2{k2 * e2.a, k2 * e2.b, k2 * e2.c};
  while (i < key.size() && key[i] != Text(r1)) ++i;
  if (i == key.size()) return "première équation multipliée absente : " + Text(r1);
  STEP(Text(r1), "première équation multipliée");
  STEP(Text(r2), "seconde équation multipliée");

  // Either operation may do when each cancels an unknown; the one chosen must.
  const QString operation = next();
  const bool adding = operation == QStringLiteral("J'additionne membre à membre.");
  if (!adding && operation != QStringLiteral("Je soustrais membre à membre.")) {
    return "opération illisible : " + operation;
  }
  if (adding ? !(r1.a + r2.a == 0 || r1.b + r2.b == 0) : !(r1.a == r2.a || r1.b == r2.b)) {
    return QStringLiteral("l'opération choisie ne fait disparaître aucune inconnue");
  }

  // The column: both lines term under term, the result under the rule.
  const Int sign = adding ? 1 : -1;
  const Int A = r1.a + sign * r2.a;
  const Int B = r1.b + sign * r2.b;
  const Int C = r1.c + sign * r2.c;
  const auto yTerm = [](Int b) { return (b > 0 ? "+" : "") + Num(b) + "y"; };
  STEP(Num(r1.a) + "x " + yTerm(r1.b) + " =" + Num(r1.c), "première ligne de la colonne");
  STEP(QString(adding ? "+ ( " : "- ( ") + Num(r2.a) + "x " + yTerm(r2.b) + " =" + Num(r2.c) + " )",
       "seconde ligne de la colonne");
  STEP(Num(A) + "x " + (B >= 0 ? "+" : "") + Num(B) + "y =" + Num(C), "résultat de la colonne");

  // The combined equation and the first unknown.
  const bool yRemains = A == 0;
  if (!yRemains && B != 0) return QStringLiteral("aucune inconnue n'a disparu");
  const Int R = yRemains ? B : A;
  const QString letter = yRemains ? "y" : "x";
  const QString coefficient = R == 1 ? "" : R == -1 ? "-" : Num(R);
  STEP(coefficient + letter + "=" + Num(C), "équation obtenue");
  const Int first = yRemains ? y : x;
  if (R * first != C) return QStringLiteral("équation obtenue fausse");
  if (R != 1 && R != -1) STEP(letter + "=" + Quotient(C, R), "division");
  // With R = 1 the equation obtained is the value already, written once.
  if (R != 1) STEP(letter + "=" + Num(first), "valeur");

  // Substitution into equation 1.
  STEP("Je remplace " + letter + " par sa valeur dans la première équation.", "substitution");
  const Int K = yRemains ? e1.b : e1.a;
  const Int U = yRemains ? e1.a : e1.b;
  const QString factor = first < 0 ? "(" + Num(first) + ")" : Num(first);
  STEP(yRemains
           ? Num(e1.a) + "x" + (e1.b > 0 ? "+" : "") + Num(e1.b) + " × " + factor + "=" + Num(e1.c)
           : Num(e1.a) + " × " + factor + (e1.b > 0 ? "+" : "") + Num(e1.b) + "y=" + Num(e1.c),
       "équation où l'on remplace");
  const QString term = Num(U) + (yRemains ? "x=" : "y=");
  const Int moved = -K * first;
  STEP(term + Num(e1.c) + (moved >= 0 ? "+" : "") + Num(moved), "terme qui change de membre");
  const Int sum = e1.c + moved;
  STEP(term + Num(sum), "somme");
  const QString other = yRemains ? "x" : "y";
  const Int otherValue = yRemains ? x : y;
  if (U * otherValue != sum) return QStringLiteral("somme fausse");
  STEP(other + "=" + Quotient(sum, U), "seconde division");
  STEP(other + "=" + Num(otherValue), "valeur de l'autre inconnue");
  STEP("Le système a pour solution le couple : (" + Num(x) + ";" + Num(y) + ")", "couple");
#undef STEP
  return {};
}

int PageCount(const QString& pdf) {
  // -1, which no page count equals, stands for a file that pdfinfo could not read.
  const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Pages count from 1. Giving the same number as first and last page limits the text to that page,
// so a blank one gives no words.
QString PageText(const QString& pdf, int page) {
  const QString number = QString::number(page);
  return QString::fromUtf8(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                                        QStringLiteral("-l"), number, pdf, QStringLiteral("-")}));
}

// The systems' numbers on a page of the sheet with where they stand, in
// points from the top left of the page, read from pdftotext's word boxes.
struct NumberAt {
  int number;
  // The left and top edges of the word's box; y grows down the page.
  double x, y;
};
// With -bbox pdftotext writes one element per word. The pattern keeps the words made of digits and
// a full stop, such as "12.", so a number is found when it stands as a word of its own. They come
// in the tool's order, not sorted by number.
std::vector<NumberAt> NumbersOnPage(const QString& pdf, int page) {
  const QString n = QString::number(page);
  const QString html = QString::fromUtf8(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                        QStringLiteral("-l"), n, pdf, QStringLiteral("-")}));
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>(\\d+)\\.</word>"));
  std::vector<NumberAt> numbers;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    numbers.push_back({m.captured(3).toInt(), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return numbers;
}

// Empty when the file cannot be opened, so two missing files would compare equal.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a system with the program's own reader. One that is refused becomes a default Exercise, so
// a slip in a test's text shows up later as a wrong sheet.
exercise::Exercise Typed(const char* first, const char* second) {
  const exercise::SystemReading reading = exercise::ReadSystem(first, second);
  return reading.exercise.value_or(exercise::Exercise{});
}

// Counts hidden and system files as well, so a temporary file with a leading dot is seen.
// Subfolders do not count.
bool HasFiles(const QDir& dir) {
  return !dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

}  // namespace

class WorksheetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The tools are part of the set-up: a missing one is a failure, not a skip.
    for (const QString& tool : {QStringLiteral("pdftotext"), QStringLiteral("pdftoppm")}) {
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
               qPrintable(tool + " manque : lancez scripts/setup.sh (paquet poppler-utils)"));
    }
  }

  // The counts include both ends of the accepted range, 1 and 40, and the last seed is the largest
  // a 64-bit unsigned number can hold.
  void sheetAndKeyAgreeWithAnIndependentSolution_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("level");
    QTest::addColumn<qulonglong>("seed");
    QTest::newRow("one system, level 1") << 1 << 1 << qulonglong(7);
    QTest::newRow("twelve, level 2") << 12 << 2 << qulonglong(42);
    QTest::newRow("forty, level 3") << 40 << 3 << qulonglong(2024);
    QTest::newRow("forty, level 1, a huge seed") << 40 << 1 << qulonglong(0xFFFFFFFFFFFFFFFFull);
  }

  void sheetAndKeyAgreeWithAnIndependentSolution() {
    QFETCH(int, count);
    QFETCH(int, level);
    QFETCH(qulonglong, seed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    render::WorksheetOptions options;
    options.count = count;
    options.level = *exercise::LevelFromNumber(level);
    options.seed = seed;
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));

    const QStringList left = HalfLines(pdf, false);
    const QStringList right = HalfLines(pdf, true);
    std::map<int, SheetSystem> sheet = ReadSheet(left);
    sheet.merge(ReadSheet(right));
    QCOMPARE(int(sheet.size()), count);
    QCOMPARE(sheet.begin()->first, 1);
    QCOMPARE(sheet.rbegin()->first, count);
    std::map<int, QStringList> key = ReadKey(left);
    key.merge(ReadKey(right));
    QCOMPARE(int(key.size()), count);
    for (const auto& [number, system] : sheet) {
      const auto block = key.find(number);
      QVERIFY2(block != key.end(), qPrintable(QStringLiteral("corrigé %1 absent").arg(number)));
      const QString wrong = CheckKey(system, block->second);
      QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("système %1 : %2\n%3")
                                               .arg(number)
                                               .arg(wrong, block->second.join('\n'))));
    }

    // What a teacher prints again: the title, the pupil's fields, the level
    // and the seed in small print.
    const QString text = WholeText(pdf);
    QVERIFY(text.contains(QStringLiteral("Systèmes d'équations — méthode de combinaison")));
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("Nom\\s:\\s+Prénom\\s:\\s*\n\\s*Classe\\s:\\s+Date\\s:"))));
    QVERIFY(text.contains(QStringLiteral("graine %1").arg(seed)));
    QVERIFY(text.contains(QString::fromStdString(exercise::LevelName(options.level))));

    // The first page as a picture: A4 upright, with ink on it.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), 248);  // 210 mm at 30 dots per inch
    QCOMPARE(image.height(), 351);
    int dark = 0;
    for (int yPixel = 0; yPixel < image.height(); ++yPixel) {
      for (int xPixel = 0; xPixel < image.width(); ++xPixel) {
        dark += qGray(image.pixel(xPixel, yPixel)) < 160 ? 1 : 0;
      }
    }
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
  }

  void sameSeedAndLevelGiveTheSameSheet() {
    QTemporaryDir dir;
    render::WorksheetOptions options;
    options.count = 8;
    options.seed = 99;
    options.level = exercise::Level::Two;
    QString error;
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    const QString b = dir.filePath(QStringLiteral("b.pdf"));
    const QString c = dir.filePath(QStringLiteral("c.pdf"));
    QVERIFY2(render::WriteWorksheetPdf(options, a, &error), qPrintable(error));
    QVERIFY2(render::WriteWorksheetPdf(options, b, &error), qPrintable(error));
    options.seed = 100;
    QVERIFY2(render::WriteWorksheetPdf(options, c, &error), qPrintable(error));
    const QString textA = WholeText(a);
    QVERIFY(!textA.isEmpty());
    QCOMPARE(WholeText(b), textA);
    QVERIFY(WholeText(c) != textA);
  }

  void withoutKeyAndWithATitle() {
    QTemporaryDir dir;
    render::WorksheetOptions options;
    options.count = 10;
    options.withKey = false;
    options.title = QStringLiteral("4e B — révisions du contrôle");
    const QString pdf = dir.filePath(QStringLiteral("sans-corrige.pdf"));
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    const QString text = WholeText(pdf);
    QVERIFY(text.contains(options.title));
    QVERIFY(!text.contains(QStringLiteral("Corrigé")));
    QVERIFY(!text.contains(QStringLiteral("Système 1")));
    std::map<int, SheetSystem> sheet = ReadSheet(HalfLines(pdf, false));
    sheet.merge(ReadSheet(HalfLines(pdf, true)));
    QCOMPARE(int(sheet.size()), 10);
  }

  void aLongTitleIsCutAndAnEmptyOneIsTheDefault() {
    QTemporaryDir dir;
    render::WorksheetOptions options;
    options.count = 2;
    options.title = QString(200, QLatin1Char('a'));
    const QString pdf = dir.filePath(QStringLiteral("titre.pdf"));
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    // One unbroken word: it breaks across lines instead of leaving the page.
    QString text = WholeText(pdf);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY(text.contains(QString(render::kWorksheetTitleMax - 1, QLatin1Char('a')) +
                          QStringLiteral("…")));
    QVERIFY(!text.contains(QString(render::kWorksheetTitleMax, QLatin1Char('a'))));
    options.title = QStringLiteral("  \n ");
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    QVERIFY(WholeText(pdf).contains(render::WorksheetOptions().title));
  }

  void refusalsLeaveNoFile_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("expected");
    // 0 and 41 stand just outside the accepted range. The last column is a piece of the message to
    // look for, not the whole of it.
    QTest::newRow("no system") << 0 << "fiche.pdf"
                               << "entre 1 et 40";
    QTest::newRow("41 systems") << 41 << "fiche.pdf"
                                << "entre 1 et 40";
    // The reason is the program's own French, not the system's message.
    QTest::newRow("folder missing") << 5 << "absent/fiche.pdf"
                                    << "absent\u00a0» n'existe pas";
    QTest::newRow("under a plain file") << 5 << "plain.txt/fiche.pdf"
                                        << "plain.txt\u00a0» est un fichier, pas un dossier";
    QTest::newRow("a folder") << 5 << "folder"
                              << "dossier";
  }

  void refusalsLeaveNoFile() {
    QFETCH(int, count);
    QFETCH(QString, relativePath);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    render::WorksheetOptions options;
    options.count = count;
    const QString path = dir.filePath(relativePath);
    QString error;
    QVERIFY(!render::WriteWorksheetPdf(options, path, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(!QFileInfo(path).isFile());
    // Nothing else either: no temporary file left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("plain.txt")});
    QVERIFY(!HasFiles(QDir(dir.filePath(QStringLiteral("folder")))));
  }

  // The pupil's pages and the key's are numbered apart; printed on both
  // sides, the key starts on a sheet of its own.
  void pagesAreNumberedApartAndTheKeyStartsASheet_data() {
    QTest::addColumn<bool>("twoSided");
    QTest::newRow("two-sided") << true;
    QTest::newRow("one side") << false;
  }

  void pagesAreNumberedApartAndTheKeyStartsASheet() {
    QFETCH(bool, twoSided);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    render::WorksheetOptions options;
    options.count = 10;  // three pupil's pages at the normal room
    options.level = exercise::Level::Two;
    options.seed = 3;
    options.twoSided = twoSided;
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    const int pages = PageCount(pdf);
    int page = 1;
    int pupil = 0;
    for (; page <= pages; ++page) {
      const QString text = PageText(pdf, page);
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("(?<!— )page (\\d+) sur (\\d+)")).match(text);
      if (!m.hasMatch() || text.contains(QStringLiteral("Corrigé"))) break;
      QCOMPARE(m.captured(1).toInt(), page);
      pupil = m.captured(2).toInt();
    }
    QCOMPARE(pupil, 3);
    QCOMPARE(page, 4);
    if (twoSided) {
      // The back of page 3 is blank: no text at all.
      QCOMPARE(PageText(pdf, page).trimmed(), QString());
      ++page;
    }
    QCOMPARE((page - 1) % 2, twoSided ? 0 : 1);
    const int key = pages - page + 1;
    QVERIFY(key >= 1);
    for (int k = 1; k <= key; ++k, ++page) {
      const QString text = PageText(pdf, page);
      QVERIFY2(text.contains(QStringLiteral("Corrigé — page %1 sur %2").arg(k).arg(key)),
               qPrintable(text.right(200)));
    }
  }

  // The room under each system as asked, and the systems shared evenly
  // between the pages: no page with a lone system when two can go together.
  void roomPerOptionAndPagesFilledEvenly_data() {
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("leastRowMm");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("compact, 9") << int(render::WorkSpace::Compact) << 9 << 2 << 60.0
                                << QList<int>{5, 4};
    QTest::newRow("compact, 14") << int(render::WorkSpace::Compact) << 14 << 2 << 60.0
                                 << QList<int>{6, 8};
    QTest::newRow("normal, 10") << int(render::WorkSpace::Normal) << 10 << 2 << 100.0
                                << QList<int>{4, 3, 3};
    QTest::newRow("normal, 5") << int(render::WorkSpace::Normal) << 5 << 2 << 100.0
                               << QList<int>{3, 2};
    QTest::newRow("large, 5") << int(render::WorkSpace::Large) << 5 << 1 << 125.0
                              << QList<int>{1, 2, 2};
  }

  void roomPerOptionAndPagesFilledEvenly() {
    QFETCH(int, space);
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(double, leastRowMm);
    QFETCH(QList<int>, perPage);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    render::WorksheetOptions options;
    options.count = count;
    options.seed = 11;
    options.space = static_cast<render::WorkSpace>(space);
    options.withKey = false;
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    QCOMPARE(PageCount(pdf), int(perPage.size()));
    const double pointsPerMm = 72 / 25.4;
    int expectedNumber = 1;
    for (int page = 1; page <= int(perPage.size()); ++page) {
      std::vector<NumberAt> numbers = NumbersOnPage(pdf, page);
      std::sort(numbers.begin(), numbers.end(),
                [](const NumberAt& l, const NumberAt& r) { return l.number < r.number; });
      QCOMPARE(int(numbers.size()), perPage[page - 1]);
      for (const NumberAt& at : numbers) QCOMPARE(at.number, expectedNumber++);
      // Side by side in `columns`; one row under the other at least the room asked.
      for (std::size_t i = 0; i + columns < numbers.size(); ++i) {
        const double gap = numbers[i + columns].y - numbers[i].y;
        QVERIFY2(gap >= leastRowMm * pointsPerMm,
                 qPrintable(QStringLiteral("%1 mm entre les systèmes %2 et %3")
                                .arg(gap / pointsPerMm)
                                .arg(numbers[i].number)
                                .arg(numbers[i + columns].number)));
        QCOMPARE(numbers[i + columns].x, numbers[i].x);
      }
    }
  }

  // Three systems on a page of two columns: the third's cell takes the whole
  // width, the bottom right quarter is not left empty. Its frame's bottom
  // edge is looked for, in the picture, under the right-hand column.
  void aLastRowShortOfCellsTakesTheWholeWidth() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trois.pdf"));
    render::WorksheetOptions options;
    options.count = 3;
    options.seed = 11;
    options.space = render::WorkSpace::Normal;
    options.withKey = false;
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    QCOMPARE(PageCount(pdf), 1);
    std::vector<NumberAt> numbers = NumbersOnPage(pdf, 1);
    QCOMPARE(int(numbers.size()), 3);
    const QString prefix = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    double third = 0;
    for (const NumberAt& at : numbers) {
      if (at.number == 3) third = at.y;
    }
    // At 72 dots per inch a pixel is a PDF point.
    const int x = image.width() * 3 / 4;
    int frame = 0;
    for (int y = int(third); y < image.height(); ++y) frame += qGray(image.pixel(x, y)) < 230;
    QVERIFY2(frame > 0, "le quart en bas à droite de la page est vide");
  }

  // The teacher's systems come first, as typed, the others drawn after them;
  // a sheet of typed systems only names no level.
  void typedSystemsComeFirst() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    render::WorksheetOptions options;
    options.count = 3;
    options.seed = 5;
    options.plotsInKey = true;
    options.typed = {Typed("3x+5y=-9", "6x-7y=33"), Typed("2x+3y=12", "5x-4y=7")};
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    std::map<int, SheetSystem> sheet = ReadSheet(HalfLines(pdf, false));
    sheet.merge(ReadSheet(HalfLines(pdf, true)));
    QCOMPARE(int(sheet.size()), 3);
    QCOMPARE(Text(sheet[1].first), QStringLiteral("3x+5y=-9"));
    QCOMPARE(Text(sheet[1].second), QStringLiteral("6x-7y=33"));
    QCOMPARE(Text(sheet[2].first), QStringLiteral("2x+3y=12"));
    const QString text = WholeText(pdf);
    QVERIFY(text.contains(QStringLiteral("graine 5")));
    // The key's plots label each meeting point with its couple.
    // (pdftotext writes the no-break space as a space.)
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\(2\\s; -3\\)"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\(3\\s; 2\\)"))));

    options.count = 2;
    options.plotsInKey = false;
    QVERIFY2(render::WriteWorksheetPdf(options, pdf, &error), qPrintable(error));
    const QString typedOnly = WholeText(pdf);
    QVERIFY(typedOnly.contains(QStringLiteral("Systèmes choisis par l'enseignant")));
    QVERIFY(!typedOnly.contains(QStringLiteral("graine")));
    QVERIFY(!typedOnly.contains(QRegularExpression(QStringLiteral("\\(2\\s; -3\\)"))));

    // More typed systems than the sheet holds is refused.
    options.count = 1;
    QVERIFY(!render::WriteWorksheetPdf(options, pdf, &error));
    QVERIFY2(error.contains(QStringLiteral("augmentez le nombre")), qPrintable(error));
  }

  // The seam for a sheet made for one pupil: systems chosen elsewhere, the
  // pupil's name on the name line.
  void aSheetOfSystemsChosenElsewhereForOnePupil() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("eleve.pdf"));
    render::WorksheetOptions options;
    options.pupil = QStringLiteral("Léa Martin");
    options.withKey = false;
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, {Typed("2x+3y=12", "5x-4y=7")}, pdf, &error),
             qPrintable(error));
    const QString text = WholeText(pdf);
    // One line with the name as typed, no empty first-name line beside it.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Élève\\s:\\s+Léa Martin"))),
             qPrintable(text.left(400)));
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("(Nom|Prénom)\\s:"))),
             qPrintable(text.left(400)));
    std::map<int, SheetSystem> sheet = ReadSheet(HalfLines(pdf, false));
    QCOMPARE(int(sheet.size()), 1);
    QCOMPARE(Text(sheet[1].second), QStringLiteral("5x-4y=7"));
  }

  void aListOfTypedSystemsIsReadLineByLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("systems");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("seconde");
    QTest::newRow("one a line, comments and blank lines")
        << "# contrôle du mardi\n3x+5y=-9 ; 6x-7y=33\n\n  2x+3y=12;5x−4y=7  # manuel p. 42\n"
        << 2 << 0 << QString() << false;
    QTest::newRow("two lines for one system")
        << "3x+5y=-9\n6x-7y=33\nx+2y=4 ; 3x-y=5" << 2 << 0 << QString() << false;
    QTest::newRow("proportional, named by its line")
        << "3x+5y=-9 ; 6x-7y=33\n# rien\n2x+4y=6 ; x+2y=3" << 0 << 3
        << "Ligne 3\u00a0: ce système ne convient pas, car les deux équations sont "
           "proportionnelles"
        << false;
    QTest::newRow("the second of two lines at fault")
        << "3x+5y=-9\n6x-7=33" << 0 << 2 << "Ligne 2\u00a0: la seconde équation ne convient pas"
        << false;
    QTest::newRow("an equation left alone")
        << "3x+5y=-9 ; 6x-7y=33\n2x+3y=12" << 0 << 2
        << "Ligne 2\u00a0: la seconde équation de ce système manque" << false;
    QTest::newRow("two semicolons")
        << "3x+5y=-9 ; 6x-7y=33 ; x+y=2" << 0 << 1 << "Ligne 1\u00a0: " << false;
    QTest::newRow("nothing but comments") << "# rien\n\n" << 0 << 0 << QString() << false;
    // At seconde the notebook's reader: every system of the chapter, and
    // still a line named for what it cannot read.
    QTest::newRow("seconde: no solution, infinitely many, textbook forms")
        << "2x+4y=6 ; x+2y=3\n2x + 4y = 6 ; x + 2y = 5\nx/2 + y = 3\n0,5x − y = 1\n"
           "3(x − 1) + y = 4 ; y = 2x − 3"
        << 4 << 0 << QString() << true;
    QTest::newRow("seconde: the second of two lines at fault")
        << "2x = 3y + 1\nxy = 1" << 0 << 2 << "Ligne 2\u00a0: seconde équation\u00a0: un produit"
        << true;
    QTest::newRow("seconde: the first of two lines at fault")
        << "x + y = 2 ; x - y = 0\nx² = 1\nx + y = 2" << 0 << 2
        << "Ligne 2\u00a0: première équation" << true;
    QTest::newRow("seconde: an equation left alone")
        << "x/2 + y = 3" << 0 << 1 << "Ligne 1\u00a0: la seconde équation de ce système manque"
        << true;
  }

  void aListOfTypedSystemsIsReadLineByLine() {
    QFETCH(QString, text);
    QFETCH(int, systems);
    QFETCH(int, line);
    QFETCH(QString, refusal);
    QFETCH(bool, seconde);
    const render::SystemListReading reading = render::ReadSystemList(text, seconde);
    QCOMPARE(int(reading.written.size()), systems);
    // The guided systems only where the guided reader read them.
    QCOMPARE(int(reading.systems.size()), seconde ? 0 : systems);
    QCOMPARE(reading.line, line);
    if (refusal.isEmpty()) {
      QCOMPARE(reading.refusal, QString());
    } else {
      QVERIFY2(reading.refusal.startsWith(refusal), qPrintable(reading.refusal));
    }
  }

  // A teacher regenerates a sheet exactly: the same options, the same bytes.
  void theSameOptionsGiveTheSameBytes() {
    QTemporaryDir dir;
    render::WorksheetOptions options;
    options.count = 6;
    options.seed = 2024;
    options.plotsInKey = true;
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    const QString b = dir.filePath(QStringLiteral("b.pdf"));
    QString error;
    QVERIFY2(render::WriteWorksheetPdf(options, a, &error), qPrintable(error));
    QVERIFY2(render::WriteWorksheetPdf(options, b, &error), qPrintable(error));
    QVERIFY(!Bytes(a).isEmpty());
    QVERIFY(Bytes(a) == Bytes(b));
    // The date a reader shows is the conventional first of January 2000,
    // as the README says: no made-up date passes for the day it was written.
    const QString info =
        QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), a}));
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("CreationDate:\\s+2000-01-01T00:00:00"))),
        qPrintable(info));
    options.seed = 2025;
    QVERIFY2(render::WriteWorksheetPdf(options, b, &error), qPrintable(error));
    QVERIFY(Bytes(a) != Bytes(b));
  }

  void aRefusalKeepsAnEarlierSheet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    QFile earlier(pdf);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the sheet printed last week");
    earlier.close();
    render::WorksheetOptions options;
    options.count = 41;
    QString error;
    QVERIFY(!render::WriteWorksheetPdf(options, pdf, &error));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("the sheet printed last week"));
  }

  // At seconde, a pupil's sheet is made from the notebook's skills: a pupil
  // whose first reductions were wrong on every page, the rest right, gets
  // systems with fractional solutions only; a pupil with no notebook work a
  // plain sheet of the level, and the teacher is told.
  void aPupilsSecondeSheetIsMadeFromTheNotebooksSkills() {
    std::vector<storage::Event> events;
    for (int page = 0; page < 4; ++page) {
      for (int i = 0; i < mastery::kNotebookSkillCount; ++i) {
        const auto skill = static_cast<mastery::NotebookSkill>(i);
        storage::Event event;
        event.exerciseId = "page" + std::to_string(page);
        event.kind = storage::EventKind::Answer;
        event.row = mastery::NotebookRowKey(skill);
        const bool wrong = skill == mastery::NotebookSkill::Reduce;
        event.verdict = wrong ? storage::Verdict::Mistake : storage::Verdict::Accepted;
        event.diagnosis = wrong ? "fraction-addition" : "";
        event.pupilName = "Inès Dupont";
        events.push_back(event);
      }
    }
    render::WorksheetOptions options;
    options.seconde = true;
    options.count = 8;
    options.seed = 12;
    // The teacher's own system first, as written, though it has no solution.
    options.typedSeconde = {{QStringLiteral("2x + 4y = 6"), QStringLiteral("x + 2y = 5")}};
    const auto equations = [](const sheets::PupilSheetMade& made) {
      return render::WorksheetEquations(made.sheet.options, made.sheet.systems);
    };
    const sheets::PupilSheetMade made = sheets::SheetForPupil(options, "ines dupont", events, {});
    QVERIFY(made.fromRecord);
    QCOMPARE(made.notice, QString());
    auto written = equations(made);
    QCOMPARE(int(written.size()), 8);
    QCOMPARE(written.front(), options.typedSeconde.front());
    written.erase(written.begin());
    for (const auto& [first, second] : written) {
      std::string refusal;
      const auto page =
          notebook::Page::FromText(first.toStdString(), second.toStdString(), &refusal);
      QVERIFY2(page, refusal.c_str());
      const notebook::Solution& s = page->solution();
      QVERIFY2(s.kind == notebook::SolutionKind::One && (s.x.get_den() != 1 || s.y.get_den() != 1),
               qPrintable(first + " ; " + second));
    }
    QVERIFY(equations(sheets::SheetForPupil(options, "Inès Dupont", events, {})).back() ==
            written.back());

    std::vector<storage::Event> guidedOnly(1);
    guidedOnly[0].kind = storage::EventKind::Answer;
    guidedOnly[0].row = "column";
    guidedOnly[0].verdict = storage::Verdict::Mistake;
    const sheets::PupilSheetMade plain =
        sheets::SheetForPupil(options, "Inès Dupont", guidedOnly, {});
    QVERIFY(!plain.fromRecord);
    QCOMPARE(plain.notice,
             QStringLiteral("Aucune ligne du cahier enregistrée pour «\u00a0Inès Dupont\u00a0» sur "
                            "cet ordinateur\u00a0: la fiche est tirée au niveau seconde."));
    QCOMPARE(int(equations(plain).size()), 8);
    QVERIFY(equations(plain).back() != written.back());
  }

  // A problem sheet made for a pupil who reverses relations: a sentence to
  // translate that compares the quantities in every problem; two pupils
  // with the same record get their own problems; nothing recorded, the
  // bank's order and a notice.
  void aPupilsProblemSheetIsMadeFromTheProblemSkills() {
    std::vector<storage::Event> events;
    for (int problem = 0; problem < 3; ++problem) {
      for (const auto& [row, verdict] : std::vector<std::pair<const char*, storage::Verdict>>{
               {"choose_unknowns", storage::Verdict::Accepted},
               {"translate_sentence", storage::Verdict::Mistake},
               {"translate_sentence", storage::Verdict::Accepted},
               {"translate_sentence", storage::Verdict::Accepted},
               {"answer_question", storage::Verdict::Accepted}}) {
        storage::Event event;
        event.exerciseId = "problem" + std::to_string(problem);
        event.kind = storage::EventKind::Answer;
        event.row = row;
        event.verdict = verdict;
        events.push_back(event);
      }
    }
    render::WorksheetOptions options;
    options.count = 6;
    options.seed = 8;
    const render::PupilProblemSheet made =
        render::ProblemSheetForPupil(options, "Inès Dupont", events);
    QVERIFY(made.fromRecord);
    QCOMPARE(int(made.problems.size()), 6);
    std::set<std::string> keys;
    for (const problems::Problem& problem : made.problems) {
      QVERIFY2(mastery::ProblemStresses(problem, problems::Skill::TranslateSentence),
               problem.key.c_str());
      keys.insert(problem.key);
    }
    QCOMPARE(int(keys.size()), 6);
    const render::PupilProblemSheet other =
        render::ProblemSheetForPupil(options, "Léa Martin", events);
    QVERIFY(problems::Statement(other.problems[0]) != problems::Statement(made.problems[0]));
    const render::PupilProblemSheet none = render::ProblemSheetForPupil(options, "Léa Martin", {});
    QVERIFY(!none.fromRecord);
    QVERIFY(!none.notice.isEmpty());
    bool plain = false;
    for (const problems::Problem& problem : none.problems) {
      plain = plain || !mastery::ProblemStresses(problem, problems::Skill::TranslateSentence);
    }
    QVERIFY(plain);
  }

  // Two pupils' problem sheets in one PDF: each pupil's pages begin a sheet
  // of paper with the name and are numbered apart in the same footer as the
  // systems' sheets, then the keys, each headed with its pupil, in the same
  // order and numbered apart too.
  void twoPupilsProblemSheetsInOnePdfAreNumberedApart() {
    render::WorksheetOptions options;
    options.count = 5;  // more than a page at the normal room
    options.seed = 4;
    std::vector<render::PupilProblemSheet> sheets;
    for (const char* name : {"Élodie Martin", "Zoé Bernard"}) {
      sheets.push_back(render::ProblemSheetForPupil(options, QString::fromUtf8(name), {}));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("classe.pdf"));
    QString error;
    QVERIFY2(render::WriteProblemSheetsPdf(sheets, pdf, &error), qPrintable(error));

    // Each part read back as it runs: whose it is, and its pages' numbers.
    struct Part {
      QString heading;
      QList<int> numbers;
      int pages = 0;
      int firstPage = 0;
    };
    std::vector<Part> parts;
    static const QRegularExpression footer(
        QStringLiteral("(Corrigé — )?page (\\d+) sur (\\d+)\\s*$"));
    static const QRegularExpression heading(
        QStringLiteral("(Élève|Corrigé —)[\\s\\x{a0}:]+(\\S+ \\S+)"));
    for (int page = 1; page <= PageCount(pdf); ++page) {
      const QString text = PageText(pdf, page).trimmed();
      if (text.isEmpty()) continue;  // the blank back of a sheet
      QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\bPage \\d"))),
               qPrintable(text.right(100)));
      const QRegularExpressionMatch number = footer.match(text);
      QVERIFY2(number.hasMatch(), qPrintable(text.right(100)));
      QVERIFY(text.contains(QStringLiteral("Problèmes · graine 4")));
      // No page holds its footer alone.
      QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Problème \\d"))), qPrintable(text));
      if (number.captured(2).toInt() == 1) {
        const QRegularExpressionMatch head = heading.match(text);
        QVERIFY2(head.hasMatch(), qPrintable(text.left(200)));
        parts.push_back({head.captured(1) + QLatin1Char(' ') + head.captured(2),
                         {},
                         number.captured(3).toInt(),
                         page});
      }
      QVERIFY(!parts.empty());
      QCOMPARE(number.captured(1).isEmpty(), parts.back().heading.startsWith("Élève"));
      QCOMPARE(number.captured(3).toInt(), parts.back().pages);
      parts.back().numbers << number.captured(2).toInt();
    }
    const QStringList order = {
        QStringLiteral("Élève Élodie Martin"), QStringLiteral("Élève Zoé Bernard"),
        QStringLiteral("Corrigé — Élodie Martin"), QStringLiteral("Corrigé — Zoé Bernard")};
    QCOMPARE(int(parts.size()), int(order.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      QCOMPARE(parts[i].heading, order[int(i)]);
      QList<int> expected;
      for (int k = 1; k <= parts[i].pages; ++k) expected << k;
      QCOMPARE(parts[i].numbers, expected);
      // Printed on both sides, every part begins a sheet of paper.
      QCOMPARE(parts[i].firstPage % 2, 1);
    }
    QVERIFY2(parts[0].pages > 1, "the sheet was meant to take more than one page");
  }

  // At seconde, --graphes draws under the notebook's keys too, and says in
  // words what the lines show: meeting in a fractional point, parallel, or
  // one line.
  void theChaptersKeysDrawTheirLinesTruthfully() {
    QTemporaryDir dir;
    render::WorksheetOptions options;
    options.seconde = true;
    options.count = 3;
    options.keyMethod = notebook::Method::Substitution;
    options.typedSeconde = {{QStringLiteral("2x + 4y = 6"), QStringLiteral("x + 2y = 5")},
                            {QStringLiteral("2x + 4y = 6"), QStringLiteral("x + 2y = 3")},
                            {QStringLiteral("2x + y = 5"), QStringLiteral("4x − 3y = 7")}};
    const QString pdf = dir.filePath(QStringLiteral("graphes.pdf"));
    const auto text = [&] {
      QString error;
      if (!render::WriteWorksheetPdf(options, pdf, &error)) return error;
      return QString::fromUtf8(Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
          .simplified();
    };
    const QStringList captions = {
        QStringLiteral("Les droites sont parallèles\u00a0: le système n'a pas de solution."),
        QStringLiteral("Les deux équations sont celles d'une même droite\u00a0: le système a "
                       "une infinité de solutions."),
        QStringLiteral("Les droites se coupent au point (11/5\u00a0; 3/5).")};
    const QString without = text();
    for (const QString& caption : captions)
      QVERIFY2(!without.contains(caption), qPrintable(without));
    options.plotsInKey = true;
    const QString with = text();
    for (const QString& caption : captions) {
      QVERIFY2(with.contains(caption.simplified()), qPrintable(with));
    }
    // The meeting point's couple is written on the plot itself too.
    QCOMPARE(with.count(QStringLiteral("(11/5 ; 3/5)")), 3);
  }
};

// Supplies main() and the application object. The class is declared in this .cpp, so its moc
// output has to be included below.
QTEST_MAIN(WorksheetTest)
#include "worksheet_test.moc"
