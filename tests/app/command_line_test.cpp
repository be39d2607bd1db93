// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace app {
namespace {

using Action = CommandLine::Action;

// Checks how the command line is turned into a request: open the window, show the help or version,
// make a worksheet, or refuse with a French sentence. Each test passes its arguments through one
// helper, which puts the program's name in front as a real command line has it, then reads the
// fields of the result. Lists of systems are read from real files in a temporary directory, which
// must live until the parsing is done. Faulty arguments are gathered mostly in a table at the end,
// each with the exact sentence expected.
CommandLine Parse(const QStringList& arguments) {
  return ParseCommandLine(QStringList{QStringLiteral("duvara")} + arguments);
}

TEST(CommandLine, NothingOpensTheWindowAsAlways) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::Window);
  // No level and no system given is a state of its own, distinct from level 1, so the caller can
  // tell a choice from its absence.
  EXPECT_FALSE(line.level);
  EXPECT_FALSE(line.system);
}

TEST(CommandLine, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    const CommandLine line = Parse({QString::fromUtf8(option)});
    EXPECT_EQ(line.action, Action::Help) << option;
    // The space before the colon is a no-break space, as French typography wants; an ordinary one
    // would fail here.
    EXPECT_TRUE(line.text.startsWith(QStringLiteral("Utilisation\u00a0: duvara [options]")));
    for (const char* name :
         {"--niveau", "--systeme", "--fiche", "--graine", "--sans-corrige", "--titre",
          "-o, --sortie", "--systemes", "--espace", "--graphes", "--recto"}) {
      EXPECT_TRUE(line.text.contains(QString::fromUtf8(name))) << name;
    }
  }
  const CommandLine version = Parse({QStringLiteral("--version")});
  EXPECT_EQ(version.action, Action::Version);
  // Only the start of the number is compared, so a change after "1." leaves this test passing.
  EXPECT_TRUE(version.text.startsWith(QStringLiteral("Duvara 1.")));
  EXPECT_TRUE(version.text.contains(QStringLiteral("licence")));
}

TEST(CommandLine, LevelAndSystemForTheWindow) {
  const CommandLine level = Parse({QStringLiteral("--niveau"), QStringLiteral("1")});
  EXPECT_EQ(level.action, Action::Window);
  EXPECT_EQ(level.level, exercise::Level::One);

  // Equations beginning with "-", and the "=" form of the option.
  for (const QStringList& arguments :
       {QStringList{"--systeme", "-x+2y=4", "-x-y=-5", "--niveau=2"},
        QStringList{"--niveau", "2", "--systeme=-x+2y=4", "-x-y=-5"}}) {
    // Both orders must give the same result: the two equations are taken as values although they
    // start with a dash, and the option that follows them is still seen as an option.
    const CommandLine line = Parse(arguments);
    ASSERT_EQ(line.action, Action::Window) << line.text.toStdString();
    EXPECT_EQ(line.level, exercise::Level::Two);
    // This stops the test when no system was read, since the lines below dereference it.
    ASSERT_TRUE(line.system);
    EXPECT_EQ(line.system->a1, -1);
    EXPECT_EQ(line.system->b2, -1);
    // Subtracting the second equation from the first gives 3y=9, so y=3, and then -x+6=4 gives
    // x=2.
    EXPECT_EQ(line.system->xsol, 2);
    EXPECT_EQ(line.system->ysol, 3);
    EXPECT_EQ(line.firstEquation, QStringLiteral("-x+2y=4"));
    EXPECT_EQ(line.secondEquation, QStringLiteral("-x-y=-5"));
  }
}

