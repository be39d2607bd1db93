#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
"""Every example the documentation gives, run by the built program.

The README, the manual page, the program's help and the dialogs' example
texts each show commands and systems; a teacher copies them as they are.
Every `duvara …` command they show is run (a sheet with no display, the
window offscreen and closed after its first frame), and every system they
give as an example is started with --systeme: none may be refused.

    documented_examples.py <path to duvara> <source folder> <first-frame exit>

The last is the library, loaded into the program, that ends it after its
first frame.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

program, root, first_frame = sys.argv[1], sys.argv[2], sys.argv[3]

# An equation as the examples write it: "3x+5y=-9", "-7y+6x=33".
EQUATION = r"[-−]?\d*[xy][-+]\d*[xy]=[-−]?\d+"
# Two equations given together as a system: "A ; B", "A et B".
SYSTEM = re.compile(rf"({EQUATION})(?:\s|\\u00a0|\xa0)*(?:;|et)(?:\s|\\u00a0|\xa0)*({EQUATION})")
# A placeholder such as N, NOM or FICHIER: the reader fills it in.
PLACEHOLDER = re.compile(r"^(?:-o|--[a-z-]+)?[A-Z][A-Z0-9]*(?:\.pdf)?$")


def read(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def unroff(text):
    """The manual page's source as the reader sees it."""
    for escape, plain in (("\\-", "-"), ("\\(dq", '"'), ("\\~", "\u00a0"), ("\\fB", ""),
                          ("\\fR", ""), ("\\fI", ""), ("\\(Fo", "«"), ("\\(Fc", "»")):
        text = text.replace(escape, plain)
    return text


commands = []  # (where, arguments)
systems = []  # (where, first, second)


def command(where, line, inline=False):
    words = shlex.split(line, comments=True)
    if not words or words[0] != "duvara" or any(PLACEHOLDER.match(w) for w in words[1:]):
        return
    # In a sentence, "`duvara --fiche`" names the option, not a command to type.
    if inline and words[-1] in VALUED:
        return
    commands.append((where, words[1:]))


help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
if "Exemples" not in help_text:
    sys.exit("FAIL: duvara --help shows no examples")
# The options that take a value: "  --fiche <N>".
VALUED = set(re.findall(r"^ +(?:-[a-z], )?(--[a-z-]+) <", help_text, re.M))

readme = read("README.md")
for block in re.findall(r"```sh\n(.*?)```", readme, re.S):
    for line in block.splitlines():
        if line.startswith("duvara "):
            command("README.md", line)
for inline in re.findall(r"`(duvara [^`]*)`", readme):
    command("README.md", inline, inline=True)

manual = unroff(read("packaging/duvara.1"))
examples = re.search(r"\.SH EXEMPLES\n\.nf\n(.*?)\n\.fi", manual, re.S)
if not examples:
    sys.exit("FAIL: the manual page has no EXEMPLES section")
for line in examples.group(1).splitlines():
    command("duvara.1", line)
for option in re.findall(r'\.BR "(--[^\n]*)" ?\.?\n', manual):
    command("duvara.1", "duvara " + option)

for line in help_text.split("Exemples", 1)[1].splitlines():
    if line.strip().startswith("duvara "):
        command("duvara --help", line.strip())

texts = {"README.md": readme, "duvara.1": manual, "duvara --help": help_text}
for source in ("src/gui/jeu/system_dialog.cpp", "src/gui/worksheets/worksheet_dialog.cpp",
               "src/app/command_line.cpp"):
    texts[source] = read(source)
for where, text in texts.items():
    systems += [(where, a, b) for a, b in SYSTEM.findall(text)]
    systems += [(where, a, b) for a, b in re.findall(rf'"({EQUATION})\\?" \\?"({EQUATION})', text)]
# The system dialog's example is its placeholders, kept apart.
dialog = re.findall(rf'kExample(?:First|Second)\[\] = "({EQUATION})"', texts["src/gui/jeu/system_dialog.cpp"])
if len(dialog) != 2:
    sys.exit("FAIL: the system dialog's example (kExampleFirst, kExampleSecond) is not found")
systems.append(("src/gui/jeu/system_dialog.cpp", dialog[0], dialog[1]))
for where in ("README.md", "duvara.1", "duvara --help", "src/gui/worksheets/worksheet_dialog.cpp"):
    if not any(w == where for w, _, _ in systems):
        sys.exit(f"FAIL: no example system found in {where}")

failures = 0
with tempfile.TemporaryDirectory() as work:
    # The file the README's --systemes example names, holding the systems
    # the documentation gives for such a file.
    with open(os.path.join(work, "manuel.txt"), "w", encoding="utf-8") as f:
        f.write("# contrôle\n3x+5y=-9 ; 6x-7y=33\n")
    env = dict(os.environ, HOME=work, QT_QPA_PLATFORM="offscreen",
               LD_PRELOAD=first_frame)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    runs = [(where, words) for where, words in commands]
    runs += [(where, ["--systeme", a, b]) for where, a, b in systems]
    seen = set()
    for where, words in runs:
        if tuple(words) in seen:
            continue
        seen.add(tuple(words))
        # Each example as on a machine of its own: no pupil's file or
        # setting left by another one.
        home = os.path.join(work, str(len(seen)))
        env.update(XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"))
        if "--base-classe" in words:
            # No class server here: the command line must still be accepted,
            # and the program fail only on the connection (status 1).
            expected = (0, 1)
        else:
            expected = (0,)
        result = subprocess.run([program] + words, cwd=work, env=env, capture_output=True,
                                text=True, timeout=60)
        shown = "duvara " + shlex.join(words)
        if result.returncode in expected:
            print(f"ok: {shown} ({where})")
        else:
            failures += 1
            print(f"FAIL: {shown} ({where}) exited with {result.returncode}:\n{result.stderr}")
    if len(seen) < 10:
        print(f"FAIL: only {len(seen)} examples found")
        failures += 1
sys.exit(1 if failures else 0)
