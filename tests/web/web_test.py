#!/usr/bin/python3
"""The browser build in headless Chromium, checked against the headless
backend.

Each session script (headless script language, docs/script.md) is first run
by the native program under the headless backend in a scratch folder; its
`snap` steps give the expected screens. The same steps are then played in
the page, with the same seed and a manual clock: keys and clicks as real
browser events through chromedriver, `wait N` as N ticks let pass, `snap` as
the page canvas (640x350) compared pixel by pixel. The status line's
free-memory figure and clock are left out: the browser build's heap differs.

Sessions: a game that ends in the high-score table, options changed and a
game saved, then quit; the page reloaded (the high scores, options and
saved game must still be there); then a database of our own given through
the file picker, which the page must start.

--measure instead reports load time and idle CPU of the page.

Needs chromium, chromium-driver and python3-selenium (make deps-web).
"""
import argparse
import base64
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = "1"
CLOCK = "2026-03-14 09:05:00"
WIDTH, HEIGHT = 640, 350
CLOCK_LEFT, CLOCK_TOP = 430, 330  # the status line's memory figure and clock
SESSIONS = ["first_visit.txt", "after_reload.txt"]
OWN_QUIZ = "WEBQUIZ"


# ---- PNG and scripts ----

def read_png_rgb(path):
    """The RGB bytes of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB(A) PNG files are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    out, prior = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prior[i]
            c = prior[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prior = line
        for x in range(width):
            out += line[x * channels:x * channels + 3]
    return width, height, bytes(out)


def write_png_rgb(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def difference(actual, expected):
    """How the two 640x350 RGB images differ, outside the status line's
    memory figure and clock; empty when they do not."""
    count, first = 0, None
    for i in range(WIDTH * HEIGHT):
        if i % WIDTH >= CLOCK_LEFT and i // WIDTH >= CLOCK_TOP:
            continue
        if actual[3 * i:3 * i + 3] != expected[3 * i:3 * i + 3]:
            count += 1
            first = first or (i % WIDTH, i // WIDTH)
    return f"{count} pixels differ, first at {first}" if count else ""


def parse_script(path):
    steps = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n")
            if text.startswith("type "):
                steps.append(("type", text[5:]))
                continue
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            command, _, rest = text.partition(" ")
            if command not in ("key", "wait", "snap", "click", "move", "press", "release"):
                raise ValueError(f"{path}:{number}: the browser test cannot play '{command}'")
            steps.append((command, rest.strip()))
    return steps


# ---- the headless run ----

def headless_run(bl, folder, database, script):
    env = dict(os.environ, BL_PLATFORM="headless", BL_SCRIPT=script, BL_SEED=SEED, BL_TIME=CLOCK)
    result = subprocess.run([bl, database], cwd=folder, env=env, capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0:
        raise RuntimeError(f"headless run of {script} ended with {result.returncode}: {result.stderr}")


# ---- the page ----

def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


def open_browser(profile, width=1280, height=900):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--mute-audio",
                 f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 "--autoplay-policy=no-user-gesture-required", "--force-device-scale-factor=1"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait_until(self, condition, what, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            if self.js("try { return !!(" + condition + "); } catch (e) { return false; }"):
                return
            time.sleep(0.02)
        fatal = self.js("var m = document.getElementById('message'); return m && !m.hidden ? "
                        "document.getElementById('message-text').textContent : '';")
        raise RuntimeError(f"timed out waiting for {what}" + (f"; the page says: {fatal}" if fatal else ""))

    def wait_idle(self):
        self.wait_until("Module.bl.idle && Module.bl.ticksToRun == 0 || Module.bl.ended", "the game to wait")

    def load(self, url):
        self.driver.get(url)
        self.wait_until("window.Module && Module.bl && Module.bl.running", "the game to start")
        self.wait_idle()

    def page_rgb(self):
        rgba = base64.b64decode(self.js(
            "var d = Module.bl.page.getContext('2d').getImageData(0, 0, 640, 350).data, s = '';"
            "for (var i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            "return btoa(s);"))
        return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)

    def screen_matches_full_redraw(self):
        """Whether the screen canvas, drawn in parts as the page changed,
        equals the same page drawn whole (as after a resize)."""
        before = self.js("return Module.canvas.toDataURL();")
        self.js("window.dispatchEvent(new Event('resize'));")
        self.wait_idle()
        return self.js("return Module.canvas.toDataURL();") == before

    def client_point(self, x, y):
        """Page pixel -> the middle of its area in the viewport."""
        box = self.js("var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")
        left, top, w, h = box
        fw = w
        fh = w * 3 / 4
        if fh > h:
            fh = h
            fw = h * 4 / 3
        ox, oy = left + (w - fw) / 2, top + (h - fh) / 2
        return int(ox + (x + 0.5) * fw / WIDTH), int(oy + (y + 0.5) * fh / HEIGHT)

    def key(self, name, settle=True):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        named = {"esc": Keys.ESCAPE, "enter": Keys.ENTER, "tab": Keys.TAB, "space": Keys.SPACE,
                 "bksp": Keys.BACKSPACE, "home": Keys.HOME, "end": Keys.END, "pgup": Keys.PAGE_UP,
                 "pgdn": Keys.PAGE_DOWN, "up": Keys.UP, "down": Keys.DOWN, "left": Keys.LEFT,
                 "right": Keys.RIGHT, "ins": Keys.INSERT, "del": Keys.DELETE}
        named.update({f"f{i}": getattr(Keys, f"F{i}") for i in range(1, 13)})
        modifiers = {"alt": Keys.ALT, "ctrl": Keys.CONTROL, "shift": Keys.SHIFT}
        parts = name.split("+") if name != "+" else ["+"]
        if parts[-1] == "" and len(parts) > 1:
            parts = parts[:-2] + ["+"]
        held = [modifiers[p.lower()] for p in parts[:-1]]
        last = parts[-1]
        key = named.get(last.lower(), last if len(last) > 1 else last.lower())
        if Keys.SHIFT in held and len(key) == 1 and key.isalpha():
            held.remove(Keys.SHIFT)
            key = key.upper()
        chain = ActionChains(self.driver)
        for m in held:
            chain.key_down(m)
        chain.send_keys(key)
        for m in reversed(held):
            chain.key_up(m)
        chain.perform()
        if settle:
            self.wait_idle()

    def type(self, ch):
        """One character as the browser's keyboard types it."""
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(ch).perform()
        self.wait_idle()

    def mouse(self, command, args):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.mouse_button import MouseButton
        fields = args.split()
        x, y = self.client_point(int(fields[0]), int(fields[1]))
        button = MouseButton.RIGHT if len(fields) > 2 and fields[2] == "right" else MouseButton.LEFT
        chain = ActionChains(self.driver)
        pointer = chain.w3c_actions.pointer_action
        pointer.move_to_location(x, y)
        if command in ("press", "click"):
            pointer.pointer_down(button)
        if command in ("release", "click"):
            pointer.pointer_up(button)
        chain.perform()
        self.wait_idle()

    def play(self, steps, expected_dir, shots, label):
        """Plays the steps; returns what differed from the headless snaps."""
        failures = []
        for command, args in steps:
            if command == "key":
                self.key(args)
            elif command == "type":
                for ch in args:
                    self.type(ch)
            elif command == "wait":
                self.js("Module.bl.advance(arguments[0]);", int(args))
                self.wait_idle()
            elif command == "snap":
                actual = self.page_rgb()
                _, _, expected = read_png_rgb(os.path.join(expected_dir, args))
                why = difference(actual, expected)
                name = f"{label}_{args}"
                write_png_rgb(os.path.join(shots, name), WIDTH, HEIGHT, actual)
                self.driver.save_screenshot(os.path.join(shots, "page_" + name))
                print(f"  {args}: {'differs: ' + why if why else 'same as headless'}")
                if why:
                    failures.append(f"{label} {args}: {why} (see {shots}/{name})")
                if not self.screen_matches_full_redraw():
                    failures.append(f"{label} {args}: the screen canvas differs from a full redraw")
            else:
                self.mouse(command, args)
        return failures


