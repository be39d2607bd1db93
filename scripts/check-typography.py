#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
"""Finds the French texts in the sources that a line break could split badly.

French typography puts a no-break space inside « » and before : ; ! ? so that
"»" or ":" never starts a line. A plain space there is easy to type and hard
to see on the screen until a window is narrow, so every string literal of
src/ is read here and the plain spaces are named with their file and line.

A few texts keep their plain spaces on purpose: the window's texts and
messages that the teacher knows word for word, the SQL of the databases, and
the "EQ1 ; EQ2" form in which a system is stored and read back.
"""
import pathlib
import re
import sys

KEPT = {
    # Texts of the window that stay word for word.
    "Quelle sera la première équation ?",
    " équation ?",
    "Le système a pour solution le couple :",
    "Bravo !",
    "Choisissez d'abord une opération : +, -, x ou :",
    "Multiplier une équation par 0 la fait disparaître : choisissez un autre coefficient.",
    # The stored form of a system, read back by the record and the progress view.
    " ; ",
    # The plot's accessible description: read aloud, never laid out on a line.
    "Les droites d'équations %1 et %2 se coupent au point (%3 ; %4).",
    # What the pupil types, quoted as typed.
    "«\\u00a0(2 ; -5)\\u00a0») est acceptée, et le panneau montre l'écriture habituelle.",
}
SQL = re.compile(r"\b(SELECT|INSERT|UPDATE|DELETE|WHERE|LIMIT|VALUES)\b|= \?")
BAD = re.compile(r"« | »| [:;!?](?=$| |\\n)")
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|"((?:[^"\\\n]|\\.)*)"', re.S)


def problems(path: pathlib.Path, shown: str):
    text = path.read_text(encoding="utf-8")
    for match in TOKEN.finditer(text):
        body = match.group(1)
        if body is None or body in KEPT or SQL.search(body) or not BAD.search(body):
            continue
        line = text.count("\n", 0, match.start()) + 1
        yield f'{shown}:{line}: espace ordinaire à remplacer par \\u00a0 : "{body}"'


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            found += problems(path, str(path.relative_to(root)))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
