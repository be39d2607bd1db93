// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The main window: the system to solve, the step-by-step guided solution
// checked at every step, and the calculator.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "documents/session_record.h"
#include "exercise/exercise.h"
#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "exercise/row.h"
#include "jeu/feedback_panel.h"
#include "pupils/pupil_store.h"
#include "session/session.h"
#include "shell/window.h"
#include "storage/event.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/radio_group.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QMenu;
class QLabel;
class QToolButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
namespace pupils {
class PupilStore;
}
namespace records {
class ProgressWindow;
class SessionRecordWindow;
}  // namespace records
namespace classroom {
class Sender;
}

/// The program's one window ("fm"). Controls keep the names teachers and
/// tests use; a handler that serves one control is named after the control
/// and the event, one shared by several controls after what it does.
class Tfm : public shell::Window {
  Q_OBJECT

 public:
  /// Builds every control in its start state and runs FormCreate; does not show.
  /// Its boxes and file choices are the desktop's, its systems drawn from a
  /// generator seeded from the clock.
  explicit Tfm(QWidget* parent = nullptr);
  /// The same, asking its boxes and file choices (and those of the windows
  /// it opens) through `dialogs`, which must outlive it.
  explicit Tfm(ui::Dialogs& dialogs, QWidget* parent = nullptr);
  /// The same, drawing its systems from `random` too (which must outlive it).
  Tfm(ui::Dialogs& dialogs, exercise::RandomSource& random, QWidget* parent = nullptr);
  ~Tfm() override;

  /// Where the window and the windows it opens ask their modal questions.
  ui::Dialogs& dialogs() const override { return dialogs_; }

  /// The exercise being solved.
  const exercise::Exercise& Exercise() const { return progress_.exercise(); }
  /// Where the exercise stands: the open row and the choices accepted.
  const exercise::Progress& progress() const { return progress_; }

  // Controls, in the order the window creates them.
  ui::Label* acco1;
  ui::Label* eq1;
  ui::Label* eq2;
  ui::Label* par1;
  ui::Label* par2;
  ui::Label* acco2;
  ui::Label* eq3;
  ui::Label* eq4;
  ui::Label* Lin1;
  ui::Label* sgn1;
  ui::Label* coe1;
  ui::Label* coe2;
  ui::Label* coe3;
  ui::Label* coe4;
  ui::Label* res1;
  ui::Label* res2;
  ui::Label* lin2;
  ui::Label* x1;
  ui::Label* y1;
  ui::Label* sgn2;
  ui::Label* que;
  ui::Label* res3;
  ui::Label* res4;
  ui::Label* res5;
  ui::Label* eq5;
  ui::Label* croix;
  ui::Label* eq6;
  ui::Label* eq7;
  ui::Label* eq8;
  ui::Label* eq9;
  ui::Label* conclusion;
  ui::Label* pt1;
  ui::Label* pt2;
  QPushButton* Button1;
  QCheckBox* M1;
  QCheckBox* M2;
  QPushButton* Button2;
  QLineEdit* co1;
  QLineEdit* co2;
  ui::RadioGroup* RG1;
  QLineEdit* fe1;
  QLineEdit* fe2;
  QLineEdit* fe3;
  QPushButton* Button3;
  QLineEdit* rep;
  QPushButton* Button4;
  QLineEdit* fe4;
  QLineEdit* fe5;
  ui::RadioGroup* RG2;
  QPushButton* Button5;
  QLineEdit* fe6;
  QPushButton* Button6;
  QLineEdit* fe7;
  QLineEdit* fe8;
  QLineEdit* fe9;
  QLineEdit* couple;
  QGroupBox* GroupBox1;
  ui::Label* Label1;
  QPushButton* Button7;
  QPushButton* Button8;
  QPushButton* Button9;
  QPushButton* Button10;
  QPushButton* Button11;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* Button12;

