// Plays the browser build in Debian's Chromium from an empty profile, as a new player would:
// splash, prologue (skipped), title, first meeting, hunt; breaks the stones, flicks the namako
// into the bucket, goes home (the hunt writes its catches), reloads the page and finds the catch
// in the encyclopedia's save. The title must look like the headless desktop build's title (the
// same pixels within a small tolerance), and the page must log no console error.
//   node browser_test.mjs WEB_DIR TITLE_REFERENCE.png OUT_DIR
// Times are game time: the page counts the game's 1/60 s steps, so a slow machine plays slower,
// never differently. Every wait has a generous real-time limit.
import { chromium } from "playwright-core";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "./serve.mjs";

const [webDir, referencePath, outDir] = process.argv.slice(2);
if (!webDir || !referencePath || !outDir) {
    console.error("usage: node browser_test.mjs WEB_DIR TITLE_REFERENCE.png OUT_DIR");
    process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// A pixel of the canvas matches when a pixel of the reference at most kNeighbourhood pixels
// away differs in no channel by more than kChannelTolerance (WebGL and the desktop's software
// renderer round positions, blending and filtering differently: edges move by a pixel or two)…
const kChannelTolerance = 32;
const kNeighbourhood = 2;
// … and the title matches when at most this share of its pixels do not.
const kMismatchedShare = 0.005;
const kRealTimeLimitMs = 180_000;
const kSaveFile = "/data/com.namakogame.app.ZukanItem.svd";

const chromiumPath = process.env.NAMAKO_CHROMIUM || findOnPath("chromium");
const consoleErrors = [];
const timings = {};

function findOnPath(name) {
    for (const folder of (process.env.PATH || "").split(path.delimiter)) {
        const candidate = path.join(folder, name);
        if (fs.existsSync(candidate)) return candidate;
    }
    throw new Error(`no ${name} on PATH (NAMAKO_CHROMIUM names another)`);
}

async function waitFor(page, what, predicate, argument) {
    try {
        await page.waitForFunction(predicate, argument, { timeout: kRealTimeLimitMs, polling: 50 });
    } catch (error) {
        await page.screenshot({ path: path.join(outDir, "failed.png") });
        throw new Error(`gave up waiting for ${what}: ${error.message.split("\n")[0]}`);
    }
}

const steps = (page) => page.evaluate(() => Module._namako_steps());

// Waits for this many seconds of game time.
async function play(page, seconds) {
    const target = (await steps(page)) + Math.round(seconds * 60);
    await waitFor(page, `game time ${seconds} s`, (t) => Module._namako_steps() >= t, target);
}

// Design points (320 × 480, origin bottom left) to page points: the viewport is the design area.
const at = (x, y) => [x, 480 - y];

async function tap(page, x, y) {
    const [px, py] = at(x, y);
    await page.mouse.move(px, py);
    await page.mouse.down();
    await play(page, 1 / 60);
    await page.mouse.up();
    await play(page, 1 / 60);
}

async function drag(page, x1, y1, x2, y2, seconds) {
    const moves = Math.max(1, Math.round(seconds * 60));
    const [sx, sy] = at(x1, y1);
    await page.mouse.move(sx, sy);
    await page.mouse.down();
    for (let i = 1; i <= moves; ++i) {
        await play(page, 1 / 60);
        const [px, py] = at(x1 + ((x2 - x1) * i) / moves, y1 + ((y2 - y1) * i) / moves);
        await page.mouse.move(px, py);
    }
    await play(page, 1 / 60);
    await page.mouse.up();
}

// The share of the canvas's pixels that differ from the reference picture beyond the tolerance.
async function mismatchWithReference(page) {
    return page.evaluate(async ({ tolerance, neighbourhood }) => {
        const canvas = document.getElementById("canvas");
        const reference = await new Promise((resolve, reject) => {
            const image = new Image();
            image.onload = () => resolve(image);
            image.onerror = () => reject(new Error("the reference picture did not load"));
            image.src = "/reference/title.png";
        });
        const width = reference.width, height = reference.height;
        const pixelsOf = (source) => {
            const scratch = document.createElement("canvas");
            scratch.width = width;
            scratch.height = height;
            const context = scratch.getContext("2d");
            context.drawImage(source, 0, 0, width, height);
            return context.getImageData(0, 0, width, height).data;
        };
        const shown = pixelsOf(canvas), wanted = pixelsOf(reference);
        const close = (i, j) => Math.abs(shown[i] - wanted[j]) <= tolerance &&
            Math.abs(shown[i + 1] - wanted[j + 1]) <= tolerance && Math.abs(shown[i + 2] - wanted[j + 2]) <= tolerance;
        let mismatched = 0;
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const i = (y * width + x) * 4;
                let found = close(i, i);
                for (let dy = -neighbourhood; dy <= neighbourhood && !found; ++dy) {
                    for (let dx = -neighbourhood; dx <= neighbourhood && !found; ++dx) {
                        const rx = x + dx, ry = y + dy;
                        if (rx >= 0 && ry >= 0 && rx < width && ry < height) found = close(i, (ry * width + rx) * 4);
                    }
                }
                if (!found) ++mismatched;
            }
        }
        return mismatched / (width * height);
    }, { tolerance: kChannelTolerance, neighbourhood: kNeighbourhood });
}

