// The results page in the system Chromium, against a live headless publisher
// of the demo competition, served over loopback.
//
//   node tests/web/page.test.mjs [--screenshots DIR]
//
// Environment (set by CTest): FEEDSMITH_TEST_DB (folder holding the test cluster's
// "port"), FEEDSMITH_PUBLISH (the headless publisher), FEEDSMITH_SOURCE_DIR.
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";

const source = process.env.FEEDSMITH_SOURCE_DIR;
const publish = process.env.FEEDSMITH_PUBLISH;
const dbPort = fs.readFileSync(path.join(process.env.FEEDSMITH_TEST_DB, "port"), "utf8").trim();
const screenshots = process.argv.includes("--screenshots")
    ? path.resolve(process.argv[process.argv.indexOf("--screenshots") + 1]) : "";

const pollSeconds = 1;
const scriptName = '<script>window.injected = 1</script><img src="x" onerror="window.injected = 2">Felix Oberhauser';

// The administrator of the test cluster (scripts/pgcluster.sh).
function sql(statements) {
    execFileSync("psql", ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", dbPort, "-U", "postgres",
        "-d", "velodrix", "-c", statements], { env: { ...process.env, PGPASSWORD: "kqT#w58Z" }, stdio: "pipe" });
}

function loadDemo() {
    sql("DO $$ DECLARE t text; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' LOOP " +
        "EXECUTE 'TRUNCATE TABLE ' || quote_ident(t) || ' RESTART IDENTITY CASCADE'; END LOOP; END $$;");
    execFileSync("psql", ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", dbPort, "-U", "postgres",
        "-d", "velodrix", "-1", "-f", path.join(source, "db/demo.sql")],
        { env: { ...process.env, PGPASSWORD: "kqT#w58Z" }, stdio: "pipe" });
}

async function until(what, condition, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const value = await condition();
        if (value) return value;
        if (Date.now() > deadline) throw new Error("timed out waiting for " + what);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".json": "application/json", ".png": "image/png" };

