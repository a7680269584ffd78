// A static file server on the loopback address for the browser build (a free port), with extra
// files mapped to fixed addresses. Only files inside the served folder are answered.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
};

export function serve(folder, extras = {}, port = 0) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const address = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = extras[address] || path.join(root, path.normalize(address));
        if (!extras[address] && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, contents) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
            response.end(contents);
        });
    });
    return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}
