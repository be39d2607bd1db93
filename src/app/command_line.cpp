// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "exercise/system_reader.h"
#include "notebook/judge.h"
#include "render/problem_sheet.h"
#include "session/about.h"
#include "storage/pupil_name.h"

namespace app {

namespace {

// Both bounds feed the help text and the range check in ParseCommandLine, so changing them here
// keeps what is announced and what is accepted in step.
constexpr int kWorksheetMin = 1;
constexpr int kWorksheetMax = 40;

// The bare name, without dashes. It declares the option for the help, builds the "--systeme" that
// the scan in ParseCommandLine looks for, and tells that function which option to keep away from
// the Qt parser; the three uses must agree.
const QString kSystemOption = QStringLiteral("systeme");

// The options, in the order the help lists them. --systeme is read apart
// (its two values may begin with "-"), but declared here for the help.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Affiche cette aide et quitte.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Affiche la version et la licence, et quitte.")};
  QCommandLineOption level{
      QStringLiteral("niveau"),
      QStringLiteral("Niveau des systèmes tirés\u00a0: 1 (premiers pas), 2 (entraînement), "
                     "3 (confirmé, le niveau habituel) ou, avec --fiche, seconde (tous les "
                     "systèmes du chapitre\u00a0: solutions fractionnaires, formes des manuels, "
                     "aucune solution ou une infinité)."),
      QStringLiteral("N")};
  QCommandLineOption pupil{
      QStringLiteral("eleve"),
      QStringLiteral("Le nom de l'élève qui travaille (au lieu du nom du compte), par exemple "
                     "--eleve \"Élodie Martin\". Avec --fiche\u00a0: la fiche est faite pour "
                     "cet élève, son nom en tête, ses systèmes tirés pour ses compétences les "
                     "plus faibles d'après son travail enregistré sur cet ordinateur, au niveau "
                     "où il en est (ou à celui de --niveau)\u00a0; avec --problemes, ses "
                     "problèmes sont choisis pour les étapes où il se trompe le plus."),
      QStringLiteral("NOM")};
  QCommandLineOption system{
      kSystemOption,
      QStringLiteral("Commence sur ce système au lieu d'un système tiré, par exemple "
                     "--systeme \"3x+5y=-9\" \"-7y+6x=33\" (coefficients entiers de -%1 à %1, "
                     "seconds membres de -%2 à %2).")
          .arg(exercise::kTypedCoefficientMax)
          .arg(exercise::kTypedRightHandSideMax),
      QStringLiteral("EQ1> <EQ2")};
  QCommandLineOption notebook{
      QStringLiteral("cahier"),
      QStringLiteral("Ouvre le cahier, où l'élève résout le système à sa façon, ligne par ligne ; "
                     "avec --systeme, sur ce système, qui peut avoir des solutions "
                     "fractionnaires, aucune solution ou une infinité.")};
  QCommandLineOption worksheet{
      QStringLiteral("fiche"),
      QStringLiteral("Écrit une fiche de N systèmes (de %1 à %2) à résoudre sur papier, avec "
                     "leur corrigé, dans le fichier PDF donné par -o, sans ouvrir de fenêtre.")
          .arg(kWorksheetMin)
          .arg(kWorksheetMax),
      QStringLiteral("N")};
  QCommandLineOption problems{
      QStringLiteral("problemes"),
      QStringLiteral("Avec --fiche\u00a0: une fiche de N problèmes (de %1 à %2) au lieu de "
                     "systèmes, avec de la place pour chercher, et leur corrigé\u00a0: le choix "
                     "des inconnues, le système, sa résolution et la réponse par une phrase.")
          .arg(kWorksheetMin)
          .arg(kWorksheetMax)};
  QCommandLineOption seed{
      QStringLiteral("graine"),
      QStringLiteral("Avec --fiche\u00a0: la même graine (un entier positif ou nul) et le même "
                     "niveau redonnent la même fiche."),
      QStringLiteral("S")};
  QCommandLineOption method{
      QStringLiteral("methode"),
      QStringLiteral("Avec --fiche\u00a0: écrit le corrigé par substitution ou par combinaison, "
                     "ligne par ligne comme dans le cahier, fractions irréductibles comprises."),
      QStringLiteral("substitution|combinaison")};
  QCommandLineOption withoutKey{QStringLiteral("sans-corrige"),
                                QStringLiteral("Avec --fiche\u00a0: sans les pages du corrigé.")};
  QCommandLineOption title{
      QStringLiteral("titre"),
      QStringLiteral("Avec --fiche\u00a0: le titre imprimé en haut de la fiche."),
      QStringLiteral("T")};
  QCommandLineOption systems{
      QStringLiteral("systemes"),
      QStringLiteral(
          "Avec --fiche\u00a0: met d'abord sur la fiche les systèmes du fichier (texte "
          "UTF-8, un système par ligne, par exemple 3x+5y=-9\u00a0; 6x-7y=33, ou ses deux "
          "équations sur deux lignes qui se suivent\u00a0; ce qui suit # est ignoré). "
          "--fiche N les compte\u00a0: les autres sont tirés au niveau choisi. Avec "
          "--niveau seconde, tous les systèmes du chapitre y sont acceptés, y compris "
          "sans solution ou avec une infinité."),
      QStringLiteral("FICHIER")};
  QCommandLineOption space{
      QStringLiteral("espace"),
      QStringLiteral(
          "Avec --fiche\u00a0: la place laissée sous chaque système, compact (environ "
          "5\u00a0cm), normal (environ 9\u00a0cm, par défaut) ou large (une demi-page)."),
      QStringLiteral("compact|normal|large")};
  QCommandLineOption plots{
      QStringLiteral("graphes"),
      QStringLiteral(
          "Avec --fiche\u00a0: montre dans le corrigé les deux droites de chaque système "
          "et leur point d'intersection (au niveau seconde, ou des droites parallèles, ou "
          "une seule droite).")};
  QCommandLineOption oneSided{
      QStringLiteral("recto"),
      QStringLiteral(
          "Avec --fiche\u00a0: pour une impression sur le recto seul. Sans cette option, "
          "le corrigé commence sur une nouvelle feuille (une page blanche est "
          "ajoutée quand il le faut) pour une impression recto verso.")};
  QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("sortie")},
                            QStringLiteral("Avec --fiche\u00a0: le fichier PDF à écrire."),
                            QStringLiteral("FICHIER.pdf")};

  QCommandLineOption classDatabase{
      QStringLiteral("base-classe"),
      QStringLiteral("Envoie les résultats à la base de la classe (pour cette fois)\u00a0: une "
                     "connexion PostgreSQL, par exemple \"service=duvara\" ou "
                     "\"host=serveur dbname=classe_5e\". Les mots de passe restent dans "
                     "~/.pgpass."),
      QStringLiteral("CONNEXION")};
  QCommandLineOption initialise{
      QStringLiteral("initialiser"),
      QStringLiteral("Avec --base-classe\u00a0: crée ou met à jour les tables et les rôles de la "
                     "base de la classe, sans ouvrir de fenêtre.")};

  QList<QCommandLineOption> All() const {
    return {help,     version, level,  pupil,         system,    notebook, worksheet,
            problems, seed,    method, withoutKey,    systems,   space,    plots,
            oneSided, title,   output, classDatabase, initialise};
  }
};

