#include "documents/session_record.h"

#include <cstdio>

#include "exercise/texts.h"

namespace exercise {

namespace {

constexpr int kFirstStep = static_cast<int>(Row::Multipliers);
constexpr const char kTyped[] = "système saisi";
constexpr const char kNoDiagnosis[] = "sans diagnostic";
constexpr const char kYes[] = "oui";
constexpr const char kNo[] = "non";

// The fixed columns, then three groups of one column per step.
const std::vector<std::string>& FixedColumns() {
  static const std::vector<std::string> columns = {"N°",
                                                   "Système",
                                                   "Niveau",
                                                   "Début",
                                                   "Fin",
                                                   "Durée (s)",
                                                   "« Bravo ! » atteint",
                                                   "Refus (total)",
                                                   "Indices (total)"};
  return columns;
}
constexpr const char kRefusalsPrefix[] = "Refus : ";
constexpr const char kHintsPrefix[] = "Indices : ";
constexpr const char kDiagnosesPrefix[] = "Diagnostics : ";

std::vector<std::string> Header() {
  std::vector<std::string> header = FixedColumns();
  for (const char* prefix : {kRefusalsPrefix, kHintsPrefix, kDiagnosesPrefix}) {
    for (int row = kFirstStep; row < kRowCount; ++row) {
      header.push_back(prefix + std::string(RowName(static_cast<Row>(row))));
    }
  }
  return header;
}

std::string Quoted(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += Quoted(fields[i]);
  }
  out += "\r\n";
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Counts from 1 March of year 0 instead of 1970. With years starting in March the leap day comes
  // last, and the month lengths before it never vary.
  z += 719468;
  // An era is 400 years, or 146097 days. Subtracting 146096 first makes the division round down
  // for negative days: -1 falls in era -1, not 0.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. For 1970-01-01, doe is 135080 and this gives
  // (135080 - 92 + 3 - 0) / 365 = 369, hence the March-based year 1969.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Five months from March on last 153 days, which gives the month without a table. Day 306 gives
  // (1530 + 2) / 153 = 10, counted from March as 0, so January, and d = 306 - 306 + 1 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year but belong to the next civil one: 1969 becomes
  // 1970 in the example.
  if (m <= 2) ++y;
}

// C++ division rounds towards zero; this one rounds down, so -1500 ms is second -2 and not -1.
// Times before 1970 depend on it, as DateTimeText needs a time of day that is not negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool ParseCount(const std::string& text, int& value) {
  // Nine digits at most, so the value stays below 1000000000 and cannot overflow a 32-bit int.
  // Signs and spaces are refused by the loop.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::vector<std::string> SplitLines(const std::string& cell) {
  std::vector<std::string> parts;
  if (cell.empty()) return parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = cell.find('\n', from);
    std::string part = cell.substr(from, at == std::string::npos ? std::string::npos : at - from);
    parts.push_back(part == kNoDiagnosis ? std::string() : part);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

}  // namespace

void SessionRecord::Start(const Exercise& system, std::optional<Level> level, std::int64_t timeMs) {
  // Only an exercise without an end is closed here: one that was won keeps the time Bravo gave it.
  if (!exercises_.empty() && !exercises_.back().endMs) exercises_.back().endMs = timeMs;
  ExerciseRecord record;
  record.system = system;
  // Only the system belongs to the record, not the pupil's choices.
  record.system.k1 = record.system.k2 = 0;
  record.system.adding = record.system.yRemains = false;
  record.level = level;
  record.startMs = timeMs;
  exercises_.push_back(record);
}

void SessionRecord::Refuse(Row row, const std::string& diagnosis) {
  if (exercises_.empty() || row == Row::None) return;
  StepRecord& step = exercises_.back().steps[static_cast<int>(row)];
  ++step.refusals;
  // One kind per line in the CSV cell: a line break inside a kind would
  // split it in two.
  std::string kind = diagnosis;
  for (char& c : kind) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  step.diagnoses.push_back(kind);
}

void SessionRecord::Hint(Row row) {
  if (exercises_.empty() || row == Row::None) return;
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
  // Counts the exercises won. One left for another has an end time too, but does not count.
  for (const ExerciseRecord& record : exercises_) finished += record.bravo ? 1 : 0;
  return finished;
}

std::array<int, kRowCount> SessionRecord::RefusalsByRow() const {
  std::array<int, kRowCount> counts{};
  for (const ExerciseRecord& record : exercises_) {
    for (int row = 0; row < kRowCount; ++row) counts[row] += record.steps[row].refusals;
  }
  return counts;
}