TEST(CommandLine, TheNotebookTakesEverySystemOfTheChapter) {
  const CommandLine drawn = Parse({QStringLiteral("--cahier")});
  EXPECT_EQ(drawn.action, Action::Window);
  EXPECT_TRUE(drawn.notebook);
  // A fractional solution and no solution: refused by the guided window,
  // taken by the notebook.
  for (const QStringList& system :
       {QStringList{"3x-2y=7", "3x+5y=-9"}, QStringList{"2x + 4y = 6", "x + 2y = 5"}}) {
    EXPECT_EQ(Parse(QStringList{"--systeme"} + system).action, Action::Refused);
    const CommandLine line = Parse(QStringList{"--cahier", "--systeme"} + system);
    ASSERT_EQ(line.action, Action::Window) << line.text.toStdString();
    EXPECT_TRUE(line.notebook);
    EXPECT_FALSE(line.system);
    EXPECT_EQ(line.firstEquation, system[0]);
  }
  const CommandLine refused = Parse({"--cahier", "--systeme", "x² = 1", "x + y = 2"});
  EXPECT_EQ(refused.action, Action::Refused);
  EXPECT_EQ(refused.text.toStdString(),
            "Première équation\u00a0: un carré (x²) n'est pas du premier degré\u00a0: les "
            "équations du chapitre n'en ont pas.");
  EXPECT_EQ(Parse({"--cahier", "--fiche", "2", "-o", "a.pdf"}).action, Action::Refused);
}

TEST(CommandLine, PupilNameIsTrimmedOrRefusedInFrench) {
  const CommandLine line = Parse({QStringLiteral("--eleve"), QStringLiteral("  Élodie Martin ")});
  ASSERT_EQ(line.action, Action::Window) << line.text.toStdString();
  EXPECT_EQ(line.pupil, QStringLiteral("Élodie Martin"));
  EXPECT_FALSE(Parse({}).pupil);
  // One name is nothing but a space, so trimming leaves it empty; the other has a line break in
  // its middle, which trimming cannot remove.
  for (const QString& refused : {QStringLiteral(" "), QStringLiteral("Élo\ndie")}) {
    const CommandLine bad = Parse({QStringLiteral("--eleve"), refused});
    EXPECT_EQ(bad.action, Action::Refused);
    EXPECT_TRUE(bad.text.startsWith(QStringLiteral("--eleve\u00a0: Le nom")))
        << bad.text.toStdString();
  }
  EXPECT_TRUE(Parse({QStringLiteral("--help")}).text.contains(QStringLiteral("--eleve <NOM>")));
}

TEST(CommandLine, WorksheetOptions) {
  // The seed is 2^64-1, the largest an unsigned 64-bit number holds; the table of refusals tries
  // the next one up. The capital extension shows that .PDF is accepted as well as .pdf.
  const CommandLine line =
      Parse({"--fiche", "12", "--niveau", "2", "--graine", "18446744073709551615", "--sans-corrige",
             "--titre", "Contrôle du 3 mai", "-o", "fiche.PDF"});
  ASSERT_EQ(line.action, Action::Worksheet) << line.text.toStdString();
  EXPECT_EQ(line.worksheet.count, 12);
  EXPECT_EQ(line.worksheet.level, exercise::Level::Two);
  EXPECT_TRUE(line.seedGiven);
  EXPECT_EQ(line.worksheet.seed, 18446744073709551615u);
  EXPECT_FALSE(line.worksheet.withKey);
  EXPECT_EQ(line.worksheet.title, QStringLiteral("Contrôle du 3 mai"));
  EXPECT_EQ(line.output, QStringLiteral("fiche.PDF"));

  // The shortest worksheet request, which shows the defaults: a missing level becomes the default
  // one, the answer key is included, and the seed is marked as not given by the user.
  const CommandLine plain = Parse({"--fiche", "1", "--sortie", "a.pdf"});
  ASSERT_EQ(plain.action, Action::Worksheet);
  EXPECT_EQ(plain.worksheet.count, 1);
  EXPECT_EQ(plain.worksheet.level, exercise::kDefaultLevel);
  EXPECT_FALSE(plain.seedGiven);
  EXPECT_TRUE(plain.worksheet.withKey);
}

// A list of systems as a teacher keeps it, written to a file for --systemes.
class SystemsFile {
 public:
  explicit SystemsFile(const QByteArray& text) {
    // The local QFile closes at the end of the constructor, which flushes the text to disk before
    // the parser opens the same path.
    QFile file(path());
    file.open(QIODevice::WriteOnly);
    file.write(text);
  }
  QString path() const { return dir_.filePath(QStringLiteral("systemes.txt")); }

 private:
  QTemporaryDir dir_;
};

