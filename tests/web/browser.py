#!/usr/bin/env python3
"""Drives the web build in headless Chromium over the DevTools protocol
(on a pipe: no extra packages), for tests/web/web.test.sh.

    browser.py splash URL OUTDIR   splash screenshot, a click, the menu
                                   screenshot; timings in OUTDIR/timing.txt;
                                   then QUIT, YES: the end page (screenshot)
                                   and its button back to the splash
    browser.py profile URL         makes a profile in the player select,
                                   reloads the page and finds it again
    browser.py loading URL OUTDIR  on a slow line: the loading page (logo,
                                   a bar that fills) until the first frame
    browser.py battle URL OUTDIR   URL starts at the level select; a battle
                                   asked for at once, while the later files
                                   still come on a slow line, waits on the
                                   loading picture, then plays
    browser.py failure URL SITE BROKEN OUTDIR
                                   URL serves BROKEN, a copy of SITE whose
                                   data files this run breaks and mends:
                                   a damaged vexmire.data and no list of the
                                   later files stop the loading page with a
                                   message; mended, its "Try again" (a
                                   click) starts the game; a
                                   missing later file, then a truncated one,
                                   keep a battle asked for on its loading
                                   picture with the message while the game
                                   keeps drawing; mended, "Try again" (a
                                   tap) lets the battle play
    browser.py touch URL OUTDIR    a phone held sideways, played by touch:
                                   taps from the splash into level 1, a
                                   granny sent, a drag and a pinch; the
                                   page upright shows its turn-your-phone
                                   picture; screenshots in OUTDIR

Every wait is bounded; any failure exits non-zero with the reason.
"""
import base64
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
WIDTH, HEIGHT = 1200, 600
PROFILE_FOLDER = "/home/web_user/Vexmire!"


class Failure(Exception):
    pass


