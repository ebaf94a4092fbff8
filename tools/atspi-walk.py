#!/usr/bin/python3
# Walks PelmoraTools' windows as a screen reader sees them, through AT-SPI,
# logged in to the simulator, and prints what it finds: the code prompt, the
# interactive controls with and without a name, the names repeated on a page,
# the console and what its text reads, the grids as tables, the status
# panels, the tab bar's tabs, where Tab goes on the Control Panel, and the
# controls of the Trends, Device and Profile windows.
#
# It is a client of the accessibility bus from the start, as a screen reader
# is. It needs the simulator: without a device, each page shown through
# AT-SPI would open a box about the port, and the action would not answer.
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


def combo_values(combo):
    """What a combo box can show: its entry's text and its list's items."""
    values = []
    for part in (combo.getChildAtIndex(i) for i in range(combo.childCount)):
        if part is not None and part.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            values.append(part.queryText().getText(0, -1))
        elif part is not None and part.getRole() == pyatspi.ROLE_LIST:
            values += [part.getChildAtIndex(j).name for j in range(part.childCount)]
    return values


def spoken_name(obj):
    """What a screen reader says for it: its name, else the label that names
    it; a combo box is named by a label, or by a name that is not its value."""
    by_label = labels(obj)
    if obj.getRole() == pyatspi.ROLE_COMBO_BOX:
        if by_label:
            return by_label[0]
        return obj.name if obj.name not in combo_values(obj) else ""
    return obj.name or (by_label[0] if by_label else "")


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