// Starts from a fresh CommandLine, so the values gathered before the problem was found don't
// travel with the refusal; the caller gets the action and the sentence to show.
CommandLine Refuse(const QString& sentence) {
  CommandLine line;
  line.action = CommandLine::Action::Refused;
  line.text = sentence;
  return line;
}

// One letter takes one dash and longer names take two: "o" gives "-o", "sortie" gives "--sortie".
QString Dashed(const QString& name) {
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// A whole number written in decimal digits, with nothing around it.
std::optional<qulonglong> Whole(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  for (const QChar ch : text) {
    // Checked before the conversion because toULongLong alone would also take spaces around the
    // number or a leading plus sign. Comparing with '0' and '9' also keeps out the digits of other
    // scripts.
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  // With digits alone left, the conversion can fail only by overflow: 18446744073709551615 is
  // accepted, and one more is refused instead of wrapping round.
  if (!ok) return std::nullopt;
  return value;
}

// The description under an option, folded at words to fit a terminal.
QString Folded(const QString& text, const QString& indent) {
  // Counted in characters, indent included.
  constexpr int kWidth = 78;
  QString out;
  QString line = indent;
  // Only the plain space splits words. The no-break spaces in the descriptions stay inside their
  // word, so a colon or a unit is not cut off from what precedes it.
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // The 1 is the space that would join the word to the line: at 70 characters, a word of 7 makes
    // 78 and stays, a word of 8 makes 79 and moves down. The first test keeps a line holding just
    // the indent from being written out, so a word too long for the width stands on its own line
    // with no blank one before it.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
      out += line + QLatin1Char('\n');
      line = indent;
    }
    if (line.size() > indent.size()) line += QLatin1Char(' ');
    line += word;
  }
  return out + line + QLatin1Char('\n');
}

}  // namespace

