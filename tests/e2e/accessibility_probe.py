# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Pyrlax as a screen reader user would, through AT-SPI.

Run by accessibility_test.sh with Debian's python3-pyatspi on a desktop whose
accessibility bus is up and with the program running. Finds the program,
checks that every window and control says what it is, plays a few fires of
game 0 by the lamp's description and of game 1 by the fire's, and ends the
program with the menu's closing button. Every text it looks for is the
table's, in the language the program runs in (E2E_TABLE_LANGUAGE, lib.sh). Arguments choose some of these steps
(game0, game1, about, help, info), in their order; with none, all are taken.
The step "links" visits the about and useful-information windows again and
presses each of their links once.
"press WINDOW BUTTON" only presses that button of that window.
With ACCESSIBILITY_PROBE_READY naming a file, the probe creates it once its
event listeners are registered, so that the program can be started after:
Qt sends only the events some client has registered for, and learns of a
listener registered while it runs only when the registry's signal reaches it.
Exits non-zero with a message on the first thing that is wrong.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402



def window_table():
    """The table of the windows that the build writes (cmake/WindowTable.cmake),
    at PYRLAX_WINDOW_TABLE: each key with its value."""
    with open(os.environ["PYRLAX_WINDOW_TABLE"], encoding="utf-8") as table:
        return dict(line.rstrip("\n").split("\t", 1) for line in table if "\t" in line)


TABLE = window_table()
WINDOWS = TABLE["windows"].split()
# The language the program runs in: lib.sh's, else the source language.
LANGUAGE = os.environ.get("E2E_TABLE_LANGUAGE") or TABLE["languages"].split()[0]


def title(name):
    return TABLE["%s.title.%s" % (name, LANGUAGE)]


def caption(name, role):
    """The caption of a window's opening or closing button."""
    return TABLE["%s.%s.text.%s" % (name, role, LANGUAGE)]


def word(name, source):
    """What a text of a window reads, by the window's name and the text's
    source."""
    key = "%s.word.%s.%s" % (name, LANGUAGE, source)
    if key not in TABLE:
        raise ProbeError("the table of the windows has no text %r of %s" % (source, name))
    return TABLE[key]


def pattern(name, source):
    """A text with place markers as a whole-text pattern: %1 a number, group
    "number", and %2 any words."""
    parts = re.split(r"(%[12])", word(name, source))
    return re.compile("".join({"%1": r"(?P<number>\d+)", "%2": r".+"}.get(part, re.escape(part))
                              for part in parts))


# The menu's buttons: one for each other window, and its own closing one.
MENU_BUTTONS = sorted([caption(WINDOWS[0], "closer")] +
                      [caption(name, "opener") for name in WINDOWS[1:]])
# Roles of the controls a player meets; each must have a name.
NAMED_ROLES = {"push button", "label", "link", "spin button", "slider", "text", "image"}

announced = []  # (source name, new description) of every description change
values = []  # (source name, new value) of every value change


class ProbeError(Exception):
    pass


# What the lit lamp says: the key that puts its fire out, then its colour,
# whichever fire is drawn; and where game 1's fire or water is.
LAMP = pattern("game0", "клавиша %1, %2")
POSITION = pattern("game1", "позиция %1")
# The links' names, which say what they are.
LINKS = {text for key, text in TABLE.items()
         if key.split(".", 3)[1:3] == ["word", LANGUAGE] and key.endswith(", ссылка")}


def check(condition, message):
    if not condition:
        raise ProbeError(message)


def pump():
    """Delivers the events that have come in from the bus."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=10.0):
    """Polls `condition` every 20 ms until it gives something true."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            result = condition()
        except GLib.Error:
            result = None  # the object is changing under us; ask again
        if result:
            return result
        if time.monotonic() > deadline:
            raise ProbeError("timed out waiting for " + what)
        time.sleep(0.02)


def fresh(accessible):
    """The accessible with nothing remembered of it, so reads go to the program."""
    accessible.clear_cache()
    return accessible


def showing(accessible):
    return fresh(accessible).getState().contains(pyatspi.STATE_SHOWING)


def enabled(accessible):
    states = fresh(accessible).getState()
    return states.contains(pyatspi.STATE_ENABLED) and states.contains(pyatspi.STATE_SENSITIVE)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "pyrlax":
            return app
    return None


def window(app, title):
    """The program's showing window with this title."""

    def find():
        for frame in children(fresh(app)):
            if frame is not None and frame.name == title and showing(frame):
                return frame
        return None

    frame = wait_for("the window " + title, find)
    check(frame.getRoleName() == "frame", title + " is a " + frame.getRoleName())
    return frame