def app_window(name, role=None):
    """The program's top-level window of that name, or whose name begins with
    it and a space (and of that role)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "pelmora-tools":
            for win in app:
                if (win is not None and (win.name == name or win.name.startswith(name + " "))
                        and (role is None or win.getRole() == role)):
                    return win
    return None


def menu_item(frame, *path):
    """The menu bar's item at that path of names, shown or not; a menu's
    items are below its item, in a popup menu."""
    def below(node, name):
        for child in (node.getChildAtIndex(i) for i in range(node.childCount)):
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_MENU_ITEM and child.name == name:
                return child
            if child.getRole() != pyatspi.ROLE_MENU_ITEM and (found := below(child, name)):
                return found
        return None
    node = find(frame, pyatspi.ROLE_MENU_BAR)
    for name in path:
        node = below(node, name)
    return node


def app_frame():
    return app_window("PelmoraTools")


def click(obj):
    """A real mouse click in the middle of obj."""
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def keys(*args):
    subprocess.run(["xdotool", *args], check=True)


def login(port, code):
    """Opens the port and answers the code prompt with real keys, once the
    prompt takes them: it came by itself, so it holds keys back until it has
    been shown a moment with none typed, and its OK is greyed meanwhile."""
    window = wait_for("the main window", lambda: visible_window("PelmoraTools"))
    keys("windowactivate", "--sync", window)
    keys("key", "shift+Tab")  # from "OPEN/CLOSE COM port", where the window opens, to the port entry
    keys("key", "ctrl+a")
    keys("type", port)
    keys("key", "Tab", "space")
    prompt = wait_for("the code prompt", lambda: app_window("Pelmora", pyatspi.ROLE_DIALOG))
    shown = time.monotonic()
    entry = wait_for("the code prompt's entry", lambda: find(prompt, pyatspi.ROLE_PASSWORD_TEXT))
    ok = wait_for("the code prompt's OK", lambda: find(prompt, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    greyed = not ok.getState().contains(pyatspi.STATE_SENSITIVE)
    wait_for("the code prompt's OK taking keys", lambda: ok.getState().contains(pyatspi.STATE_SENSITIVE))
    print(f"code prompt: {prompt.getRoleName()} \"{prompt.name}\", entry {entry.getRoleName()} "
          f"\"{spoken_name(entry)}\", OK {'greyed' if greyed else 'not greyed'} at first, "
          f"taking keys {time.monotonic() - shown:.1f} s after it was on the bus")
    keys("windowactivate", "--sync", wait_for("the code prompt", lambda: visible_window("Pelmora")))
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
    if len(sys.argv) != 3:
        sys.exit("usage: atspi-walk.py PELMORA-TOOLS PELMORA-SIM")
    program = sys.argv[1]
    env = dict(os.environ)
    runtime = tempfile.TemporaryDirectory()
    env.setdefault("XDG_RUNTIME_DIR", runtime.name)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_ACCESSIBILITY"] = "1"
    sim = subprocess.Popen([sys.argv[2]], env=env, stdout=subprocess.PIPE, text=True)
    port = sim.stdout.readline().strip()
    code = sim.stdout.readline().strip().removeprefix("code: ")
    app = subprocess.Popen([program], env=env)
    try:
        frame = wait_for("the main window on the accessibility bus", app_frame)
        login(port, code)
        wait_for("the login", lambda: logged_in(frame))
        # A command typed, not sent: the command entry is named by its name,
        # not by what it shows.
        click(find(frame, pyatspi.ROLE_COMBO_BOX, "Command"))
        keys("type", "help")
        report(frame)
        report_windows(frame)
    finally:
        app.terminate()
        app.wait()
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
            table = ""
            if obj.getRole() == pyatspi.ROLE_TABLE:
                cells = obj.queryTable()
                headers = [cells.getColumnHeader(c) for c in range(cells.nColumns)]
                table = (f", {cells.nRows} rows, column headers: "
                         + ", ".join(h.name if h is not None else "?" for h in headers)
                         + ", column descriptions: "
                         + ", ".join((cells.getColumnDescription(c) or "?") for c in range(cells.nColumns)))
            print(f"  {where}: {obj.getRoleName()} \"{obj.name}\", "
                  f"{'focusable' if focusable else 'not focusable'}{table}")

    memo = None  # found by its hint, which it has had from the start
    for obj in walk(frame):
        if obj.description.startswith("Everything the device sends"):
            memo = obj
    if memo is not None:
        print(f"console: role {memo.getRoleName()}, name \"{memo.name}\", "
              f"Text interface: {'yes' if has_text(memo) else 'no'}, "
              f"{'focusable' if memo.getState().contains(pyatspi.STATE_FOCUSABLE) else 'not focusable'}")
        if has_text(memo):
            text = memo.queryText()
            lines = [line for line in text.getText(0, -1).splitlines() if line.strip()]
            print(f"  its text: {text.characterCount} characters, {len(lines)} lines, caret at "
                  f"{text.caretOffset}; first line \"{lines[0] if lines else ''}\", "
                  f"last \"{lines[-1] if lines else ''}\"")
    else:
        print("console: not found by its description")

    print("status bar:")
    for obj in walk(frame):
        if obj.name.split(":")[0] in ("OUT", "OUTPUT's", "INPUTS", "Connection status", "Login status"):
            print(f"  {obj.getRoleName()}: \"{obj.name}\"")

    print("Tab round the window from the focus, the Control Panel shown:")
    select(0)
    page = {k for k, o in shown[0].items() if k not in window_keys
            and o.getState().contains(pyatspi.STATE_FOCUSABLE)
            and o.getState().contains(pyatspi.STATE_ENABLED)}
    reached = tab_walk(frame, tabs.getChildAtIndex(0))
    print(f"  reached {len(page & {key(o) for o in reached if o})} of the page's {len(page)} "
          "enabled focusable controls")
    print("  order: " + " > ".join((spoken_name(o) or o.getRoleName()) if o else "(tab bar)"
                                   for o in reached))

def report_window(window):
    """The interactive controls of a window besides the main one."""
    controls = [o for o in walk(window) if o.getRole() in INTERACTIVE]
    nameless = [o.getRoleName() for o in controls if not spoken_name(o)]
    names = [spoken_name(o) for o in controls if spoken_name(o)]
    repeated = sorted({n for n in names if names.count(n) > 1})
    print(f"window {window.getRoleName()} \"{window.name}\": {len(controls)} controls, "
          f"with a name: {len(controls) - len(nameless)}, without: {len(nameless)}"
          + (f" ({', '.join(nameless)})" if nameless else "")
          + (", repeated names: " + ", ".join(f'"{n}"' for n in repeated) if repeated else ""))
    for obj in controls:
        if obj.getRole() == pyatspi.ROLE_COMBO_BOX:
            print(f"  combo box \"{spoken_name(obj)}\" (name \"{obj.name}\", "
                  f"items {combo_values(obj)})")


def file_dialog_answer(title, path):
    """Types path into the file dialog of that title and takes it."""
    wait_for(f"the file dialog \"{title}\"", lambda: app_window(title, pyatspi.ROLE_DIALOG))
    keys("windowactivate", "--sync", wait_for(f"the file dialog \"{title}\" on screen",
                                              lambda: visible_window(title)))
    keys("key", "ctrl+a")
    keys("type", path)
    keys("key", "Return")


def report_windows(frame):
    """Opens the Trends and Device windows and a profile compared with the
    device, and walks each."""
    menu_item(frame, "Trends").queryAction().doAction(0)
    report_window(wait_for("the Trends window", lambda: app_window("Trends")))
    menu_item(frame, "Device").queryAction().doAction(0)
    report_window(wait_for("the Device window", lambda: app_window("Device")))
    folder = tempfile.TemporaryDirectory()
    path = os.path.join(folder.name, "device.json")
    # With the mouse and keys: an item that opens a modal box, triggered
    # through AT-SPI, does not answer until the box is closed.
    keys("windowactivate", "--sync", visible_window("PelmoraTools"))
    click(menu_item(frame, "Profile"))
    keys("key", "s")  # Save device profile…
    file_dialog_answer("Save device profile", path)
    wait_for("the profile file", lambda: os.path.exists(path))
    click(menu_item(frame, "Profile"))
    keys("key", "c")  # Compare with profile…
    file_dialog_answer("Compare with profile", path)
    report_window(wait_for("the profile window", lambda: app_window("Compare device.json")))


if __name__ == "__main__":
    main()
