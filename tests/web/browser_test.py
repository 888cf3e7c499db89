#!/usr/bin/python3
"""The browser build in Debian's headless Chromium, used as a pupil would.

Served from a local web server (the folder) and opened from a file (the single
.html), the page is clicked and tapped through Chromium's own input: the window
appears with its German captions, "Start" runs the default descent to its end,
"Pause" holds a paced run's time, a saved CSV arrives as a download with the
bytes of downhill-run --csv, a finger's tap presses "Start". What the window
shows is read from screenshots (tesseract), which are kept for a look.

    browser_test.py --folder build-web/web --single build-web/downhill.html \
        --ui ui/Unit1.ui --csv-expected FILE --artifacts DIR
"""
import argparse
import functools
import http.server
import io
import pathlib
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

LAYOUT_WIDTH = 1018


def control_rectangles(ui_file):
    """Each named control's rectangle in the layout, from the form description."""
    rectangles = {}

    def walk(element, origin_x, origin_y):
        for child in element.findall("widget"):
            rect = child.find("./property[@name='geometry']/rect")
            x, y = origin_x, origin_y
            if rect is not None:
                x += int(rect.find("x").text)
                y += int(rect.find("y").text)
                rectangles[child.get("name")] = (x, y, int(rect.find("width").text),
                                                 int(rect.find("height").text))
            walk(child, x, y)

    form = ElementTree.parse(ui_file).getroot().find("widget")
    walk(form, 0, 0)
    return rectangles