def control(frame, role, name):
    for child in children(frame):
        if child.getRoleName() == role and child.name == name:
            return child
    raise ProbeError("no %s named %r in %s" % (role, name, frame.name))


def text_of(accessible):
    text = fresh(accessible).queryText()
    return text.getText(0, text.characterCount)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "%r cannot be pressed (actions %s)" % (accessible.name, names))
    action.doAction(names.index("Press"))


def set_value(accessible, number):
    value = accessible.queryValue()
    value.currentValue = float(number)


def key(digit):
    subprocess.run(["xdotool", "key", digit], check=True)


def check_controls(frame):
    """Every control a player meets has a name; labels and text panes give
    their text, spin boxes and sliders their value and range."""
    for child in children(frame):
        role = child.getRoleName()
        if role not in NAMED_ROLES:
            continue
        check(child.name.strip() != "", "a nameless %s in %s" % (role, frame.name))
        if role == "label":
            check(text_of(child) == child.name, "label %r reads %r" % (child.name, text_of(child)))
        if role == "link":
            # Read by its name, which says what it is.
            check(child.name in LINKS, "link %r does not say it is one" % child.name)
        if role in ("spin button", "slider"):
            value = child.queryValue()
            check(value.minimumValue < value.maximumValue,
                  "%r has no range (%s..%s)" % (child.name, value.minimumValue, value.maximumValue))
            check(value.minimumValue <= value.currentValue <= value.maximumValue,
                  "%r is at %s" % (child.name, value.currentValue))


def counter(frame, caption):
    """The count label: the first label that follows the one with `caption`."""
    labels = [c for c in children(frame) if c.getRoleName() == "label"]
    names = [label.name for label in labels]
    check(caption in names, "no label %r in %s" % (caption, frame.name))
    for label in labels[names.index(caption) + 1:]:
        if text_of(label).isdigit():
            return label
    raise ProbeError("no count label after %r" % caption)


def on_value(event):
    values.append((event.source.name, fresh(event.source).queryValue().currentValue))


def on_description(event):
    # The event names the object; its new description is read from it, as a
    # screen reader reads it.
    announced.append((event.source.name, fresh(event.source).description))


def play_game0(app, menu, fires):
    press(control(menu, "push button", caption("game0", "opener")))
    game = window(app, title("game0"))
    wait_for("the menu to go", lambda: not showing(menu))
    check_controls(game)

    count = counter(game, word("game0", "Потушенные"))
    check(text_of(count) == "0", "counter reads %r before a game" % text_of(count))
    lamp = control(game, "image", word("game0", "Лампа"))
    off = word("game0", "не горит")
    check(fresh(lamp).description == off, "idle lamp says %r" % lamp.description)

    # A slow game: three seconds for each fire.
    box = control(game, "spin button", word("game0", "Время на один пожар (мс)"))
    set_value(box, 3000)
    wait_for("the time box to read 3000", lambda: text_of(box) == "3000")
    wait_for("the time box to announce 3000", lambda: (box.name, 3000.0) in values)

    start = control(game, "push button", word("game0", "Старт"))
    del announced[:]
    press(start)
    wait_for("Start to grey out", lambda: not enabled(start) and not enabled(box))

    said = off
    seen = []
    for fire in range(1, fires + 2):
        said = wait_for("fire %d" % fire,
                        lambda: fresh(lamp).description != said and fresh(lamp).description,
                        seconds=8)
        seen.append(said)
        if fire == fires + 1:
            break
        lit = LAMP.fullmatch(said)
        check(lit, "the lamp says %r" % said)
        check(showing(lamp), "the lamp is not showing with %r" % said)
        wait_for("counter %d" % fire, lambda: text_of(count) == str(fire))
        print("fire %d: %s" % (fire, said))
        key(lit.group("number"))

    # The last fire was lit and left burning: the next tick loses.
    check(LAMP.fullmatch(said), "the last lamp says %r" % said)
    print("fire %d: %s, left burning" % (fires + 1, said))
    wait_for("the loss", lambda: fresh(lamp).description == off, seconds=8)
    loss = control(game, "label", word("game0", "Вы сгорели"))
    wait_for("the loss message", lambda: showing(loss))
    check(not showing(lamp), "the lamp still shows after the loss")
    check(text_of(count) == str(fires + 1), "counter reads %r after the loss" % text_of(count))
    wait_for("Start to come back", lambda: enabled(start) and enabled(box))

    # Each change was announced once, as it happened: every fire, then out.
    pump()
    lamp_said = [description for name, description in announced if name == lamp.name]
    check(lamp_said == seen + [off], "the lamp announced %r" % lamp_said)

    press(control(game, "push button", caption("game0", "closer")))
    wait_for("the menu", lambda: showing(menu))


