"""A touch phone (390x844 CSS pixels, three device pixels to one) emulated in
Chromium, upright and on its side: the page's layout for each, and a whole
game at each level played by taps and the phone's own keyboard alone.

Taps are touch events (Chrome DevTools Protocol); typing goes into the
page's text input as a phone keyboard's would (text inserted, Backspace
without a key's place, a deletion made by the keyboard's own editing).
Taps land a few pixels off the smaller controls, as a finger does. The
controls are found by their labels in the game's own touch map.
"""
import os
import time

import web_test as wt

PORTRAIT = (390, 844, {"type": "portraitPrimary", "angle": 0})
LANDSCAPE = (844, 390, {"type": "landscapePrimary", "angle": 90})


class Phone:
    def __init__(self, driver):
        self.driver = driver
        self.page = wt.Page(driver)

    def cdp(self, command, **arguments):
        return self.driver.execute_cdp_cmd(command, arguments)

    def hold(self, width, height, orientation):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=3,
                 mobile=True, screenOrientation=orientation)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def idle(self):
        self.page.wait_idle()

    def ticks(self, n):
        self.js("Module.bl.advance(arguments[0]);", n)
        self.idle()

    def targets(self):
        return self.js("return Module.bl.targets();")

    def find(self, label, widest=False):
        found = [t for t in self.targets() if t["label"] == label]
        if not found:
            raise RuntimeError(f"no control '{label}' on the screen; there are "
                               f"{[t['label'] for t in self.targets()]}")
        return max(found, key=lambda t: t["right"] - t["left"]) if widest else found[0]

    def touch(self, points):
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.idle()

    def tap_at(self, x, y):
        self.touch([{"x": x, "y": y}])

    def tap(self, label, below=0, widest=False):
        """A tap on the control, or `below` CSS pixels under its lower edge."""
        t = self.find(label, widest)
        x = (t["left"] + t["right"]) / 2
        y = t["bottom"] + below if below else (t["top"] + t["bottom"]) / 2
        box = self.js("return Module.canvas.getBoundingClientRect().toJSON();")
        self.tap_at(box["left"] + x, box["top"] + y)

    def tap_anywhere(self):
        """A tap on the background, where no control is."""
        box = self.js("return Module.canvas.getBoundingClientRect().toJSON();")
        self.tap_at(box["left"] + box["width"] * 0.5, box["top"] + box["height"] * 0.85)

    def keyboard(self):
        """(whether the phone's keyboard is up, what its input holds, its kind)"""
        return self.js("var i = document.getElementById('typing');"
                       "return [!!i && document.activeElement == i, i ? i.value : '', i ? i.inputMode : ''];")

    def type(self, text):
        self.cdp("Input.insertText", text=text)
        self.idle()

    def key(self, name, code):
        # A phone keyboard's key: a name, no place on a keyboard.
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=name, code="", windowsVirtualKeyCode=code)
        self.idle()

    def keyboard_deletes(self):
        # The keyboard's own editing: a deletion in its text, no key event.
        self.js("document.execCommand('delete');")
        self.idle()


def play_game(phone, level, shots, name, failures):
    """Setup's level, New Game with one player and one question (typed), the
    player's name (typed, with an accent), the question answered, the result
    and the high-score table acknowledged: all by taps and the keyboard."""
    def check(condition, what):
        if not condition:
            failures.append(f"{name}: {what}")
        return condition

    phone.tap("Setup", below=6)
    phone.ticks(6)
    phone.tap(level)
    phone.tap("OK", below=5)
    phone.ticks(6)

    phone.tap("New Game", below=6)
    phone.ticks(6)
    up, text, kind = phone.keyboard()
    check(up and kind == "numeric", f"the question count brings up a digits keyboard ({up}, {kind!r})")
    phone.tap("1 Player")
    for _ in range(len(text)):
        phone.key("Backspace", 8)
        if phone.keyboard()[1]:
            phone.keyboard_deletes()
    check(phone.keyboard()[1] == "", "the keyboard's deletions empty the count")
    phone.type("1")
    phone.tap("OK")
    phone.ticks(6)

    up, _, kind = phone.keyboard()
    check(up and kind == "text", "the player's name brings up the keyboard")
    phone.type("Zo\u00eb")
    check(phone.keyboard()[1] == "Zoe", f"the name typed with an accent reads Zoe ({phone.keyboard()[1]!r})")
    phone.tap("Ok")
    phone.ticks(8)

    phone.driver.save_screenshot(os.path.join(shots, f"phone_{name}.png"))
    if level == "Advanced":
        check(phone.keyboard()[0], "the answer field brings up the keyboard")
        phone.type("Rembrandt")
        phone.key("Enter", 13)
    else:
        time.sleep(0.3)  # the keyboard leaves a moment after its field
        check(not phone.keyboard()[0], "no keyboard for a question without a field")
        if level == "Beginner":
            phone.tap("True", below=4)
        else:
            # The answer's text, not its letter: it chooses the answer too.
            phone.tap("A", widest=True)
    phone.ticks(6)  # a key shows its button pressed for a moment
    check(not any(t["label"] in ("True", "A", "Answer") for t in phone.targets()),
          "the question was answered (its controls are gone)")
    phone.ticks(30)
    phone.tap_anywhere()  # the result
    phone.ticks(8)
    phone.tap_anywhere()  # "Hey, someone got a high score!" or "That's all folks..."
    phone.ticks(6)
    phone.tap("OK", below=4)  # the high-score table
    phone.ticks(8)
    check(any(t["label"] == "New Game" for t in phone.targets()), "the game ended in the main menu")


