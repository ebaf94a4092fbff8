#!/usr/bin/python3
# Walks PelmoraTools' main window as a screen reader sees it, through AT-SPI,
# logged in to the simulator, and prints what it finds: the interactive
# controls with and without a name, the names repeated on a page, the roles
# of the console, the grids and the status panels, the tab bar's tabs and
# where Tab goes on the Control Panel.
#
# Run it on a display of its own with a session bus, with openbox for the
# keyboard focus:
#   Xvfb :61 -screen 0 1366x768x24 &
#   DISPLAY=:61 dbus-run-session -- sh -c 'openbox & tools/atspi-walk.py build/pelmora-tools build/tools/pelmora-sim'
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TERMINAL,
}


def wait_for(what, test, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"atspi-walk: {what} did not happen in {timeout} s")


def walk(node, showing_only=True):
    """The accessible objects under node, depth first, the showing ones only."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if showing_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from walk(child, showing_only)


def labels(obj):
    names = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [rel.getTarget(i).name for i in range(rel.getNTargets())]
    return [n for n in names if n]


def spoken_name(obj):
    """What a screen reader says for it: the label that names it, else its
    name; a combo box's name is its value, so only a label names it."""
    by_label = labels(obj)
    if by_label:
        return by_label[0]
    if obj.getRole() == pyatspi.ROLE_COMBO_BOX:
        return ""
    return obj.name


def has_text(obj):
    try:
        obj.queryText()
        return True
    except NotImplementedError:
        return False


def find(root, role, name=None):
    for obj in walk(root):
        if obj.getRole() == role and (name is None or obj.name == name):
            return obj
    return None


def app_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "pelmora-tools":
            for win in app:
                if win is not None and win.name == "PelmoraTools":
                    return win
    return None


def login(frame, port, code):
    combo = find(frame, pyatspi.ROLE_COMBO_BOX)
    entry = find(combo, pyatspi.ROLE_TEXT) or combo
    entry.queryEditableText().setTextContents(port)
    find(frame, pyatspi.ROLE_PUSH_BUTTON, "OPEN/CLOSE COM port").queryAction().doAction(0)

    def prompt():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "pelmora-tools":
                for win in app:
                    if win is not None and win.getRole() == pyatspi.ROLE_DIALOG:
                        return win
        return None

    dialog = wait_for("the code prompt", prompt)
    text = wait_for("the code prompt's entry",
                    lambda: find(dialog, pyatspi.ROLE_PASSWORD_TEXT) or find(dialog, pyatspi.ROLE_TEXT))
    text.queryEditableText().setTextContents(code)
    subprocess.run(["xdotool", "search", "--sync", "--name", "^" + dialog.name + "$",
                    "windowactivate", "--sync", "key", "--clearmodifiers", "Return"], check=False)

    def logged_in():
        for obj in walk(frame):
            if obj.name.startswith("Login status:") and obj.name.endswith(": LOG IN"):
                return obj
        return None

    try:
        wait_for("the login", logged_in)
    except SystemExit as missed:
        print(f"{missed}: walked logged out")


def focused(frame):
    for obj in walk(frame):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
    return None


def tab_walk(frame, page, first):
    """Presses Tab from the page's first control; the controls reached, in
    order, until the focus comes back to where it started."""
    first.queryComponent().grabFocus()
    wait_for("the focus on the first control", lambda: focused(frame))
    start = focused(frame)
    seen = []
    for _ in range(80):
        now = focused(frame)
        if now is None:
            break
        seen.append(now)
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.15)
        if focused(frame) == start:
            break
    return seen


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: atspi-walk.py PELMORA-TOOLS PELMORA-SIM")
    program, simulator = sys.argv[1:]
    env = dict(os.environ)
    runtime = tempfile.TemporaryDirectory()
    env.setdefault("XDG_RUNTIME_DIR", runtime.name)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_ACCESSIBILITY"] = "1"
    sim = subprocess.Popen([simulator], env=env, stdout=subprocess.PIPE, text=True)
    port = sim.stdout.readline().strip()
    code = sim.stdout.readline().strip().removeprefix("code: ")
    app = subprocess.Popen([program], env=env)
    try:
        frame = wait_for("the main window on the accessibility bus", app_frame)
        subprocess.run(["xdotool", "search", "--sync", "--name", "^PelmoraTools$", "windowactivate"],
                       check=False, env=env, capture_output=True)
        login(frame, port, code)
        report(frame)
    finally:
        app.terminate()
        sim.terminate()
        app.wait()
        sim.wait()


