"""The page around the game, in headless Chromium: a small window, the
notice, full screen and Esc, a broken quiz, a quiz given during a game, and
(run_offline) the page kept for offline play and replaced by a new version.
"""
import os
import shutil
import socket
import time

import web_test as wt


def check(failures, condition, what):
    if not condition:
        failures.append(what)
    return condition


def canvas_box(page):
    return page.js("var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")


def game_box(page):
    left, top, w, h = canvas_box(page)
    gw = min(w, h * 4 / 3)
    return gw, gw * 3 / 4


def small_window(page, failures):
    """A 700x500 window: the game as large as fits, no scroll bars."""
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 700, "height": 500, "deviceScaleFactor": 1, "mobile": False})
    time.sleep(0.3)
    page.wait_idle()
    scrolls = page.js("var e = document.documentElement; return [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight];")
    check(failures, scrolls[0] <= scrolls[2] and scrolls[1] <= scrolls[3], f"700x500: scroll bars ({scrolls})")
    bar = page.js("return document.getElementById('bar').getBoundingClientRect().height;")
    width, height = game_box(page)
    check(failures, abs(height - (500 - bar)) < 1 and width > 600,
          f"700x500: the game is {width:.0f}x{height:.0f} below a {bar:.0f}-pixel bar, not as large as fits")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    time.sleep(0.3)
    page.wait_idle()


def whole_scale_is_sharp(page, failures):
    """Where the game is enlarged by a whole number across (640 to 1280
    pixels), each pixel of the screen becomes exactly two: no blur across."""
    bar = page.js("return document.getElementById('bar').getBoundingClientRect().height;")
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 1280, "height": int(962 + bar), "deviceScaleFactor": 1, "mobile": False})
    time.sleep(0.3)
    page.wait_idle()
    unequal = page.js("""
        var c = Module.canvas, r = c.getBoundingClientRect();
        if (c.width != 1280 || c.height < 960) return "canvas " + c.width + "x" + c.height;
        var top = Math.floor((c.height - 960) / 2), d = c.getContext('2d').getImageData(0, top, 1280, 960).data, n = 0;
        for (var y = 0; y < 960; y += 7)
          for (var x = 0; x < 1280; x += 2) {
            var i = 4 * (y * 1280 + x);
            if (d[i] != d[i + 4] || d[i + 1] != d[i + 5] || d[i + 2] != d[i + 6]) n++;
          }
        return n;""")
    check(failures, unequal == 0, f"a whole-number scale across is not sharp ({unequal} pixel pairs differ)")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    time.sleep(0.3)
    page.wait_idle()


def notice_stays_aside(page, work, failures):
    """A notice (here: a file that is not the game's) does not move the game."""
    before = canvas_box(page)
    stray = os.path.join(work, "notes.txt")
    with open(stray, "w") as f:
        f.write("not a quiz\n")
    page.driver.find_element("id", "file").send_keys(stray)
    page.wait_until("document.getElementById('notice').textContent != ''", "the notice")
    check(failures, canvas_box(page) == before, f"the notice moved the game ({before} -> {canvas_box(page)})")


def main_screen(page, url):
    """The sample quiz's main screen, its information window closed."""
    page.load(url + "&db=BRAINLRK")
    page.js("Module.bl.advance(3);")
    page.wait_idle()
    keys_until(page, ["Enter"])


def keys_until(page, steps):
    for step in steps:
        if step.startswith("type "):
            for ch in step[5:]:
                page.type(ch)
        else:
            page.key(step)
        page.js("Module.bl.advance(8);")
        page.wait_idle()


def menu_labels(page):
    return [t["label"] for t in page.js("return Module.bl.targets();") if t["menuItem"]]


def full_screen_keeps_esc(page, failures):
    """In full screen Esc goes to the game (it closes the dialog), and the
    page stays in full screen."""
    page.driver.find_element("id", "fullscreen").click()
    page.wait_until("document.fullscreenElement || document.body.classList.contains('fullwindow')", "full screen")
    mode = page.js("return document.fullscreenElement ? 'the browser' : 'the window';")
    keys_until(page, ["Alt+N"])
    check(failures, not menu_labels(page), "full screen: the New Game dialog did not open")
    keys_until(page, ["Esc"])
    reached = check(failures, "New Game" in menu_labels(page), f"full screen ({mode}): Esc did not reach the game")
    kept = check(failures, page.js("return !!document.fullscreenElement || document.body.classList.contains('fullwindow');"),
                 f"full screen ({mode}): Esc left full screen")
    if reached and kept:
        print(f"  full screen ({mode}): Esc reaches the game")
    page.driver.find_element("id", "corner").click()  # the menu, then leave full screen
    page.driver.find_element("id", "menu-fullscreen").click()
    page.wait_until("!document.fullscreenElement && !document.body.classList.contains('fullwindow')",
                    "full screen to end")