QString HelpText() {
  const Options options;
  QString text = QStringLiteral("Utilisation\u00a0: duvara [options]\n");
  text += Folded(
      QStringLiteral("Duvara apprend à résoudre les systèmes de deux équations à deux inconnues, "
                     "tout le chapitre\u00a0: l'exercice guidé pas à pas par combinaison, le "
                     "cahier où l'élève résout n'importe quel système par la méthode de son "
                     "choix, ligne par ligne, et les problèmes à mettre en équations, sur "
                     "l'écran ou sur une fiche."),
      QString());
  text += QStringLiteral("\nOptions\u00a0:\n");
  for (const QCommandLineOption& option : options.All()) {
    QStringList names;
    for (const QString& name : option.names()) names << Dashed(name);
    QString head = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) head += QStringLiteral(" <") + option.valueName() + '>';
    text += QStringLiteral("  ") + head + QLatin1Char('\n');
    text += Folded(option.description(), QStringLiteral("      "));
  }
  text += QStringLiteral(
      "\nExemples\u00a0:\n"
      "  duvara --niveau 1\n"
      "  duvara --systeme \"3x+5y=-9\" \"-7y+6x=33\"\n"
      "  duvara --cahier\n"
      "  duvara --cahier --systeme \"x/2+y=3\" \"x-y=1\"\n"
      "  duvara --fiche 12 --niveau 2 --graine 7 -o fiche.pdf\n"
      "  duvara --fiche 6 --systemes manuel.txt --espace large -o controle.pdf\n"
      "  duvara --fiche 8 --niveau seconde --methode substitution -o seconde.pdf\n"
      "  duvara --fiche 8 --eleve \"Élodie Martin\" -o fiche-elodie.pdf\n"
      "  duvara --fiche 4 --problemes --graine 5 -o problemes.pdf\n"
      "  duvara --base-classe service=duvara --initialiser\n"
      "\n");
  text += Folded(QStringLiteral("Le niveau choisi dans le menu est gardé d'une fois sur "
                                "l'autre\u00a0; --niveau ne vaut que pour cette fois."),
                 QString());
  return text;
}