  // Event handlers. Each runs inside the error report (see ui::RunHandler).
  void Button1Click(QObject* Sender);
  void FormCreate(QObject* Sender);
  /// A multiplier's box (M1 or M2) ticked or unticked.
  void MultiplierBoxToggled(QObject* Sender);
  void Button2Click(QObject* Sender);
  void RG1Click(QObject* Sender);
  void Button4Click(QObject* Sender);
  void Button3Click(QObject* Sender);
  void Button5Click(QObject* Sender);
  void RG2Click(QObject* Sender);
  void Button6Click(QObject* Sender);
  /// One of the calculator's four operator buttons (Button8 to Button11).
  void OperatorClick(QObject* Sender);
  void Button7Click(QObject* Sender);
  void Button12Click(QObject* Sender);
  /// A click on an equation of the system (eq1 or eq2): copied into the answer.
  void EquationClick(QObject* Sender);

  /// Writes what the progress decides to the controls: the rows shown, their
  /// captions and places, the choices ticked, the calculator's operator.
  /// Idempotent; a row newly opened is emptied and takes the focus once.
  void Render();

  /// The controls a row's answer is typed in, in order (none for a choice).
  std::vector<QLineEdit*> EditsOf(exercise::Row row) const;

  /// The widget that holds the window's controls (inside a scroll area).
  QWidget* ClientArea() const override { return client_; }
  /// Shows the window maximized, first sized to the screen's free area
  /// (layout.cpp).
  void ShowOnScreen();

  // --- Feedback: the side column's hints and diagnoses (feedback_panel.cpp) ---
  /// "Indice": the next hint for the open row (also what a menu's "Indice" runs).
  void IndiceClick(QObject* Sender);
  /// The panel itself, whose signals report each refusal and hint as it comes.
  FeedbackPanel* FeedbackSide() const { return feedback_; }
  QLabel* SidePanel() const override { return feedback_->panel(); }
  void SideNotice(const QString& text) override { feedback_->Notice(text); }
  void SideNoticeMarked(const QString& html, const QString& plain) override {
    feedback_->NoticeMarked(html, plain);
  }
  void SideRestore(const QString& text) override { feedback_->Restore(text); }
  void SideWelcomeWanted(bool wanted) override { feedback_->SetWelcomeWanted(wanted); }
  // --- Worksheets and the record of the session (worksheet_dialog.cpp,
  // record_window.cpp, session_hooks.cpp) ------------------------------------
  /// What the pupils did since the program started, computed from the
  /// session's events.
  const exercise::SessionRecord& sessionRecord() const { return session_.record(); }
  /// Every event of this run, whoever the pupil, in the order they happened.
  const std::vector<storage::Event>& sessionEvents() const { return session_.events(); }
  /// The open "Bilan de la séance" window, or nullptr.
  records::SessionRecordWindow* sessionRecordWindow() const;

 public slots:
  /// "Imprimer une fiche…": the dialog opens window-modal and returns at once.
  void OpenWorksheetDialog();
  /// "Bilan de la séance": opens (or brings forward) the record's window.
  void OpenSessionRecord();

 public:
  // --- The teacher's controls (commands.cpp) --------------------------------
  /// The menu button holding every command, and the level shown under the panel.
  QToolButton* menu = nullptr;
  QLabel* niveauCourant = nullptr;
  /// The level the next "Nouveau système" draws at.
  exercise::Level CurrentLevel() const override { return session_.settings().level(); }
  /// Chooses the level (the menu's check follows); `remember` keeps it for
  /// the next runs, as a choice in the menu does.
  void SetLevel(exercise::Level level, bool remember) override;
  /// The notebook's level of the whole chapter chosen in the menu, and
  /// remembered as a guided level is.
  void SetSecondeLevel() override { session_.settings().SetSeconde(); }
  bool SecondeLevel() const override { return session_.settings().seconde(); }
  /// Starts the exercise on a typed system, as "Nouveau système" does on a
  /// drawn one; `first` and `second` are the texts typed, shown again by the
  /// next "Saisir un système".
  void StartOnSystem(const exercise::Exercise& system, const QString& first = {},
                     const QString& second = {});
  /// "Saisir un système…": the dialog, then the exercise on the accepted system.
  void AskForSystem();

