// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Word problems in the window, through real key presses: the unknowns
// chosen, a wrong line of the system refused in the statement's words and
// kept in the box, the right system, the solving in the notebook, a wrong
// answer sentence named, then the right one, the check of the couple in the
// panel and "Bravo !" only then. And the teacher's own problem: refused with
// its reason in the open dialog, accepted, remembered.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "history/reducers.h"
#include "jeu/jeu.h"
#include "mastery/problem_skills.h"
#include "probleme/problem_view.h"
#include "problems/bank.h"
#include "pupils/pupil_store.h"
#include "records/problem_progress.h"
#include "records/progress_window.h"
#include "records/record_window.h"
#include "support/modal_catcher.h"

namespace {

template <typename T>
T* Child(QObject& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

// Expected texts are written with "~" for the no-break space, which would
// be invisible here.
QString Nb(QString text) {
  return text.replace(QLatin1Char('~'), QChar(0x00a0));
}

void TypeInto(QLineEdit* edit, const QString& text, bool pressReturn = true) {
  edit->setFocus();
  edit->clear();
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  if (pressReturn) QTest::keyClick(edit, Qt::Key_Return);
}

QString Panel(Tfm& form) {
  return Child<QLabel>(form, "conseil")->text();
}

problems::Problem Named(const QString& key) {
  for (const problems::Template& each : problems::Bank()) {
    if (key == QLatin1String(each.key)) return problems::Draw(each, 1);
  }
  qFatal("no template %s", qPrintable(key));
}

// Chooses the quantity at `index` for x with the arrow key, as a pupil
// would in the closed list; y takes the other one.
void ChooseX(QComboBox* combo, int index) {
  combo->setFocus();
  for (int i = 0; i <= index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

}  // namespace

class ProblemWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RefuseUnexpectedBoxes(); }
  void init() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }

  void ProblemsTypedThroughTheWindow_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("x");  // the statement's quantity chosen for x
    QTest::addColumn<QString>("wrongLine");
    QTest::addColumn<QString>("lineRefusal");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("solving");
    QTest::addColumn<QString>("wrongAnswer");
    QTest::addColumn<QString>("answerRefusal");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("check");