def run(site, work, shots):
    failures = []
    server = wt.serve(site)
    url = f"http://127.0.0.1:{server.server_port}/?seed={wt.SEED}&time={wt.CLOCK.replace(' ', '%20')}&clock=manual"
    driver = wt.open_browser(os.path.join(work, "phone-profile"))
    phone = Phone(driver)
    try:
        for orientation, (width, height, screen) in (("portrait", PORTRAIT), ("landscape", LANDSCAPE)):
            print(f"a touch phone, {orientation}:")
            phone.hold(width, height, screen)
            phone.page.load(url)
            box = phone.js("return Module.canvas.getBoundingClientRect().toJSON();")
            bar = phone.js("var b = document.getElementById('bar').getBoundingClientRect();"
                           "return [b.top, b.height, getComputedStyle(document.querySelector('#bar .keys')).display];")
            if orientation == "portrait":
                if not (box["top"] == 0 and box["width"] == width and abs(box["height"] - width * 3 / 4) < 1):
                    failures.append(f"portrait: the game is not at full width on top ({box})")
                if bar[0] < box["bottom"] or bar[1] == 0:
                    failures.append(f"portrait: the page's controls are not below the game ({bar})")
                if bar[2] != "none":
                    failures.append("portrait: keyboard hints on a touch screen")
            else:
                game_width = min(box["width"], box["height"] * 4 / 3)
                if bar[1] != 0 or box["width"] != width or box["height"] != height or game_width != height * 4 / 3:
                    failures.append(f"landscape: the game is not alone and as large as fits ({box}, {bar})")
            phone.ticks(3)
            phone.tap("OK", below=6)  # the information window
            phone.ticks(6)
            for level in ("Beginner", "Intermediate", "Advanced"):
                before = len(failures)
                play_game(phone, level, shots, f"{orientation}_{level.lower()}", failures)
                print(f"  {level}: {'played' if len(failures) == before else 'FAILED'}")
            # Two fingers open the page's menu, with the game's commands.
            phone.touch([{"x": width / 2, "y": height / 4, "id": 0}, {"x": width / 2 + 60, "y": height / 4, "id": 1}])
            shown = phone.js("return !document.getElementById('menu').hidden && "
                             "document.getElementById('menu-game').textContent;")
            if not shown or "New Game" not in shown:
                failures.append(f"{orientation}: two fingers do not open the menu ({shown!r})")
            driver.save_screenshot(os.path.join(shots, f"phone_{orientation}_menu.png"))
            close = phone.js("var c = document.getElementById('menu-close'); c.scrollIntoView();"
                             "return c.getBoundingClientRect().toJSON();")
            phone.tap_at(close["left"] + close["width"] / 2, close["top"] + close["height"] / 2)
            if not phone.js("return document.getElementById('menu').hidden;"):
                failures.append(f"{orientation}: the menu's Close does not close it")
        if phone.js("return Module.bl.ended;"):
            failures.append("the game ended on the phone")
        failures += [f"phone console: {fault}" for fault in wt.console_faults(driver)]
    finally:
        driver.quit()
        server.shutdown()
    return failures
