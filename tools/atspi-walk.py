#!/usr/bin/python3
# Walks PelmoraTools' main window as a screen reader sees it, through AT-SPI,
# logged in to the simulator, and prints what it finds: the interactive
# controls with and without a name, the names repeated on a page, the roles
# of the console, the grids and the status panels, the tab bar's tabs and
# where Tab goes on the Control Panel.
#
# Without the simulator it walks the window as it starts, not connected.
# Run it on a display of its own with a session bus, with openbox for the
# keyboard focus:
#   Xvfb :61 -screen 0 1366x768x24 &
#   DISPLAY=:61 dbus-run-session -- sh -c 'openbox & tools/atspi-walk.py build/pelmora-tools build/tools/pelmora-sim'
import os
import subprocess
import sys
import tempfile
import time




def wait_for(what, test, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"atspi-walk: {what} did not happen in {timeout} s")


def walk(node):
    """The accessible objects shown under node, depth first; not the parts
    of a combo box."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from walk(child)


def labels(obj):
    names = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [rel.getTarget(i).name for i in range(rel.getNTargets())]
    return [n for n in names if n]


def spoken_name(obj):
    """What a screen reader says for it: its name, else the label that names
    it; a combo box's name is its value, so only a label names it."""
    by_label = labels(obj)
    if obj.getRole() == pyatspi.ROLE_COMBO_BOX or not obj.name:
        return by_label[0] if by_label else ""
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


def click(obj):
    """A real mouse click in the middle of obj."""
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def keys(*args):
    subprocess.run(["xdotool", *args], check=True)


def login(port, code):
    """Opens the port and answers the code prompt with real keys."""
    window = wait_for("the main window", lambda: visible_window("PelmoraTools"))
    keys("windowactivate", "--sync", window)
    keys("key", "shift+Tab")  # from "OPEN/CLOSE COM port", where the window opens, to the port entry
    keys("key", "ctrl+a")
    keys("type", port)
    keys("key", "Tab", "space")
    keys("windowactivate", "--sync", wait_for("the code prompt", lambda: visible_window("Pelmora")))
    time.sleep(1)  # mapped is not yet taking keys
    keys("type", code)
    keys("key", "Return")


def visible_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def logged_in(frame):
    for obj in walk(frame):
        if obj.name.startswith("Login status:") and obj.name.endswith(": LOG IN"):
            return obj
    return None


def focused(frame):
    """The control with the focus; None on the tab bar. A table's current
    cell and the current tab keep their focused state when the focus
    leaves, so neither counts."""
    for obj in walk(frame):
        if obj.getState().contains(pyatspi.STATE_FOCUSED) and obj.getRole() not in (
                pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_PAGE_TAB):
            return obj
    return None


def key(obj):
    """An object as the same on every look: its role and place."""
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (obj.getRoleName(), box.x, box.y, box.width, box.height)


def tab_walk(frame, tab):
    """Clicks the tab and presses Tab until the focus comes back to where it
    was; the controls reached, in order (None: the tab bar)."""
    click(tab)
    time.sleep(0.5)
    where = lambda: (lambda now: key(now) if now else "tab bar")(focused(frame))
    start = where()
    seen = []
    for _ in range(100):
        keys("key", "Tab")
        time.sleep(0.15)
        if where() == start:
            break
        seen.append(focused(frame))
    return seen


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: atspi-walk.py PELMORA-TOOLS [PELMORA-SIM]")
    program = sys.argv[1]
    env = dict(os.environ)
    runtime = tempfile.TemporaryDirectory()
    env.setdefault("XDG_RUNTIME_DIR", runtime.name)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_ACCESSIBILITY"] = "1"
    sim = None
    if len(sys.argv) == 3:  # logged in to the simulator; without it, the window as it starts
        sim = subprocess.Popen([sys.argv[2]], env=env, stdout=subprocess.PIPE, text=True)
        port = sim.stdout.readline().strip()
        code = sim.stdout.readline().strip().removeprefix("code: ")
    app = subprocess.Popen([program], env=env)
    try:
        if sim:
            login(port, code)
        # Only now a client of the accessibility bus: keys typed into the code
        # prompt while one is connected may not arrive.
        global pyatspi, INTERACTIVE
        import pyatspi
        INTERACTIVE = {
            pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
            pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
            pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TERMINAL,
        }
        frame = wait_for("the main window on the accessibility bus", app_frame)
        if sim:
            wait_for("the login", lambda: logged_in(frame))
        report(frame)
    finally:
        app.terminate()
        app.wait()
        if sim:
            sim.terminate()
            sim.wait()


def report(frame):
    tabs = find(frame, pyatspi.ROLE_PAGE_TAB_LIST)
    tab_names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)
                 if tabs.getChildAtIndex(i).getRole() == pyatspi.ROLE_PAGE_TAB]
    print(f"tab bar: {len(tab_names)} tabs: {', '.join(tab_names)}")

    def select(i):
        tabs.getChildAtIndex(i).queryAction().doAction(0)
        time.sleep(0.7)

    shown = []  # per tab: the interactive controls shown, the tabs left out
    for i in range(len(tab_names)):
        select(i)
        shown.append({key(o): o for o in walk(frame)
                      if o.getRole() in INTERACTIVE and o.getRole() != pyatspi.ROLE_PAGE_TAB})
    window_keys = set.intersection(*(set(s) for s in shown))
    all_controls = {}
    nameless = []
    for tab, controls in zip(tab_names, shown):
        names = {}
        for k, obj in controls.items():
            where = "window" if k in window_keys else tab
            if k in window_keys and tab != tab_names[0]:
                continue
            all_controls[obj] = where
            name = spoken_name(obj)
            if not name:
                nameless.append(f"{where}: {obj.getRoleName()}")
            elif where == tab:
                names.setdefault(name, []).append(obj.getRoleName())
        repeated = {n: r for n, r in names.items() if len(r) > 1}
        print(f"page {tab}: {sum(1 for k in controls if k not in window_keys)} controls, repeated names: "
              + (", ".join(f'"{n}" x{len(r)}' for n, r in repeated.items()) or "none"))
    for i in range(tabs.childCount):
        all_controls[tabs.getChildAtIndex(i)] = "tab bar"
    total = len(all_controls)
    print(f"interactive controls (tabs included): {total}, with a name: {total - len(nameless)}, "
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
        if obj.name.split(":")[0] in ("OUT", "OUTPUT's", "INPUTS", "Connection status", "Login status"):
            print(f"  {obj.getRoleName()}: \"{obj.name}\"")

    print("Tab from the Control Panel's tab, round the window:")
    select(0)
    page = {k for k, o in shown[0].items() if k not in window_keys
            and o.getState().contains(pyatspi.STATE_FOCUSABLE)
            and o.getState().contains(pyatspi.STATE_ENABLED)}
    reached = tab_walk(frame, tabs.getChildAtIndex(0))
    print(f"  reached {len(page & {key(o) for o in reached if o})} of the page's {len(page)} "
          "enabled focusable controls")
    print("  order: " + " > ".join((spoken_name(o) or o.getRoleName()) if o else "(tab bar)"
                                   for o in reached))

if __name__ == "__main__":
    main()