QString VersionText() {
  return session::VersionLine() + QLatin1Char('\n') + session::LicenceLine() + QLatin1Char('\n');
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  // --systeme takes the next two arguments as they are: an equation such
  // as "-x+y=3" must not be read as an option.
  QStringList rest;
  QStringList systemTexts;
  bool systemSeen = false;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QString prefix = QStringLiteral("--") + kSystemOption;
    if (i > 0 && (argument == prefix || argument.startsWith(prefix + '='))) {
      if (systemSeen) return Refuse(QStringLiteral("L'option --systeme est donnée deux fois."));
      systemSeen = true;
      int needed = 2;
      if (argument != prefix) {
        systemTexts << argument.mid(prefix.size() + 1);
        needed = 1;
      }
      for (; needed > 0; --needed) {
        if (++i >= arguments.size()) {
          return Refuse(
              QStringLiteral("L'option --systeme attend deux équations, par exemple "
                             "--systeme \"3x+5y=-9\" \"-7y+6x=33\"."));
        }
        systemTexts << arguments[i];
      }
      continue;
    }
    rest << argument;
  }

  const Options options;
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const QCommandLineOption& option : options.All()) {
    if (!option.names().contains(kSystemOption)) parser.addOption(option);
  }
  if (!parser.parse(rest)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      return Refuse(QStringLiteral("Option inconnue\u00a0: %1.")
                        .arg(Dashed(parser.unknownOptionNames().constFirst())));
    }
    // The only other failure: an option that takes a value given last.
    return Refuse(QStringLiteral("L'option %1 attend une valeur.").arg(rest.constLast()));
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Refuse(QStringLiteral("Argument inattendu\u00a0: «\u00a0%1\u00a0».")
                      .arg(parser.positionalArguments().constFirst()));
  }

  CommandLine line;
  if (parser.isSet(options.help)) {
    line.action = CommandLine::Action::Help;
    line.text = HelpText();
    return line;
  }
  if (parser.isSet(options.version)) {
    line.action = CommandLine::Action::Version;
    line.text = VersionText();
    return line;
  }

  if (parser.isSet(options.level)) {
    const QString value = parser.value(options.level);
    const auto number = Whole(value);
    const auto level =
        number && *number <= 3 ? exercise::LevelFromNumber(int(*number)) : std::nullopt;
    if (value.trimmed().compare(QStringLiteral("seconde"), Qt::CaseInsensitive) == 0) {
      if (!parser.isSet(options.worksheet)) {
        return Refuse(QStringLiteral("Le niveau seconde s'emploie avec --fiche."));
      }
      line.seconde = true;
    } else if (!level) {
      return Refuse(
          QStringLiteral("Le niveau doit être 1, 2, 3 ou seconde (--niveau %1 n'existe pas).")
              .arg(value));
    } else {
      line.level = level;
    }
  }

  if (parser.isSet(options.initialise) && !parser.isSet(options.classDatabase)) {
    return Refuse(QStringLiteral("L'option --initialiser s'emploie avec --base-classe CONNEXION."));
  }
  if (parser.isSet(options.classDatabase)) {
    line.classConnection = parser.value(options.classDatabase).trimmed();
    if (line.classConnection.isEmpty()) {
      return Refuse(
          QStringLiteral("L'option --base-classe attend une connexion, par exemple "
                         "--base-classe service=duvara."));
    }
    if (parser.isSet(options.initialise)) {
      if (systemSeen || parser.isSet(options.worksheet) || line.level) {
        return Refuse(QStringLiteral("L'option --initialiser ne s'emploie qu'avec --base-classe."));
      }
      line.action = CommandLine::Action::InitialiseClass;
      return line;
    }
  }

  if (parser.isSet(options.pupil)) {
    const storage::NameCheck check = storage::CheckName(parser.value(options.pupil));
    if (!check.ok()) return Refuse(QStringLiteral("--eleve\u00a0: %1").arg(check.problem));
    line.pupil = check.name;
  }

  const bool worksheet = parser.isSet(options.worksheet);
  if (!worksheet) {
    for (const QCommandLineOption* option :
         {&options.problems, &options.seed, &options.method, &options.withoutKey, &options.title,
          &options.output, &options.systems, &options.space, &options.plots, &options.oneSided}) {
      if (parser.isSet(*option)) {
        return Refuse(QStringLiteral("L'option %1 ne s'emploie qu'avec --fiche.")
                          .arg(Dashed(option->names().constLast())));
      }
    }
  }

  if (systemSeen) {
    if (worksheet) {
      return Refuse(QStringLiteral(
          "Les options --systeme et --fiche ne s'emploient pas ensemble\u00a0: pour mettre vos "
          "systèmes sur une fiche, donnez-les dans un fichier avec --systemes FICHIER."));
    }
    line.firstEquation = systemTexts[0];
    line.secondEquation = systemTexts[1];
  }
  line.notebook = parser.isSet(options.notebook);
  if (line.notebook && worksheet) {
    return Refuse(QStringLiteral("L'option --cahier ne s'emploie pas avec --fiche."));
  }
  if (systemSeen && line.notebook) {
    std::string refusal;
    if (!notebook::Page::FromText(line.firstEquation.toStdString(),
                                  line.secondEquation.toStdString(), &refusal)) {
      return Refuse(QString::fromStdString(refusal));
    }
  } else if (systemSeen) {
    const exercise::SystemReading reading =
        exercise::ReadSystem(line.firstEquation.toStdString(), line.secondEquation.toStdString());
    if (!reading.exercise) return Refuse(QString::fromStdString(reading.refusal));
    line.system = reading.exercise;
  }

  if (worksheet) {
    line.action = CommandLine::Action::Worksheet;
    const QString count = parser.value(options.worksheet);
    const auto number = Whole(count);
    if (!number || *number < kWorksheetMin || *number > kWorksheetMax) {
      return Refuse(QStringLiteral("Le nombre de %1 d'une fiche va de %2 à %3 "
                                   "(--fiche %4 ne convient pas).")
                        .arg(parser.isSet(options.problems) ? QStringLiteral("problèmes")
                                                            : QStringLiteral("systèmes"))
                        .arg(kWorksheetMin)
                        .arg(kWorksheetMax)
                        .arg(count));
    }
    line.worksheet.count = int(*number);
    if (line.level) line.worksheet.level = *line.level;
    line.worksheet.seconde = line.seconde;
    if (parser.isSet(options.method)) {
      const QString value = parser.value(options.method).trimmed();
      if (value == QStringLiteral("substitution")) {
        line.worksheet.keyMethod = notebook::Method::Substitution;
      } else if (value == QStringLiteral("combinaison")) {
        line.worksheet.keyMethod = notebook::Method::Combinaison;
      } else {
        return Refuse(QStringLiteral("La méthode du corrigé est substitution ou combinaison "
                                     "(--methode %1 ne convient pas).")
                          .arg(value));
      }
    }
    line.worksheet.title = render::DefaultWorksheetTitle(line.worksheet);
    line.problems = parser.isSet(options.problems);
    if (line.problems) {
      // A problem sheet draws from the bank of problems: the options that
      // choose or show systems have nothing to act on.
      if (line.level || line.seconde) {
        return Refuse(
            QStringLiteral("L'option --problemes ne s'emploie pas avec --niveau\u00a0: "
                           "les problèmes sont tirés de la banque des problèmes."));
      }
      for (const QCommandLineOption* option : {&options.systems, &options.plots}) {
        if (parser.isSet(*option)) {
          return Refuse(QStringLiteral("L'option %1 ne s'emploie pas avec --problemes.")
                            .arg(Dashed(option->names().constLast())));
        }
      }
      line.worksheet.title = render::kProblemSheetTitle;
      // Substitution unless asked otherwise: a problem's system often has an
      // unknown given by the other ("x = 6y").
      if (!parser.isSet(options.method)) line.worksheet.keyMethod = notebook::Method::Substitution;
    }
    if (parser.isSet(options.seed)) {
      const QString value = parser.value(options.seed);
      const auto seed = Whole(value);
      if (!seed) {
        return Refuse(QStringLiteral("La graine doit être un entier positif ou nul, écrit en "
                                     "chiffres (--graine %1 ne convient pas).")
                          .arg(value));
      }
      line.worksheet.seed = *seed;
      line.seedGiven = true;
    }
    line.worksheet.withKey = !parser.isSet(options.withoutKey);
    line.worksheet.plotsInKey = parser.isSet(options.plots);
    line.worksheet.twoSided = !parser.isSet(options.oneSided);
    if (parser.isSet(options.space)) {
      const QString value = parser.value(options.space);
      const auto space = render::WorkSpaceFromWord(value);
      if (!space) {
        return Refuse(QStringLiteral("La place sous chaque système est compact, normal ou large "
                                     "(--espace %1 ne convient pas).")
                          .arg(value));
      }
      line.worksheet.space = *space;
    }
    if (parser.isSet(options.systems)) {
      const QString path = parser.value(options.systems);
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        return Refuse(QStringLiteral("Impossible de lire le fichier de systèmes «\u00a0%1\u00a0».")
                          .arg(path));
      }
      // Far more than 40 systems: a file this long is not a list of systems.
      const QByteArray bytes = file.read(1 << 20);
      QString text = QString::fromUtf8(bytes);
      if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
      if (text.contains(QChar::ReplacementCharacter)) {
        return Refuse(
            QStringLiteral("Le fichier de systèmes «\u00a0%1\u00a0» n'est pas un texte en UTF-8.")
                .arg(path));
      }
      const render::SystemListReading reading =
          render::ReadSystemList(text, line.worksheet.seconde);
      if (!reading.refusal.isEmpty()) {
        return Refuse(QStringLiteral("%1, %2").arg(
            path, reading.refusal.at(0).toLower() + reading.refusal.mid(1)));
      }
      if (reading.written.empty()) {
        return Refuse(
            QStringLiteral("Le fichier de systèmes «\u00a0%1\u00a0» ne contient aucun système.")
                .arg(path));
      }
      if (int(reading.written.size()) > line.worksheet.count) {
        return Refuse(
            QStringLiteral("Le fichier «\u00a0%1\u00a0» contient %2 systèmes, plus que les %3 "
                           "demandés par --fiche %3.")
                .arg(path)
                .arg(reading.written.size())
                .arg(line.worksheet.count));
      }
      line.worksheet.typed = reading.systems;
      line.worksheet.typedSeconde = reading.written;
    }
    if (parser.isSet(options.title)) line.worksheet.title = parser.value(options.title);
    if (!parser.isSet(options.output) || parser.value(options.output).isEmpty()) {
      return Refuse(
          QStringLiteral("L'option --fiche demande le fichier à écrire\u00a0: -o FICHIER.pdf."));
    }
    line.output = parser.value(options.output);
    if (!line.output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
      return Refuse(QStringLiteral("Le fichier de la fiche doit se terminer par .pdf "
                                   "(-o %1 ne convient pas).")
                        .arg(line.output));
    }
  }
  return line;
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// What went wrong, on standard error, prefixed with the program's name as
// command-line tools do.
void Complain(const QString& sentence) {
  Print(stderr, QStringLiteral("duvara\u00a0: %1\n").arg(sentence));
}

// The pupils' file lives under AppDataLocation, named after both: the
// window and a sheet made for a pupil read the same file.
void NameTheProgram() {
  QCoreApplication::setApplicationName(QStringLiteral("Duvara"));
  QCoreApplication::setOrganizationName(QStringLiteral("Duvara"));
}

// Without a display Qt aborts with an English sentence a teacher cannot act
// on; the window is refused in French instead, with the way to make a sheet,
// which needs no display.
void RefuseWindow(const QString& reason) {
  Complain(QStringLiteral("la fenêtre de Duvara a besoin d'un écran graphique, %1.\n"
                          "Lancez Duvara depuis une session graphique. Sans écran, Duvara "
                          "écrit une fiche d'exercices en PDF, par exemple\u00a0:\n"
                          "  duvara --fiche 12 -o fiche.pdf\n"
                          "Pour l'aide\u00a0: duvara --help")
               .arg(reason));
}

}  // namespace app