  // --- Pupils (pupil_store_hooks.cpp) ----------------------------------------
  /// The current pupil's name, under the side panel.
  QLabel* eleveCourant = nullptr;
  /// Who is working and their events, kept as they happen.
  pupils::PupilStore* pupilStore() const override;
  /// Makes `name` the current pupil; false (and the French reason) when the
  /// name is refused.
  bool SetPupil(const QString& name, QString* problem = nullptr);
  /// "Changer d'élève…": the dialog opens window-modal and returns at once.
  void OpenPupilDialog();
  /// The teacher's export (CSV) and erasure of the current pupil's data.
  void ExportPupilData();
  void ErasePupilData();
  /// "Mes progrès": opens (or brings forward) the pupil's progress window.
  void OpenProgress();
  /// Whether "Nouveau système" draws for the pupil ("Adapté à l'élève").
  bool Adapted() const override;

  // --- Class (class_hooks.cpp) -----------------------------------------------
  /// This run sends to the class database `connection` (--base-classe).
  void JoinClass(const QString& connection);
  /// "Classe…": the class name and connection, remembered.
  void OpenClassDialog();
  /// "Vue de la classe…": the teacher's view of the whole class.
  void OpenClassView();

 private:
  void BuildPupils();
  void BuildClass();
  void SendToClass(const QString& name, const QString& connection);
  classroom::Sender* classSender_ = nullptr;
  QLabel* etatClasse_ = nullptr;
  QString classConnection_;
  void RecordAccepted(exercise::Row row);
  void PupilRefusal(exercise::Row row, exercise::DiagnosisKind kind);
  /// With "Adapté à l'élève", starts on a system drawn for the pupil's
  /// mastery and returns true; otherwise does nothing.
  bool StartAdapted();
  /// Lets "Bilan de la séance" show the pupil's sessions kept in the file.
  void ConnectStoredRecord(records::SessionRecordWindow* window);
  pupils::PupilStore* pupilStore_ = nullptr;
  /// The level the last adapted draw used, for the record of its start.
  std::optional<exercise::Level> adaptedLevel_;

  /// The desktop's dialogs, when the window was not handed others.
  ui::DesktopDialogs desktopDialogs_;
  ui::Dialogs& dialogs_;