class Page:
    def __init__(self, driver, controls, artifacts):
        self.driver = driver
        self.controls = controls
        self.artifacts = artifacts
        self.shots = 0

    def wait_for_window(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            state = self.driver.execute_script(
                "const s = document.getElementById('screen');"
                "return [getComputedStyle(s).visibility, document.getElementById('words').innerText,"
                " s.querySelector('canvas') !== null];")
            if state[0] == "visible" and state[2]:
                return
            if "Fehler" in state[1] or "nicht" in state[1]:
                raise AssertionError("the page says: " + state[1])
            time.sleep(0.05)
        raise AssertionError("the window did not appear within %d s" % timeout)

    def canvas(self):
        return self.driver.find_element(By.CSS_SELECTOR, "#screen canvas")

    def scale(self):
        return self.driver.find_element(By.ID, "screen").rect["width"] / LAYOUT_WIDTH

    def centre(self, name):
        """Where a control's middle is, in the page's CSS pixels."""
        x, y, width, height = self.controls[name]
        origin = self.driver.find_element(By.ID, "screen").rect
        s = self.scale()
        return origin["x"] + (x + width / 2) * s, origin["y"] + (y + height / 2) * s

    def click(self, name):
        self.mouse_click(*self.centre(name))

    def mouse_click(self, x, y):
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                    {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def click_at(self, name, dx, dy):
        """A click (dx, dy) layout pixels from a control's middle."""
        x, y = self.centre(name)
        s = self.scale()
        self.mouse_click(x + dx * s, y + dy * s)

    def tap(self, name):
        x, y = self.centre(name)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(0.05)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchEnd", "touchPoints": []})

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def control(self, key):
        """Ctrl and a key, as a user presses them."""
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(
            Keys.CONTROL).perform()

    def screenshot(self, label):
        self.shots += 1
        path = self.artifacts / ("%02d-%s.png" % (self.shots, label))
        self.driver.save_screenshot(str(path))
        return path

    def read(self, name, label="read"):
        """The text a control shows, read off the screen."""
        x, y, width, height = self.controls[name]
        origin = self.driver.find_element(By.ID, "screen").rect
        s = self.scale()
        return self.read_box((origin["x"] + x * s + 2, origin["y"] + y * s + 2,
                              origin["x"] + (x + width) * s - 2,
                              origin["y"] + (y + height) * s - 2), label)

    def read_seconds(self, name, label, timeout=10):
        """The seconds a time read-out shows, once it shows a number (a run
        just begun shows none for a moment)."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.read(name, label)
            try:
                return float(text.rstrip("s").replace(",", "."))
            except ValueError:
                if time.monotonic() > deadline:
                    raise AssertionError("%s shows no time: %r" % (name, text))
            time.sleep(0.2)

    def read_box(self, box, label):
        """The text in a box of the page (left, top, right, bottom), read off the screen."""
        shot = Image.open(self.screenshot(label))
        crop = shot.convert("L").crop(tuple(int(v) for v in box))
        crop = crop.resize((crop.width * 4, crop.height * 4), Image.LANCZOS)
        with tempfile.NamedTemporaryFile(suffix=".png") as picture:
            crop.save(picture.name)
            text = subprocess.run(["tesseract", picture.name, "-", "--psm", "7"],
                                  capture_output=True, text=True, check=True).stdout
        # The read-outs hold no letter O; tesseract takes a lone 0 for one.
        return "".join(text.split()).replace("O", "0")

    def wait_for_text(self, name, wanted, timeout):
        wanted = "".join(wanted.split())
        deadline = time.monotonic() + timeout
        seen = None
        while time.monotonic() < deadline:
            seen = self.read(name, "wait-" + name)
            if seen == wanted:
                return
            time.sleep(0.5)
        raise AssertionError("%s shows %r, not %r" % (name, seen, wanted))


def chromium(download_dir, size=(1600, 1000), language="de-DE"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", "--lang=" + language,
                     "--window-size=%d,%d" % size, "--allow-file-access-from-files",
                     "--user-data-dir=" + tempfile.mkdtemp(prefix="downhill-chromium-")):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {
        "intl.accept_languages": language,
        "download.default_directory": str(download_dir),
        "download.prompt_for_download": False,
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path="/usr/bin/chromedriver")
    driver = webdriver.Chrome(options=options, service=service)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(download_dir)})
    return driver


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".wasm": "application/wasm", ".js": "text/javascript",
                      ".html": "text/html", "": "application/octet-stream"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def wait_for_download(folder, name, timeout=30):
    deadline = time.monotonic() + timeout
    target = folder / name
    while time.monotonic() < deadline:
        if target.exists() and not any(folder.glob("*.crdownload")):
            return target.read_bytes()
        time.sleep(0.2)
    raise AssertionError("no download %s in %s: %s" % (name, folder, list(folder.iterdir())))


def check_served(page, downloads, expected_csv):
    # The default descent, started by a click, to its end.
    page.screenshot("opened")
    page.click("Button1")
    page.wait_for_text("Edit2", "35,9 s", 120)
    page.wait_for_text("Edit7", "1000,0 m", 5)
    page.wait_for_text("Edit1", "55,7 m/s = 200,4 km/h", 5)
    page.screenshot("run-ended")

    # The page's menu button opens the chart's menu; Escape closes it.
    page.driver.find_element(By.ID, "menu").click()
    time.sleep(1.0)
    page.screenshot("menu")
    page.keys(Keys.ESCAPE)

    # The latest run's numbers as a download: Ctrl+S, the name as offered.
    # The shortcuts after it (Ctrl+E below) must still work.
    page.control("s")
    time.sleep(1.0)
    page.screenshot("save-asked")
    page.keys(Keys.ENTER)
    saved = wait_for_download(downloads, "Messwerte.csv")
    if saved != expected_csv:
        raise AssertionError("the downloaded CSV (%d bytes) differs from downhill-run's (%d bytes)"
                             % (len(saved), len(expected_csv)))

    # The chart as a picture: Ctrl+Shift+S, the name as offered; a PNG of the
    # chart with its axes' captions, 690 x 444 as the desktop saves it.
    ActionChains(page.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("s").key_up(
        Keys.SHIFT).key_up(Keys.CONTROL).perform()
    time.sleep(1.0)
    page.keys(Keys.ENTER)
    picture = wait_for_download(downloads, "Diagramm.png")
    with Image.open(io.BytesIO(picture)) as chart:
        if chart.format != "PNG" or chart.size != (690, 444):
            raise AssertionError("the chart's picture is a %s of %s, not a PNG of 690 x 444"
                                 % (chart.format, chart.size))

    # Real time: "Pause" holds the time shown.
    page.control("e")
    page.click("Button1")
    time.sleep(2.0)
    page.click("Button4")
    time.sleep(0.5)
    held = page.read("Edit2", "paused")
    time.sleep(2.0)
    still = page.read("Edit2", "still-paused")
    if held != still or held in ("0,0s", "0s", "35,9s", ""):
        raise AssertionError("paused, the time went from %r to %r" % (held, still))
    page.click("Button5")  # "Weiter" where "Pause" was
    page.control("0")
    page.wait_for_text("Edit2", "35,9 s", 120)

    # During a run at "Echtzeit" the page stays the program's: the menu opens
    # and closes, the run goes on, and a second "Start" begins it again.
    page.control("e")
    page.click("Button1")
    time.sleep(1.5)
    page.driver.find_element(By.ID, "menu").click()
    time.sleep(0.5)
    page.screenshot("menu-during-run")
    page.keys(Keys.ESCAPE)
    first = page.read_seconds("Edit2", "run-goes-on")
    time.sleep(1.0)
    later = page.read_seconds("Edit2", "run-went-on")
    if not 0 < first < later < 35:
        raise AssertionError("with the menu opened the run stood: %s s, then %s s" % (first, later))
    page.click("Button1")
    again = page.read_seconds("Edit2", "started-again")
    if not again < later:
        raise AssertionError("a second Start did not begin again: %s s after %s s" % (again, later))
    page.control("0")
    page.wait_for_text("Edit2", "35,9 s", 120)

    # A finger resting on the chart opens its menu where it rests.
    x, y = page.centre("PaintBox2")
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    time.sleep(1.2)
    s = page.scale()
    entry = page.read_box((x + 10 * s, y, x + 150 * s, y + 22 * s), "long-press")
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchEnd", "touchPoints": []})
    if "Diagrammkopieren" not in entry:
        raise AssertionError("a long press showed no menu: %r" % entry)
    page.keys(Keys.ESCAPE)
    time.sleep(0.5)

    # A finger's tap on "Löschen", then on "Start".
    page.tap("Button6")
    page.wait_for_text("Edit2", "0 s", 20)
    page.tap("Button1")
    page.wait_for_text("Edit2", "35,9 s", 120)
    page.screenshot("tapped-run-ended")


def check_screen(url, size, language, controls, artifacts):
    """The page in a browser window of another size and language: the whole
    layout fits the page, a run shows the language's decimal separator, and
    "ENDE" ends the program with the page's German words."""
    driver = chromium(pathlib.Path(tempfile.mkdtemp(prefix="downhill-downloads-")), size, language)
    try:
        page = Page(driver, controls, artifacts)
        driver.get(url)
        page.wait_for_window()
        shown = driver.find_element(By.ID, "screen").rect
        room = driver.execute_script("return [window.innerWidth, window.innerHeight];")
        if shown["x"] + shown["width"] > room[0] + 1 or shown["y"] + shown["height"] > room[1] + 1:
            raise AssertionError("at %s the window (%s) does not fit the page %s" % (size, shown, room))
        page.screenshot("screen-%dx%d" % size)
        page.click("Button1")
        page.wait_for_text("Edit2", "35,9 s" if language.startswith("de") else "35.9 s", 120)
        page.click("Button2")  # "ENDE"
        deadline = time.monotonic() + 20
        while "beendet" not in driver.find_element(By.ID, "words").text:
            if time.monotonic() > deadline:
                raise AssertionError("after ENDE the page does not say that the program ended")
            time.sleep(0.2)
        page.screenshot("ended-%dx%d" % size)
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", type=pathlib.Path, required=True)
    parser.add_argument("--single", type=pathlib.Path, required=True)
    parser.add_argument("--ui", type=pathlib.Path, required=True)
    parser.add_argument("--csv-expected", type=pathlib.Path, required=True)
    parser.add_argument("--artifacts", type=pathlib.Path, required=True)
    arguments = parser.parse_args()
    arguments.artifacts.mkdir(parents=True, exist_ok=True)
    controls = control_rectangles(arguments.ui)
    expected_csv = arguments.csv_expected.read_bytes()

    downloads = pathlib.Path(tempfile.mkdtemp(prefix="downhill-downloads-"))
    server = serve(arguments.folder)
    driver = chromium(downloads)
    try:
        page = Page(driver, controls, arguments.artifacts)
        driver.get("http://127.0.0.1:%d/index.html" % server.server_address[1])
        page.wait_for_window()
        check_served(page, downloads, expected_csv)

        # The single file, opened from the disk.
        opened = time.monotonic()
        driver.get(arguments.single.resolve().as_uri())
        page.wait_for_window()
        print("single file: first frame %.2f s after opening" % (time.monotonic() - opened))
        page.screenshot("single-file")
        page.click("Button1")
        page.wait_for_text("Edit2", "35,9 s", 120)
        page.screenshot("single-file-run-ended")
    finally:
        for line in driver.get_log("browser") if hasattr(driver, "get_log") else []:
            print("browser:", line.get("message", line))
        driver.quit()
    try:
        # A tablet's and a Chromebook's screen, English, and a projector's, German.
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        check_screen(url, (1024, 768), "en-US", controls, arguments.artifacts)
        check_screen(url, (1366, 768), "de-DE", controls, arguments.artifacts)
        check_screen(url, (1920, 1080), "de-DE", controls, arguments.artifacts)
    finally:
        server.shutdown()
    print("browser test: all passed; screenshots in", arguments.artifacts)


if __name__ == "__main__":
    sys.exit(main())
