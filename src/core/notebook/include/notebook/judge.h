// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A page of the notebook: the system as given and the lines the pupil wrote
// and had accepted. A line is right exactly when it follows from the system
// (its a x + b y = c is a combination of the two given equations), whatever
// method led to it; with no solution, where anything parallel would follow,
// it must come from a line of the page instead. A conclusion is right only when it is the solution
// set, and it ends the exercise. A wrong line is refused with its diagnosis.
#pragma once

#include "notebook/diagnosis.h"
#include "notebook/linear.h"
#include "notebook/reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notebook {

/// The method the teacher asks for; Libre lets the pupil choose.
enum class Method { Libre, Substitution, Combinaison, Comparaison };

/// The method's name after "la", for sentences: "la substitution".
const char* MethodName(Method method);

enum class VerdictKind {
  Unreadable,  ///< the reader refused the line
  Wrong,       ///< read, but it does not follow (or is not the solution set)
  Right,       ///< accepted onto the page
  Finished,    ///< the right conclusion: the exercise is over
};

struct Verdict {
  VerdictKind kind = VerdictKind::Unreadable;
  /// What the panel says: the refusal, the diagnosis, or a remark on a right
  /// line ("Juste, mais…"); "Juste." when there is nothing more to say.
  std::string message;
  /// For the history: the diagnosis kind of a wrong line, "lecture" for an
  /// unreadable one, "juste", "rien-de-neuf", "autre-methode" or "conclusion".
  std::string kind_id;
  ReadResult read;

  bool accepted() const { return kind == VerdictKind::Right || kind == VerdictKind::Finished; }
};

class Page {
 public:
  /// Reads the two given equations (in any textbook form); nullopt with the
  /// French reason when either is not an equation of the first degree in x
  /// and y.
  static std::optional<Page> FromText(std::string_view first, std::string_view second,
                                      std::string* refusal);

  /// Judges a line against the page as it stands, without changing it.
  Verdict Judge(std::string_view line) const;
  /// Judges a line and, when accepted, writes it on the page.
  Verdict Submit(std::string_view line);

  const Written& first() const { return first_; }
  const Written& second() const { return second_; }
  const std::vector<Written>& lines() const { return lines_; }
  const Solution& solution() const { return solution_; }
  bool finished() const { return finished_; }

  Method method() const { return method_; }
  void set_method(Method method) { method_ = method; }

  /// The diagnosis context over the page as it stands.
  Context context() const;

 private:
  Page(Written first, Written second);
  std::string RemarkOnRight(const ReadResult& read, const std::string& text) const;
  std::vector<const Written*> WrittenLines() const;
  bool ComesFromPage(const Linear& line) const;
  std::string NotFromPage(const ReadResult& read, const std::string& text) const;

  Written first_;
  Written second_;
  std::vector<Written> lines_;
  Solution solution_;
  Method method_ = Method::Libre;
  bool finished_ = false;
};

/// The line's text as the page keeps it: trimmed of spaces at both ends.
std::string TrimmedLine(std::string_view line);

}  // namespace notebook
