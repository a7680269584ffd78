// Plays the browser build in Debian's Chromium from an empty profile, as a new player would:
// splash, prologue (skipped), title, first meeting, hunt; breaks the stones, flicks the namako
// into the bucket, goes home (the hunt writes its catches), reloads the page and finds the catch
// in the encyclopedia's save; there Escape and the browser's back button are the back key. The
// title must look like the headless desktop build's title (the same pixels within a small
// tolerance), and the page must log no console error.
//   node browser_test.mjs WEB_DIR TITLE_REFERENCE.png OUT_DIR
// Times are game time: the page counts the game's 1/60 s steps, so a slow machine plays slower,
// never differently.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { GamePage, launchBrowser } from "./game_page.mjs";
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
const kSaveFile = "/data/com.namakogame.app.ZukanItem.svd";

const consoleErrors = [];
const figures = {};

// The share of the canvas's pixels that match no pixel of the reference nearby.
async function mismatchWithReference(page) {
    return page.evaluate(async ({ tolerance, neighbourhood }) => {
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
        const shown = pixelsOf(document.getElementById("canvas")), wanted = pixelsOf(reference);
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

const readSave = (game) =>
    game.page.evaluate((file) => (FS.analyzePath(file).exists ? FS.readFile(file, { encoding: "utf8" }) : ""), kSaveFile);

async function main() {
    const server = await serve(webDir, { "/reference/title.png": referencePath });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "namako-browser-profile-"));
    const context = await launchBrowser(profile);
    try {
        const page = context.pages()[0] || (await context.newPage());
        page.on("console", (message) => {
            if (message.type() === "error") consoleErrors.push(message.text());
        });
        page.on("pageerror", (error) => consoleErrors.push(`uncaught: ${error.message}`));
        const game = new GamePage(page, outDir);

        figures.firstScreenMs = await game.open(`http://127.0.0.1:${server.address().port}/namako.html?lang=ja`);
        await game.playToTheHunt(async () => {
            await page.screenshot({ path: path.join(outDir, "title.png") });
            const mismatch = await mismatchWithReference(page);
            figures.titleMismatchPercent = +(mismatch * 100).toFixed(3);
            if (mismatch > kMismatchedShare)
                throw new Error(`the title differs from the desktop's in ${figures.titleMismatchPercent} % of its pixels`);
        });
        await page.screenshot({ path: path.join(outDir, "hunt.png") });
        await game.tap(160, 98);  // the first pop-up's close button
        await game.play(0.5);
        for (let y = 190; y <= 430; y += 30)  // every stone broken
            for (let x = 20; x <= 300; x += 30) await game.tap(x, y);
        await game.play(0.7);
        for (let pass = 0; pass < 2; ++pass)  // every namako flicked into the bucket
            for (let y = 200; y <= 460; y += 20) await game.drag(5, y, 315, y, 0.2);
        await game.play(2);
        await page.screenshot({ path: path.join(outDir, "caught.png") });
        await game.tap(160, 98);  // the second pop-up's close button
        await game.play(0.5);
        await game.tap(32, 74);  // home: leaving the hunt writes its catches
        await game.waitFor("the catches stored in the browser",
            (file) => FS.analyzePath(file).exists && Module.namakoStoredCount > 0 && Module.namakoStoreIdle(), kSaveFile);
        const written = await readSave(game);

        await game.open();  // reloaded: the data folder comes back from IndexedDB alone
        const reloaded = await readSave(game);
        const caught = /<key>ZukanID_0<\/key>\s*<string>(\d+)<\/string>/.exec(reloaded);
        if (!caught || Number(caught[1]) <= 0)
            throw new Error(`no catch of the first kind in the save after the reload: ${reloaded.slice(0, 400)}`);
        if (reloaded !== written) throw new Error("the save after the reload is not the one the game wrote");
        figures.caughtAfterReload = Number(caught[1]);

        // A later start opens the title after the splash. Escape is the back key there: the
        // host's exit prompt covers the title; the browser's back button is the back key too and
        // closes the prompt again.
        await game.play(5);
        await page.screenshot({ path: path.join(outDir, "title-again.png") });
        const titleAgain = await mismatchWithReference(page);
        if (titleAgain > kMismatchedShare) throw new Error(`a later start shows no title (${titleAgain * 100} % differ)`);
        await page.keyboard.press("Escape");
        await game.play(0.5);
        await page.screenshot({ path: path.join(outDir, "exit-prompt.png") });
        const prompt = await mismatchWithReference(page);
        if (prompt < 0.05) throw new Error(`Escape brought no prompt over the title (${prompt * 100} % differ)`);
        await page.evaluate(() => history.back());
        await game.play(0.5);
        const closed = await mismatchWithReference(page);
        if (closed > kMismatchedShare) throw new Error(`the browser's back left the prompt open (${closed * 100} % differ)`);
    } finally {
        await context.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    if (consoleErrors.length) throw new Error(`console errors:\n  ${consoleErrors.join("\n  ")}`);
    console.log(`browser test passed: ${JSON.stringify(figures)}`);
}

main().catch((error) => {
    console.error(`browser test failed: ${error.message}`);
    if (consoleErrors.length) console.error(`console errors:\n  ${consoleErrors.join("\n  ")}`);
    process.exit(1);
});