class Browser:
    """One headless Chromium with one page, spoken to over fds 3 and 4."""

    def __init__(self, width=WIDTH, height=HEIGHT, phone=False):
        self.width, self.height = width, height
        self.user_dir = tempfile.mkdtemp(prefix="vexmire-chromium-")
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        # Chromium reads commands on fd 3 and writes replies on fd 4 (moved
        # out of the way first: the pipe's own numbers may be 3 or 4).
        def child_fds():
            r, w = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(r, 3)
            os.dup2(w, 4)
        self.proc = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-pipe", "--user-data-dir=" + self.user_dir, "--no-first-run",
             "--no-default-browser-check", "--disable-gpu-sandbox", "--no-sandbox",
             "--window-size=%d,%d" % (width, height), "about:blank"],
            preexec_fn=child_fds, pass_fds=(3, 4, to_chrome_r, from_chrome_w),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.console = []
        # DevTools network events, kept once record_network() is called.
        self.network = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
        if phone:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.to_chrome)
        os.close(self.from_chrome)
        shutil.rmtree(self.user_dir, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                raise Failure("no answer from Chromium in time")
            ready, _, _ = select.select([self.from_chrome], [], [], 0.5)
            if ready:
                chunk = os.read(self.from_chrome, 1 << 20)
                if not chunk:
                    raise Failure("Chromium closed the pipe")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            reply = self._read_message(deadline)
            if self.network is not None and reply.get("method", "").startswith(("Network.", "Fetch.")):
                self.network.append(reply)
            if reply.get("method") == "Runtime.consoleAPICalled":
                args = reply["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure("page script failed: %s %s" % (details.get("text"), details.get(
                "exception", {}).get("description", "")))
        return result["result"].get("value")

    def record_network(self):
        self.network = []
        self.call("Network.enable")
        # A fresh profile has no cache; keep it that way between navigations.
        self.call("Network.setCacheDisabled", {"cacheDisabled": True})

    def bytes_received(self, exclude=()):
        """Bytes on the wire (compressed) of the requests finished so far."""
        urls = {}
        total = 0
        for event in self.network:
            params = event.get("params", {})
            if event["method"] == "Network.requestWillBeSent":
                urls[params["requestId"]] = params["request"]["url"]
            elif event["method"] == "Network.loadingFinished":
                url = urls.get(params["requestId"], "")
                if not any(url.split("?")[0].endswith(e) for e in exclude):
                    total += params.get("encodedDataLength", 0)
        return total

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def frames(self):
        return self.evaluate("(window.Module && Module.vexmireFrames) || 0")

    def wait_for_frames(self, count, timeout):
        """Until the game has drawn `count` frames. `timeout` bounds a stall:
        a loaded machine draws slowly, so each new frame gives the game
        `timeout` seconds more (at most ten times that in all)."""
        start = time.time()
        deadline, last = start + timeout, self.frames()
        while time.time() < min(deadline, start + 10 * timeout):
            drawn = self.frames()
            if drawn >= count:
                return
            if drawn > last:
                deadline, last = time.time() + timeout, drawn
            time.sleep(0.1)
        raise Failure("the game drew %d frames in %.0f s, not %d\nconsole:\n%s"
                      % (self.frames(), time.time() - start, count, "\n".join(self.console[-20:])))

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": 1}})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def _hold(self):
        # The game samples its input once a frame: a press and a release in
        # the same frame would never be seen as a press.
        self.wait_for_frames(self.frames() + 3, 30)

    def key(self, code, key):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "windowsVirtualKeyCode": code,
                                                 "key": key, "code": "Digit" + key})
            self._hold()

    def click(self, x, y, last=False):
        """A click the game sees; `last`: the game may end at the release,
        so no frames are awaited after it."""
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        self._hold()
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                   "button": "left", "clickCount": 1})
            if not last or kind == "mousePressed":
                self._hold()

    def wait_for(self, expression, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.2)
        raise Failure("%s did not happen in %d s\nconsole:\n%s"
                      % (what, timeout, "\n".join(self.console[-20:])))


    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i, "radiusX": 5, "radiusY": 5, "force": 1}
            for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self._hold()
        self.touch("touchEnd", [])
        self._hold()

    def drag(self, x0, y0, x1, y1, steps=8):
        self.touch("touchStart", [(x0, y0)])
        self._hold()
        for k in range(1, steps + 1):
            self.touch("touchMove", [(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps)])
            self.wait_for_frames(self.frames() + 1, 30)
        self.touch("touchEnd", [])
        self._hold()

    def pinch(self, cx, cy, d0, d1, steps=8):
        def points(d):
            return [(cx - d / 2, cy), (cx + d / 2, cy)]
        self.touch("touchStart", points(d0))
        self._hold()
        for k in range(1, steps + 1):
            self.touch("touchMove", points(d0 + (d1 - d0) * k / steps))
            self.wait_for_frames(self.frames() + 1, 30)
        self.touch("touchEnd", [])
        self._hold()

    def lines_since(self, mark, text):
        return [line for line in self.console[mark:] if text in line]