// The chapter's systems on a sheet, the key in the method asked for, and a
// title that names it unless the teacher chose one.
TEST(CommandLine, TheChaptersSystemsWithTheKeysMethod) {
  const CommandLine line =
      Parse({"--fiche", "4", "--niveau", "seconde", "--methode", "combinaison", "-o", "a.pdf"});
  ASSERT_EQ(line.action, Action::Worksheet) << line.text.toStdString();
  EXPECT_TRUE(line.worksheet.seconde);
  EXPECT_EQ(line.worksheet.keyMethod, notebook::Method::Combinaison);
  EXPECT_EQ(line.worksheet.title.toStdString(), "Systèmes d'équations — méthode par combinaison");

  const CommandLine titled = Parse({"--fiche", "4", "--niveau", "2", "--methode", "substitution",
                                    "--titre", "DS", "-o", "a.pdf"});
  ASSERT_EQ(titled.action, Action::Worksheet) << titled.text.toStdString();
  EXPECT_FALSE(titled.worksheet.seconde);
  EXPECT_EQ(titled.worksheet.level, exercise::Level::Two);
  EXPECT_EQ(titled.worksheet.keyMethod, notebook::Method::Substitution);
  EXPECT_EQ(titled.worksheet.title.toStdString(), "DS");

  const CommandLine plain = Parse({"--fiche", "4", "-o", "a.pdf"});
  EXPECT_EQ(plain.worksheet.keyMethod, notebook::Method::Libre);
  EXPECT_EQ(plain.worksheet.title, render::WorksheetOptions().title);
}

TEST(CommandLine, TheTeachersSystemsAndTheRoomToWork) {
  const SystemsFile list(
      "# contrôle du mardi\n3x+5y=-9 ; 6x-7y=33\n\n2x+3y=12  # manuel p. 42\n5x\u22124y=7\n");
  const CommandLine line = Parse({"--fiche", "6", "--systemes", list.path(), "--espace", "large",
                                  "--graphes", "--recto", "-o", "a.pdf"});
  ASSERT_EQ(line.action, Action::Worksheet) << line.text.toStdString();
  EXPECT_EQ(line.worksheet.count, 6);
  ASSERT_EQ(line.worksheet.typed.size(), 2u);
  EXPECT_EQ(line.worksheet.typed[0].xsol, 2);
  EXPECT_EQ(line.worksheet.typed[0].ysol, -3);
  EXPECT_EQ(line.worksheet.typed[1].xsol, 3);
  EXPECT_EQ(line.worksheet.space, render::WorkSpace::Large);
  EXPECT_TRUE(line.worksheet.plotsInKey);
  EXPECT_FALSE(line.worksheet.twoSided);

  const CommandLine plain = Parse({"--fiche", "2", "-o", "a.pdf"});
  EXPECT_EQ(plain.worksheet.space, render::WorkSpace::Normal);
  EXPECT_FALSE(plain.worksheet.plotsInKey);
  EXPECT_TRUE(plain.worksheet.twoSided);
  EXPECT_TRUE(plain.worksheet.typed.empty());
}

