"""The real window as a screen reader meets it: through AT-SPI, on a private X
server (in $DISPLAY) and a private D-Bus session, both started by
accessibility-tree.sh.

Reads role, name and value of every control from the accessibility tree
before and after the default run, started from the keyboard (the focus put on
"Start" through AT-SPI, Return pressed with xdotool), and compares them with
the tables below. Also checks that every control a user can reach is named,
and that the chart's description is announced a few times a second during the
run and once more, final, at its end, that the read-outs' texts are announced
as seldom (they change with every frame of the run) and at its end, that the
"Messreihe" shows the run's row, and that Tab reaches the explanation behind
"Info" and announces it.

Run on a screen that holds the form's layout and on one that does not (the
form then shows scaled down in a graphics view): either way the program is
one window, and every object's extents are its rectangle on the screen.

Usage: accessibility_tree.py DOWNHILL DOWNHILL_RUN ARTIFACT_DIR SCREEN_WIDTHxHEIGHT
"""

import csv
import decimal
import io
import json
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

downhill, downhill_run, artifacts, screen = sys.argv[1:5]
screen_width, screen_height = (int(n) for n in screen.split("x"))
os.makedirs(artifacts, exist_ok=True)
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def pump(seconds):
    """Lets AT-SPI events come in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(description, seconds, predicate):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        pump(0.2)
    raise SystemExit(f"not within {seconds} s: {description}")


# --- The session: the program on the X server ------------------------------

work = tempfile.mkdtemp(prefix="downhill-a11y.")
display = os.environ["DISPLAY"]
app = None


def stop():
    if app is not None and app.poll() is None:
        app.terminate()
        app.wait(10)


try:
    # German where it is installed, otherwise C.UTF-8 (decimal point).
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    lang = next((l for l in locales if l.lower() in ("de_de.utf8", "de_de.utf-8")), "C.UTF-8")
    separator = "," if lang != "C.UTF-8" else "."
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ENABLE_HIGHDPI_SCALING="0",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime,
               LANG=lang, LC_ALL=lang)
    app = subprocess.Popen([downhill], env=env,
                           stdout=open(os.path.join(artifacts, "downhill.log"), "w"),
                           stderr=subprocess.STDOUT)

    def find_app():
        if app.poll() is not None:
            with open(os.path.join(artifacts, "downhill.log")) as log:
                raise SystemExit(f"downhill ended (status {app.returncode}) before it "
                                 f"appeared on the accessibility bus:\n{log.read()}")
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is not None and child.name == "downhill" and child.childCount > 0:
                return child
        return None

    application = wait_for("downhill appears on the accessibility bus", 60, find_app)

    # --- Reading the tree -------------------------------------------------

    def value_of(node):
        """What the control holds: its value, its text or its check state."""
        states = node.getState()
        if node.getRoleName() in ("check box", "radio button"):
            return "checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked"
        try:
            number = node.queryValue().currentValue
            return f"{number:g}"
        except NotImplementedError:
            pass
        try:
            text = node.queryText()
            return text.getText(0, -1)
        except NotImplementedError:
            return ""

    def walk(node, found):
        found.append(node)
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                walk(child, found)
        return found

    def table():
        rows = {}
        for node in walk(application, [])[1:]:
            role = node.getRoleName()
            if role in ("filler", "panel") or (role == "frame" and not node.name):
                continue  # the panels, the shapes, the pictures only copied from
            key = (role, node.name)
            if key in rows:
                fail(f"two controls are {role} '{node.name}'")
            rows[key] = (value_of(node), node.description)
        return rows

    def write_table(name, rows):
        with open(os.path.join(artifacts, name), "w") as out:
            for (role, accessible_name), (value, description) in sorted(rows.items()):
                out.write(f"{role}\t{accessible_name}\t{value}\t{description}\n")

    def node(role, name):
        for candidate in walk(application, []):
            if candidate.getRoleName() == role and candidate.name == name:
                return candidate
        raise SystemExit(f"no {role} '{name}' in the tree")

    def fixed(value, digits):
        """As the window writes numbers: halves away from zero."""
        number = decimal.Decimal(repr(value)).quantize(
            decimal.Decimal(1).scaleb(-digits), rounding=decimal.ROUND_HALF_UP)
        return str(number).replace(".", separator)

    # --- Before the run -----------------------------------------------------

    chart_name = "Diagramm: Geschwindigkeit über der Zeit"
    scene_name = "Szene: das Auto auf der Gefällstrecke"
    axes = "Zeitachse 0 bis 60 s, Geschwindigkeitsachse 0 bis 250 km/h. "
    wait_for("the chart is drawn", 30,
             lambda: node("image", chart_name).description == axes + "Keine Kurve.")

    def d(text):
        return text.replace(",", separator)

    explanation_start = "Die Simulation zeigt die Bewegung eines Autos"
    # (role, name): (value, description); None: not compared.
    at_start = {
        ("frame", "downhill"): ("", ""),
        ("label", "Rollstrecke (km)"): ("", ""),
        ("radio button", "Rollstrecke 1 km"): ("checked", ""),
        ("radio button", "Rollstrecke 2 km"): ("unchecked", ""),
        ("radio button", "Rollstrecke 3 km"): ("unchecked", ""),
        ("radio button", "Rollstrecke 4 km"): ("unchecked", ""),
        ("radio button", "Rollstrecke 5 km"): ("unchecked", ""),
        ("image", scene_name): ("", "Steigung 16 % (9,09°). Das Auto steht oben am Anfang der Strecke."),
        ("image", chart_name): ("", axes + "Keine Kurve."),
        ("spin button", "Maßstab der Zeitachse"): ("2", ""),
        ("push button", "Nach rechts"): ("", ""),
        ("push button", "Nach links"): ("", ""),
        ("spin button", "Maßstab der Geschwindigkeitsachse"): ("2", ""),
        ("push button", "Nach oben"): ("", ""),
        ("push button", "Nach unten"): ("", ""),
        ("label", "Steigung (Prozent)"): ("", ""),
        ("scroll bar", "Steigung in Prozent"): ("16", "16 %"),
        ("text", "Steigung in Prozent"): ("16 % ", ""),
        ("label", "Neigungswinkel in Grad"): ("= 9,09°", "= 9,09°"),
        ("check box", "Luftreibung"): ("unchecked", ""),
        ("check box", "Rollreibung"): ("unchecked", ""),
        ("label", "Masse"): ("", ""),
        ("scroll bar", "Masse"): ("1500", "1500 kg"),
        ("text", "Masse"): ("1500 kg", ""),
        ("label", "cw-Wert"): ("", ""),
        ("scroll bar", "cw-Wert"): ("0.5", d("0,5")),
        ("text", "cw-Wert"): ("0,5", ""),
        ("label", "Querschnittsfläche"): ("", ""),
        ("scroll bar", "Querschnittsfläche"): ("3", d("3,0 m²")),
        ("text", "Querschnittsfläche"): ("3,0 qm", ""),
        ("label", "Zeit"): ("", ""),
        ("text", "Zeit"): ("0 s", ""),
        ("label", "Weg"): ("", ""),
        ("text", "Weg"): ("0 m", ""),
        ("label", "Geschwindigkeit"): ("", ""),
        ("text", "Geschwindigkeit"): ("", ""),
        ("push button", "Start"): ("", ""),
        ("push button", "Pause"): ("", ""),
        ("push button", "Weiter"): ("", ""),
        ("push button", "Löschen"): ("", ""),
        ("push button", "Info"): ("", ""),
        ("push button", "ENDE"): ("", ""),
        ("label", "Simulationsgeschwindigkeit"): ("", ""),
        ("scroll bar", "Simulationsgeschwindigkeit"): ("20", "20"),
        ("image", "Erklärung der Kräfte"): ("", None),
        ("push button", "Erklärung schließen"): ("", ""),
        ("label", "downhill · 2026"): ("", ""),
    }

    def compare(when, rows, expected):
        write_table(f"tree-{when}.tsv", rows)
        for key, (value, description) in expected.items():
            if key not in rows:
                fail(f"{when}: no {key[0]} '{key[1]}' in the tree")
                continue
            got_value, got_description = rows[key]
            if got_value != value:
                fail(f"{when}: {key[0]} '{key[1]}' has value {got_value!r}, not {value!r}")
            if description is not None and got_description != description:
                fail(f"{when}: {key[0]} '{key[1]}' is described as {got_description!r}, "
                     f"not {description!r}")
        for key in rows:
            if key not in expected:
                fail(f"{when}: unexpected {key[0]} '{key[1]}' (every control is named)")

    # --- Where the objects are on the screen -----------------------------

    def extents(accessible):
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def client_area(title):
        """The window's inside on the screen, as the X server has it."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=env, capture_output=True, text=True).stdout.split()
        if len(found) != 1:
            raise SystemExit(f"{len(found)} visible windows named {title!r}")
        info = subprocess.run(["xwininfo", "-id", found[0]], env=env, capture_output=True,
                              text=True, check=True).stdout
        field = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return (int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
                int(field["Width"]), int(field["Height"]))

    def inside(inner, outer):
        return (inner[0] >= outer[0] and inner[1] >= outer[1] and
                inner[0] + inner[2] <= outer[0] + outer[2] and
                inner[1] + inner[3] <= outer[1] + outer[3])

    def check_extents():
        windows = [application.getChildAtIndex(i) for i in range(application.childCount)]
        named = [w for w in windows if w is not None and w.name == "downhill"]
        if len(named) != 1:
            fail(f"{len(named)} top-level objects are named downhill, not one")
            return
        window = named[0]
        area = client_area("^Form1$")
        if extents(window) != area:
            fail(f"the window reports {extents(window)}, the screen shows it at {area}")
        # The form's layout is 1018 x 785 pixels, drawn from the window's
        # corner at the largest scale up to 1 that fits.
        scale = min(1.0, area[2] / 1018, area[3] / 785)

        def on_screen(x, y, width, height):
            left, top = round(x * scale), round(y * scale)
            return (area[0] + left, area[1] + top,
                    round((x + width) * scale) - left, round((y + height) * scale) - top)

        expected, got = on_screen(24, 320, 675, 425), extents(node("image", chart_name))
        if any(abs(a - b) > 1 for a, b in zip(got, expected)):
            fail(f"the chart reports {got}, on the screen it is {expected}")
        for candidate in walk(window, [])[1:]:
            if candidate.getState().contains(pyatspi.STATE_SHOWING):
                box = extents(candidate)
                if box[2] > 0 and box[3] > 0 and not inside(box, area):
                    fail(f"{candidate.getRoleName()} '{candidate.name}' reports {box}, "
                         f"outside the window at {area}")
        print(f"extents checked at scale {scale:.3f}")

    check_extents()

    before = table()
    compare("before-run", before, at_start)
    if not before.get(("image", "Erklärung der Kräfte"), ("", ""))[1].startswith(explanation_start):
        fail("the explanation sheet's picture does not carry the explanation")

    # --- The run, started from the keyboard --------------------------------

    described = []  # (seconds since Return, description) of the chart
    readouts = ("Zeit", "Weg", "Geschwindigkeit")
    retold = {name: [] for name in readouts}  # seconds since Return of their text events

    def on_description(event):
        if event.source is not None and event.source.name == chart_name:
            described.append((time.monotonic() - started, event.source.description))

    def on_text(event):
        # A new text comes as a removal and an insertion: count the insertions.
        if event.source is not None and event.source.name in retold:
            retold[event.source.name].append(time.monotonic() - started)

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_text, "object:text-changed:insert")
    start_button = node("push button", "Start")
    start_button.queryComponent().grabFocus()
    wait_for("Start has the focus", 10,
             lambda: start_button.getState().contains(pyatspi.STATE_FOCUSED))
    started = time.monotonic()
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
    distance = node("text", "Weg")
    wait_for("the run reaches the end", 120,
             lambda: distance.queryText().getText(0, -1) == d("1000,0 m"))
    ended = time.monotonic() - started
    pump(1.0)
    pyatspi.Registry.deregisterEventListener(on_description,
                                             "object:property-change:accessible-description")
    pyatspi.Registry.deregisterEventListener(on_text, "object:text-changed:insert")

    # The same rows as the command line's CSV: the chart's last point and the
    # car's place are its last row's.
    rows = list(csv.reader(io.StringIO(subprocess.run(
        [downhill_run, "--csv", "-"], capture_output=True, text=True, check=True).stdout)))
    last = [float(x) for x in rows[-1]]
    final_chart = (axes + f"Letzter Punkt der Kurve: {fixed(last[0], 1)} s, "
                   f"{fixed(last[2], 1)} km/h.")
    final_scene = (f"Steigung 16 % (9,09°). Das Auto ist {fixed(last[3], 1)} m von 1000 m "
                   "gerollt.")

    after_run = dict(at_start)
    after_run.update({
        ("image", scene_name): ("", final_scene),
        ("image", chart_name): ("", final_chart),
        ("text", "Zeit"): (d("35,9 s"), ""),
        ("text", "Weg"): (d("1000,0 m"), ""),
        ("text", "Geschwindigkeit"): (d("55,7 m/s = 200,4 km/h"), ""),
    })
    compare("after-run", table(), after_run)

    with open(os.path.join(artifacts, "chart-descriptions.txt"), "w") as out:
        for seconds, text in described:
            out.write(f"{seconds:.3f}\t{text}\n")
    during = [t for t, _ in described if t < ended - 0.3]
    print(f"run took {ended:.1f} s; chart described {len(described)} times")
    if len(during) < 2 and ended > 2:
        fail(f"the chart's description changed only {len(during)} times during a "
             f"{ended:.1f} s run")
    # At most four a second, with room for the ones that commands send.
    if len(during) > 4 * ended + 3:
        fail(f"the chart's description changed {len(during)} times in {ended:.1f} s")
    if not described or described[-1][1] != final_chart:
        fail("the end of the run was not announced with the final chart: "
             f"{described[-1:]!r}")
    for name, times in retold.items():
        told_during = [t for t in times if t < ended - 0.3]
        print(f"read-out {name} told {len(times)} times")
        if len(told_during) > 4 * ended + 3:
            fail(f"the read-out {name} was told {len(told_during)} times in {ended:.1f} s")
        if not any(t > ended - 1.0 for t in times):
            fail(f"the read-out {name} was not told at the end of the run")

    # --- The explanation behind "Info", reached by Tab and announced -------

    announced = []

    def on_focus(event):
        if event.source is not None and event.detail1 == 1:
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    info = node("push button", "Info")
    info.queryComponent().grabFocus()
    wait_for("Info has the focus", 10, lambda: info.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
    explanation = node("image", "Erklärung der Kräfte")
    reached = False
    for _ in range(4):
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        pump(0.3)
        if explanation.getState().contains(pyatspi.STATE_FOCUSED):
            reached = True
            break
    pump(0.5)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if not reached:
        fail("Tab never reached the explanation behind Info")
    elif "Erklärung der Kräfte" not in announced:
        fail(f"the explanation's focus was not announced (announced: {announced!r})")
    elif not explanation.description.startswith(explanation_start):
        fail("the focused explanation does not carry its text")

    # --- The "Messreihe": its window, the run's row, every button ------------

    subprocess.run(["xdotool", "key", "ctrl+m"], env=env, check=True)

    def series_table():
        for candidate in walk(application, []):
            if candidate.getRoleName() == "table" and candidate.name == "Messreihe":
                return candidate
        return None

    series_node = wait_for("the Messreihe opens with Ctrl+M", 20, series_table)
    series = series_node.queryTable()
    series_window = series_node
    while series_window.parent is not None and series_window.parent.getRoleName() != "application":
        series_window = series_window.parent
    if not inside(extents(series_window), (0, 0, screen_width, screen_height)):
        fail(f"the Messreihe's window {extents(series_window)} does not fit the "
             f"{screen} screen")
    steps = json.loads(subprocess.run([downhill_run, "--json"], capture_output=True,
                                      text=True, check=True).stdout)["steps"]
    expected_cells = ["16", "1500", d("0,5"), d("3,0"), "aus", "aus", "1", d("35,9"),
                      d("1000,0"), d("55,7"), d("200,4"), str(steps), "Ziel"]
    if series.nRows != 1 or series.nColumns != len(expected_cells):
        fail(f"the Messreihe has {series.nRows} x {series.nColumns} cells, not 1 x 13")
    else:
        cells = [series.getAccessibleAt(0, c).name for c in range(series.nColumns)]
        if cells != expected_cells:
            fail(f"the Messreihe's row reads {cells!r}, not {expected_cells!r}")
        heading = series.getColumnDescription(0) or series.getColumnHeader(0).name
        if heading != "Steigung (%)":
            fail(f"the Messreihe's first column is named {heading!r}")
    for name in ("Kopieren", "Speichern …", "Leeren", "Schließen"):
        node("push button", name)
    # Escape closes the Messreihe's window; the main window has the keys again.
    subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
    pump(0.5)
finally:
    stop()
    subprocess.run(["rm", "-rf", work])

if failures:
    print(f"{len(failures)} failure(s); tables in {artifacts}")
    sys.exit(1)
print("accessibility tree as expected")