std::array<int, kRowCount> SessionRecord::HintsByRow() const {
  std::array<int, kRowCount> counts{};
  for (const ExerciseRecord& record : exercises_) {
    for (int row = 0; row < kRowCount; ++row) counts[row] += record.steps[row].hints;
  }
  return counts;
}

int SessionRecord::TotalRefusals() const {
  int total = 0;
  for (const int count : RefusalsByRow()) total += count;
  return total;
}

int SessionRecord::TotalHints() const {
  int total = 0;
  for (const int count : HintsByRow()) total += count;
  return total;
}

std::string LevelText(const std::optional<Level>& level) {
  return level ? LevelName(*level) : kTyped;
}

std::string SystemText(const Exercise& s) {
  return EquationText(s.a1, s.b1, s.c1) + " ; " + EquationText(s.a2, s.b2, s.c2);
}

std::string DateTimeText(std::int64_t ms, int utcOffsetMinutes) {
  const std::int64_t seconds = FloorDiv(ms, 1000) + std::int64_t{utcOffsetMinutes} * 60;
  const std::int64_t days = FloorDiv(seconds, 86400);
  const std::int64_t inDay = seconds - days * 86400;
  std::int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld",
                static_cast<long long>(year), month, day, static_cast<long long>(inDay / 3600),
                static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
  return text;
}

std::int64_t DurationSeconds(const ExerciseRecord& record) {
  // Zero also stands for less than a second, so a caller who must tell the two apart tests endMs
  // first, as SessionCsv does.
  if (!record.endMs) return 0;
  return FloorDiv(*record.endMs - record.startMs, 1000);
}

std::string SessionCsv(const SessionRecord& record, int utcOffsetMinutes) {
  std::string out;
  AppendLine(out, Header());
  int number = 0;
  for (const ExerciseRecord& ex : record.Exercises()) {
    int refusals = 0;
    int hints = 0;
    for (const StepRecord& step : ex.steps) {
      refusals += step.refusals;
      hints += step.hints;
    }
    std::vector<std::string> fields = {
        std::to_string(++number),
        SystemText(ex.system),
        LevelText(ex.level),
        DateTimeText(ex.startMs, utcOffsetMinutes),
        ex.endMs ? DateTimeText(*ex.endMs, utcOffsetMinutes) : std::string(),
        ex.endMs ? std::to_string(DurationSeconds(ex)) : std::string(),
        ex.bravo ? kYes : kNo,
        std::to_string(refusals),
        std::to_string(hints)};
    for (int row = kFirstStep; row < kRowCount; ++row) {
      fields.push_back(std::to_string(ex.steps[row].refusals));
    }
    for (int row = kFirstStep; row < kRowCount; ++row) {
      fields.push_back(std::to_string(ex.steps[row].hints));
    }
    for (int row = kFirstStep; row < kRowCount; ++row) {
      std::string cell;
      for (const std::string& kind : ex.steps[row].diagnoses) {
        if (!cell.empty()) cell += '\n';
        cell += kind.empty() ? kNoDiagnosis : kind;
      }
      fields.push_back(cell);
    }
    AppendLine(out, fields);
  }
  return out;
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool anything = false;  // whether the current record has begun
  std::size_t i = 0;
  // A byte-order mark some editors add when they save the file again.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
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
    } else if (c == ',') {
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
    const std::string where = "Ligne " + std::to_string(r + 1) + " : ";
    if (f.size() != header.size()) return fail(where + "nombre de colonnes inattendu.");
    CsvExerciseLine line;
    int duration = 0;
    if (!ParseCount(f[0], line.number)) return fail(where + "numéro illisible.");
    line.system = f[1];
    line.level = f[2];
    line.start = f[3];
    line.end = f[4];
    if (!f[5].empty()) {
      if (!ParseCount(f[5], duration)) return fail(where + "durée illisible.");
      line.durationSeconds = duration;
    }
    if (f[6] != kYes && f[6] != kNo) return fail(where + "« oui » ou « non » attendu.");
    line.bravo = f[6] == kYes;
    const std::size_t first = FixedColumns().size();
    for (std::size_t s = 0; s < steps; ++s) {
      const std::size_t row = kFirstStep + s;
      if (!ParseCount(f[first + s], line.refusals[row]) ||
          !ParseCount(f[first + steps + s], line.hints[row])) {
        return fail(where + "nombre illisible.");
      }
      line.diagnoses[row] = SplitLines(f[first + 2 * steps + s]);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace exercise
