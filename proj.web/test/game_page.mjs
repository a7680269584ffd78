// Driving the browser build in Chromium as a player: the browser started from a profile folder,
// the page opened until its first screen, game time counted in the game's 1/60 s steps, taps
// and drags at design points (320 × 480, origin bottom left; the viewport is the design area).
import { chromium } from "playwright-core";
import fs from "node:fs";
import path from "node:path";

// Every wait's limit in real time: generous, a slow machine only plays slower.
export const kRealTimeLimitMs = 180_000;

function findOnPath(name) {
    for (const folder of (process.env.PATH || "").split(path.delimiter)) {
        const candidate = path.join(folder, name);
        if (fs.existsSync(candidate)) return candidate;
    }
    throw new Error(`no ${name} on PATH (NAMAKO_CHROMIUM names another)`);
}

// Headless Chromium (Debian's, or NAMAKO_CHROMIUM) with WebGL through its software rasteriser and
// none of its own network traffic. playwright passes --no-sandbox itself.
export function launchBrowser(profileFolder) {
    return chromium.launchPersistentContext(profileFolder, {
        executablePath: process.env.NAMAKO_CHROMIUM || findOnPath("chromium"),
        headless: true,
        viewport: { width: 320, height: 480 },
        deviceScaleFactor: 2,
        locale: "ja-JP",
        args: [
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-first-run", "--disable-quic",
        ],
    });
}

export class GamePage {
    constructor(page, outDir) {
        this.page = page;
        this.outDir = outDir;
    }

    async waitFor(what, predicate, argument) {
        try {
            await this.page.waitForFunction(predicate, argument, { timeout: kRealTimeLimitMs, polling: 50 });
        } catch (error) {
            await this.page.screenshot({ path: path.join(this.outDir, "failed.png") });
            throw new Error(`gave up waiting for ${what}: ${error.message.split("\n")[0]}`);
        }
    }

    steps() {
        return this.page.evaluate(() => Module._namako_steps());
    }

    // Opens the page (or reloads it) and waits for the game's first drawn screen; the real time
    // that took, in milliseconds.
    async open(url) {
        const opened = Date.now();
        if (url) await this.page.goto(url);
        else await this.page.reload();
        await this.waitFor("the game to start",
            () => typeof Module !== "undefined" && Module.calledRun && Module._namako_steps() > 0);
        await this.waitFor("the first screen", () => {
            const probe = document.createElement("canvas");
            probe.width = probe.height = 8;
            const context = probe.getContext("2d");
            context.drawImage(document.getElementById("canvas"), 0, 0, 8, 8);
            const pixels = context.getImageData(0, 0, 8, 8).data;
            for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) return true;
            return false;
        });
        return Date.now() - opened;
    }

    // Lets this many seconds of game time pass.
    async play(seconds) {
        const target = (await this.steps()) + Math.max(1, Math.round(seconds * 60));
        await this.waitFor(`game time ${seconds} s`, (t) => Module._namako_steps() >= t, target);
    }

    async moveTo(x, y) {
        await this.page.mouse.move(x, 480 - y);
    }

    async tap(x, y) {
        await this.moveTo(x, y);
        await this.page.mouse.down();
        await this.play(1 / 60);
        await this.page.mouse.up();
        await this.play(1 / 60);
    }

    // A finger moved from one point to the other over this much game time, one move a step.
    async drag(x1, y1, x2, y2, seconds) {
        const moves = Math.max(1, Math.round(seconds * 60));
        await this.moveTo(x1, y1);
        await this.page.mouse.down();
        for (let i = 1; i <= moves; ++i) {
            await this.play(1 / 60);
            await this.moveTo(x1 + ((x2 - x1) * i) / moves, y1 + ((y2 - y1) * i) / moves);
        }
        await this.play(1 / 60);
        await this.page.mouse.up();
    }

    // A new player's way from the splash to the hunt: the prologue skipped, the title tapped, the
    // first meeting's three lines (a tap completes one, the next goes on); `atTitle` runs on the
    // title.
    async playToTheHunt(atTitle = async () => {}) {
        await this.play(4);  // the splash (3 s), into the prologue
        await this.tap(289, 432);  // the prologue's skip control
        await this.play(2);  // the fade into the title
        await atTitle();
        await this.tap(160, 240);
        await this.play(5);
        for (let i = 0; i < 6; ++i) {
            await this.tap(160, 300);
            await this.play(0.3);
        }
        await this.play(5);
    }
}
