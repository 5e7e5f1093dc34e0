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

Sessions: options changed in Setup, and the page reloaded at once (the
options must be there); a game saved and then ended in the high-score
table, and the page reloaded at once with the table on the screen (the high
scores and the saved game must be there), then quit, which must leave the
console clean; then a database of our own given through the file picker,
which the page must start. None of the reloads quits the game first.

Then the page itself (page_test.py: the window's size, the notice, full
screen, a broken quiz, a quiz given during a game, offline play and a new
version) and a touch phone in both orientations (phone_test.py: a whole game
at each level by taps and the phone's keyboard).

--measure instead reports load time, CPU and memory of the page.

Needs chromium, chromium-driver and python3-selenium (make deps-web).
"""
import argparse
import base64
import functools
import http.server
import os
import re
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
SESSIONS = ["first_visit.txt", "game_visit.txt", "after_reload.txt"]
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


def difference_in(actual, expected, x0, y0, x1, y1):
    """Whether the two 640x350 RGB images differ inside [x0, x1) x [y0, y1)."""
    for y in range(y0, y1):
        row = 3 * (y * WIDTH)
        if actual[row + 3 * x0:row + 3 * x1] != expected[row + 3 * x0:row + 3 * x1]:
            return True
    return False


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

def serve(site, port=0):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass


def open_browser(profile, width=1280, height=900):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--mute-audio",
                 "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 "--autoplay-policy=no-user-gesture-required", "--force-device-scale-factor=1"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def console_faults(driver):
    """What the page wrote to the console that a player should not see:
    errors, uncaught exceptions and terminal escape codes."""
    faults = []
    for entry in driver.get_log("browser"):
        text = entry.get("message", "")
        if entry.get("level") == "SEVERE" or "Uncaught" in text or "\\u001b[" in text or "\x1b[" in text:
            faults.append(text[:200])
    return faults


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

    def type_text(self, text):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(text).perform()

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
        # Until the mouse moves over the page its place is unknown: no arrow.
        _, _, expected = read_png_rgb(os.path.join(native, "first_main.png"))
        if not difference_in(page.page_rgb(), expected, 0, 0, 16, 16):
            failures.append("the arrow is drawn before the mouse moved over the page")
        # During the first visit the page's stores into IndexedDB never
        # finish, as when a tab closes under them: what the game writes must
        # come through the reload on the page's journal.
        page.js("Module.FS.syncfs = function(populate, done) {};")
        labels = ("first", "game", "reload")
        for number, session in enumerate(SESSIONS):
            if number > 0:
                # At once, without quitting: what the game wrote must be kept.
                print("after a reload:")
                driver.refresh()
                page.wait_until("window.Module && Module.bl && Module.bl.running", "the game to start again")
                page.wait_idle()
            else:
                print("first visit:")
            failures += page.play(parse_script(os.path.join(HERE, session)), native, shots, labels[number])
        page.wait_until("Module.bl.ended && !document.getElementById('message').hidden", "the game to end")
        failures += [f"the console after quitting: {fault}" for fault in console_faults(driver)]

        print("own quiz through the file picker:")
        page.load(url)
        driver.find_element("id", "file").send_keys(quiz)
        page.wait_until(f"Module.bl && Module.bl.running && Module.bl.database == '{OWN_QUIZ}'",
                        "the page to start the chosen database")
        page.wait_idle()
        failures += page.play(parse_script(os.path.join(HERE, "own_quiz.txt")), native, shots, "own")

        import page_test
        failures += page_test.run(page, url, quiz, work, shots)
    finally:
        driver.quit()
        server.shutdown()

    import page_test
    import phone_test
    failures += page_test.run_offline(os.path.abspath(args.site), work)
    failures += phone_test.run(os.path.abspath(args.site), work, shots)
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    print(f"the browser test passed (snapshots in {shots})")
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


def process_kind(pid):
    # Chromium's child processes rewrite their command line: one string.
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            line = f.read().replace(b"\0", b" ")
    except OSError:
        return ""
    found = re.search(rb"--type=([a-z-]+)", line)
    if found:
        return found.group(1).decode()
    return "browser" if b"chrom" in line.split(b" ")[0] else "driver"


def cpu_seconds(root, by_kind=None):
    """User and system CPU time of the browser's processes, in seconds."""
    total = 0
    for pid in process_tree(root):
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        used = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        total += used
        if by_kind is not None:
            kind = process_kind(pid)
            by_kind[kind] = by_kind.get(kind, 0) + used
    return total


def cpu_share(root, seconds, detail=False):
    kinds_before, kinds_after = {}, {}
    before, start = cpu_seconds(root, kinds_before), time.time()
    time.sleep(seconds)
    after = cpu_seconds(root, kinds_after)
    elapsed = time.time() - start
    if detail:
        print("    " + ", ".join(f"{k} {100 * (kinds_after[k] - kinds_before.get(k, 0)) / elapsed:.2f}%"
                                 for k in sorted(kinds_after)), flush=True)
    return 100 * (after - before) / elapsed


def renderer_rss(root):
    """Resident memory of the largest renderer process (the page's), in MB."""
    largest = 0
    for pid in process_tree(root):
        if process_kind(pid) != "renderer":
            continue
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        largest = max(largest, int(line.split()[1]))
        except OSError:
            continue
    return largest / 1024


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def run_measure(args):
    """Load time to the main screen (the game's first wait for input, from
    the start of navigation) and, for the main screen, a dialog, a timed
    question and the pause screen, the CPU of all the browser's processes
    (median of --rounds measurements) and the renderer's memory, each beside
    an empty page in the same browser."""
    work = tempfile.mkdtemp(prefix="bl-web-measure-")
    server = serve(os.path.abspath(args.site))
    url = f"http://127.0.0.1:{server.server_port}/"
    driver = open_browser(os.path.join(work, "profile"))
    root = driver.service.process.pid
    share = lambda: median([cpu_share(root, args.seconds, args.detail) for _ in range(args.rounds)])
    rows = []

    shots = args.shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)

    def row(state):
        time.sleep(2)
        if state != "an empty page":
            driver.save_screenshot(os.path.join(shots, re.sub(r"\W+", "_", state) + ".png"))
        rows.append((state, share(), renderer_rss(root)))
        print(f"  {state}: {rows[-1][1]:.2f}% of one core, renderer {rows[-1][2]:.0f} MB", flush=True)

    try:
        page = Page(driver)
        driver.get("about:blank")
        row("an empty page")
        loads = []
        for _ in range(args.loads):
            driver.get(url)
            page.wait_until("window.Module && Module.bl && Module.bl.firstWaitAt", "the main screen", 60)
            loads.append(page.js("return Module.bl.firstWaitAt;"))
        loads.sort()
        print("page load to main screen (ms): median %.0f, best %.0f, worst %.0f of %d (the first cold)"
              % (median(loads), loads[0], loads[-1], len(loads)), flush=True)
        page.key("Enter", settle=False)
        row("main screen")
        page.key("Alt+N", settle=False)
        row("New Game dialog (blinking cursor)")
        # Timed play on (999 seconds, longer than the measurements), then a
        # game of two: the first question with its clock.
        for key in ("Esc", "Alt+U", "Alt+T", "BkSp", "BkSp", "9", "9", "9", "Enter", "Alt+N", "Enter"):
            page.key(key, settle=False)
            time.sleep(0.5)
        for name in ("Ada", "Bob"):
            page.type_text(name)
            page.key("Enter", settle=False)
            time.sleep(0.5)
        row("timed question")
        page.key("Alt+P", settle=False)
        row("pause screen (falling sand)")
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(os.path.join(work, "profile"), ignore_errors=True)
    print(f"(screens of each state in {shots})")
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
    parser.add_argument("--detail", action="store_true", help="CPU by kind of browser process too")
    args = parser.parse_args()
    if args.measure:
        return run_measure(args)
    if not (args.bl and args.bldc and args.data):
        parser.error("--bl, --bldc and --data are needed for the test")
    args.bl, args.bldc, args.data = map(os.path.abspath, (args.bl, args.bldc, args.data))
    return run_test(args)


if __name__ == "__main__":
    sys.exit(main())
