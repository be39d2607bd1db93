# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
"""Reads and drives the running program as a screen reader does.

Started by with_reader.sh with the program's process id. It finds the
program on the accessibility bus, checks what a screen reader would say at
the start, then plays a whole exercise from the keyboard (through the X
server, as a pupil's keys) with a wrong answer at several steps, and checks
at each step the notifications that are spoken unasked, the focus and the
names, up to the plot's "Bravo !".
"""

import sys

import pyatspi

from reader import (activate_window, answer, answer_row, application, check, close_box, failures, find,
                    focus_on, focused, key, named, said_after, spoken, type_text, wait_for)

pid = int(sys.argv[1])
app = wait_for("the program on the accessibility bus", lambda: application(pid))
frame = wait_for("its window", lambda: app.getChildCount() and app[0])

# --- At the start ---------------------------------------------------------
check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a frame, not {frame.getRoleName()}")
check(frame.name == "Duvara", f'the window is named "Duvara", not "{frame.name}"')
level = find(frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name.startswith("Niveau "))
check(level is not None and " — " in level.name,
      "the level label is named by what it shows (« Niveau 3 — confirmé »)")
pupil = find(frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.description == "Élève")
check(pupil is not None and pupil.name not in ("", "Élève", "Élève\u00a0:"),
      f'the pupil label is named by the name it shows: "{pupil.name if pupil else None}"')
panel = named(frame, "Conseil", pyatspi.ROLE_LABEL)
check(panel is not None, "the feedback panel is named Conseil")

activate_window(frame)

# --- A typed system: its refusal is spoken, then the new exercise --------
mark = len(spoken)
key("ctrl+e")
focus_on("Première équation")
answer("3x+2y")
refusal = said_after(mark, "the refusal of the typed system", "")
error = find(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.description == refusal)
check(error is not None, f'the refusal spoken is the sentence shown: "{refusal}"')
key("ctrl+a")
type_text("3x+2y=7")
key("Tab")
answer("-3x+4y=5")
mark = len(spoken)
said = said_after(mark, "the new system", "Nouveau système")
check("3 x plus 2 y égale 7, et moins 3 x plus 4 y égale 5" in said,
      f'the system is spoken with its signs as words: "{said}"')

# --- The Tab order: the described controls in their order, then the column
# added beside them. Only the controls shown at this step are in it.
order = ["Je multiplie la première équation", "Je multiplie la seconde équation",
         "Continuer avec les multiplicateurs choisis", "Calculer", "Addition", "Soustraction",
         "Multiplication", "Division", "Premier nombre", "Second nombre", "Résultat du calcul",
         "Quitter Duvara", "Menu", "Indice", "Nouveau système"]
# Wherever the focus stands, Tab goes round the whole chain once.
mark = len(focused)
key("Tab")
wait_for("the focus moved by Tab", lambda: len(focused) > mark)
start = order.index(focused[-1]) if focused[-1] in order else 0
order = order[start + 1:] + order[:start + 1]
mark = len(focused)
for expected in order:
    key("Tab")
    wait_for(f'the focus after Tab, expected on "{expected}"', lambda: len(focused) > mark
             and len(focused) - mark >= order.index(expected) + 1)
check(focused[mark:] == order, f"the Tab order: {focused[mark:]}")

# --- A hint is spoken without the focus moving, and F2 says it again -----
key("F4")  # to the answer: no box ticked, the first check box
focus_on("Je multiplie la première équation")
mark, before = len(spoken), len(focused)
key("F1")
hint = said_after(mark, "the hint", "")
check(panel.description == hint, f'the hint spoken is the panel\'s text: "{hint}"')
mark = len(spoken)
key("F2")
check(said_after(mark, "the panel read again", "") == hint, "F2 reads the panel again")
check(len(focused) == before, "hints and the panel read again leave the focus where it is")
mark = len(spoken)
key("F3")
summary = said_after(mark, "the exercise read again", "Système")
check("Multipliez-vous une équation" in summary, f'F3 says the open step: "{summary}"')