def play_game1(app, menu, fires):
    press(control(menu, "push button", caption("game1", "opener")))
    game = window(app, title("game1"))
    check_controls(game)
    count = counter(game, word("game1", "      пожары       "))
    fire = control(game, "image", word("game1", "Пожар"))
    water = control(game, "image", word("game1", "Вода"))
    apparatus = control(game, "slider", word("game1", "Пожарный аппарат"))
    check(not enabled(apparatus), "the apparatus moves before a game")
    set_value(control(game, "spin button", word("game1", "Время на 1 пожар (мс)")), 3000)
    none = word("game1", "нет")
    del announced[:]
    press(control(game, "push button", word("game1", "Старт")))

    expected = []
    for number in range(1, fires + 1):
        where = wait_for("fire %d" % number,
                         lambda: showing(fire) and POSITION.fullmatch(fresh(fire).description)
                         and fire.description, seconds=8)
        slot = int(POSITION.fullmatch(where).group("number"))
        check(1 <= slot <= 4, "the fire says %r" % where)
        wait_for("the apparatus to be free", lambda: enabled(apparatus))
        print("game 1 fire %d: %s" % (number, where))
        del values[:]
        set_value(apparatus, slot)
        wait_for("water at %d" % slot,
                 lambda: showing(water) and fresh(water).description == where)
        wait_for("counter %d" % number, lambda: text_of(count) == str(number))
        check(fresh(fire).description == none, "the fire still says %r" % fire.description)
        wait_for("the apparatus to announce %d" % slot,
                 lambda: (apparatus.name, float(slot)) in values)
        expected += [where, none]

    # The fire announced where it broke out and that it was put out.
    pump()
    fire_said = [description for name, description in announced if name == fire.name]
    check(fire_said == expected, "the fire announced %r" % fire_said)
    press(control(game, "push button", caption("game1", "closer")))
    wait_for("the menu", lambda: showing(menu))


def visit(app, menu, name, first_lines, links, follow_links=False):
    """Opens an information window, checks its controls and closes it. Its
    links can be pressed; they are pressed, once each, only when following
    links, where the desktop's opener is a recorder and not a browser."""
    press(control(menu, "push button", caption(name, "opener")))
    info = window(app, title(name))
    check_controls(info)
    found = [c for c in children(info) if c.getRoleName() == "link"]
    check(len(found) == links, "%s has %d links" % (name, len(found)))
    for link in found:
        action = link.queryAction()
        check([action.getName(i) for i in range(action.nActions)] == ["Press"],
              "link %r cannot be pressed" % link.name)
        if follow_links:
            action.doAction(0)
    panes = [c for c in children(info) if c.getRoleName() == "text"]
    check([text_of(p).split("\n")[0] for p in panes] == first_lines,
          "%s panes begin %r" % (name, [text_of(p)[:20] for p in panes]))
    press(control(info, "push button", caption(name, "closer")))
    wait_for("the menu after " + name, lambda: showing(menu))


def main():
    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    ready = os.environ.get("ACCESSIBILITY_PROBE_READY")
    if ready:
        open(ready, "w").close()
    app = wait_for("the program on the desktop", application, seconds=20)
    menu = window(app, title(WINDOWS[0]))
    buttons = [c for c in children(menu) if c.getRoleName() == "push button"]
    check(sorted(b.name for b in buttons) == MENU_BUTTONS,
          "menu buttons %r" % [b.name for b in buttons])
    check(all(enabled(b) for b in buttons), "a menu button is disabled")
    check_controls(menu)

    steps = {
        "game0": lambda: play_game0(app, menu, fires=3),
        "game1": lambda: play_game1(app, menu, fires=2),
        "about": lambda: visit(app, menu, "about", [], links=2),
        "help": lambda: visit(app, menu, "help",
                              [word("help", text) for text in
                               ("Игра Pyrlax", "Нульмерная игра 0.", "Одномерная игра 1.")],
                              links=0),
        "info": lambda: visit(app, menu, "info", [], links=1),
        "links": lambda: [visit(app, menu, name, [], links=count, follow_links=True)
                          for name, count in (("about", 2), ("info", 1))],
    }
    for step in sys.argv[1:] or steps:
        steps[step]()

    press(control(menu, "push button", caption(WINDOWS[0], "closer")))
    print("accessibility probe passed")


def press_button(title, name):
    """Presses one push button of one window, as a test step of its own."""
    app = wait_for("the program on the desktop", application, seconds=20)
    press(control(window(app, title), "push button", name))


if __name__ == "__main__":
    try:
        if sys.argv[1:2] == ["press"]:
            press_button(*sys.argv[2:])
        else:
            main()
    except ProbeError as error:
        print("FAIL: %s" % error, file=sys.stderr)
        sys.exit(1)