// A plain static server of the output folder, on loopback only.
function serve(folder) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname).replace(/^\/+/, "");
        const file = path.join(folder, name);
        if (!file.startsWith(folder + path.sep)) {
            response.writeHead(404).end();
            return;
        }
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
            response.end(body);
        });
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Everything that could reach beyond this machine is off; the dead proxy on a
// loopback port catches any request to another host that slips through.
function chromiumArgs(profile) {
    return ["--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-sync",
        "--disable-component-update", "--disable-background-networking", "--disable-default-apps",
        "--disable-extensions", "--disable-domain-reliability", "--disable-client-side-phishing-detection",
        "--disable-breakpad", "--disable-crash-reporter", "--no-pings", "--metrics-recording-only",
        "--safebrowsing-disable-auto-update", "--disable-dev-shm-usage", "--disable-gpu", "--hide-scrollbars",
        "--disable-features=Translate,OptimizationHints,MediaRouter,DialMediaRouteProvider," +
        "AutofillServerCommunication,CertificateTransparencyComponentUpdater",
        "--proxy-server=http://127.0.0.1:9", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--user-data-dir=" + profile, "--lang=en-GB"];
}

function chromiumBinary() {
    // The program itself, without the distribution's wrapper and its service keys.
    return fs.existsSync("/usr/lib/chromium/chromium") ? "/usr/lib/chromium/chromium" : "chromium";
}

describe("results page", () => {
    let work;
    let out;
    let publisher;
    let server;
    let origin;
    let browser;
    let page;
    const problems = [];
    const requests = [];

    before(async () => {
        loadDemo();
        sql("UPDATE competitors SET displayname = '" + scriptName.replace(/'/g, "''") + "' WHERE id = 12");
        work = fs.mkdtempSync(path.join(os.tmpdir(), "feedsmith-web-"));
        out = path.join(work, "out");
        publisher = spawn(publish, ["--competition", "1", "--out", out, "--json", "--web", "--poll-ms", "300",
            "--db-host", "127.0.0.1", "--db-port", dbPort, "--db-user", "velodrix", "--db-password", "velodrix"],
            { stdio: ["ignore", "ignore", "inherit"] });
        await until("the first documents", () => fs.existsSync(path.join(out, "teampointslist_version.json")));
        for (const name of ["index.html", "app.js", "style.css"])
            assert.deepEqual(fs.readFileSync(path.join(out, name)), fs.readFileSync(path.join(source, "web", name)));
        server = await serve(out);
        origin = "http://127.0.0.1:" + server.address().port;

        browser = await puppeteer.launch({
            executablePath: chromiumBinary(), headless: true, ignoreDefaultArgs: true, pipe: true,
            args: chromiumArgs(path.join(work, "profile"))
        });
        page = await browser.newPage();
        page.on("console", (message) => {
            if (message.type() === "error" || message.type() === "warn") problems.push(message.text());
        });
        page.on("pageerror", (error) => problems.push(error.message));
        page.on("requestfailed", (request) => problems.push("failed " + request.url()));
        page.on("request", (request) => requests.push(request.url()));
    });

    after(async () => {
        if (browser) await browser.close();
        if (server) server.close();
        if (publisher) {
            publisher.kill("SIGTERM");
            await new Promise((resolve) => publisher.exitCode !== null ? resolve() : publisher.once("exit", resolve));
        }
        if (work) fs.rmSync(work, { recursive: true, force: true });
    });

    const readDocument = (name) => JSON.parse(fs.readFileSync(path.join(out, name), "utf8"))[0];
    const open = async (hash, width = 1280) => {
        await page.setViewport({ width: width, height: 900 });
        await page.goto(origin + "/index.html?poll=" + pollSeconds + hash);
    };

    test("the home view lists the competition and its events", async () => {
        await open("");
        const competition = readDocument("menu.json").competitions[0];
        await page.waitForFunction((name) => document.querySelector("main h1")?.textContent === name, {},
            competition.name);
        const text = await page.$eval("main", (main) => main.textContent);
        assert.ok(text.includes(competition.location));
        const links = await page.$$eval("main a[href^='#/event/']", (all) => all.map((a) => a.getAttribute("href")));
        for (const event of competition.events) assert.ok(links.includes("#/event/" + event.id), event.name);
        // A 24-hour clock, like the feed's times.
        await page.waitForFunction(() => /^Updated at \d\d:\d\d:\d\d$/.test(document.getElementById("status").textContent));
    });

    test("the feed runs as a ticker on the home view", async () => {
        sql("INSERT INTO whatishappening (type, data, since) VALUES " +
            "('Lensgate Results', '11;Verspringen vijfkamp, tussenstand', now() - interval '1 second'), " +
            "('announcement', 'De 800m van de vijfkamp start om 12:40', now())");
        // Newest first, the earlier entries of the demo after them.
        const items = await until("the feed", () => page.$$eval(".feed li", (all) => all.length && all.map((li) => ({
            text: li.textContent, link: li.querySelector("a")?.getAttribute("href") ?? null
        }))));
        assert.ok(items.length >= 2);
        assert.match(items[0].text, /De 800m van de vijfkamp start om 12:40$/);
        assert.equal(items[0].link, null);
        // Event 6, round 10 of heat 11: the entry leads to the round.
        assert.match(items[1].text, /Verspringen vijfkamp, tussenstand$/);
        assert.equal(items[1].link, "#/event/6/round/10");
        if (screenshots) {
            await page.screenshot({ path: path.join(screenshots, "web-home.png"), fullPage: true });
            await open("", 360);
            await page.waitForSelector(".feed li");
            await page.screenshot({ path: path.join(screenshots, "web-home-phone.png"), fullPage: true });
        }
    });

    // The text of Joris Valkema's result in the 100m final, as the document has it.
    function finalResult() {
        const heat = readDocument("1_list.json").rounds.find((round) => round.id === 2).heats[0];
        const joris = heat.participations.find((p) => p.participants[0].competitor.displayname === "Joris Valkema");
        return joris.results.find((result) => result.bestresult).value;
    }

    const shownResult = () => page.evaluate(() => {
        const row = Array.from(document.querySelectorAll("#round-2 tbody tr"))
            .find((tr) => tr.textContent.includes("Joris Valkema"));
        return row ? row.querySelector("td.result").firstChild.textContent : null;
    });

    test("an event's address shows an athlete's result as the document writes it", async () => {
        await open("#/event/1");
        const expected = finalResult();
        assert.equal(expected, "10.48");
        await until("the final", async () => (await shownResult()) === expected, 10000);
        if (screenshots) {
            await page.screenshot({ path: path.join(screenshots, "web-event.png"), fullPage: true });
            await open("#/event/1", 360);
            await until("the final", async () => (await shownResult()) === expected, 10000);
            await page.screenshot({ path: path.join(screenshots, "web-event-phone.png"), fullPage: true });
        }
    });

    test("a changed result shows within two polls, without a reload, at the same place", async () => {
        await open("#/event/1/round/2", 1280);
        await page.setViewport({ width: 1280, height: 300 });
        await until("the final", async () => (await shownResult()) === "10.48", 10000);
        await page.evaluate(() => { window.sameDocument = true; window.scrollTo(0, 120); });
        const scrolled = await page.evaluate(() => window.scrollY);
        assert.ok(scrolled > 0);

        const version = path.join(out, "1_version.json");
        const before = fs.readFileSync(version, "utf8");
        sql("UPDATE results SET value = 10.31 WHERE id = 9; INSERT INTO log (\"table\", table_id, parent_id) " +
            "SELECT 'results', id, participation FROM results WHERE id = 9");
        await until("the rewritten event", () => fs.readFileSync(version, "utf8") !== before);
        const rewritten = Date.now();
        assert.equal(finalResult(), "10.31");
        await until("the new result on the page", async () => (await shownResult()) === "10.31", 10000);
        const delay = Date.now() - rewritten;
        assert.ok(delay <= 2 * pollSeconds * 1000 + 500, "shown " + delay + " ms after the rewrite");
        assert.equal(await page.evaluate(() => window.sameDocument), true);
        assert.equal(await page.evaluate(() => window.scrollY), scrolled);
    });

    // One row of each kind of view, as text, against the documents.
    test("relays, jumps, combined events and team points", async () => {
        const relay = readDocument("2_list.json").rounds[0].heats[0].participations
            .find((p) => p.teamname.startsWith("Harbour"));
        const jump = readDocument("3_list.json").rounds[0].heats[0].participations
            .find((p) => p.participants[0].competitor.displayname === "Lieke Zandvliet");
        const combined = readDocument("6_list.json").rounds.find((r) => r.combinedTotal).participations
            .find((p) => p.displayname === "Demi Reitsma");
        const team = readDocument("teampointslist.json").teampointslist
            .find((t) => t.competitionteam.code === "KES-M").competitionteam;
        const cases = [
            // The document writes the team name's "&" as "&amp;"; readers see "&".
            ["#/event/2", "Harbour & Polder AC", ["49.30", "YC", "W"]],
            ["#/event/3", "Lieke Zandvliet", [jump.results.find((r) => r.bestresult).metavalue, "1.68 XO",
                "Jump-off 2: 1.68 O"]],
            ["#/event/6/round/0", "Demi Reitsma", ["950", "14.20",
                String(combined.roundsCombined.find((r) => r.combinedeventstotal).totalpoints)]],
            ["#/teampoints", "AV Kestrel", [team.points_total, team.medals_total]]
        ];
        assert.equal(relay.teamname, "Harbour &amp; Polder AC");
        for (const [hash, name, texts] of cases) {
            await open(hash);
            const cells = await until(hash, () => page.evaluate((wanted) => {
                const row = Array.from(document.querySelectorAll("main tbody tr"))
                    .find((tr) => tr.querySelector(".name")?.textContent === wanted);
                return row && Array.from(row.cells, (cell) => cell.textContent);
            }, name), 10000);
            for (const text of texts)
                assert.ok(cells.some((cell) => cell.includes(text)), hash + ": " + text + " in " + cells.join(" | "));
        }
    });

    test("fits a 360 px phone: names wrap, lane and attempts stay, wide tables scroll in a frame", async () => {
        const overflowing = () => page.$$eval("main td", (cells) => cells
            .filter((cell) => cell.scrollWidth > cell.clientWidth + 1).map((cell) => cell.textContent));
        const headers = () => page.$$eval("main th", (all) => all
            .filter((th) => th.offsetParent !== null).map((th) => th.textContent));
        await open("", 360);
        await page.waitForSelector("table.schedule td a");
        assert.deepEqual(await overflowing(), []);
        // The round column gives its room to the event's name; the round shows under it.
        assert.ok(await page.$$eval("table.schedule a.narrow", (all) => all.some((a) => a.offsetParent !== null)));
        await open("#/event/1/round/1", 360);
        await page.waitForSelector("#round-1 tbody tr");
        assert.ok((await headers()).includes("Lane"));
        // The heats' info "Serie 1" names the heat already.
        assert.deepEqual(await page.$$eval("#round-1 h3", (all) => all.map((h) => h.firstChild.textContent)),
            ["Heat 1", "Heat 2"]);
        await open("#/event/3", 360);
        await page.waitForSelector("main td.attempts");
        assert.ok((await headers()).includes("Attempts"));
        await open("#/event/6/round/0", 360);
        await page.waitForSelector("main tbody tr");
        const frame = await page.$eval("main .table-frame", (f) => ({
            scrolls: f.classList.contains("scrolls"), hint: f.querySelector(".scroll-hint").offsetParent !== null,
            page: document.documentElement.scrollWidth
        }));
        assert.deepEqual(frame, { scrolls: true, hint: true, page: 360 });
        await open("#/event/6/round/0", 1280);
        await page.waitForSelector("main tbody tr");
        assert.equal(await page.$eval("main .scroll-hint", (hint) => hint.offsetParent), null);
    });

    test("opened from disk, the page says it must be served over HTTP", async () => {
        const local = await browser.newPage();
        await local.goto("file://" + path.join(out, "index.html"));
        const text = await local.$eval("main", (main) => main.textContent);
        assert.match(text, /over HTTP/);
        await local.close();
    });

    test("a name with markup shows as text", async () => {
        await open("#/event/5");
        const names = await until("the shot put", () => page.$$eval("main td .name", (all) => all.length &&
            all.map((name) => name.textContent)));
        assert.ok(names.includes(scriptName), names.join(" | "));
        assert.equal(await page.evaluate(() => window.injected), undefined);
        assert.equal(await page.$$eval("main script, main img", (all) => all.length), 0);
    });

    test("labels follow the browser's language", async () => {
        const dutch = await browser.newPage();
        await dutch.evaluateOnNewDocument(() => {
            Object.defineProperty(navigator, "languages", { get: () => ["nl-BE", "nl", "en"] });
        });
        await dutch.goto(origin + "/index.html?poll=" + pollSeconds);
        await dutch.waitForFunction(() => document.querySelector("main h2#schedule")?.textContent === "Programma");
        assert.equal(await dutch.$eval("html", (html) => html.lang), "nl");
        // The feed's kinds too; a kind the page does not know stays as written.
        const tags = await dutch.$$eval(".feed .tag", (all) => all.map((tag) => tag.textContent));
        assert.ok(tags.includes("Mededeling") && !tags.includes("announcement"), tags.join(" | "));
        await dutch.close();
    });

    test("no console errors and no request to another host", () => {
        assert.deepEqual(problems, []);
        assert.ok(requests.length > 0);
        for (const url of requests) assert.equal(new URL(url).origin, origin, url);
    });

    test("says when the server cannot be reached, and recovers", async () => {
        await open("#/event/1/round/2");
        await page.waitForFunction(() => /^Updated/.test(document.getElementById("status").textContent));
        await new Promise((resolve) => { server.close(); server.closeAllConnections(); resolve(); });
        await page.waitForFunction(() => document.getElementById("status").classList.contains("offline"),
            { timeout: 3 * pollSeconds * 1000 + 2000 });
        assert.equal(await shownResult(), "10.31");
        server = await new Promise((resolve) => {
            const again = http.createServer(server.listeners("request")[0]);
            again.listen(Number(new URL(origin).port), "127.0.0.1", () => resolve(again));
        });
        await page.waitForFunction(() => !document.getElementById("status").classList.contains("offline"),
            { timeout: 3 * pollSeconds * 1000 + 2000 });
    });

    test("a document is read once per version change", async () => {
        const reads = (name) => requests.filter((url) => new URL(url).pathname === "/" + name).length;
        await open("#/event/1/round/2");
        await until("the final", async () => (await shownResult()) === "10.31", 10000);
        const polls = async (count) => {
            const from = reads("1_version.json");
            await until(count + " polls", () => reads("1_version.json") >= from + count, (count + 2) * pollSeconds * 1000);
        };
        const loaded = reads("1_list.json");
        await polls(3);
        assert.equal(reads("1_list.json"), loaded, "read again without a new version");

        const version = path.join(out, "1_version.json");
        const before = fs.readFileSync(version, "utf8");
        sql("UPDATE results SET value = 10.27 WHERE id = 9; INSERT INTO log (\"table\", table_id, parent_id) " +
            "SELECT 'results', id, participation FROM results WHERE id = 9");
        await until("the rewritten event", () => fs.readFileSync(version, "utf8") !== before);
        await until("the new result on the page", async () => (await shownResult()) === "10.27", 10000);
        await polls(3);
        assert.equal(reads("1_list.json"), loaded + 1);
    });
});