TEST(CommandLine, ASystemsFileAtFaultIsRefusedWithItsLine) {
  const SystemsFile fault("3x+5y=-9 ; 6x-7y=33\n# rien\n2x+4y=6 ; x+2y=3\n");
  const CommandLine line = Parse({"--fiche", "4", "--systemes", fault.path(), "-o", "a.pdf"});
  ASSERT_EQ(line.action, Action::Refused);
  EXPECT_EQ(line.text,
            fault.path() + QStringLiteral(", ligne 3\u00a0: ce système ne convient "
                                          "pas, car les deux équations sont "
                                          "proportionnelles\u00a0: le système n'a pas de "
                                          "solution unique."));

  // At seconde the same file is the chapter's: the notebook's reader takes
  // the system with no solution, as written.
  const CommandLine seconde =
      Parse({"--fiche", "4", "--niveau", "seconde", "--systemes", fault.path(), "-o", "a.pdf"});
  ASSERT_EQ(seconde.action, Action::Worksheet) << seconde.text.toStdString();
  ASSERT_EQ(seconde.worksheet.typedSeconde.size(), 2u);
  EXPECT_EQ(seconde.worksheet.typedSeconde[1].first, QStringLiteral("2x+4y=6"));
  EXPECT_EQ(seconde.worksheet.typedSeconde[1].second, QStringLiteral("x+2y=3"));
  const SystemsFile product("x/2 + y = 3 ; xy = 1\n");
  EXPECT_EQ(
      Parse({"--fiche", "4", "--niveau", "seconde", "--systemes", product.path(), "-o", "a.pdf"})
          .text,
      product.path() + QStringLiteral(", ligne 1\u00a0: seconde équation\u00a0: un produit "
                                      "d'inconnues (x × y) n'est pas du premier degré\u00a0: "
                                      "les équations du chapitre n'en ont pas."));

  const SystemsFile three("x+2y=4;3x-y=5\n3x+5y=-9;6x-7y=33\n2x+3y=12;5x-4y=7\n");
  const CommandLine tooMany = Parse({"--fiche", "2", "--systemes", three.path(), "-o", "a.pdf"});
  ASSERT_EQ(tooMany.action, Action::Refused);
  EXPECT_TRUE(tooMany.text.contains(QStringLiteral("contient 3 systèmes, plus que les 2")))
      << tooMany.text.toStdString();

  const SystemsFile latin1(
      "3x+5y=-9 ; 6x-7y=33 # \xe9"
      "nonc\xe9"
      "\n");
  EXPECT_TRUE(Parse({"--fiche", "2", "--systemes", latin1.path(), "-o", "a.pdf"})
                  .text.contains(QStringLiteral("n'est pas un texte en UTF-8")));
  const SystemsFile empty("# rien\n");
  EXPECT_TRUE(Parse({"--fiche", "2", "--systemes", empty.path(), "-o", "a.pdf"})
                  .text.contains(QStringLiteral("ne contient aucun système")));
  EXPECT_TRUE(Parse({"--fiche", "2", "--systemes", "/absent/systemes.txt", "-o", "a.pdf"})
                  .text.startsWith(QStringLiteral("Impossible de lire le fichier de systèmes")));
}

struct RefusedCase {
  QStringList arguments;
  const char* sentence;
};