# ---- the test ----

def prepare_folder(data, folder):
    for name in ("BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX", "FONT1.EGA", "ADVELIM.TXT"):
        shutil.copy(os.path.join(data, name), folder)


def run_test(args):
    work = tempfile.mkdtemp(prefix="bl-web-test-")
    shots = os.path.abspath(args.shots or os.path.join(work, "shots"))
    os.makedirs(shots, exist_ok=True)
    native = os.path.join(work, "native")
    os.makedirs(native)
    prepare_folder(args.data, native)
    quiz = os.path.join(work, OWN_QUIZ + ".BLD")
    subprocess.run([args.bldc, "-q", "-o", quiz, os.path.join(HERE, OWN_QUIZ + ".blq")], check=True)

    # What the headless backend shows, session after session in one folder.
    for session in SESSIONS:
        headless_run(args.bl, native, "BRAINLRK", os.path.join(HERE, session))
    shutil.copy(quiz, native)
    headless_run(args.bl, native, OWN_QUIZ, os.path.join(HERE, "own_quiz.txt"))

    server = serve(os.path.abspath(args.site))
    url = f"http://127.0.0.1:{server.server_port}/?seed={SEED}&time={CLOCK.replace(' ', '%20')}&clock=manual"
    driver = open_browser(os.path.join(work, "profile"))
    failures = []
    try:
        page = Page(driver)
        page.load(url)
        print("first visit:")
        failures += page.play(parse_script(os.path.join(HERE, SESSIONS[0])), native, shots, "first")
        page.wait_until("Module.bl.ended && !document.getElementById('message').hidden", "the game to end")
        print("after a reload:")
        driver.refresh()
        page.wait_until("window.Module && Module.bl && Module.bl.running", "the game to start again")
        page.wait_idle()
        failures += page.play(parse_script(os.path.join(HERE, SESSIONS[1])), native, shots, "reload")

        print("own quiz through the file picker:")
        page.load(url)
        driver.find_element("id", "file").send_keys(quiz)
        page.wait_until(f"Module.bl && Module.bl.running && Module.bl.database == '{OWN_QUIZ}'",
                        "the page to start the chosen database")
        page.wait_idle()
        failures += page.play(parse_script(os.path.join(HERE, "own_quiz.txt")), native, shots, "own")
    finally:
        driver.quit()
        server.shutdown()
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    print(f"browser and headless screens agree (snapshots in {shots})")
    shutil.rmtree(os.path.join(work, "profile"), ignore_errors=True)
    return 0