def quiz_during_a_game_asks(page, url, quiz, failures):
    """A quiz given during a game asks first; declined, the game goes on."""
    main_screen(page, url)
    keys_until(page, ["Alt+N", "Enter", "type Ada", "Enter", "type Bob", "Enter"])
    check(failures, page.js("return Module.bl.gameInProgress;"), "the page does not know a game is on")
    page.driver.find_element("id", "file").send_keys(quiz)
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import WebDriverWait
    alert = WebDriverWait(page.driver, 20).until(expected_conditions.alert_is_present())
    asked = alert.text
    alert.dismiss()
    check(failures, "game is in progress" in asked, f"a quiz given during a game does not ask ({asked!r})")
    time.sleep(0.3)
    check(failures, page.js("return Module.bl.running && Module.bl.database == 'BRAINLRK' && "
                            "Module.bl.gameInProgress;"), "declined, the game did not go on")


def broken_quiz(page, url, work, failures):
    """A broken quiz: the error; a fresh visit starts the sample quiz; Play
    again starts the sample; the quiz can be removed from the page."""
    broken = os.path.join(work, "NOTES.BLD")
    with open(broken, "wb") as f:
        f.write(b"BLD!" + bytes(range(256)) * 8)
    page.load(url)
    page.driver.find_element("id", "file").send_keys(broken)
    message = "!document.getElementById('message').hidden"
    page.wait_until(message + " && Module.bl.database == 'NOTES'", "the broken quiz's error")
    check(failures, not page.js("return document.getElementById('remove').hidden;"),
          "the broken quiz's error offers no way to remove it")
    for how in ("a fresh visit", "Play again"):
        if how == "a fresh visit":
            page.driver.get(url)
        else:
            page.driver.get(url + "&db=NOTES")
            page.wait_until(message, "the broken quiz's error again")
            page.driver.find_element("id", "again").click()
        page.wait_until("window.Module && Module.bl && Module.bl.running", f"the game after {how}")
        check(failures, page.js("return Module.bl.database;") == "BRAINLRK",
              f"after {how} the broken quiz is played again")
    page.driver.get(url + "&db=NOTES")
    page.wait_until(message, "the broken quiz's error once more")
    page.driver.find_element("id", "remove").click()
    page.wait_until("window.Module && Module.bl && Module.bl.running", "the sample quiz after removing")
    check(failures, page.js("return !Module.bl.readFile('NOTES.BLD');"), "the broken quiz was not removed")


def run(page, url, quiz, work, shots):
    """The checks that need the page only; returns what failed."""
    failures = []
    print("the page:")
    main_screen(page, url)
    small_window(page, failures)
    whole_scale_is_sharp(page, failures)
    notice_stays_aside(page, work, failures)
    full_screen_keeps_esc(page, failures)
    quiz_during_a_game_asks(page, url, quiz, failures)
    broken_quiz(page, url, work, failures)
    page.driver.save_screenshot(os.path.join(shots, "page_after_checks.png"))
    print("  " + ("as expected" if not failures else f"{len(failures)} faults"))
    return failures


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run_offline(site, work):
    """Loaded once, the page starts again with the server down; a new
    version on the server replaces the kept one at the next start."""
    failures = []
    print("offline:")
    copy = os.path.join(work, "offline-site")
    shutil.copytree(site, copy)
    port = free_port()
    url = f"http://127.0.0.1:{port}/"
    server = wt.serve(copy, port)
    driver = wt.open_browser(os.path.join(work, "offline-profile"))
    page = wt.Page(driver)
    try:
        driver.get(url)
        page.wait_until("window.Module && Module.bl && Module.bl.running", "the game")
        page.wait_until("navigator.serviceWorker.controller", "the service worker to keep the page")
        kept = driver.execute_async_script("var done = arguments[0]; caches.keys().then(done);")
        server.shutdown()
        server.server_close()
        driver.refresh()
        page.wait_until("window.Module && Module.bl && Module.bl.running && Module.bl.firstWaitAt",
                        "the game to start without a network")
        check(failures, page.js("return Module.bl.database;") == "BRAINLRK", "offline: the sample quiz did not start")
        print(f"  started without a network (kept as {kept})")

        # A new version: another service worker and a changed page.
        with open(os.path.join(copy, "index.html")) as f:
            html = f.read()
        with open(os.path.join(copy, "index.html"), "w") as f:
            f.write(html.replace("</body>", "<p hidden>the next version</p></body>"))
        with open(os.path.join(copy, "sw.js")) as f:
            worker = f.read()
        with open(os.path.join(copy, "sw.js"), "w") as f:
            f.write(worker.replace("var Version = '", "var Version = 'next-"))
        server = wt.serve(copy, port)
        driver.get(url)
        page.wait_until("window.Module && Module.bl && Module.bl.running", "the game from the old version")
        deadline = time.time() + 30
        while time.time() < deadline:
            names = driver.execute_async_script("var done = arguments[0]; caches.keys().then(done);")
            if any("next-" in n for n in names) and len(names) == 1:
                break
            time.sleep(0.2)
        driver.get(url)
        page.wait_until("window.Module && Module.bl && Module.bl.running", "the game from the new version")
        check(failures, "the next version" in driver.page_source, "a new version did not replace the kept one")
        print(f"  the next start had the new version (kept as {names})")
        failures += [f"offline console: {fault}" for fault in wt.console_faults(driver)
                     if "ERR_CONNECTION_REFUSED" not in fault and "Failed to fetch" not in fault]
    finally:
        driver.quit()
        server.shutdown()
    return failures