# --- Each step: the question, a refusal with the pupil's answer, then "Juste."
key("Tab", "Tab", "space")  # neither equation multiplied: "continuer"
said = said_after(mark, "the first rewrite question", "Quelle sera la première équation")
check(said.startswith("Juste."), f'an accepted step is confirmed: "{said}"')
focus_on("Quelle sera la première équation")
box = find(frame, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name.startswith("Quelle sera"))
labels = [target for relation in box.getRelationSet()
          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
check([label.name for label in labels] == [box.name],
      f"the rewrite box is labelled by its question: {[label.name for label in labels]}")

mark = len(spoken)
answer("3x+2y=8")
close_box()
said = said_after(mark, "the explanation of the refusal", "")
check("3x+2y=8" in said, f'the explanation quotes the refused answer: "{said}"')

steps = [
    ("3x+2y=7", "Quelle sera la seconde équation"),
    ("-3x+4y=5", "Soustrayez-vous ou additionnez-vous"),
]
for typed, question in steps:
    mark = len(spoken)
    answer(typed)
    said = said_after(mark, f'the step after "{typed}"', question)
    check(said.startswith("Juste. "), f'"{said}" confirms the answer')

key("Down", "space")  # "J'additionne membre à membre."
said = said_after(mark, "the column step", "coefficient de x")

mark = len(spoken)
answer_row(["6", "+6", "12"])
close_box()
said = said_after(mark, "the explanation of a wrong column", "")
check(said != "", "a refused column is explained")
key("F4")
focus_on("Coefficient de x du résultat")
key("ctrl+a")
type_text("0")
mark = len(spoken)
key("Return")
said = said_after(mark, "the division step", "opération qui donne")
summary_mark = len(spoken)
key("F3")
summary = said_after(summary_mark, "the exercise with its combined equation", "Système")
check("Équation obtenue\u00a0: 6 y égale 12." in summary,
      f'the combined equation is read without its spaces: "{summary}"')

for typed, question in [("12:6", "valeur de y"), ("2", "Dans quelle équation")]:
    mark = len(spoken)
    answer(typed)
    said_after(mark, f'the step after "{typed}"', question)

mark = len(spoken)
key("space")  # into the first equation
said_after(mark, "the transposed term", "terme qui change de membre")
summary_mark = len(spoken)
key("F3")
summary = said_after(summary_mark, "the substitution read", "Remplacement")
check("Remplacement\u00a0: 3 x plus 2 fois 2 égale 7." in summary,
      f'the multiplication sign is read "fois", the x as the unknown: "{summary}"')

for typed, question in [("-4", "somme"), ("3", "autre inconnue"),
                        ("3:3", "valeur de l'autre inconnue"), ("1", "couple solution")]:
    mark = len(spoken)
    answer(typed)
    said_after(mark, f'the step after "{typed}"', question)

mark = len(spoken)
answer("(1;2)")
close_box()  # "Bravo !"
said = said_after(mark, "the plot", "Bravo")
check("se coupent au point (1\u00a0; 2)" in said, f'the plot is announced with "Bravo !": "{said}"')

# --- "Mes progrès": a window that says whose progress and what to work on,
# and closes with Return on "Fermer".
mark = len(spoken)
key("F10")
key("g")
said = said_after(mark, "the progress window's advice", "À travailler maintenant")
progress = wait_for("the progress window", lambda: next(
    (w for w in app if w is not None and w.name != "Duvara"
     and w.getState().contains(pyatspi.STATE_SHOWING)), None))
check(progress.getRole() == pyatspi.ROLE_FRAME,
      f"the progress window is a frame, not {progress.getRoleName()}")
check(said.startswith("Les progrès de "), f'the progress window says whose it is: "{said}"')
for _ in range(12):
    if focused and focused[-1] == "Fermer":
        break
    key("Tab")
    wait_for("the focus in the progress window", lambda: focused)
focus_on("Fermer")
key("Return")
wait_for("the progress window closed by Return",
         lambda: not progress.getState().contains(pyatspi.STATE_SHOWING))

# --- A word problem: its statement said as it opens, read from its label,
# and F3 and F4 follow its step.
activate_window(frame)
mark = len(spoken)
key("ctrl+m")
said = said_after(mark, "the problem's statement", "Problème")
statement = find(frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.description == "Énoncé")
check(statement is not None and len(statement.name) > 20 and statement.name in said,
      f'the statement is the label\'s name and is said: "{said}"')
check(said.endswith("Choisissez ce que désignent x et y."), f'the step follows it: "{said}"')
mark = len(spoken)
key("F3")
said = said_after(mark, "the problem read again", "Problème")
check("Choisissez ce que désignent x et y." in said, f'F3 reads the problem\'s step: "{said}"')
key("F4")
focus_on("Ce que désigne x")

key("ctrl+q")
if failures:
    print(f"{len(failures)} failed", flush=True)
    sys.exit(1)
print("the screen reader heard every step", flush=True)