# ---- measurements ----

def process_tree(root):
    """root and all its descendants."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def cpu_seconds(root):
    """User and system CPU time of the browser's processes, in seconds."""
    total = 0
    for pid in process_tree(root):
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total / os.sysconf("SC_CLK_TCK")


def cpu_share(root, seconds):
    before, start = cpu_seconds(root), time.time()
    time.sleep(seconds)
    return 100 * (cpu_seconds(root) - before) / (time.time() - start)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def run_measure(args):
    """Load time to the main screen (the game's first wait for input, from
    the start of navigation) and the CPU of all the browser's processes while
    the game idles; each CPU figure is the median of --rounds measurements."""
    work = tempfile.mkdtemp(prefix="bl-web-measure-")
    server = serve(os.path.abspath(args.site))
    url = f"http://127.0.0.1:{server.server_port}/"
    driver = open_browser(os.path.join(work, "profile"))
    root = driver.service.process.pid
    share = lambda: median([cpu_share(root, args.seconds) for _ in range(args.rounds)])
    try:
        page = Page(driver)
        driver.get("about:blank")
        time.sleep(2)
        print(f"an empty page, for comparison: {share():.1f}% of one core")
        loads = []
        for _ in range(args.loads):
            driver.get(url)
            page.wait_until("window.Module && Module.bl && Module.bl.firstWaitAt", "the main screen", 60)
            loads.append(page.js("return Module.bl.firstWaitAt;"))
        loads.sort()
        print("page load to main screen (ms): median %.0f, best %.0f, worst %.0f of %d"
              % (median(loads), loads[0], loads[-1], len(loads)))
        time.sleep(2)
        print(f"idle on the main screen: {share():.1f}% of one core (all browser processes)")
        page.key("Enter", settle=False)
        page.key("Alt+N", settle=False)
        time.sleep(2)
        print(f"idle in the New Game dialog: {share():.1f}% of one core")
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the web build's folder")
    parser.add_argument("--bl", help="the native program, for the headless screens")
    parser.add_argument("--bldc", help="the native database compiler")
    parser.add_argument("--data", help="the data folder")
    parser.add_argument("--shots", help="where to keep the browser's snapshots")
    parser.add_argument("--measure", action="store_true", help="measure load time and idle CPU instead")
    parser.add_argument("--seconds", type=float, default=10, help="length of each CPU measurement")
    parser.add_argument("--loads", type=int, default=9, help="page loads to time")
    parser.add_argument("--rounds", type=int, default=3, help="CPU measurements per figure")
    args = parser.parse_args()
    if args.measure:
        return run_measure(args)
    if not (args.bl and args.bldc and args.data):
        parser.error("--bl, --bldc and --data are needed for the test")
    args.bl, args.bldc, args.data = map(os.path.abspath, (args.bl, args.bldc, args.data))
    return run_test(args)


if __name__ == "__main__":
    sys.exit(main())