TEST(CommandLine, RefusalsSayWhatIsWrongInFrench) {
  const std::vector<RefusedCase> cases = {
      {{"--niveau", "4"}, "Le niveau doit être 1, 2, 3 ou seconde (--niveau 4 n'existe pas)."},
      {{"--niveau", "0"}, "Le niveau doit être 1, 2, 3 ou seconde (--niveau 0 n'existe pas)."},
      {{"--niveau", "deux"},
       "Le niveau doit être 1, 2, 3 ou seconde (--niveau deux n'existe pas)."},
      {{"--niveau", "+1"}, "Le niveau doit être 1, 2, 3 ou seconde (--niveau +1 n'existe pas)."},
      {{"--niveau"}, "L'option --niveau attend une valeur."},
      {{"--problemes"}, "L'option --problemes ne s'emploie qu'avec --fiche."},
      {{"--fiche", "3", "--problemes", "--niveau", "2", "-o", "a.pdf"},
       "L'option --problemes ne s'emploie pas avec --niveau\u00a0: les problèmes sont tirés de "
       "la banque des problèmes."},
      {{"--fiche", "3", "--problemes", "--niveau", "seconde", "-o", "a.pdf"},
       "L'option --problemes ne s'emploie pas avec --niveau\u00a0: les problèmes sont tirés de "
       "la banque des problèmes."},
      {{"--fiche", "3", "--problemes", "--graphes", "-o", "a.pdf"},
       "L'option --graphes ne s'emploie pas avec --problemes."},
      {{"--fiche", "3", "--problemes", "--methode", "graphique", "-o", "a.pdf"},
       "La méthode du corrigé est substitution ou combinaison (--methode graphique ne convient "
       "pas)."},
      {{"--fiche", "41", "--problemes", "-o", "a.pdf"},
       "Le nombre de problèmes d'une fiche va de 1 à 40 (--fiche 41 ne convient pas)."},
      {{"--bof"}, "Option inconnue\u00a0: --bof."},
      {{"fichier.txt"}, "Argument inattendu\u00a0: «\u00a0fichier.txt\u00a0»."},
      {{"--systeme", "3x+2y=7"},
       "L'option --systeme attend deux équations, par exemple --systeme \"3x+5y=-9\" "
       "\"-7y+6x=33\"."},
      {{"--systeme", "x+y=2", "x-y=0", "--systeme", "x+y=2", "x-y=0"},
       "L'option --systeme est donnée deux fois."},
      {{"--systeme", "x+2y=3", "2x-y=4"},
       "Ce système ne convient pas, car la solution est (11/5\u00a0; 2/5)\u00a0: la méthode guidée "
       "demande une solution entière."},
      {{"--systeme", "2x+4y=6", "x+2y=3"},
       "Ce système ne convient pas, car les deux équations sont proportionnelles\u00a0: le système "
       "n'a pas de solution unique."},
      {{"--systeme", "2,5x+y=1", "x-y=2"},
       "La première équation ne convient pas, car le nombre 2,5 n'est pas un entier\u00a0: les "
       "coefficients doivent être des nombres entiers."},
      {{"--systeme", "x+y=1", "x-y=1", "--fiche", "3", "-o", "a.pdf"},
       "Les options --systeme et --fiche ne s'emploient pas ensemble\u00a0: pour mettre vos "
       "systèmes sur une fiche, donnez-les dans un fichier avec --systemes FICHIER."},
      {{"--fiche", "5", "--espace", "immense", "-o", "a.pdf"},
       "La place sous chaque système est compact, normal ou large (--espace immense ne "
       "convient pas)."},
      {{"--espace", "large"}, "L'option --espace ne s'emploie qu'avec --fiche."},
      {{"--graphes"}, "L'option --graphes ne s'emploie qu'avec --fiche."},
      {{"--systemes", "a.txt"}, "L'option --systemes ne s'emploie qu'avec --fiche."},
      {{"--fiche", "0", "-o", "a.pdf"},
       "Le nombre de systèmes d'une fiche va de 1 à 40 (--fiche 0 ne convient pas)."},
      {{"--fiche", "41", "-o", "a.pdf"},
       "Le nombre de systèmes d'une fiche va de 1 à 40 (--fiche 41 ne convient pas)."},
      {{"--fiche", "5"}, "L'option --fiche demande le fichier à écrire\u00a0: -o FICHIER.pdf."},
      {{"--fiche", "5", "-o", "fiche.txt"},
       "Le fichier de la fiche doit se terminer par .pdf (-o fiche.txt ne convient pas)."},
      {{"--fiche", "5", "--niveau", "5", "-o", "a.pdf"},
       "Le niveau doit être 1, 2, 3 ou seconde (--niveau 5 n'existe pas)."},
      {{"--fiche", "5", "--graine", "-3", "-o", "a.pdf"},
       "La graine doit être un entier positif ou nul, écrit en chiffres (--graine -3 ne "
       "convient pas)."},
      {{"--fiche", "5", "--graine", "18446744073709551616", "-o", "a.pdf"},
       "La graine doit être un entier positif ou nul, écrit en chiffres "
       "(--graine 18446744073709551616 ne convient pas)."},
      {{"--graine", "3"}, "L'option --graine ne s'emploie qu'avec --fiche."},
      {{"--niveau", "seconde"}, "Le niveau seconde s'emploie avec --fiche."},
      {{"--methode", "substitution"}, "L'option --methode ne s'emploie qu'avec --fiche."},
      {{"--fiche", "5", "--methode", "comparaison", "-o", "a.pdf"},
       "La méthode du corrigé est substitution ou combinaison (--methode comparaison ne "
       "convient pas)."},
      {{"--fiche", "5", "--methode", "Substitution", "-o", "a.pdf"},
       "La méthode du corrigé est substitution ou combinaison (--methode Substitution ne "
       "convient pas)."},
      {{"--sans-corrige"}, "L'option --sans-corrige ne s'emploie qu'avec --fiche."},
      {{"-o", "a.pdf"}, "L'option --sortie ne s'emploie qu'avec --fiche."},
  };
  for (const RefusedCase& c : cases) {
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, Action::Refused) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.text.toStdString(), c.sentence) << c.arguments.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace app