    QTest::newRow("reversed relation")
        << "sortie-scolaire" << 0 << "6x = y"
        << "Cette équation est à l'envers~: d'après la phrase «~Pour une sortie, il y a 6 fois "
           "plus d'élèves que de professeurs~», c'est le nombre d'élèves qui a la plus grande "
           "valeur, et votre équation dit le contraire."
        << QStringList{"x = 6y", "x + y = 42"} << QStringList{"x = 36", "y = 6", "S = {(36 ; 6)}"}
        << "Il y a 36 élèves."
        << "Votre phrase ne donne pas le nombre de professeurs."
        << "Il y a 36 élèves et 6 professeurs."
        << "Vérification avec l'énoncé~:\n"
           "«~Pour une sortie, il y a 6 fois plus d'élèves que de professeurs~»~: 36 = 6~×~6, "
           "soit 36 de chaque côté.\n"
           "«~En tout, 42 personnes montent dans le car~»~: 36~+~6 = 42, soit 42 de chaque côté.";
    QTest::newRow("another reversed relation, a missing unit")
        << "fois-plus" << 0 << "3x = y"
        << "Cette équation est à l'envers~: d'après la phrase «~Anna reçoit 3 fois plus que "
           "Ben~», c'est la part d'Anna qui a la plus grande valeur, et votre équation dit le "
           "contraire."
        << QStringList{"x = 3y", "x + y = 920"}
        << QStringList{"x = 690", "y = 230", "S = {(690 ; 230)}"} << "Anna reçoit 690 et Ben 230."
        << "Il manque l'unité de la valeur donnée pour la part d'Anna (€)."
        << "Anna reçoit 690 € et Ben reçoit 230 €."
        << "Vérification avec l'énoncé~:\n"
           "«~Anna et Ben se partagent un gain de 920~€~»~: 690~+~230 = 920, soit 920 de chaque "
           "côté.\n"
           "«~Anna reçoit 3 fois plus que Ben~»~: 690 = 3~×~230, soit 690 de chaque côté.";
    QTest::newRow("unknowns swapped, a count not whole")
        << "ferme" << 0 << "4x + 2y = 68"
        << "Les inconnues sont échangées~: vous avez choisi x pour le nombre de poules et y pour "
           "le nombre de lapins, mais cette équation les emploie dans l'autre sens. Relisez la "
           "phrase «~On compte aussi 68 pattes~»."
        << QStringList{"x + y = 22", "2x + 4y = 68"}
        << QStringList{"x = 10", "y = 12", "S = {(10 ; 12)}"} << "Il y a 10,5 poules et 12 lapins."
        << "On ne peut pas avoir 10,5 poules~: le nombre de poules est un nombre entier. Vérifiez "
           "le couple trouvé."
        << "Il y a 10 poules et 12 lapins."
        << "Vérification avec l'énoncé~:\n"
           "«~On compte 22 têtes~»~: 10~+~12 = 22, soit 22 de chaque côté.\n"
           "«~On compte aussi 68 pattes~»~: 2~×~10~+~4~×~12 = 68, soit 68 de chaque côté.";
    // x for the second quantity: the system is judged under the pupil's choice.
    QTest::newRow("the pupil's own choice of x")
        << "cinema" << 1 << "2x + 5y = 53"
        << "Les inconnues sont échangées~: vous avez choisi x pour le prix d'une place enfant et "
           "y pour le prix d'une place adulte, mais cette équation les emploie dans l'autre sens. "
           "Relisez la phrase «~Au cinéma, une famille de 2 adultes et 5 enfants paie 53~€ en "
           "tout~»."
        << QStringList{"5x + 2y = 53", "2x + 3y = 41"}
        << QStringList{"x = 7", "y = 9", "S = {(7 ; 9)}"} << "Une place adulte coûte 9 €."
        << "Votre phrase ne donne pas le prix d'une place enfant."
        << "Une place adulte coûte 9 € et une place enfant coûte 7 €."
        << "Vérification avec l'énoncé~:\n"
           "«~Au cinéma, une famille de 2 adultes et 5 enfants paie 53~€ en tout~»~: 2~×~9~+~"
           "5~×~7 = 53, soit 53 de chaque côté.\n"
           "«~Une autre famille, de 3 adultes et 2 enfants, paie 41~€~»~: 3~×~9~+~2~×~7 = 41, "
           "soit 41 de chaque côté.";
    QTest::newRow("total as a difference")
        << "parking" << 0 << "x - y = 24"
        << "La phrase «~Sur un parking, il y a 24 véhicules, des voitures et des motos~» donne un "
           "total~: il faut ajouter les deux parts, et non soustraire l'une de l'autre."
        << QStringList{"x + y = 24", "4x + 2y = 76"}
        << QStringList{"x = 14", "y = 10", "S = {(14 ; 10)}"} << "Il y a 14 voitures."
        << "Votre phrase ne donne pas le nombre de motos."
        << "Il y a 14 voitures et 10 motos."
        << "Vérification avec l'énoncé~:\n"
           "«~Sur un parking, il y a 24 véhicules, des voitures et des motos~»~: 14~+~10 = 24, "
           "soit 24 de chaque côté.\n"
           "«~On compte 76 roues~»~: 4~×~14~+~2~×~10 = 76, soit 76 de chaque côté.";
    QTest::newRow("cents added to euros, a value unnamed")
        << "tirelire" << 0 << "2x + 50y = 21"
        << "Attention aux unités~: le nombre 50 de l'énoncé n'est pas dans la même unité que les "
           "autres nombres de la phrase «~Elles valent 21~€ en tout~». Convertissez-le avant de "
           "l'écrire dans l'équation."
        << QStringList{"x + y = 18", "2x + 0,5y = 21"}
        << QStringList{"x = 8", "y = 10", "S = {(8 ; 10)}"} << "Tom a 8 et 10 pièces."
        << "Votre phrase donne une valeur sans dire à quoi elle correspond~: nommez le nombre de "
           "pièces de 2~€ avec les mots de l'énoncé."
        << "Tom a 8 pièces de 2 € et 10 pièces de 50 centimes."
        << "Vérification avec l'énoncé~:\n"
           "«~Tom a 18 pièces dans sa tirelire, des pièces de 2~€ et des pièces de 50 centimes~»~: "
           "8~+~10 = 18, soit 18 de chaque côté.\n"
           "«~Elles valent 21~€ en tout~»~: 2~×~8~+~0,5~×~10 = 21, soit 21 de chaque côté.";
    QTest::newRow("minutes multiplied by km/h, hours for minutes")
        << "course-marche" << 0 << "10x + 4y = 8,5"
        << "Attention aux unités~: le nombre 10 de l'énoncé n'est pas dans la même unité que les "
           "autres nombres de la phrase «~Elle court à 10~km/h et marche à 4~km/h, et parcourt "
           "8,5~km en tout~». Convertissez-le avant de l'écrire dans l'équation."
        << QStringList{"x + y = 60", "10x/60 + 4y/60 = 8,5"}
        << QStringList{"x = 45", "y = 15", "S = {(45 ; 15)}"}
        << "Sarah a couru 45 h et a marché 15 h."
        << "Vérifiez l'unité de la valeur donnée pour la durée de course~: le nombre est juste, "
           "mais pas dans cette unité."
        << "Sarah a couru 45 min et a marché 15 min."
        << "Vérification avec l'énoncé~:\n"
           "«~Sarah fait une sortie de 60~minutes, d'abord en courant, puis en marchant~»~: 45~+~"
           "15 = 60, soit 60 de chaque côté.\n"
           "«~Elle court à 10~km/h et marche à 4~km/h, et parcourt 8,5~km en tout~»~: 10~×~0,75~+~"
           "4~×~0,25 = 8,5, soit 8,5 de chaque côté.";
    QTest::newRow("a percentage as a whole number, a wrong value")
        << "association-sportive" << 0 << "60x + 40y = 280"
        << "Dans la phrase «~L'association sportive compte 60~% des filles et 40~% des garçons, "
           "soit 280 élèves~», 60~% signifie 60 pour 100, soit 0,6~: un pourcentage ne s'écrit "
           "pas comme un nombre entier dans l'équation."
        << QStringList{"x + y = 580", "0,6x + 0,4y = 280"}
        << QStringList{"x = 240", "y = 340", "S = {(240 ; 340)}"}
        << "Il y a 250 filles et 330 garçons."
        << "La valeur donnée pour le nombre de filles ne vérifie pas l'énoncé. Reprenez le couple "
           "trouvé."
        << "Il y a 240 filles et 340 garçons."
        << "Vérification avec l'énoncé~:\n"
           "«~Un lycée compte 580 élèves, filles et garçons~»~: 240~+~340 = 580, soit 580 de "
           "chaque côté.\n"
           "«~L'association sportive compte 60~% des filles et 40~% des garçons, soit 280 "
           "élèves~»~: 0,6~×~240~+~0,4~×~340 = 280, soit 280 de chaque côté.";
    QTest::newRow("a line that translates nothing, a negative count")
        << "velos-tricycles" << 0 << "x + y = 48"
        << "Cette équation ne traduit aucune phrase de l'énoncé. Elle doit traduire la phrase "
           "«~Il en a 19 en tout~», où x désigne le nombre de vélos et y désigne le nombre de "
           "tricycles."
        << QStringList{"x + y = 19", "2x + 3y = 48"}
        << QStringList{"x = 9", "y = 10", "S = {(9 ; 10)}"}
        << "Le magasin a 9 vélos et -10 tricycles."
        << "Une valeur négative est impossible pour le nombre de tricycles. Vérifiez le couple "
           "trouvé."
        << "Le magasin a 9 vélos et 10 tricycles."
        << "Vérification avec l'énoncé~:\n"
           "«~Il en a 19 en tout~»~: 9~+~10 = 19, soit 19 de chaque côté.\n"
           "«~Ensemble, ils ont 48 roues~»~: 2~×~9~+~3~×~10 = 48, soit 48 de chaque côté.";
    QTest::newRow("no solution, values given anyway")
        << "glaces" << 0 << "2x - 3y = 11,3"
        << "La phrase «~Au marché, 2 glaces et 3 crêpes coûtent 11,30~€~» donne un total~: il "
           "faut ajouter les deux parts, et non soustraire l'une de l'autre."
        << QStringList{"2x + 3y = 11,3", "4x + 6y = 24,6"} << QStringList{"S = ∅"}
        << "Une glace coûte 1 € et une crêpe 3,10 €."
        << "Le système de ce problème n'a pas de solution~: aucune valeur ne convient pour le "
           "prix d'une glace. Dites-le dans votre phrase."
        << "Le système n'a pas de solution."
        << "C'est impossible~: le système n'a pas de solution, car deux fois plus de glaces et de "
           "crêpes devraient coûter 22,60~€, et non 24,60~€.";
  }

  void ProblemsTypedThroughTheWindow() {
    QFETCH(QString, key);
    QFETCH(int, x);
    QFETCH(QString, wrongLine);
    QFETCH(QString, lineRefusal);
    QFETCH(QStringList, system);
    QFETCH(QStringList, solving);
    QFETCH(QString, wrongAnswer);
    QFETCH(QString, answerRefusal);
    QFETCH(QString, answer);
    QFETCH(QString, check);

    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const problems::Problem problem = Named(key);
    probleme::OpenProblem(form, problem);
    QVERIFY(Child<QWidget>(form, "cahier")->isVisible());
    auto* statement = Child<QLabel>(form, "enonce");
    QVERIFY(statement->isVisible());
    QCOMPARE(statement->text(), QString::fromStdString(problems::Statement(problem)));
    auto* chooseX = Child<QComboBox>(form, "choixInconnueX");
    auto* chooseY = Child<QComboBox>(form, "choixInconnueY");
    QCOMPARE(chooseX->count(), 2);
    QCOMPARE(chooseX->itemText(0), QString::fromStdString(problems::Label(problem.quantities[0])));
    QCOMPARE(chooseY->itemText(1), QString::fromStdString(problems::Label(problem.quantities[1])));
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    auto* lines = Child<QListWidget>(form, "lignesCahier");
    auto* answerBox = Child<QLineEdit>(form, "reponseProbleme");
    QVERIFY(!answerBox->isEnabled());

    ModalCatcher catcher;
    // A line before the unknowns are named is not judged.
    TypeInto(line, system[0]);
    QCOMPARE(lines->count(), 0);
    QCOMPARE(Panel(form), Nb("Choisissez d'abord ce que désignent x et y, au-dessus du système."));

    ChooseX(chooseX, x);
    QCOMPARE(chooseX->currentIndex(), x);
    QCOMPARE(chooseY->currentIndex(), 1 - x);
    QCOMPARE(Panel(form), QStringLiteral("x désigne %1 et y désigne %2.")
                              .arg(QString::fromStdString(problem.quantities[x].name),
                                   QString::fromStdString(problem.quantities[1 - x].name)));

    // The wrong line stays in the box, explained in the statement's words.
    TypeInto(line, wrongLine);
    QCOMPARE(lines->count(), 0);
    QCOMPARE(line->text(), wrongLine);
    QCOMPARE(Panel(form), Nb(lineRefusal));

    for (const QString& text : system) {
      TypeInto(line, text);
      QVERIFY2(line->text().isEmpty(), qPrintable(Panel(form)));
    }
    QVERIFY(!chooseX->isEnabled());
    QCOMPARE(Panel(form),
             QStringLiteral("Le système est écrit. Résolvez-le maintenant, ligne par ligne."));
    QVERIFY(Child<QLabel>(form, "systemeCahier")->text().contains(system[1]));
    for (const QString& text : solving) {
      TypeInto(line, text);
      QVERIFY2(line->text().isEmpty(), qPrintable(Panel(form)));
    }
    QCOMPARE(lines->count(), system.size() + solving.size());
    QCOMPARE(lines->item(0)->text(), system[0]);
    // The conclusion of the solving is not the end of a problem.
    QVERIFY(catcher.boxes().empty());
    QVERIFY(answerBox->isEnabled());

    TypeInto(answerBox, wrongAnswer);
    QCOMPARE(Panel(form), Nb(answerRefusal));
    QCOMPARE(answerBox->text(), wrongAnswer);
    QVERIFY(catcher.boxes().empty());

    TypeInto(answerBox, answer, false);
    QTest::mouseClick(Child<QPushButton>(form, "validerReponse"), Qt::LeftButton);
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    QCOMPARE(Panel(form), Nb(check));
    QVERIFY(!answerBox->isEnabled());
  }

  void HintsAtEachStepAndTheRecord() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    probleme::OpenProblem(form, Named(QStringLiteral("sortie-scolaire")));
    auto* hint = Child<QPushButton>(form, "indice");
    auto* panel = Child<QLabel>(form, "conseil");
    // Tab follows the work: x, y, the line, its button, then the answer.
    QStringList chain;
    QWidget* widget = Child<QComboBox>(form, "choixInconnueX");
    while (chain.size() < 6) {
      if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
      widget = widget->nextInFocusChain();
    }
    QCOMPARE(chain, (QStringList{"choixInconnueX", "choixInconnueY", "ligneCahier", "validerLigne",
                                 "reponseProbleme", "validerReponse"}));
    ChooseX(Child<QComboBox>(form, "choixInconnueX"), 0);
    hint->click();
    const QString method = Panel(form);
    QVERIFY(!method.isEmpty());
    // Level 2: the sentence to translate, its quantities underlined.
    hint->click();
    QCOMPARE(panel->textFormat(), Qt::RichText);
    QVERIFY2(panel->text().contains(QStringLiteral("<u>")), qPrintable(panel->text()));
    QVERIFY(panel->accessibleDescription().contains(QStringLiteral("professeurs")));
    QVERIFY(!panel->accessibleDescription().contains(QStringLiteral("<u>")));
    hint->click();
    QVERIFY(Panel(form).contains(QStringLiteral("x = 6y")));
    // A later message is plain again: its "<" is shown as typed.
    TypeInto(Child<QLineEdit>(form, "ligneCahier"), QStringLiteral("6x = y"));
    QCOMPARE(panel->textFormat(), Qt::PlainText);

    // Each step is in the pupil's history, with what was typed; the file may
    // hold earlier runs' work, read in while the test ran, before this one.
    const std::vector<storage::Event>& all = form.pupilStore()->Events();
    const auto start = std::find_if(all.rbegin(), all.rend(), [](const storage::Event& event) {
      return event.kind == storage::EventKind::Start;
    });
    QVERIFY(start != all.rend());
    QCOMPARE(start->system, std::string("x = 6y ; x + y = 42"));
    std::vector<storage::Event> mine;
    QStringList steps;
    for (const storage::Event& event : all) {
      if (event.exerciseId != start->exerciseId) continue;
      mine.push_back(event);
      steps << QStringLiteral("%1 %2 %3 %4")
                   .arg(QString::fromLatin1(storage::EventKindName(event.kind)),
                        QString::fromStdString(event.row), QString::fromStdString(event.diagnosis),
                        QString::fromStdString(event.answer))
                   .trimmed();
    }
    QCOMPARE(steps, (QStringList{
                        QStringLiteral("start  probleme"),
                        Nb("answer choose_unknowns  x = le nombre d'élèves~; y = le "
                           "nombre de professeurs"),
                        QStringLiteral("hint translate_sentence"),
                        QStringLiteral("hint translate_sentence"),
                        QStringLiteral("hint translate_sentence"),
                        QStringLiteral("answer translate_sentence reversed 6x = y"),
                    }));
    // "Mes progrès" counts them: the reversed line is a first attempt gone
    // wrong, its correction would not make it right the first time.
    mine.push_back(mine.back());
    mine.back().verdict = storage::Verdict::Accepted;
    QCOMPARE(records::ProblemProgress(mine),
             Nb("Problèmes~: 0 terminé sur 1 commencé.\n"
                "Choisir les inconnues~: 1 sur 1 du premier coup.\n"
                "Traduire une phrase en équation~: 0 sur 1 du premier coup.\n"
                "Répondre à la question~: pas encore travaillé."));
    form.findChild<QAction*>(QStringLiteral("actionProgres"))->trigger();
    auto* progress = form.findChild<QWidget*>(QStringLiteral("progres"));
    QVERIFY(progress);
    auto* problemsLine = progress->findChild<QLabel*>(QStringLiteral("progresProblemes"));
    QVERIFY(problemsLine && problemsLine->isVisible());
    QCOMPARE(problemsLine->text(), records::ProblemProgress(form.pupilStore()->Events()));
    progress->close();
  }

  // A problem solved with one reversed line: its three skills as bars in
  // "Mes progrès", the corrected line not counted as a right first attempt,
  // and the Bilan counting it as an exercise with one refusal.
  void SolvedWithOneMistakeInProgressAndRecord() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A pupil of their own, so that earlier runs' work is not in the bars.
    QString name = QStringLiteral("Élodie ");
    for (qint64 n = QDateTime::currentMSecsSinceEpoch(); n > 0; n /= 26) {
      name += QLatin1Char(static_cast<char>('a' + n % 26));
    }
    QVERIFY(form.SetPupil(name));
    QTRY_VERIFY(form.pupilStore()->Loaded());
    form.findChild<QAction*>(QStringLiteral("actionProgres"))->trigger();
    auto* window = form.findChild<records::ProgressWindow*>(QStringLiteral("progres"));
    QVERIFY(window);
    for (const records::SkillBar* bar : window->problemBars()) QVERIFY(!bar->isVisible());
    // Closed, the window goes: the next "Mes progrès" makes a new one.
    const QPointer<records::ProgressWindow> closed(window);
    window->close();
    QTRY_VERIFY(closed.isNull());

    ModalCatcher catcher;
    probleme::OpenProblem(form, Named(QStringLiteral("sortie-scolaire")));
    ChooseX(Child<QComboBox>(form, "choixInconnueX"), 0);
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    for (const char* text :
         {"6x = y", "x = 6y", "x + y = 42", "x = 36", "y = 6", "S = {(36 ; 6)}"}) {
      TypeInto(line, QString::fromUtf8(text));
    }
    TypeInto(Child<QLineEdit>(form, "reponseProbleme"),
             QStringLiteral("Il y a 36 élèves et 6 professeurs."));
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));

    form.findChild<QAction*>(QStringLiteral("actionProgres"))->trigger();
    window = form.findChild<records::ProgressWindow*>(QStringLiteral("progres"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->width() <= 1366 && window->height() <= 700);
    // By hand: the reversed line a wrong first attempt, which makes the
    // problem a wrong try at translating though the second equation was
    // right the first time; the other steps right.
    mastery::ProblemMastery expected;
    expected.Observe({"", problems::Skill::ChooseUnknowns, true, false, ""});
    expected.Observe({"", problems::Skill::TranslateSentence, false, false, "reversed"});
    expected.Observe({"", problems::Skill::AnswerQuestion, true, false, ""});
    for (int i = 0; i < problems::kSkillCount; ++i) {
      const auto skill = static_cast<problems::Skill>(i);
      const auto* bar = window->findChild<records::SkillBar*>(
          QStringLiteral("probleme_%1").arg(QLatin1String(problems::SkillKey(skill))));
      QVERIFY(bar && bar->isVisible());
      QCOMPARE(bar->accessibleName(), QString::fromUtf8(problems::SkillName(skill)));
      QCOMPARE(bar->known(), expected.Of(skill));
      QVERIFY(bar->accessibleDescription() != QStringLiteral("pas encore travaillé"));
    }
    window->close();

    // The Bilan, live and from the stored events: one exercise begun and
    // finished, its one refusal on no guided step.
    const auto counts = [](const exercise::SessionRecord& record) {
      QCOMPARE(record.Started(), 1);
      QCOMPARE(record.Finished(), 1);
      QCOMPARE(record.TotalMistakes(), 1);
      QCOMPARE(record.Exercises()[0].steps[static_cast<int>(exercise::Row::None)].mistakes, 1);
    };
    counts(form.sessionRecord());
    counts(history::SessionRecordOf(form.pupilStore()->Events(),
                                    QDate::currentDate().toString(Qt::ISODate).toStdString()));
    form.OpenSessionRecord();
    auto* table = form.sessionRecordWindow()->findChild<QTableWidget*>();
    QVERIFY(table && table->rowCount() == 1);
    QCOMPARE(table->item(0, table->columnCount() - 1)->text(),
             QStringLiteral("équations du système\u00a0: 1 erreur"));
    // Named as a problem, its refusal in the chart as well as in the totals.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("problème"));
    auto* chart = form.sessionRecordWindow()->findChild<QWidget*>(QStringLiteral("bilanGraphique"));
    QVERIFY(chart);
    QVERIFY2(
        chart->accessibleDescription().endsWith(QStringLiteral("lignes du cahier\u00a0: 1 erreur")),
        qPrintable(chart->accessibleDescription()));
    form.sessionRecordWindow()->close();
  }

  // A pupil who does not see the screen: the statement is read with the
  // label, said when the problem starts, and F3 and F4 follow the steps.
  void AProblemIsHeardStepByStep() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const problems::Problem problem = Named(QStringLiteral("sortie-scolaire"));
    const QString statement = QString::fromStdString(problems::Statement(problem));
    probleme::OpenProblem(form, problem);
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(Child<QLabel>(form, "enonce"));
    QVERIFY(label);
    QCOMPARE(label->text(QAccessible::Name), statement);
    QCOMPARE(label->text(QAccessible::Description), QStringLiteral("Énoncé"));
    const auto heard = [&form] { return Child<QWidget>(form, "annonce")->accessibleName(); };
    QCOMPARE(heard(), Nb("Problème~: ") + statement +
                          QStringLiteral(" Choisissez ce que désignent x et y."));
    QCOMPARE(
        Panel(form),
        QStringLiteral("Lisez l'énoncé, puis choisissez dans les listes ce que désignent x et y."));

    auto* line = Child<QLineEdit>(form, "ligneCahier");
    auto* answerBox = Child<QLineEdit>(form, "reponseProbleme");
    QAction* read = form.findChild<QAction*>(QStringLiteral("actionRelireExercice"));
    QAction* go = form.findChild<QAction*>(QStringLiteral("actionAllerReponse"));
    // Each step: what F3 says after the statement, and where F4 goes.
    const struct {
      const char* typed;  // nullptr: the unknowns chosen
      QString said;
      QWidget* box;
    } steps[] = {
        {"", Nb("Choisissez ce que désignent x et y."), Child<QComboBox>(form, "choixInconnueX")},
        {nullptr,
         Nb("x désigne le nombre d'élèves, y désigne le nombre de professeurs. Écrivez la "
            "première équation du système."),
         line},
        {"x = 6y", Nb("Première équation~: x égale 6 y. Écrivez la seconde équation."), line},
        {"x + y = 42", Nb("Ligne 2~: x plus y égale 42, juste. Écrivez la ligne suivante."), line},
        {"S = {(36 ; 6)}", Nb("dans la case «~Réponse~»."), answerBox},
    };
    ModalCatcher catcher;
    for (const auto& step : steps) {
      if (!step.typed) {
        ChooseX(Child<QComboBox>(form, "choixInconnueX"), 0);
      } else if (*step.typed) {
        TypeInto(line, QString::fromUtf8(step.typed));
      }
      Child<QPushButton>(form, "indice")->setFocus();
      read->trigger();
      QVERIFY2(heard().startsWith(Nb("Problème~: ") + statement), qPrintable(heard()));
      QVERIFY2(heard().endsWith(step.said), qPrintable(heard()));
      go->trigger();
      QCOMPARE(form.focusWidget(), step.box);
    }
    // Done: the next problem is offered, in view, with the focus.
    TypeInto(answerBox, QStringLiteral("Il y a 36 élèves et 6 professeurs."));
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    auto* next = Child<QPushButton>(form, "suivantCahier");
    QVERIFY(next->isVisible());
    QCOMPARE(form.focusWidget(), next);
    next->click();
    QVERIFY(!next->isVisible());
    QCOMPARE(Child<QComboBox>(form, "choixInconnueX")->currentIndex(), -1);
  }

  void TeacherProblemRefusedThenAccepted() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString refused;
    bool stayedOpen = false;
    bool closed = false;
    const auto fill = [](QDialog* dialog, const QString& second) {
      dialog->findChild<QPlainTextEdit*>(QStringLiteral("problemeEnonce"))
          ->setPlainText(QStringLiteral("Un fleuriste vend des roses et des tulipes. Hier, il a "
                                        "vendu 30 fleurs. Les roses rapportent 3 € et les "
                                        "tulipes 2 €, et il a gagné 75 €."));
      const QString fields[][2] = {
          {"problemeQuantiteX", "nombre de roses"},
          {"problemeQuantiteY", "nombre de tulipes"},
          {"problemeEquation1", "x + y = 30"},
          {"problemeEquation2", second},
          {"problemeQuestion", "Combien a-t-il vendu de roses, et combien de tulipes ?"},
      };
      for (const auto& field : fields) {
        dialog->findChild<QLineEdit*>(field[0])->setText(field[1]);
      }
    };
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();
      auto* error = dialog->findChild<QLabel*>(QStringLiteral("problemeErreur"));
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      QVERIFY(error->text().isEmpty());
      fill(dialog, QString());
      ok->click();
      refused = error->text();
      // Heard as well as shown: the sentence appears away from the focus.
      auto* announcer = dialog->findChild<QWidget*>(QStringLiteral("annonce"));
      QVERIFY(announcer && announcer->accessibleName() == refused);
      QCOMPARE(error->accessibleDescription(), refused);
      // The same thing said twice: no single answer for the pupils.
      fill(dialog, QStringLiteral("2x + 2y = 60"));
      ok->click();
      refused += QLatin1Char('\n') + error->text();
      stayedOpen = dialog->isVisible();
      fill(dialog, QStringLiteral("3x + 2y = 75"));
      ok->click();
      closed = !dialog->isVisible();
      if (!closed) dialog->reject();
    });
    poll->start(10);
    form.findChild<QAction*>(QStringLiteral("actionSaisirProbleme"))->trigger();
    QVERIFY(stayedOpen);
    QCOMPARE(refused, Nb("La seconde équation est vide~: écrivez-la en x et y, par exemple "
                         "3x + 2y = 7.\n"
                         "Ce système ne convient pas, car les deux équations sont "
                         "proportionnelles~: elles disent la même chose, et le problème n'aurait "
                         "pas de solution unique."));
    QVERIFY(closed);
    QVERIFY(Child<QLabel>(form, "enonce")->text().startsWith(QStringLiteral("Un fleuriste")));
    QCOMPARE(Child<QComboBox>(form, "choixInconnueX")->itemText(0),
             QStringLiteral("le nombre de roses"));

    // Reopened filled with the problem last accepted.
    QString kept;
    auto* again = new QTimer(&form);
    QObject::connect(again, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      again->stop();
      kept = dialog->findChild<QLineEdit*>(QStringLiteral("problemeEquation2"))->text();
      dialog->reject();
    });
    again->start(10);
    form.findChild<QAction*>(QStringLiteral("actionSaisirProbleme"))->trigger();
    QCOMPARE(kept, QStringLiteral("3x + 2y = 75"));

    // "Nouveau système" during a problem draws another problem.
    form.findChild<QAction*>(QStringLiteral("actionNouveau"))->trigger();
    QVERIFY(!Child<QLabel>(form, "enonce")->text().startsWith(QStringLiteral("Un fleuriste")));
    QVERIFY(Child<QLabel>(form, "enonce")->isVisible());
    QCOMPARE(Child<QComboBox>(form, "choixInconnueX")->currentIndex(), -1);
  }
};

QTEST_MAIN(ProblemWindowTest)
#include "problem_window_test.moc"
