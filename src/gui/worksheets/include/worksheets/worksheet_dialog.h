// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Imprimer une fiche…": the teacher chooses how many systems, the level,
// the room to work, the title and the seed, may type systems of their own,
// chooses whether the answer key follows (with plots or not) and whether the
// paper is printed on both sides, then saves a PDF file or sends the sheet
// to a printer. The sheet may be the same for the whole class, made for one
// pupil (their weakest skills), or one per pupil: of the class database when
// this machine belongs to a class (the teacher's), else of this machine.
#pragma once

#include <QDialog>
#include <functional>

#include "exercise/levels.h"
#include "problems/problem.h"
#include "render/problem_sheet.h"
#include "render/worksheet.h"
#include "sheets/pupil_sheets.h"
#include "ui/message_box.h"
#include "worksheets/print_module.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace worksheets {

class WorksheetDialog : public QDialog {
  Q_OBJECT

 public:
  /// Opens on level; the seed is drawn anew each time the dialog is built.
  /// The pupils offered for a sheet of their own are those of the file at
  /// storage::DefaultDatabasePath().
  /// Asks for files and printers, and says what went wrong, through `dialogs`.
  WorksheetDialog(exercise::Level level, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  /// Who the sheet is for, in the order of the choice "Fiche pour".
  enum class Recipients {
    WholeClass,  ///< the same systems for everyone (the usual sheet)
    OnePupil,    ///< one pupil's sheet, for their weakest skills
    EachPupil,   ///< one sheet per pupil (of the class, or known here), in one file
  };

  /// What the fields say now (a seed that is not a number reads as 0; the
  /// typed systems are those of the last list read).
  render::WorksheetOptions Options() const;

  /// Puts `name` (the pupil working at this machine) first in the pupils'
  /// list when this machine knows them; the choice of recipients is unchanged.
  void PreferPupil(const QString& name);
  /// Starts on the chapter's systems, the window's level being "Seconde".
  void PreferSeconde();

 public slots:
  /// Asks for a file, writes the PDF there and closes; an error is shown in
  /// French and the dialog stays open.
  void SaveAsPdf();
  /// Asks for a printer, prints and closes.
  void Print();

 signals:
  /// The sheet is written or sent: `where` says so in French, with the
  /// file's full path, as any program says where it saved.
  void done(const QString& where);

 private:
  bool ReadSeed(std::uint64_t* seed);
  /// The sheets the choices ask for (one, or one per pupil), handed to
  /// `then` on the window's thread once the pupils' records are read off
  /// it; the reason is shown instead when they cannot be read.
  /// The pupils' records read are handed over too (none for the whole class).
  void WithSheets(std::function<void(const std::vector<render::PupilSheet>&,
                                     const std::vector<sheets::ClassPupil>&, const QString&)>
                      then);
  void SaveSheets(const std::vector<render::PupilSheet>& sheets, const QString& notice);
  void PrintSheets(const std::vector<render::PupilSheet>& sheets, const QString& notice);
  Recipients recipients() const;
  void RecipientsChanged();
  /// Reads the typed systems; on a refusal shows it under the list and
  /// puts the cursor on the line at fault.
  bool ReadTyped();
  /// The sheet is of word problems: what only systems use is greyed.
  void ProblemsChanged();
  /// The problem sheets: one for each of `pupils`, drawn for the pupil's
  /// weakest problem steps (its options naming the pupil), or one for
  /// nobody when there is none; each with the teacher's problem first when
  /// asked. *notice says whose record holds no problem.
  std::vector<render::PupilProblemSheet> ProblemSheets(
      const std::vector<sheets::ClassPupil>& pupils, QString* notice) const;
  /// Writes or prints a sheet of problems; the dialog's two buttons.
  void SaveProblemsAsPdf(const std::vector<sheets::ClassPupil>& pupils);
  void PrintProblems(const std::vector<sheets::ClassPupil>& pupils);
  /// Prints the request and says so, `notice` after; the dialog closes once
  /// the sheet is sent and stays open on a failure, told in French.
  void SendToPrinter(const PrintRequest& request, const QString& notice);

  QComboBox* recipients_ = nullptr;
  QComboBox* pupil_ = nullptr;
  QString pupilsFile_;
  QSpinBox* count_ = nullptr;
  QComboBox* level_ = nullptr;
  /// The item data of the level "Seconde" (the guided levels hold 1 to 3).
  static constexpr int kSecondeItem = 0;
  QComboBox* method_ = nullptr;
  QComboBox* space_ = nullptr;
  QPlainTextEdit* typed_ = nullptr;
  QLabel* typedError_ = nullptr;
  QCheckBox* plots_ = nullptr;
  QCheckBox* twoSided_ = nullptr;
  std::vector<exercise::Exercise> typedSystems_;
  std::vector<std::pair<QString, QString>> typedSeconde_;
  QCheckBox* withKey_ = nullptr;
  QCheckBox* problems_ = nullptr;
  QCheckBox* teacherFirst_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* print_ = nullptr;
  ui::Dialogs& dialogs_;
};

}  // namespace worksheets