def splash_check(url, outdir):
    browser = Browser()
    try:
        started = time.time()
        browser.navigate(url)
        browser.wait_for_frames(1, 120)
        first_frame_ms = browser.evaluate("Module.vexmireFirstFrameMs")
        wall = time.time() - started
        # Splash 1 has cleared from black after 25 frames and lasts 200.
        browser.wait_for_frames(80, 60)
        browser.screenshot(os.path.join(outdir, "web-splash.png"))
        audio_before = browser.evaluate("Module.vexmireAudioState()")
        frames = browser.frames()
        browser.click(WIDTH // 2, HEIGHT // 2)
        browser.wait_for_frames(frames + 90, 60)
        browser.screenshot(os.path.join(outdir, "web-menu.png"))
        audio_after = browser.evaluate("Module.vexmireAudioState()")
        with open(os.path.join(outdir, "timing.txt"), "w") as f:
            f.write("first frame: %.0f ms after navigation start (%.1f s wall)\n"
                    % (first_frame_ms, wall))
            f.write("audio before the click: %s, after: %s\n" % (audio_before, audio_after))
        print("first frame %.0f ms after navigation start; audio %s -> %s"
              % (first_frame_ms, audio_before, audio_after))
        if audio_after != "running":
            raise Failure("the sound did not start after the click (%s)" % audio_after)
        quit_to_end_page(browser, outdir)
    finally:
        browser.close()


def quit_to_end_page(browser, outdir):
    """QUIT, then YES: the end page takes the canvas's place, and its button
    starts the game again from the splash."""
    browser.click(WIDTH // 2 + 450, HEIGHT // 2 + 220)  # QUIT
    browser.wait_for_frames(browser.frames() + 10, 30)
    browser.click(WIDTH // 2 - 150, HEIGHT // 2 + 150, last=True)  # YES
    browser.wait_for("!!document.getElementById('thanks')", 60, "the end page")
    text = browser.evaluate("document.getElementById('thanks').textContent")
    if "Thanks for playing" not in text:
        raise Failure("the end page says %r" % text)
    if browser.evaluate("getComputedStyle(document.getElementById('canvas')).display") != "none":
        raise Failure("the frozen game still shows beside the end page")
    browser.screenshot(os.path.join(outdir, "web-thanks.png"))
    box = browser.evaluate("(function () { var r = document.getElementById('play-again')"
                           ".getBoundingClientRect(); return [r.x + r.width / 2,"
                           " r.y + r.height / 2]; })()")
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                  "button": "left", "clickCount": 1})
    browser.wait_for("!document.getElementById('thanks') && (window.Module &&"
                     " Module.vexmireFrames || 0) >= 80", 120, "the game after the reload")
    browser.screenshot(os.path.join(outdir, "web-again.png"))
    print("QUIT, YES: end page; its button started the game again")


def profile_check(url):
    """Key 1 in the player select makes profile 1; after a reload the file
    is read back from IndexedDB into the profile folder."""
    listing = "JSON.stringify(FS.readdir('%s').filter(function (n) { return n[0] != '.'; }))" \
        % PROFILE_FOLDER
    browser = Browser()
    try:
        browser.navigate(url)
        browser.wait_for_frames(5, 120)
        if any("Player Select screen is not built yet" in line for line in browser.console):
            print("SKIP: the player select is still a placeholder; no profile to make")
            return
        before = json.loads(browser.evaluate(listing))
        if before:
            raise Failure("a fresh browser already has profiles: %s" % before)
        browser.key(0x31, "1")
        browser.wait_for_frames(browser.frames() + 30, 60)
        made = json.loads(browser.evaluate(listing))
        if made != ["playerdata1.txt"]:
            raise Failure("key 1 in the player select left %s in the folder" % made)
        # The write-through to IndexedDB is asynchronous: give it its frames.
        browser.wait_for_frames(browser.frames() + 30, 60)
        browser.navigate(url)
        browser.wait_for_frames(5, 120)
        kept = json.loads(browser.evaluate(listing))
        if kept != ["playerdata1.txt"]:
            raise Failure("after a reload the profile folder holds %s" % kept)
        text = browser.evaluate("FS.readFile('%s/playerdata1.txt', {encoding: 'utf8'})"
                                % PROFILE_FOLDER)
        if not text.startswith("Stars_Collected: 0\r\n"):
            raise Failure("the reloaded profile reads %r" % text[:60])
        print("profile 1 made, and still there after a reload")
    finally:
        browser.close()


# A line slow enough that the later download takes a few seconds.
SLOW_LINE = {"offline": False, "latency": 20, "downloadThroughput": 1000000, "uploadThroughput": 1000000}


def loading_check(url, outdir):
    browser = Browser()
    try:
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", SLOW_LINE)
        browser.navigate(url)
        deadline = time.time() + 60
        seen = None
        while time.time() < deadline and not browser.frames():
            seen = browser.evaluate(
                "(function () { var l = document.getElementById('loading'), f = document.getElementById('fill'),"
                " g = document.getElementById('logo'); return l && f && g ? [getComputedStyle(l).display,"
                " parseFloat(f.style.width || '0'), g.complete && g.naturalWidth] : null; })()")
            if seen and seen[0] != "none" and 20 < seen[1] < 100 and seen[2]:
                browser.screenshot(os.path.join(outdir, "loading-page.png"))
                break
            time.sleep(0.05)
        else:
            raise Failure("no loading page with the logo and a partly filled bar was seen (%s)" % seen)
        browser.wait_for_frames(1, 120)
        hidden = browser.evaluate("getComputedStyle(document.getElementById('loading')).display")
        if hidden != "none":
            raise Failure("the loading page still covers the game after its first frame")
        print("loading page: logo shown, bar at %.0f%%, gone at the first frame" % seen[1])
    finally:
        browser.close()


def battle_check(url, outdir):
    browser = Browser()
    try:
        # The later download is held back until the battle has been asked
        # for, as on a slow line where it could not have come yet.
        browser.network = []
        browser.call("Fetch.enable", {"patterns": [{"urlPattern": "*vexmire-later.data*"}]})
        browser.navigate(url)
        browser.wait_for_frames(1, 120)
        # The level select has faded in: within a second, key 1 asks for a battle.
        browser.wait_for_frames(browser.frames() + 30, 30)
        left = browser.evaluate("Module.vexmireLater.left")
        browser.key(0x31, "1")
        deadline = time.time() + 60
        while time.time() < deadline:
            browser.frames()  # reads the console lines that came meanwhile
            if any("Waiting for the battle's files" in line for line in browser.console):
                break
            time.sleep(0.05)
        else:
            raise Failure("the battle did not wait for its files (%d still to come when asked)\n%s"
                          % (left, "\n".join(browser.console[-20:])))
        browser.wait_for_frames(browser.frames() + 20, 30)
        browser.screenshot(os.path.join(outdir, "web-waiting.png"))
        paused = [e for e in browser.network if e["method"] == "Fetch.requestPaused"]
        if not paused:
            raise Failure("the page never asked for the later files")
        browser.call("Fetch.continueRequest", {"requestId": paused[0]["params"]["requestId"]})
        deadline = time.time() + 120
        while time.time() < deadline:
            browser.frames()
            if any("The battle's files came" in line for line in browser.console):
                break
            time.sleep(0.1)
        else:
            raise Failure("the battle's files never came")
        browser.wait_for_frames(browser.frames() + 150, 60)
        browser.screenshot(os.path.join(outdir, "web-battle.png"))
        errors = [l for l in browser.console if "error" in l.lower()]
        if errors:
            raise Failure("the battle reported: %s" % errors[:5])
        state = browser.evaluate("Module.vexmireLater.left")
        if state != 0:
            raise Failure("%d later files never came" % state)
        print("battle asked for with %d files to come: waited on the loading picture, then played"
              % left)
    finally:
        browser.close()


FAILED_SHOWN = "(function () { var b = document.getElementById('failed');" \
    " return b && b.className == 'shown' ? document.getElementById('failed-text').textContent" \
    " : ''; })()"


def wait_for_failure(browser, expected, timeout=60):
    """The message, once it shows; it must name the reason `expected`."""
    browser.wait_for(FAILED_SHOWN, timeout, "the download's failure message")
    text = browser.evaluate(FAILED_SHOWN)
    if expected not in text or "could not be downloaded" not in text:
        raise Failure("the message reads %r, not a download failure saying %r" % (text, expected))
    return text


def try_again_point(browser):
    return browser.evaluate("(function () { var r = document.getElementById('try-again')"
                            ".getBoundingClientRect(); return [r.x + r.width / 2,"
                            " r.y + r.height / 2, r.width, r.height]; })()")


def click_try_again(browser):
    x, y, w, h = try_again_point(browser)
    if w < 40 or h < 20:
        raise Failure("the Try again button is %gx%g" % (w, h))
    browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                  "button": "left", "clickCount": 1})


