#!/usr/bin/python3
# A screen reader's walk through the reading drill, over AT-SPI: the
# accessible tree, the Tab order, the arrow keys over the kana keys, and the
# names after a ○ and an ×. Prints what a screen reader would announce.
#   needs: apt-get install -y --no-install-recommends python3-pyatspi gir1.2-atspi-2.0 at-spi2-core xvfb xdotool
#   run, from the repository after a build:
#     /usr/bin/python3 scripts/atspi_walk.py [build/bin] > walk.txt
# It runs a copy of the program folder under its own Xvfb, session bus and
# home, so no real files are touched. Not part of the test suite.

import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time

if "ATSPI_WALK_DISPLAY" not in os.environ:
    # The bus and the registry that fakes the keys must know the display, so
    # the display comes first and the session bus is started inside it.
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display, ATSPI_WALK_DISPLAY=display)
    try:
        code = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
    finally:
        xvfb.terminate()
        xvfb.wait(5)
    sys.exit(code)

import pyatspi  # noqa: E402 (only inside the session)
from gi.repository import GLib  # noqa: E402

SET_NAME = "3年27 かわ 湖岸流深"


def wait_for(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    sys.exit("gave up waiting")


def children(node):
    try:
        return [node[i] for i in range(node.childCount)]
    except Exception:
        return []


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def states(node):
    wanted = {pyatspi.STATE_FOCUSABLE: "focusable", pyatspi.STATE_FOCUSED: "focused",
              pyatspi.STATE_SHOWING: "showing", pyatspi.STATE_ENABLED: "enabled"}
    state = node.getState()
    return ",".join(name for s, name in wanted.items() if state.contains(s))


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def describe(node):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append("desc=" + repr(node.description))
    shown = text_of(node)
    if shown and shown != node.name:
        parts.append("text=" + repr(shown))
    return " ".join(parts)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role=None, name=None):
    for node in walk(root):
        try:
            if (role is None or node.getRole() == role) and (name is None or node.name == name) and showing(node):
                return node
        except GLib.GError:
            # Gone while looking (a window that closed).
            continue
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, name in enumerate(names) if name.lower() in ("press", "click")), 0)
    try:
        action.doAction(index)
    except GLib.GError:
        # The window went away while pressing (the title closes as the drill opens).
        pass


def key(keysym, times=1):
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        time.sleep(0.25)


TAB, SPACE, HOME, LEFT, RIGHT, UP, DOWN = 0xFF09, 0x20, 0xFF50, 0xFF51, 0xFF53, 0xFF52, 0xFF54


def give_keyboard(program, title):
    # No window manager runs here: hand the window the keyboard as one would.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid), "--name", title],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]])
    time.sleep(0.3)


