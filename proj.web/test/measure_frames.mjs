// Frame figures of the browser build: the real time to the first screen, the download, and the
// spacing of the browser's animation frames over a minute of the hunt (with the game steps run in
// that minute). Not a test: it prints figures.
//   node measure_frames.mjs WEB_DIR [SECONDS]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { GamePage, launchBrowser } from "./game_page.mjs";
import { serve } from "./serve.mjs";

const [webDir, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 60);
const download = Object.fromEntries(
    fs.readdirSync(webDir).filter((name) => /^namako\.(html|js|wasm|data)$/.test(name))
        .map((name) => [name, fs.statSync(path.join(webDir, name)).size]));
download.total = Object.values(download).reduce((sum, size) => sum + size, 0);

const server = await serve(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "namako-frames-profile-"));
const context = await launchBrowser(profile);
try {
    const game = new GamePage(context.pages()[0] || (await context.newPage()), os.tmpdir());
    const firstScreenMs = await game.open(`http://127.0.0.1:${server.address().port}/namako.html?lang=ja`);
    await game.playToTheHunt();
    await game.tap(160, 98);  // the first pop-up closed: the field with its stones
    await game.play(0.5);
    for (let x = 20; x <= 300; x += 60) await game.tap(x, 300);  // a few stones broken: namako about
    const figures = await game.page.evaluate((milliseconds) => new Promise((resolve) => {
        const times = [];
        const stepsBefore = Module._namako_steps();
        const frame = (time) => {
            times.push(time);
            if (time - times[0] < milliseconds) requestAnimationFrame(frame);
            else {
                const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
                const at = (share) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * share))];
                resolve({
                    frames: gaps.length,
                    meanMs: +(gaps.reduce((s, g) => s + g, 0) / gaps.length).toFixed(2),
                    medianMs: +at(0.5).toFixed(2), p95Ms: +at(0.95).toFixed(2), p99Ms: +at(0.99).toFixed(2),
                    maxMs: +gaps[gaps.length - 1].toFixed(2),
                    over20Ms: gaps.filter((g) => g > 20).length,
                    gameSteps: Module._namako_steps() - stepsBefore,
                });
            }
        };
        requestAnimationFrame(frame);
    }), seconds * 1000);
    console.log(JSON.stringify({ firstScreenMs, downloadBytes: download, huntFrames: { seconds, ...figures } }));
} finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