def tap_try_again(browser):
    x, y, _, _ = try_again_point(browser)
    browser.touch("touchStart", [(x, y)])
    browser.touch("touchEnd", [])


def failure_check(url, site, broken, outdir):
    def put(name, body):
        path = os.path.join(broken, name)
        if os.path.lexists(path):
            os.remove(path)
        if body is not None:
            with open(path + ".part", "wb") as f:
                f.write(body)
            os.rename(path + ".part", path)

    def whole(name):
        with open(os.path.join(site, name), "rb") as f:
            return f.read()

    first, later = whole("vexmire.data"), whole("vexmire-later.data")
    index = whole("vexmire-later.json")
    # The first screens' data as long as it should be, a block of it wrong;
    # no list of the later files and no later data at all.
    damaged = bytearray(first)
    damaged[len(first) // 2:len(first) // 2 + 4096] = bytes(4096)
    put("vexmire.data", bytes(damaged))
    put("vexmire-later.json", None)
    put("vexmire-later.data", None)
    browser = Browser()
    try:
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        browser.navigate(url)
        wait_for_failure(browser, "arrived damaged")
        browser.screenshot(os.path.join(outdir, "failed-first.png"))
        if browser.frames():
            raise Failure("the game started on damaged data")
        put("vexmire.data", first)
        put("vexmire-later.json", index)
        click_try_again(browser)
        browser.wait_for_frames(1, 120)
        if browser.evaluate(FAILED_SHOWN).startswith("Vexmire! could not"):
            raise Failure("the first data's message stayed after the game started")
        print("a damaged vexmire.data, no vexmire-later.json: message on the loading page;"
              " mended, Try again started the game")

        # The later download finds nothing; key 1 asks for a battle meanwhile.
        if not wait_for_failure(browser, "the server does not have it").startswith("The rest of"):
            raise Failure("the message does not say it is the rest of the game that failed")
        browser.wait_for_frames(browser.frames() + 30, 30)
        browser.key(0x31, "1")
        deadline = time.time() + 60
        while not any("Waiting for the battle's files" in line for line in browser.console):
            if time.time() > deadline:
                raise Failure("the battle did not wait for its files\n%s"
                              % "\n".join(browser.console[-20:]))
            browser.frames()
            time.sleep(0.05)
        # Cut short, it fails again; the game keeps drawing its loading picture.
        put("vexmire-later.data", later[:len(later) // 2])
        click_try_again(browser)
        browser.wait_for("!" + FAILED_SHOWN, 30, "the message going at Try again")
        wait_for_failure(browser, "stopped early")
        browser.wait_for_frames(browser.frames() + 30, 30)
        browser.screenshot(os.path.join(outdir, "failed-later.png"))
        if browser.evaluate("Module.vexmireLater.left") == 0:
            raise Failure("a truncated later file counted as come")
        if any("The battle's files came" in line for line in browser.console):
            raise Failure("the battle went on without its files")
        # Whole again: a tap on Try again, and the battle plays.
        put("vexmire-later.data", later)
        tap_try_again(browser)
        deadline = time.time() + 120
        while not any("The battle's files came" in line for line in browser.console):
            if time.time() > deadline:
                raise Failure("the battle's files never came after Try again\n%s"
                              % "\n".join(browser.console[-20:]))
            browser.frames()
            time.sleep(0.1)
        browser.wait_for_frames(browser.frames() + 150, 60)
        browser.screenshot(os.path.join(outdir, "failed-battle.png"))
        if browser.evaluate(FAILED_SHOWN):
            raise Failure("the message stayed after the files came")
        if browser.evaluate("Module.vexmireLater.left") != 0:
            raise Failure("later files still missing after Try again")
        screens = [l for l in browser.console if ": screen " in l]
        if not screens or not screens[-1].endswith("screen Level 1"):
            raise Failure("after the wait the game is not in level 1: %s" % screens[-3:])
        print("no later file, then a truncated one: the battle waited with the message;"
              " mended, Try again (a tap) let it play")
    finally:
        browser.close()


# A phone held sideways (CSS pixels): the 2:1 canvas fits its height.
PHONE_W, PHONE_H = 844, 390
CANVAS_SCALE = PHONE_H / 600.0
CANVAS_LEFT = (PHONE_W - 1200 * CANVAS_SCALE) / 2
# A returning player's profile: the tutorial done, level 1 still to win.
RETURNING_PLAYER = ("Stars_Collected: 0\r\nStars_Awarded: 0\r\nLevels_Complete: 0\r\n"
                    "Tutorial_Complete: 1\r\nLevel_Stars: 0 0 0 0 0 0 0 0 0 0 \r\n"
                    + "".join("%s_Upgrade: 0\r\n" % n for n in (
                        "Money_Rate", "Shooter", "Tank", "Speed", "Saboteur", "Slow", "Bruiser",
                        "Stun", "Heal", "Buff")))


def on_phone(x, y):
    """Page point of a point in the game's view units (x right, y up)."""
    return CANVAS_LEFT + (x + 600) * CANVAS_SCALE, (300 - y) * CANVAS_SCALE


def touch_check(url, outdir):
    browser = Browser(PHONE_W, PHONE_H, phone=True)
    shot = lambda name: browser.screenshot(os.path.join(outdir, name))
    try:
        browser.navigate(url)
        browser.wait_for_frames(80, 120)
        page = browser.evaluate(
            "JSON.stringify({scrollW: document.scrollingElement.scrollWidth,"
            " scrollH: document.scrollingElement.scrollHeight, w: innerWidth, h: innerHeight,"
            " canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),"
            " turn: getComputedStyle(document.getElementById('turn')).display})")
        page = json.loads(page)
        if page["scrollW"] > page["w"] or page["scrollH"] > page["h"]:
            raise Failure("the page scrolls on a phone: %s" % page)
        c = page["canvas"]
        if abs(c["height"] - PHONE_H) > 1 or abs(c["left"] - CANVAS_LEFT) > 1:
            raise Failure("the canvas is not letterboxed to the phone's height: %s" % c)
        if page["turn"] != "none":
            raise Failure("the turn-your-phone picture shows in landscape")
        shot("touch-splash.png")

        def expect_screen(name, mark, frames=120):
            browser.wait_for_frames(browser.frames() + frames, 120)
            if not browser.lines_since(mark, "screen " + name):
                raise Failure("no %s after the tap; console:\n%s"
                              % (name, "\n".join(browser.console[-15:])))

        mark = len(browser.console)
        browser.tap(*on_phone(0, 0))
        expect_screen("Main Menu", mark)
        audio = browser.evaluate("Module.vexmireAudioState()")
        if audio != "running":
            raise Failure("the sound did not start at the first touch (%s)" % audio)
        shot("touch-menu.png")
        mark = len(browser.console)
        browser.tap(*on_phone(-450, -220))                # PLAY
        expect_screen("Player Select", mark, 60)
        browser.evaluate("FS.writeFile('%s/playerdata1.txt', %s)"
                         % (PROFILE_FOLDER, json.dumps(RETURNING_PLAYER)))
        mark = len(browser.console)
        browser.tap(*on_phone(-350, -100))                # slot 1
        expect_screen("Level Select", mark, 60)
        shot("touch-levels.png")
        mark = len(browser.console)
        browser.tap(*on_phone(-375, 161))                 # level 1
        expect_screen("Level 1", mark, 60)
        # The money grows to a shooter's price in about four seconds.
        browser.wait_for_frames(browser.frames() + 300, 120)
        shot("touch-level1.png")
        mark = len(browser.console)
        browser.tap(*on_phone(-300, -230))                # the shooter's button
        browser.wait_for_frames(browser.frames() + 5, 30)
        sent = browser.lines_since(mark, "sent a granny for 10, money")
        if len(sent) != 1:
            raise Failure("a tap on the shooter's button sent %d grannies; console:\n%s"
                          % (len(sent), "\n".join(browser.console[-15:])))
        before, after = [float(v) for v in sent[0].split("money ")[1].split(" -> ")]
        if abs(before - after - 10) > 0.01:
            raise Failure("the send cost %g, not 10" % (before - after))
        browser.wait_for_frames(browser.frames() + 30, 60)
        shot("touch-sent.png")
        mark = len(browser.console)
        browser.drag(*on_phone(300, 100), *on_phone(-100, 0))
        browser.wait_for_frames(browser.frames() + 40, 60)
        shot("touch-dragged.png")
        if browser.lines_since(mark, "key 1 down"):
            raise Failure("the drag clicked")
        browser.pinch(*on_phone(0, 50), 80, 300)
        browser.wait_for_frames(browser.frames() + 40, 60)
        shot("touch-pinched.png")

        # Upright, the page asks for the phone to be turned.
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": PHONE_H, "height": PHONE_W, "deviceScaleFactor": 1, "mobile": True})
        browser.width, browser.height = PHONE_H, PHONE_W
        browser.wait_for_frames(browser.frames() + 5, 30)
        turn = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
        shot("touch-portrait.png")
        if turn == "none":
            raise Failure("no turn-your-phone picture upright")
        print("by touch: splash to level 1, a granny sent (money %g -> %g), a drag and a pinch"
              % (before, after))
    finally:
        browser.close()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    try:
        if sys.argv[1] == "splash":
            splash_check(sys.argv[2], sys.argv[3])
        elif sys.argv[1] == "profile":
            profile_check(sys.argv[2])
        elif sys.argv[1] == "loading":
            loading_check(sys.argv[2], sys.argv[3])
        elif sys.argv[1] == "battle":
            battle_check(sys.argv[2], sys.argv[3])
        elif sys.argv[1] == "failure":
            failure_check(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])
        elif sys.argv[1] == "touch":
            touch_check(sys.argv[2], sys.argv[3])
        else:
            print(__doc__)
            return 2
    except Failure as e:
        print("FAIL: %s" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