def focused(root):
    for node in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def dump(root, title):
    print(f"\n## {title}")

    def show(node, depth):
        kids = [kid for kid in children(node) if showing(kid)]
        keys = [kid for kid in kids if kid.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        if len(keys) > 20:
            # The kana keys on one line; a key's states only where they differ from most.
            usual = max({states(key) for key in keys}, key=[states(key) for key in keys].count)
            line = " ".join(key.name if states(key) == usual else f"{key.name}[{states(key)}]" for key in keys)
            print("  " * depth + f"{len(keys)} keys [{usual}]: {line}")
            kids = [kid for kid in kids if kid not in keys]
        for kid in kids:
            print("  " * depth + describe(kid) + f" [{states(kid)}]")
            show(kid, depth + 1)

    show(root, 1)


def expected_answer(folder, sentence):
    # "question in kana","kanji",position,length: the drill shows the kanji in place of the kana.
    with open(os.path.join(folder, SET_NAME + ".ka3"), encoding="cp932", newline="") as f:
        for row in list(csv.reader(f.read().splitlines()))[1:]:
            question, kanji, start, count = row[0], row[1], int(row[2]) - 1, int(row[3])
            if question[:start] + kanji + question[start + count:] == sentence:
                return question[start:start + count]
    return None


def sentence_shown(drill, folder):
    for node in walk(drill):
        if node.getRole() == pyatspi.ROLE_LABEL and showing(node):
            text = text_of(node) or node.name
            if expected_answer(folder, text):
                return text
    return None


def main():
    source = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    home = tempfile.mkdtemp(prefix="atspi_walk_")
    folder = os.path.join(home, "bin")
    shutil.copytree(source, folder)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([os.path.join(folder, "fudemaru")], env=env, cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in children(desktop) if a and a.name == "fudemaru"), None))
        wait_for(lambda: find(app, pyatspi.ROLE_LIST))
        print("# AT-SPI walk of the reading drill")
        print(f"set: {SET_NAME}")
        # The mode buttons are checkable: check boxes to a screen reader.
        press(find(app, name="よみかた"))
        time.sleep(1)
        title = wait_for(lambda: find(app, pyatspi.ROLE_LIST))
        give_keyboard(program, "ふでまる")
        index = next(i for i, item in enumerate(children(title)) if item.name == SET_NAME)
        # The set is chosen as a pupil does by keyboard: the drill starts from the current item.
        for _ in range(10):
            if title.getState().contains(pyatspi.STATE_FOCUSED):
                break
            key(TAB)
        key(HOME)
        key(DOWN, index)
        time.sleep(0.5)
        press(wait_for(lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "がくしゅうをはじめる")))
        drill = wait_for(lambda: find(app, pyatspi.ROLE_TEXT, "こたえ"))
        while drill.parent is not None and drill.getRole() != pyatspi.ROLE_FRAME:
            drill = drill.parent
        give_keyboard(program, drill.name)
        time.sleep(1)
        print(f"window: {describe(drill)}")
        dump(drill, "the drill as it opens")

        print("\n## Tab order (what is announced at each Tab)")
        seen = []
        for step in range(1, 12):
            key(TAB)
            node = focused(drill)
            label = describe(node) if node else "(nothing focused)"
            print(f"{step:2}. {label}")
            if seen and label == seen[0]:
                break
            seen.append(label)

        print("\n## Arrow keys over the kana keys, from あ")
        find(drill, pyatspi.ROLE_PUSH_BUTTON, "あ").queryComponent().grabFocus()
        time.sleep(0.3)
        for name, sym, count in (("down", DOWN, 5), ("left", LEFT, 17), ("up", UP, 5), ("right", RIGHT, 3)):
            path = []
            for _ in range(count):
                key(sym)
                node = focused(drill)
                path.append(node.name if node else "-")
            print(f"{name}: " + " → ".join(path))

        question = sentence_shown(drill, folder)
        print(f"\n## Answering: the sentence is {question!r}; a wrong answer first")
        press(find(drill, pyatspi.ROLE_PUSH_BUTTON, "あ"))
        press(find(drill, pyatspi.ROLE_PUSH_BUTTON, "たしかめる"))
        time.sleep(0.3)
        dump(drill, "after a wrong answer (×)")
        # The pause runs out and the next problem comes.
        time.sleep(2.5)
        question = sentence_shown(drill, folder)
        answer = expected_answer(folder, question) if question else None
        print(f"\nnext sentence {question!r}, answered {answer!r}")
        if answer:
            hint = find(drill, name="ヒント")
            for _ in range(8):
                if hint.getState().contains(pyatspi.STATE_FOCUSED):
                    break
                key(TAB)
            key(SPACE)
            print(f"the hint, opened by Space: {describe(hint)}")
            for kana in answer:
                press(find(drill, pyatspi.ROLE_PUSH_BUTTON, kana))
            press(find(drill, pyatspi.ROLE_PUSH_BUTTON, "たしかめる"))
            time.sleep(0.3)
            dump(drill, "after a right answer (○)")
    finally:
        program.terminate()
        program.wait(5)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
