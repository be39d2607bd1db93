// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class: the "Classe…" dialog that makes this machine send its pupils'
// results to the class database, and the teacher's class view, which reads
// the whole class from it and follows it live.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTime>
#include <QVector>
#include <QWidget>

#include "classroom/class_queries.h"
#include "classview/class_table_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QThread;
class QTimer;

namespace classview {

class ClassReader;

/// The class this machine belongs to, kept with QSettings("Duvara", "Duvara");
/// the connection names libpq's service or host, never a password. The
/// school may set it for every machine in /etc/xdg/Duvara/Duvara.conf and
/// lock it there (classe/verrouillee=true): the machine's own settings are
/// then not read, and "Classe…" only shows it.
struct ClassSetting {
  QString name;
  QString connection;
  /// Several pupils share one account on this machine: "Changer d'élève…"
  /// stays, and the teacher's view tells them apart by the name typed.
  bool sharedLogins = false;
  bool locked = false;  ///< set by the school, not changed here
  bool Joined() const { return !connection.trimmed().isEmpty(); }
};
ClassSetting SavedClass();
void SaveClass(const ClassSetting& setting);

/// "Classe…": the class name and the connection; both empty leaves the class.
class ClassDialog : public QDialog {
  Q_OBJECT

 public:
  ClassDialog(const ClassSetting& setting, QWidget* parent = nullptr);
  ClassSetting Chosen() const;
  /// Refuses, with the reason under the fields, a connection the class
  /// database would not take.
  void accept() override;
  /// Fills "Classes du serveur" from the class database named by the
  /// connection field, without waiting for it (serverClassesShown).
  void ReadServerClasses();

 signals:
  void serverClassesShown();

 private:
  void ShowServerClasses(bool ok, const QStringList& names, const QString& error);
  void FillServerClasses(bool ok, const QStringList& names, const QString& error);
  QLineEdit* name_;
  QLineEdit* connection_;
  QCheckBox* shared_;
  QComboBox* classes_;
  QLabel* problem_;
  bool locked_;
};

/// A pupil of the class, seen by the teacher: mastery per skill, exercises
/// per day and the mistakes by kind.
class PupilHistory : public QWidget {
  Q_OBJECT

 public:
  PupilHistory(const QString& name, const std::vector<storage::Event>& events,
               QWidget* parent = nullptr);
};

/// The teacher's class view (objectName "vueClasse").
class ClassView : public QWidget {
  Q_OBJECT

 public:
  ClassView(const ClassSetting& setting, QWidget* parent = nullptr);
  ~ClassView() override;

  /// Asks for the class again. The database is read on a thread of the
  /// view's own, never the window's: a slow or dead server leaves the window
  /// answering, with "Lecture en cours…" and then the reason in French.
  void Reload();
  /// Whether a reading is under way.
  bool Reading() const { return reading_; }
  const QVector<classroom::PupilLine>& Pupils() const;
  const QVector<classroom::Mistake>& Mistakes() const { return mistakes_; }
  /// The table as shown: hidden pupils left out unless asked for, in the
  /// teacher's sort order. Its rows are the rows the calls below take.
  QTableView* table() const { return table_; }
  /// Asks for the history of the pupil on table row `row`; its window opens
  /// when it has been read (historyOpened).
  void OpenHistory(int row);
  /// The teacher's hand on the pupil of table row `row`: hidden from the
  /// view and the exports (or shown again), or his rows erased on the
  /// server, as a family may ask. The view reads the class again after.
  void HidePupil(int row, bool hidden);
  void ErasePupil(int row);

  /// The exports, written to `path`; false and a French reason otherwise.
  /// The exercises are read first: that one answers at once and writes
  /// the file later (exported).
  bool ExportPupils(const QString& path, QString* error);
  bool ExportExercises(const QString& path, QString* error);
  bool ExportMoodle(const QString& path, QString* error);
  bool ExportPdf(const QString& path, QString* error);

 signals:
  /// The class was read and is shown.
  void reloaded();
  /// A reading failed: the reason is shown.
  void readFailed(const QString& reason);
  void historyOpened(QWidget* history);
  void exported(const QString& path, bool done);

 private:
  void Fill(const QVector<classroom::PupilLine>& pupils);
  const classroom::PupilLine* LineOf(int row) const;
  void Export(const QString& suggested, bool (ClassView::*write)(const QString&, QString*));
  void OnRead(const QVector<classroom::PupilLine>& pupils,
              const QVector<classroom::Mistake>& mistakes);
  void OnFailed(const QString& reason);
  /// "Dernière lecture réussie à 10 h 42." (or that none has yet).
  QString LastGoodRead() const;

  ClassSetting setting_;
  QThread* thread_;
  ClassReader* reader_;
  bool reading_ = false;
  bool readAgain_ = false;
  QDateTime lessonStart_;
  QLabel* title_;
  QLabel* state_;
  ClassTableModel* model_;
  ClassTableSort* sorted_;
  QTableView* table_;
  QLabel* mistakesLabel_;
  QCheckBox* showHidden_;
  QTimer* reloadSoon_;
  QTimer* poll_;
  QTimer* slow_;
  QElapsedTimer lastReadStart_;
  QTime lastGood_;
  QVector<classroom::Mistake> mistakes_;
};

}  // namespace classview