def report(frame):
    tabs = find(frame, pyatspi.ROLE_PAGE_TAB_LIST)
    tab_names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)
                 if tabs.getChildAtIndex(i).getRole() == pyatspi.ROLE_PAGE_TAB]
    print(f"tab bar: {len(tab_names)} tabs: {', '.join(tab_names)}")

    selection = tabs.querySelection()
    all_controls = {}
    nameless = []
    for i, tab in enumerate(tab_names):
        selection.selectChild(i)
        time.sleep(0.5)
        page_tab = tabs.getChildAtIndex(i)
        names = {}
        for obj in walk(page_tab):
            if obj.getRole() not in INTERACTIVE:
                continue
            all_controls[obj] = tab
            name = spoken_name(obj)
            if not name:
                nameless.append(f"{tab}: {obj.getRoleName()}")
            else:
                names.setdefault(name, []).append(obj.getRoleName())
        repeated = {n: r for n, r in names.items() if len(r) > 1}
        print(f"page {tab}: repeated names: "
              + (", ".join(f'"{n}" x{len(r)}' for n, r in repeated.items()) or "none"))
        if tab == "Control Panel":
            panel_page = page_tab
    window_own = [obj for obj in walk(frame)
                  if obj.getRole() in INTERACTIVE and obj not in all_controls
                  and not any(obj == c for c in all_controls)]
    for obj in window_own:
        if obj.getRole() == pyatspi.ROLE_PAGE_TAB:
            continue
        all_controls[obj] = "window"
        if not spoken_name(obj):
            nameless.append(f"window: {obj.getRoleName()}")
    total = len(all_controls)
    print(f"interactive controls: {total}, with a name: {total - len(nameless)}, "
          f"without: {len(nameless)}")
    for n in nameless:
        print(f"  without a name: {n}")

    print("text fields and combo boxes, as named:")
    for obj, where in all_controls.items():
        if obj.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
                             pyatspi.ROLE_COMBO_BOX):
            print(f"  {where}: {obj.getRoleName()} \"{spoken_name(obj)}\""
                  f" (name \"{obj.name}\", labelled by {labels(obj)})")

    print("grids and lists:")
    for obj, where in all_controls.items():
        if obj.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
            focusable = obj.getState().contains(pyatspi.STATE_FOCUSABLE)
            headers = ""
            if obj.getRole() == pyatspi.ROLE_TABLE:
                table = obj.queryTable()
                headers = ", headers: " + ", ".join(
                    (table.getColumnDescription(c) or "?") for c in range(table.nColumns))
            print(f"  {where}: {obj.getRoleName()} \"{obj.name}\", "
                  f"{'focusable' if focusable else 'not focusable'}{headers}")

    memo = None  # found by its hint, which it has had from the start
    for obj in walk(frame):
        if obj.description.startswith("Everything the device sends"):
            memo = obj
    if memo is not None:
        print(f"console: role {memo.getRoleName()}, name \"{memo.name}\", "
              f"Text interface: {'yes' if has_text(memo) else 'no'}, "
              f"{'focusable' if memo.getState().contains(pyatspi.STATE_FOCUSABLE) else 'not focusable'}")
    else:
        print("console: not found by its description")

    print("status bar:")
    for obj in walk(frame):
        if obj.name.split(":")[0] in ("OUTPUT's", "INPUTS", "Connection status", "Login status"):
            print(f"  {obj.getRoleName()}: \"{obj.name}\"")

    print("Tab from the Control Panel's first control:")
    selection.selectChild(0)
    time.sleep(0.5)
    page = [obj for obj in walk(panel_page) if obj.getState().contains(pyatspi.STATE_FOCUSABLE)
            and obj.getRole() in INTERACTIVE]
    reached = tab_walk(frame, panel_page, page[0])
    on_page = [obj for obj in reached if any(obj == p for p in page)]
    print(f"  reached {len(set(on_page))} of the page's {len(page)} focusable controls")
    print("  order: " + " > ".join(spoken_name(o) or o.getRoleName() for o in reached))


if __name__ == "__main__":
    main()