  void BuildControls();
  /// Lets the window narrow to a 1280-pixel projector, the side column with it
  /// (layout.cpp).
  void FitNarrowScreens();
  /// The side column's one layout, once every line of it is built (layout.cpp).
  void LayOutSideColumn();
  // The column's lines that no other part of the window holds.
  QWidget* plot_ = nullptr;
  QLabel* saveStatus_ = nullptr;
  QLabel* pupilTitle_ = nullptr;
  void ConnectHandlers();
  void ConnectKeyboard();
  /// Connects a signal to a handler run inside the error report.
  template <typename Sender, typename Signal>
  void OnSignal(Sender* sender, Signal signal, void (Tfm::*handler)(QObject*));
  // The areas Render writes (jeu.cpp); positions that depend on a caption's
  // width, and the rows' places, are the layout's (layout.cpp).
  void RenderMultipliers(const exercise::Screen& screen);
  void RenderRewritten(const exercise::Screen& screen);
  void RenderSolve(const exercise::Screen& screen);
  void RenderSubstitution(const exercise::Screen& screen);
  /// Empties the controls of the row just opened and gives it the focus.
  void OpenRow(exercise::Row row);
  /// What the pupil wrote or ticked at a row, as the pupils' file keeps it.
  QString TypedAt(exercise::Row row) const;
  /// Places the validate buttons on the rows they serve.
  void PlaceButtons(const exercise::Screen& screen);
  /// Puts the multiplication sign in the gap after `head`, the part of eq5's
  /// caption before it.
  void PlaceMultiplicationSign(const QString& head);
  /// Ends eq6 and eq7 just before their edits, whatever their widths.
  void AlignTermsBeforeEdits();
  /// Shows what came of an answer at `row`: the refusal or the accepted step.
  /// True when the answer was accepted.
  bool Settle(exercise::Row row, const exercise::Verdict& judged);
  /// Writes the usual writing the model accepted into the row's boxes,
  /// before the step moves on (which may hide or empty them).
  void ShowWritten(exercise::Row row, const std::vector<std::string>& written);
  /// A refusal at `row` diagnosed, recorded and remembered by the session,
  /// before its box: what the panel then shows.
  exercise::Diagnosis NoteRefusal(exercise::Row row);
  /// Every refused answer of the guided solution ends here: its message box.
  void Refuse(exercise::Row row, const std::string& message);
  /// After a refusal, the focus goes to the box at fault with its text
  /// selected, so that what the pupil types next replaces it.
  void FocusAtFault(exercise::Row row);
  /// Whether the multiplier box now toggling was clicked with the mouse
  /// (its "par" edit then takes the focus), rather than by Space or code.
  bool tickByMouse_ = false;
  /// Every accepted answer ends here: the rows it opens or withdraws, and
  /// its message when it has one ("Bravo !").
  void Accept(exercise::Row answered, const std::string& message);
  void Message(const char* text);
  void Message(const std::string& text);

  // --- Feedback (feedback_panel.cpp) ---
  void BuildFeedback();
  /// What is wrong in the answer just refused at `row`, read from its controls.
  exercise::Diagnosis DiagnoseRefusal(exercise::Row row) const;
  /// The calculator's remark on the operation just asked, if it deserves one.
  void ExplainCalculation();
  FeedbackPanel* feedback_ = nullptr;
  // The session's events: a start, each answer and hint, "Bravo !".
  /// A new exercise: drawn at `level`, or typed (no level).
  void RecordStart(std::optional<exercise::Level> level);
  /// Every event the pupil's store writes joins the session's.
  void ConnectRecord();
  void RecordRefusal(exercise::Row row, exercise::DiagnosisKind kind);
  void RecordBravo();
  void RecordChanged();
  QPointer<records::SessionRecordWindow> sessionRecordWindow_;
  /// "Mes progrès" while it is open (it is deleted when closed).
  QPointer<records::ProgressWindow> progressWindow_;
  // The teacher's controls (commands.cpp).
  void BuildCommands();
  /// The menu's ticks and the level's line, from the session's settings.
  void RenderModes();
  QMenu* commandMenu_ = nullptr;
  QMenu* levelMenu_ = nullptr;
  QActionGroup* levelGroup_ = nullptr;
  std::array<QAction*, 3> levelActions_{};
  QAction* adaptedAction_ = nullptr;
  QAction* equivalentAction_ = nullptr;
  QAction* askAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  /// Starts an exercise on a typed system, or on one drawn at the current
  /// level when `typed` is null: the screen, the panel and the record alike.
  void BeginExercise(const exercise::Exercise* typed);
  QString typedFirst_, typedSecond_;

  /// The exercise, the panel's memory, the teacher's modes and the events:
  /// the window renders what the session decides.
  session::Session session_;
  exercise::Progress& progress_ = session_.progress();
  /// The opening of a row last shown: a render after it does not empty or
  /// focus that row again.
  int renderedOpening_ = -1;
  /// The calculator's operator, as its last operator button set it.
  QString operator_ = QStringLiteral("*");
  /// The clock's generator, when the window was not handed another.
  exercise::ClockRandom clockRandom_;
  exercise::RandomSource& random_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* client_ = nullptr;
};
