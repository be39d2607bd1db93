// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/session_record.h"

#include <algorithm>
#include <cstdio>

#include "documents/csv.h"
#include "exercise/texts.h"

namespace exercise {

namespace {

constexpr int kFirstStep = static_cast<int>(Row::Multipliers);
constexpr const char kTyped[] = "système saisi";
constexpr const char kNoDiagnosis[] = "sans diagnostic";
constexpr const char kYes[] = "oui";
constexpr const char kNo[] = "non";
// Between two diagnoses of one step: a line break would be a second line in
// a spreadsheet's cell and a ";" a second cell in a plain reader.
constexpr const char kDiagnosisSeparator[] = " | ";

// The headers put a no-break space before ":" and inside « », as French
// does. The fixed columns, then four groups of one column per step.
const std::vector<std::string>& FixedColumns() {
  static const std::vector<std::string> columns = {"Élève",
                                                   "Classe",
                                                   "N°",
                                                   "Système",
                                                   "Niveau",
                                                   "Début",
                                                   "Fin",
                                                   "Durée (s)",
                                                   "«\u00a0Bravo\u00a0!\u00a0» atteint",
                                                   "Erreurs (total)",
                                                   "Refus pour l'écriture (total)",
                                                   "Indices (total)"};
  return columns;
}
constexpr const char kMistakesPrefix[] = "Erreurs\u00a0: ";
constexpr const char kWritingsPrefix[] = "Écriture\u00a0: ";
constexpr const char kHintsPrefix[] = "Indices\u00a0: ";
constexpr const char kDiagnosesPrefix[] = "Diagnostics\u00a0: ";

std::vector<std::string> Header() {
  std::vector<std::string> header = FixedColumns();
  for (const char* prefix : {kMistakesPrefix, kWritingsPrefix, kHintsPrefix, kDiagnosesPrefix}) {
    for (int row = kFirstStep; row < kRowCount; ++row) {
      header.push_back(prefix + std::string(RowName(static_cast<Row>(row))));
    }
  }
  // Then the refusals on no guided step, by what they were at: the
  // notebook's lines (the solving, in a problem) and a problem's steps.
  for (const char* prefix : {kMistakesPrefix, kDiagnosesPrefix}) {
    for (int step = 0; step < kLineStepCount; ++step) {
      header.push_back(prefix + std::string(step == 0
                                                ? "lignes du cahier ou de la résolution"
                                                : LineStepName(static_cast<LineStep>(step), true)));
    }
  }
  return header;
}

// The diagnoses of a step in one cell.
std::string DiagnosesCell(const StepRecord& step) {
  std::string cell;
  for (const std::string& kind : step.diagnoses) {
    if (!cell.empty()) cell += kDiagnosisSeparator;
    cell += kind.empty() ? kNoDiagnosis : kind;
  }
  return cell;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool ParseCount(const std::string& text, int& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::vector<std::string> SplitDiagnoses(const std::string& cell) {
  std::vector<std::string> parts;
  if (cell.empty()) return parts;
  const std::string separator = kDiagnosisSeparator;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = cell.find(separator, from);
    std::string part = cell.substr(from, at == std::string::npos ? std::string::npos : at - from);
    parts.push_back(part == kNoDiagnosis ? std::string() : part);
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return parts;
}

}  // namespace

void SessionRecord::Start(const Exercise& system, std::optional<Level> level, std::int64_t timeMs,
                          bool adapted) {
  if (!exercises_.empty() && !exercises_.back().endMs) exercises_.back().endMs = timeMs;
  ExerciseRecord record;
  record.system = system;
  // Only the system belongs to the record, not the pupil's choices.
  record.system.k1 = record.system.k2 = 0;
  record.system.adding = record.system.yRemains = false;
  record.level = level;
  record.adapted = adapted && level.has_value();
  record.startMs = timeMs;
  exercises_.push_back(record);
}

const char* LineStepName(LineStep step, bool problem) {
  switch (step) {
    case LineStep::Lines:
      return problem ? "lignes de la résolution" : "lignes du cahier";
    case LineStep::Unknowns:
      return "choix des inconnues";
    case LineStep::Equations:
      return "équations du système";
    case LineStep::Answer:
      break;
  }
  return "phrase de réponse";
}

void SessionRecord::Start(const std::string& written, std::int64_t timeMs) {
  Start(Exercise{}, std::nullopt, timeMs);
  exercises_.back().written = written;
}

void SessionRecord::ShowWritten(const std::string& written) {
  if (!exercises_.empty()) exercises_.back().written = written;
}

void SessionRecord::Refuse(Row row, const std::string& diagnosis, Refusal why) {
  if (row != Row::None) Count(row, diagnosis, why);
}

void SessionRecord::RefuseLine(const std::string& diagnosis, Refusal why, LineStep step) {
  // A notebook's lines are kept on the one row no guided step uses.
  Count(Row::None, diagnosis, why, step);
}

void SessionRecord::MarkProblem() {
  if (!exercises_.empty()) exercises_.back().problem = true;
}

void SessionRecord::MarkDrawnAs(const std::string& drawnAs) {
  if (!exercises_.empty()) exercises_.back().drawnAs = drawnAs;
}

void SessionRecord::Count(Row row, const std::string& diagnosis, Refusal why,
                          std::optional<LineStep> line) {
  // After "Bravo !" the exercise is won: an answer typed again to see the
  // box once more is no difficulty of the step.
  if (exercises_.empty() || exercises_.back().bravo) return;
  ExerciseRecord& ex = exercises_.back();
  // The kinds are joined into one cell of the CSV, which holds one line.
  std::string kind = diagnosis;
  for (char& c : kind) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  for (StepRecord* step : {&ex.steps[static_cast<int>(row)],
                           line ? &ex.lineSteps[static_cast<int>(*line)] : nullptr}) {
    if (!step) continue;
    ++(why == Refusal::Writing ? step->writings : step->mistakes);
    step->diagnoses.push_back(kind);
  }
}

void SessionRecord::Hint(Row row) {
  if (row != Row::None) HintAt(row);
}

void SessionRecord::HintLine(LineStep step) {
  if (exercises_.empty() || exercises_.back().bravo) return;
  HintAt(Row::None);
  ++exercises_.back().lineSteps[static_cast<int>(step)].hints;
}

void SessionRecord::HintAt(Row row) {
  if (exercises_.empty() || exercises_.back().bravo) return;
  ++exercises_.back().steps[static_cast<int>(row)].hints;
}

void SessionRecord::Bravo(std::int64_t timeMs) {
  if (exercises_.empty() || exercises_.back().bravo) return;
  exercises_.back().bravo = true;
  exercises_.back().endMs = timeMs;
}

int SessionRecord::Started() const {
  return static_cast<int>(exercises_.size());
}

int SessionRecord::Finished() const {
  int finished = 0;
  for (const ExerciseRecord& record : exercises_) finished += record.bravo ? 1 : 0;
  return finished;
}

namespace {

std::array<int, kRowCount> ByRow(const std::vector<ExerciseRecord>& exercises,
                                 int (*count)(const StepRecord&)) {
  std::array<int, kRowCount> counts{};
  for (const ExerciseRecord& record : exercises) {
    for (int row = 0; row < kRowCount; ++row) counts[row] += count(record.steps[row]);
  }
  return counts;
}

int Sum(const std::array<int, kRowCount>& counts) {
  int total = 0;
  for (const int count : counts) total += count;
  return total;
}

}  // namespace

std::array<int, kRowCount> SessionRecord::RefusalsByRow() const {
  return ByRow(exercises_, [](const StepRecord& s) { return s.refusals(); });
}

std::array<int, kRowCount> SessionRecord::MistakesByRow() const {
  return ByRow(exercises_, [](const StepRecord& s) { return s.mistakes; });
}

std::array<int, kRowCount> SessionRecord::WritingsByRow() const {
  return ByRow(exercises_, [](const StepRecord& s) { return s.writings; });
}

std::array<int, kRowCount> SessionRecord::HintsByRow() const {
  return ByRow(exercises_, [](const StepRecord& s) { return s.hints; });
}

int SessionRecord::TotalRefusals() const {
  return Sum(RefusalsByRow());
}

int SessionRecord::TotalMistakes() const {
  return Sum(MistakesByRow());
}

int SessionRecord::TotalWritings() const {
  return Sum(WritingsByRow());
}

int SessionRecord::TotalHints() const {
  return Sum(HintsByRow());
}

std::string LevelText(const std::optional<Level>& level) {
  return level ? LevelName(*level) : kTyped;
}

std::string LevelText(const ExerciseRecord& record) {
  if (!record.drawnAs.empty()) return record.drawnAs;
  // A problem of the bank or of the teacher: its system is no typed one.
  if (record.problem) return "problème";
  if (record.adapted && record.level) {
    return "Adapté à l'élève (niveau " + std::to_string(LevelNumber(*record.level)) + ")";
  }
  return LevelText(record.level);
}

std::string RecordTitle(RecordScope scope) {
  switch (scope) {
    case RecordScope::Session:
      return "Bilan de la séance";
    case RecordScope::Today:
      return "Bilan de la journée";
    case RecordScope::All:
      return "Bilan de toutes les séances";
  }
  return "";
}

std::string OwnerText(const RecordOwner& owner) {
  std::string text = "Élève\u00a0: " + (owner.pupil.empty() ? std::string("—") : owner.pupil);
  if (!owner.className.empty()) text += " · classe\u00a0: " + owner.className;
  return text;
}

std::string PeriodText(const SessionRecord& record, const UtcOffsetAt& offsetAt) {
  if (record.Empty()) return "";
  // "2026-12-15 10:32:05 +01:00" read as a French date, "15/12/2026".
  const auto day = [&offsetAt](std::int64_t ms) {
    const std::string text = DateTimeText(ms, offsetAt ? offsetAt(ms) : 0);
    return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4);
  };
  std::int64_t first = record.Exercises().front().startMs;
  std::int64_t last = first;
  for (const ExerciseRecord& ex : record.Exercises()) {
    first = std::min(first, ex.startMs);
    last = std::max(last, ex.endMs.value_or(ex.startMs));
  }
  const std::string from = day(first);
  const std::string to = day(last);
  return from == to ? "le " + from : "du " + from + " au " + to;
}

std::string SystemText(const Exercise& s) {
  return EquationText(s.a1, s.b1, s.c1) + " ; " + EquationText(s.a2, s.b2, s.c2);
}

namespace {

// "3x + 5y = −9", as the notebook writes an equation: spaces around the
// signs, the minus sign U+2212.
std::string TypographicEquation(std::int64_t a, std::int64_t b, std::int64_t c) {
  const auto term = [](std::int64_t k, const char* unknown, bool first) {
    if (k == 0) return std::string();
    std::string text = k < 0 ? (first ? "\u2212" : " \u2212 ") : (first ? "" : " + ");
    const std::int64_t size = k < 0 ? -k : k;
    if (size != 1) text += std::to_string(size);
    return text + unknown;
  };
  std::string left = term(a, "x", true) + term(b, "y", a == 0);
  if (left.empty()) left = "0";
  return left + " = " + (c < 0 ? "\u2212" + std::to_string(-c) : std::to_string(c));
}

}  // namespace

std::string SystemText(const ExerciseRecord& record) {
  if (!record.written.empty()) return record.written;
  const Exercise& s = record.system;
  return TypographicEquation(s.a1, s.b1, s.c1) + " ; " + TypographicEquation(s.a2, s.b2, s.c2);
}

std::string DateTimeText(std::int64_t ms, int utcOffsetMinutes) {
  const std::int64_t seconds = FloorDiv(ms, 1000) + std::int64_t{utcOffsetMinutes} * 60;
  const std::int64_t days = FloorDiv(seconds, 86400);
  const std::int64_t inDay = seconds - days * 86400;
  std::int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, year, month, day);
  const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld %c%02d:%02d",
                static_cast<long long>(year), month, day, static_cast<long long>(inDay / 3600),
                static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60),
                utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

std::int64_t DurationSeconds(const ExerciseRecord& record) {
  if (!record.endMs) return 0;
  return FloorDiv(*record.endMs - record.startMs, 1000);
}

std::string SessionCsv(const SessionRecord& record, const UtcOffsetAt& offsetAt,
                       const RecordOwner& owner) {
  const auto timeText = [&offsetAt](std::int64_t ms) {
    return DateTimeText(ms, offsetAt ? offsetAt(ms) : 0);
  };
  documents::CsvWriter out;
  out.Row(Header());
  int number = 0;
  for (const ExerciseRecord& ex : record.Exercises()) {
    int mistakes = 0;
    int writings = 0;
    int hints = 0;
    for (const StepRecord& step : ex.steps) {
      mistakes += step.mistakes;
      writings += step.writings;
      hints += step.hints;
    }
    std::vector<std::string> fields = {
        owner.pupil,
        owner.className,
        std::to_string(++number),
        SystemText(ex),
        LevelText(ex),
        timeText(ex.startMs),
        ex.endMs ? timeText(*ex.endMs) : std::string(),
        ex.endMs ? std::to_string(DurationSeconds(ex)) : std::string(),
        ex.bravo ? kYes : kNo,
        std::to_string(mistakes),
        std::to_string(writings),
        std::to_string(hints)};
    for (int (*count)(const StepRecord&) : {+[](const StepRecord& s) { return s.mistakes; },
                                            +[](const StepRecord& s) { return s.writings; },
                                            +[](const StepRecord& s) { return s.hints; }}) {
      for (int row = kFirstStep; row < kRowCount; ++row) {
        fields.push_back(std::to_string(count(ex.steps[row])));
      }
    }
    for (int row = kFirstStep; row < kRowCount; ++row) {
      fields.push_back(DiagnosesCell(ex.steps[row]));
    }
    for (const StepRecord& step : ex.lineSteps) fields.push_back(std::to_string(step.refusals()));
    for (const StepRecord& step : ex.lineSteps) fields.push_back(DiagnosesCell(step));
    out.Row(fields);
  }
  return out.Text();
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool anything = false;  // whether the current record has begun
  std::size_t i = 0;
  // A byte-order mark some editors add when they save the file again.
  if (text.compare(0, 3, documents::kCsvBom) == 0) i = 3;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      anything = true;
    } else if (c == documents::kCsvSeparator) {
      fields.push_back(field);
      field.clear();
      anything = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (anything || !field.empty()) {
        fields.push_back(field);
        records.push_back(fields);
      }
      fields.clear();
      field.clear();
      anything = false;
    } else {
      field += c;
      anything = true;
    }
  }
  if (quoted) return std::nullopt;
  if (anything || !field.empty()) {
    fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

std::optional<std::vector<CsvExerciseLine>> ReadSessionCsv(const std::string& text,
                                                           std::string* error) {
  const auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto records = ParseCsv(text);
  if (!records) return fail("Le fichier se termine au milieu d'un champ entre guillemets.");
  const std::vector<std::string> header = Header();
  if (records->empty() || (*records)[0] != header) {
    return fail("La première ligne n'est pas l'en-tête d'un bilan de séance.");
  }
  const std::size_t steps = kRowCount - kFirstStep;
  std::vector<CsvExerciseLine> lines;
  for (std::size_t r = 1; r < records->size(); ++r) {
    const std::vector<std::string>& f = (*records)[r];
    const std::string where = "Ligne " + std::to_string(r + 1) + "\u00a0: ";
    if (f.size() != header.size()) return fail(where + "nombre de colonnes inattendu.");
    CsvExerciseLine line;
    int duration = 0;
    line.pupil = documents::CsvUnguarded(f[0]);
    line.className = documents::CsvUnguarded(f[1]);
    if (!ParseCount(f[2], line.number)) return fail(where + "numéro illisible.");
    line.system = documents::CsvUnguarded(f[3]);
    line.level = documents::CsvUnguarded(f[4]);
    line.start = f[5];
    line.end = f[6];
    if (!f[7].empty()) {
      if (!ParseCount(f[7], duration)) return fail(where + "durée illisible.");
      line.durationSeconds = duration;
    }
    if (f[8] != kYes && f[8] != kNo)
      return fail(where + "«\u00a0oui\u00a0» ou «\u00a0non\u00a0» attendu.");
    line.bravo = f[8] == kYes;
    const std::size_t first = FixedColumns().size();
    for (std::size_t s = 0; s < steps; ++s) {
      const std::size_t row = kFirstStep + s;
      if (!ParseCount(f[first + s], line.mistakes[row]) ||
          !ParseCount(f[first + steps + s], line.writings[row]) ||
          !ParseCount(f[first + 2 * steps + s], line.hints[row])) {
        return fail(where + "nombre illisible.");
      }
      line.diagnoses[row] = SplitDiagnoses(documents::CsvUnguarded(f[first + 3 * steps + s]));
    }
    const std::size_t after = first + 4 * steps;
    for (std::size_t s = 0; s < kLineStepCount; ++s) {
      if (!ParseCount(f[after + s], line.lineMistakes[s])) return fail(where + "nombre illisible.");
      line.lineDiagnoses[s] =
          SplitDiagnoses(documents::CsvUnguarded(f[after + kLineStepCount + s]));
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace exercise
