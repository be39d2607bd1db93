# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
"""What a program reading the window over the accessibility bus needs: the
notifications spoken unasked and the focus as they come, waits on a
condition with a deadline (never a guessed delay), the pupil's keys through
the X server, and a search of the accessible tree."""

import subprocess
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 20.0  # seconds for any one condition, on a loaded machine

context = GLib.MainContext.default()
spoken = []  # notifications, in the order they became visible
focused = []  # names of the objects that took the focus
failures = []


def on_showing(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        spoken.append(event.source.name)


def on_focus(event):
    if event.detail1:
        focused.append(event.source.name)


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")


def pump():
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """Polls condition (events are handled between polls) until DEADLINE."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}; last spoken: {spoken[-3:]}; "
                         f"last focused: {focused[-3:]}")


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 10:
        return None
    for child in root:
        if child is not None:
            found = find(child, predicate, depth + 1)
            if found is not None:
                return found
    return None


def named(root, name, role=None):
    return find(
        root, lambda o: o.name == name and (role is None or o.getRole() == role)
    )


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", "--", text], check=True)


def said_after(mark, what, contains):
    """The first notification after index mark that contains `contains`."""
    return wait_for(
        what, lambda: next((s for s in spoken[mark:] if contains in s), None)
    )


def focus_on(name):
    """Waits for the focus on an object whose name starts with `name`."""
    try:
        return wait_for(f'the focus on "{name}"',
                        lambda: focused and focused[-1].startswith(name))
    except AssertionError:
        raise AssertionError(f'the focus is on "{focused[-1] if focused else None}", '
                             f'expected on "{name}"') from None


def answer(text, then="Return"):
    type_text(text)
    key(then)


def activate_window(frame):
    window = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Duvara$"],
        capture_output=True, text=True, timeout=DEADLINE, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    wait_for("the window active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    # Active is not yet typed into: the keyboard focus, and the program's
    # news of it, may come a moment later. Tab is pressed until a move of
    # the focus is heard, which proves both.
    for _ in range(10):
        before = len(focused)
        key("Tab")
        end = time.monotonic() + 2
        while time.monotonic() < end and len(focused) == before:
            pump()
            time.sleep(0.05)
        if len(focused) > before:
            return
    raise AssertionError("the keyboard never reached the window")


def answer_row(values, type_text=type_text, key=key):
    """Types a row of several boxes (the column): Tab between them, Return
    at the end, with the given ways of typing and pressing keys."""
    for i, value in enumerate(values):
        type_text(value)
        key("Tab" if i + 1 < len(values) else "Return")


def close_box():
    """A message box is an alert with its OK focused: Return closes it."""
    wait_for("a message box", lambda: focused and focused[-1] == "OK")
    key("Return")
    wait_for("the box closed", lambda: focused and focused[-1] != "OK")


