# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
"""Hears a whole exercise as a blind pupil does, with Orca.

Run by hand, not by the test suite (Orca is slow to start and its words
change with its version):

    tests/a11y/with_reader.sh build/src/app/duvara tests/a11y/hear.py said.txt

Orca speaks through speech-dispatcher, whose only voice here writes each
sentence to the file given (no sound card is needed); the exercise is played
from the keyboard with one wrong answer at each step, a hint and the
exercise read again. The file then holds what the pupil would have heard.
"""

import os
import subprocess
import sys

import time

import reader
from reader import activate_window, application, focus_on, spoken, wait_for

pid = int(sys.argv[1])
said_file = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "said.txt")
home = os.environ["HOME"]
config = os.environ.get("XDG_CONFIG_HOME", os.path.join(home, ".config"))

# speech-dispatcher's generic voice, writing instead of speaking; libao's
# null driver stands for the sound card it insists on opening.
os.makedirs(os.path.join(config, "speech-dispatcher", "modules"), exist_ok=True)
with open(os.path.join(home, ".libao"), "w") as f:
    f.write("default_driver=null\n")
with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
    f.write('AudioOutputMethod "libao"\n'
            'AddModule "transcript" "sd_generic" "transcript.conf"\n'
            'DefaultModule transcript\nDefaultLanguage "fr"\n')
with open(os.path.join(config, "speech-dispatcher", "modules", "transcript.conf"), "w") as f:
    f.write(f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {said_file}\"\n"
            'AddVoice "fr" "MALE1" "fr"\n')
open(said_file, "w").close()

orca = subprocess.Popen(["orca", "--replace", "--debug-file", said_file + ".debug"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def settle():
    """Waits until Orca has said nothing new for a moment: a key pressed
    while it speaks would cut it off, as it does for a pupil."""
    last, quiet_since = -1, time.monotonic()
    end = time.monotonic() + 30
    while time.monotonic() < end:
        reader.pump()
        size = os.path.getsize(said_file)
        if size != last:
            last, quiet_since = size, time.monotonic()
        elif time.monotonic() - quiet_since > 1.5:
            return
        time.sleep(0.1)


def key(*keys):
    for one in keys:
        reader.key(one)
        settle()


def type_text(text):
    reader.type_text(text)
    settle()


def answer(text):
    type_text(text)
    key("Return")


def close_box():
    reader.close_box()
    settle()


try:
    app = wait_for("the program on the accessibility bus", lambda: application(pid))
    frame = wait_for("its window", lambda: app.getChildCount() and app[0])
    wait_for("Orca speaking", lambda: os.path.getsize(said_file) > 0)
    activate_window(frame)

    def wrong_then_right(wrong, right, question):
        mark = len(spoken)
        answer(wrong)
        close_box()
        wait_for("the explanation", lambda: len(spoken) > mark)
        mark = len(spoken)
        key("ctrl+a")
        answer(right)
        wait_for(f'"{question}"', lambda: any(question in s for s in spoken[mark:]))

    mark = len(spoken)
    key("ctrl+e")
    focus_on("Première équation")
    answer("3x+2y")  # refused: no right-hand side
    wait_for("the refusal", lambda: len(spoken) > mark)
    key("ctrl+a")
    type_text("3x+2y=7")
    key("Tab")
    answer("-3x+4y=5")
    wait_for("the new system", lambda: any("Nouveau système" in s for s in spoken))

    key("F1")  # a hint
    key("F3")  # the exercise read again
    key("F4")
    focus_on("Je multiplie la première équation")
    key("space", "F4")  # the first equation multiplied by 5: nothing cancels
    focus_on("Multiplicateur de la première équation")
    answer("5")
    close_box()
    mark = len(spoken)
    key("F4", "shift+Tab", "shift+Tab", "shift+Tab")
    focus_on("Je multiplie la première équation")
    key("space", "Tab", "Tab", "space")  # unticked: neither is multiplied
    wait_for("the first question", lambda: any("première équation" in s for s in spoken[mark:]))

    wrong_then_right("3x+2y=8", "3x+2y=7", "seconde équation")
    wrong_then_right("-3x+4y=6", "-3x+4y=5", "membre à membre")
    mark = len(spoken)
    key("space")  # subtracting: nothing cancels
    close_box()
    key("Down", "space")
    wait_for("the column", lambda: any("coefficient de x" in s for s in spoken[mark:]))
    reader.answer_row(["6", "+6", "12"], type_text, key)
    close_box()
    key("F4")
    key("ctrl+a")
    mark = len(spoken)
    answer("0")
    wait_for("the division", lambda: any("opération" in s for s in spoken[mark:]))
    wrong_then_right("6:12", "12:6", "valeur de")
    wrong_then_right("3", "2", "quelle équation")
    mark = len(spoken)
    key("space")
    wait_for("the transposed term", lambda: any("terme" in s for s in spoken[mark:]))
    key("F3")
    wrong_then_right("+4", "-4", "somme")
    wrong_then_right("11", "3", "autre inconnue")
    wrong_then_right("3:1", "3:3", "valeur de l'autre")
    wrong_then_right("2", "1", "couple")
    mark = len(spoken)
    answer("(2;1)")
    close_box()
    key("ctrl+a")
    answer("(1;2)")
    close_box()
    wait_for("the plot", lambda: any("Bravo" in s for s in spoken[mark:]))
    # Orca speaks a moment after the event: the file has the plot's words
    # once it says "se coupent".
    wait_for("Orca saying the plot", lambda: "se coupent" in open(said_file, errors="replace").read())
    key("ctrl+q")
finally:
    orca.kill()
    orca.wait()
    # speech-dispatcher outlives Orca: it is the one of this session's folder.
    found = subprocess.run(["pgrep", "-f", "socket-path " + os.environ["XDG_RUNTIME_DIR"]],
                           capture_output=True, text=True)
    for stray in found.stdout.split():
        subprocess.run(["kill", stray])
print(open(said_file, errors="replace").read())