async function openGame(page, url) {
    const opened = Date.now();
    await page.goto(url);
    await waitFor(page, "the game to start", () => typeof Module !== "undefined" && Module.calledRun && Module._namako_steps() > 0);
    // The first screen: the canvas no longer black.
    await waitFor(page, "the first screen", () => {
        const canvas = document.getElementById("canvas");
        const probe = document.createElement("canvas");
        probe.width = probe.height = 8;
        const context = probe.getContext("2d");
        context.drawImage(canvas, 0, 0, 8, 8);
        const pixels = context.getImageData(0, 0, 8, 8).data;
        for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) return true;
        return false;
    });
    return Date.now() - opened;
}

async function main() {
    const server = await serve(webDir, { "/reference/title.png": referencePath });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "namako-browser-profile-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumPath,
        headless: true,
        viewport: { width: 320, height: 480 },
        deviceScaleFactor: 2,
        locale: "ja-JP",
        args: [
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required",
        ],
    });
    try {
        const page = context.pages()[0] || (await context.newPage());
        page.on("console", (message) => {
            if (message.type() === "error") consoleErrors.push(message.text());
        });
        page.on("pageerror", (error) => consoleErrors.push(`uncaught: ${error.message}`));
        const url = `http://127.0.0.1:${server.address().port}/namako.html?lang=ja`;

        timings.firstScreenMs = await openGame(page, url);
        await play(page, 4);  // the splash (3 s), into the prologue
        await tap(page, 289, 432);  // the prologue's skip control
        await play(page, 2);  // the fade into the title
        await page.screenshot({ path: path.join(outDir, "title.png") });
        const mismatch = await mismatchWithReference(page);
        if (mismatch > kMismatchedShare)
            throw new Error(`the title differs from the desktop's in ${(mismatch * 100).toFixed(2)} % of its pixels`);
        timings.titleMismatchPercent = +(mismatch * 100).toFixed(3);

        await tap(page, 160, 240);  // the title leads to the first meeting
        await play(page, 5);
        for (let i = 0; i < 6; ++i) {  // three lines: a tap completes one, the next goes on
            await tap(page, 160, 300);
            await play(page, 0.3);
        }
        await play(page, 5);
        await page.screenshot({ path: path.join(outDir, "hunt.png") });
        await tap(page, 160, 98);  // the first pop-up's close button
        await play(page, 0.5);
        for (let y = 190; y <= 430; y += 30)  // every stone broken
            for (let x = 20; x <= 300; x += 30) await tap(page, x, y);
        await play(page, 0.7);
        for (let pass = 0; pass < 2; ++pass)  // every namako flicked into the bucket
            for (let y = 200; y <= 460; y += 20) await drag(page, 5, y, 315, y, 0.2);
        await play(page, 2);
        await page.screenshot({ path: path.join(outDir, "caught.png") });
        await tap(page, 160, 98);  // the second pop-up's close button
        await play(page, 0.5);
        await tap(page, 32, 74);  // home: leaving the hunt writes its catches
        await waitFor(page, "the catches stored in the browser",
            (file) => FS.analyzePath(file).exists && Module.namakoStoredCount > 0 && Module.namakoStoreIdle(), kSaveFile);
        const before = await page.evaluate((file) => FS.readFile(file, { encoding: "utf8" }), kSaveFile);

        await page.reload();
        await waitFor(page, "the game to start again", () => typeof Module !== "undefined" && Module.calledRun && Module._namako_steps() > 0);
        const after = await page.evaluate((file) => (FS.analyzePath(file).exists ? FS.readFile(file, { encoding: "utf8" }) : ""), kSaveFile);
        const caught = /<key>ZukanID_0<\/key>\s*<string>(\d+)<\/string>/.exec(after);
        if (!caught || Number(caught[1]) <= 0) throw new Error(`no catch of the first kind in the save after the reload: ${after.slice(0, 400)}`);
        if (after !== before) throw new Error("the save after the reload is not the one the game wrote");
        timings.caughtAfterReload = Number(caught[1]);
        await play(page, 1);
        await page.screenshot({ path: path.join(outDir, "after-reload.png") });
    } finally {
        await context.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    if (consoleErrors.length) throw new Error(`console errors:\n  ${consoleErrors.join("\n  ")}`);
    console.log(`browser test passed: ${JSON.stringify(timings)}`);
}

main().catch((error) => {
    console.error(`browser test failed: ${error.message}`);
    if (consoleErrors.length) console.error(`console errors:\n  ${consoleErrors.join("\n  ")}`);
    process.exit(1);
});
