// Live results from the JSON documents beside this page. Only the small version
// files are polled; a document is fetched again only when its version changed.
// Texts from the documents are always inserted as text, never as markup.
(function () {
    "use strict";

    const labels = {
        en: {
            schedule: "Schedule", teamPoints: "Team points", happening: "What is happening",
            updated: "Updated at {0}", offline: "Cannot reach the server, retrying…", loading: "Loading…",
            notFound: "This page does not exist (yet).", time: "Time", event: "Event", round: "Round",
            status: "Status", scheduled: "Scheduled", running: "In progress", official: "Official",
            heat: "Heat {0}", place: "Pl.", lane: "Lane", order: "Order", bib: "Bib", name: "Name",
            result: "Result", wind: "Wind", reaction: "Reaction", qualified: "Q", attempts: "Attempts",
            points: "Points", total: "Total", standings: "Standings", info: "Info", photoFinish: "Photo finish",
            pb: "PB", pbTitle: "Personal best", sb: "SB", sbTitle: "Season best", bestBefore: "Best before: {0}",
            notSeeded: "Not yet seeded", noRounds: "No rounds yet.", unscheduled: "Not scheduled",
            nothingYet: "Nothing to report yet.", rank: "Rank", team: "Team", medals: "Medals",
            outOfCompetition: "OC", outOfCompetitionTitle: "Out of competition", heights: "Heights",
            jumpOff: "Jump-off", rounds: "Rounds", officialAt: "official {0}", results: "Results",
            next: "Next", noCompetition: "No competition published yet.", announcement: "Announcement",
            scrollHint: "Swipe sideways for more columns →",
            overHttp: "This page reads its results over HTTP: open it through a web server (its address starts with http://), not as a file."
        },
        nl: {
            schedule: "Programma", teamPoints: "Ploegenklassement", happening: "Nu bezig",
            updated: "Bijgewerkt om {0}", offline: "Server niet bereikbaar, nieuwe poging…", loading: "Laden…",
            notFound: "Deze pagina bestaat (nog) niet.", time: "Tijd", event: "Onderdeel", round: "Ronde",
            status: "Status", scheduled: "Gepland", running: "Bezig", official: "Officieel",
            heat: "Serie {0}", place: "Pl.", lane: "Baan", order: "Volgorde", bib: "Nr.", name: "Naam",
            result: "Prestatie", wind: "Wind", reaction: "Reactie", qualified: "Q", attempts: "Pogingen",
            points: "Punten", total: "Totaal", standings: "Klassement", info: "Info", photoFinish: "Finishfoto",
            pb: "PR", pbTitle: "Persoonlijk record", sb: "SB", sbTitle: "Seizoensbeste", bestBefore: "Beste tot nu: {0}",
            notSeeded: "Nog niet ingedeeld", noRounds: "Nog geen rondes.", unscheduled: "Niet ingepland",
            nothingYet: "Nog niets te melden.", rank: "Plaats", team: "Ploeg", medals: "Medailles",
            outOfCompetition: "BM", outOfCompetitionTitle: "Buiten mededinging", heights: "Hoogtes",
            jumpOff: "Barrage", rounds: "Rondes", officialAt: "officieel {0}", results: "Uitslag",
            next: "Volgende", noCompetition: "Nog geen wedstrijd gepubliceerd.", announcement: "Mededeling",
            scrollHint: "Veeg opzij voor meer kolommen →",
            overHttp: "Deze pagina leest haar uitslagen via HTTP: open haar via een webserver (het adres begint met http://), niet als bestand."
        },
        fr: {
            schedule: "Programme", teamPoints: "Classement par équipes", happening: "En direct",
            updated: "Mis à jour à {0}", offline: "Serveur injoignable, nouvel essai…", loading: "Chargement…",
            notFound: "Cette page n'existe pas (encore).", time: "Heure", event: "Épreuve", round: "Tour",
            status: "Statut", scheduled: "Prévu", running: "En cours", official: "Officiel",
            heat: "Série {0}", place: "Pl.", lane: "Couloir", order: "Ordre", bib: "Dossard", name: "Nom",
            result: "Résultat", wind: "Vent", reaction: "Réaction", qualified: "Q", attempts: "Essais",
            points: "Points", total: "Total", standings: "Classement", info: "Info", photoFinish: "Photo-finish",
            pb: "RP", pbTitle: "Record personnel", sb: "MPS", sbTitle: "Meilleure performance de la saison",
            bestBefore: "Meilleure avant : {0}", notSeeded: "Pas encore répartis", noRounds: "Pas encore de tours.",
            unscheduled: "Hors programme", nothingYet: "Rien à signaler pour l'instant.", rank: "Rang",
            team: "Équipe", medals: "Médailles", outOfCompetition: "HC", outOfCompetitionTitle: "Hors concours",
            heights: "Hauteurs", jumpOff: "Barrage", rounds: "Tours", officialAt: "officiel {0}",
            results: "Résultats", next: "À suivre", noCompetition: "Aucune compétition publiée.",
            announcement: "Annonce", scrollHint: "Glissez de côté pour plus de colonnes →",
            overHttp: "Cette page lit ses résultats par HTTP : ouvrez-la par un serveur web (son adresse commence par http://), pas comme fichier."
        }
    };

    const language = (navigator.languages || [navigator.language || "en"])
        .map(function (tag) { return String(tag).slice(0, 2).toLowerCase(); })
        .find(function (code) { return labels[code]; }) || "en";
    const words = labels[language];

    function t(key) {
        const text = words[key];
        const values = Array.prototype.slice.call(arguments, 1);
        return text.replace(/\{(\d)\}/g, function (_, i) { return values[Number(i)]; });
    }

    // ?poll=SECONDS sets how often the version files are read.
    const pollSeconds = (function () {
        const value = Number(new URLSearchParams(location.search).get("poll"));
        return value >= 0.5 ? value : 5;
    })();

    // ---- documents ----

    // key -> { stamp, text, data }; data null when the document is missing
    const documents = new Map();
    const state = { online: true, updated: null };

    function sourceOf(key) {
        if (key === "menu") return { list: "menu.json", version: "menu_version.json" };
        if (key === "feed") return { list: "whatishappening_list.json", version: "whatishappening_version.json" };
        if (key === "teampoints") return { list: "teampointslist.json", version: "teampointslist_version.json" };
        const id = key.slice("event".length);
        return { list: id + "_list.json", version: id + "_version.json" };
    }

    class Unreadable extends Error {}

    // { text, data }, or null when the file is not there.
    async function fetchJson(url) {
        const response = await fetch(url, { cache: "no-store" });
        if (response.status === 404) return null;
        if (!response.ok) throw new Error(url + ": " + response.status);
        const text = await response.text();
        try {
            return { text: text, data: JSON.parse(text) };
        } catch (error) {
            // Caught in the middle of an upload: read it again at the next poll.
            throw new Unreadable(url);
        }
    }

    // True when the document changed. A version file reaches the server only
    // after its document, so a document is read once per new version.
    async function refresh(key) {
        const source = sourceOf(key);
        const version = await fetchJson(source.version);
        const stamp = version && Array.isArray(version.data) && version.data[0]
            ? String(version.data[0].timestamp) : null;
        const known = documents.get(key);
        if (known && known.stamp === stamp) return false;
        const list = stamp === null ? null : await fetchJson(source.list);
        const text = list ? list.text : null;
        documents.set(key, { stamp: stamp, text: text, data: list ? list.data : null });
        return !(known && known.text === text);
    }

    function data(key) {
        const entry = documents.get(key);
        return entry ? entry.data : undefined;
    }

    function keysOf(route) {
        if (route.view === "event") return ["menu", "event" + route.event];
        if (route.view === "teampoints") return ["menu", "teampoints"];
        return ["menu", "feed"];
    }

    let timer = 0;
    let polling = false;
    let pollAgain = false;

    async function poll() {
        clearTimeout(timer);
        if (polling) {
            pollAgain = true;
            return;
        }
        polling = true;
        let changed = false;
        try {
            for (const key of keysOf(currentRoute())) {
                try {
                    changed = (await refresh(key)) || changed;
                } catch (error) {
                    if (!(error instanceof Unreadable)) throw error;
                }
            }
            state.online = true;
            state.updated = new Date();
        } catch (error) {
            state.online = false;
        }
        polling = false;
        if (changed) render(false);
        showStatus();
        if (pollAgain) {
            pollAgain = false;
            poll();
        } else if (!document.hidden) {
            timer = setTimeout(poll, pollSeconds * 1000);
        }
    }

    // ---- helpers ----

    function el(tag, attributes) {
        const node = document.createElement(tag);
        for (const name in attributes || {}) {
            const value = attributes[name];
            if (value === undefined || value === null || value === false) continue;
            if (name === "class") node.className = value;
            else node.setAttribute(name, value === true ? "" : String(value));
        }
        append(node, Array.prototype.slice.call(arguments, 2));
        return node;
    }

    function append(node, children) {
        for (const child of children) {
            if (Array.isArray(child)) append(node, child);
            else if (child instanceof Node) node.appendChild(child);
            else if (child !== undefined && child !== null && child !== false && child !== "")
                node.appendChild(document.createTextNode(String(child)));
        }
    }

    // Team names come with "&" written as "&amp;"; shown as the plain character.
    function plain(text) {
        return String(text || "").replace(/&amp;/g, "&");
    }

    function hhmm(time) {
        return /^\d\d:\d\d/.test(time || "") ? time.slice(0, 5) : "";
    }

    function dayOf(isoDate) {
        const m = /^(\d{4})-(\d\d)-(\d\d)$/.exec(isoDate || "");
        return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
    }

    function formatDay(date, withWeekday) {
        if (!date) return "";
        const options = { day: "numeric", month: "long", year: "numeric" };
        if (withWeekday) {
            options.weekday = "long";
            delete options.year;
        }
        return date.toLocaleDateString(language, options);
    }

    // "dd-MM-yyyy" as the menu writes competition dates.
    function competitionDay(text) {
        const m = /^(\d\d)-(\d\d)-(\d{4})$/.exec(text || "");
        return m ? new Date(Number(m[3]), Number(m[2]) - 1, Number(m[1])) : null;
    }

    function statusBadge(status) {
        const kind = status === 5 ? "official" : status > 0 ? "running" : "scheduled";
        return el("span", { class: "badge " + kind }, t(kind));
    }

    // Wide tables scroll inside their frame; the hint shows only when they do (markScrolling).
    function table(caption, headers, rows, kind) {
        return el("div", { class: "table-frame" },
            el("p", { class: "scroll-hint", "aria-hidden": "true" }, t("scrollHint")),
            el("div", { class: "table-wrap", tabindex: "0", role: "region", "aria-label": caption || null },
            el("table", { class: kind },
                caption ? el("caption", { class: "visually-hidden" }, caption) : null,
                el("thead", {}, el("tr", {}, headers.map(function (header) {
                    return el("th", { scope: "col", class: header.class, title: header.title }, header.text);
                }))),
                el("tbody", {}, rows))));
    }

    function markScrolling() {
        for (const frame of main.querySelectorAll(".table-frame")) {
            const wrap = frame.querySelector(".table-wrap");
            frame.classList.toggle("scrolls", wrap.scrollWidth > wrap.clientWidth + 1);
        }
    }

    function eventLink(eventId, roundId) {
        return "#/event/" + eventId + (roundId === undefined ? "" : "/round/" + roundId);
    }

    function competition() {
        const menu = data("menu");
        const list = menu && menu[0] && menu[0].competitions;
        return list && list.length ? list[0] : null;
    }

    // ---- home ----

    function homeView() {
        const c = competition();
        if (data("menu") === undefined) return [el("p", {}, t("loading"))];
        if (!c) return [el("p", {}, t("noCompetition"))];
        const first = competitionDay(c.startdate);
        const last = competitionDay(c.enddate);
        const days = first && last && first.getTime() !== last.getTime()
            ? formatDay(first) + " – " + formatDay(last) : formatDay(first || last);
        return [
            el("header", { class: "intro" },
                el("h1", {}, c.name),
                el("p", { class: "meta" }, [c.location, days].filter(Boolean).join(" · ")),
                c.info ? el("p", { class: "meta" }, c.info) : null),
            feedSection(),
            scheduleSection(c)
        ];
    }

    function feedSection() {
        const items = data("feed");
        const list = Array.isArray(items) ? items.slice(0, 8) : [];
        return el("section", { class: "ticker", "aria-labelledby": "happening" },
            el("h2", { id: "happening" }, t("happening")),
            list.length ? el("ol", { class: "feed" }, list.map(feedItem)) : el("p", { class: "meta" }, t("nothingYet")));
    }

    // Result and next-event entries carry "event;round;heat;text".
    function feedItem(item) {
        const type = String(item.type || "");
        const parts = String(item.data || "").split(";");
        const linked = /(results|next event)$/i.test(type) && parts.length >= 4 && /^\d+$/.test(parts[0])
            && /^\d+$/.test(parts[1]);
        const kind = linked ? (/results$/i.test(type) ? t("results") : t("next")) : feedTag(type);
        const text = linked ? parts.slice(3).join(";") : String(item.data || "");
        return el("li", {},
            el("time", {}, hhmm(String(item.time || "").slice(11))),
            el("span", { class: "tag" }, kind),
            linked ? el("a", { href: eventLink(parts[0], parts[1]) }, text) : el("span", {}, text));
    }

    // The feed's own kinds in the page's language; any other kind as it is written.
    function feedTag(type) {
        const known = { announcement: "announcement", wind: "wind" }[type.trim().toLowerCase()];
        return known ? t(known) : type;
    }

    function scheduleSection(c) {
        const sessions = (c.sessions || []).filter(function (s) { return s.name !== undefined; })
            .slice().sort(function (a, b) {
                return (a.data + a.time).localeCompare(b.data + b.time) || a.seqno - b.seqno;
            });
        const bySession = new Map(sessions.map(function (s) { return [s.name, []]; }));
        const unscheduled = [];
        for (const event of c.events || []) {
            if (event.id === undefined) continue;
            const rounds = (event.rounds || []).filter(function (r) { return r.id !== undefined; });
            if (!rounds.length) unscheduled.push({ event: event });
            for (const round of rounds) {
                if (!bySession.has(round.session)) bySession.set(round.session, []);
                bySession.get(round.session).push({ event: event, round: round });
            }
        }
        const groups = [];
        for (const session of sessions) groups.push({ session: session, rows: bySession.get(session.name) });
        for (const [name, rows] of bySession)
            if (!sessions.some(function (s) { return s.name === name; })) groups.push({ session: { name: name }, rows: rows });
        if (unscheduled.length) groups.push({ session: { name: t("unscheduled") }, rows: unscheduled });

        return el("section", { "aria-labelledby": "schedule" },
            el("h2", { id: "schedule" }, t("schedule")),
            groups.filter(function (g) { return g.rows.length; }).map(function (group) {
                const s = group.session;
                const title = [formatDay(dayOf(s.data), true), hhmm(s.time), s.name].filter(Boolean).join(" · ");
                const rows = group.rows.slice().sort(function (a, b) {
                    const at = a.round ? a.round.datescheduled + a.round.scheduled : "";
                    const bt = b.round ? b.round.datescheduled + b.round.scheduled : "";
                    return at.localeCompare(bt) || a.event.seqno - b.event.seqno;
                });
                return el("div", { class: "session" },
                    el("h3", {}, title),
                    table(title, [
                        { text: t("time"), class: "num time" }, { text: t("event") },
                        { text: t("round"), class: "wide" }, { text: t("status"), class: "state" }
                    ], rows.map(scheduleRow), "schedule"));
            }));
    }

    function scheduleRow(row) {
        const e = row.event;
        const r = row.round;
        const categories = (e.categories || []).map(function (c) { return c.abbreviation || c.name; }).join(", ");
        // On a phone the round goes under the event's name, where it has the room to wrap.
        const round = function (kind) {
            return r ? el("a", { href: eventLink(e.id, r.id), class: kind }, r.name) : "";
        };
        return el("tr", {},
            el("td", { class: "num" }, r ? hhmm(r.scheduled) : ""),
            el("td", {}, el("a", { href: eventLink(e.id) }, e.name), round("sub narrow"),
                categories ? el("span", { class: "sub" }, categories) : null),
            el("td", { class: "wide" }, round("")),
            el("td", {}, statusBadge(r ? r.status : e.status)));
    }

    // ---- event ----

    function eventView(route) {
        const doc = data("event" + route.event);
        if (doc === undefined) return [el("p", {}, t("loading"))];
        const e = doc && doc[0];
        if (!e || e.id === undefined) return [el("p", {}, t("notFound"))];
        const rounds = (e.rounds || []).filter(function (r) { return r.combinedTotal || r.id !== undefined; });
        const roundId = function (r) { return r.combinedTotal ? 0 : r.id; };
        const shown = route.round === undefined
            // Standings and the latest rounds first.
            ? rounds.slice().sort(function (a, b) {
                return (b.combinedTotal ? Infinity : b.seqno) - (a.combinedTotal ? Infinity : a.seqno);
            })
            : rounds.filter(function (r) { return roundId(r) === route.round; });
        const categories = (e.categories || []).map(function (c) { return c.name; }).join(", ");
        document.title = e.name;
        return [
            el("header", { class: "intro" },
                el("h1", {}, e.name),
                el("p", { class: "meta" }, [categories, e.info].filter(Boolean).join(" · "))),
            rounds.length > 1 ? el("nav", { class: "rounds", "aria-label": t("rounds") },
                el("a", { href: eventLink(e.id), "aria-current": route.round === undefined ? "page" : null },
                    e.abbreviation || e.name),
                rounds.map(function (r) {
                    return el("a", {
                        href: eventLink(e.id, roundId(r)),
                        "aria-current": roundId(r) === route.round ? "page" : null
                    }, r.combinedTotal ? t("standings") : r.name);
                })) : null,
            rounds.length ? null : el("p", {}, t("noRounds")),
            route.round !== undefined && !shown.length ? el("p", {}, t("notFound")) : null,
            shown.map(function (r) { return r.combinedTotal ? standingsSection(e, r) : roundSection(e, r); })
        ];
    }

    function roundSection(e, r) {
        const type = r.eventtype && r.eventtype.id !== undefined ? r.eventtype : e.eventtype || {};
        const heats = (r.heats || []).filter(function (h) { return h.id !== undefined; });
        const waiting = (r.participants_noheats || []).filter(function (p) { return p.id !== undefined; });
        const when = [formatDay(dayOf(r.datescheduled), true), hhmm(r.scheduled),
            r.official ? t("officialAt", hhmm(r.official)) : ""].filter(Boolean).join(" · ");
        return el("section", { class: "round", id: "round-" + r.id },
            el("h2", {}, r.name, " ", statusBadge(r.status)),
            el("p", { class: "meta" }, [when, r.info].filter(Boolean).join(" · ")),
            heats.map(function (h) { return heatBlock(type, h, heats.length > 1); }),
            waiting.length ? el("div", { class: "heat" },
                el("h3", {}, t("notSeeded")),
                participationTable(type, waiting, t("notSeeded"))) : null);
    }

    // A heat's info often only names the heat again ("Serie 1"): then the title says it once.
    function heatTitle(h, numbered) {
        const info = String(h.info || "").trim();
        if (!numbered) return info;
        const m = /^\S+\s+(\d+)$/.exec(info);
        return [t("heat", h.seqno), m && Number(m[1]) === h.seqno ? "" : info].filter(Boolean).join(" · ");
    }

    function heatBlock(type, h, numbered) {
        const title = heatTitle(h, numbered);
        const image = safeLink(h.photofinishimage);
        const heights = (h.heights || []).map(function (x) { return x.height_value; });
        return el("div", { class: "heat" },
            title ? el("h3", {}, title, " ", numbered ? statusBadge(h.status) : null) : null,
            image || heights.length ? el("p", { class: "meta" },
                image ? el("a", { href: image }, t("photoFinish")) : null,
                heights.length ? t("heights") + ": " + heights.join(" ") : null) : null,
            participationTable(type, h.participations || [], title));
    }

    // Relative to this page and on its host, or nothing.
    function safeLink(path) {
        if (!path) return "";
        try {
            const url = new URL(path, location.href);
            return url.origin === location.origin ? url.href : "";
        } catch (error) {
            return "";
        }
    }

    function fieldKind(type) {
        const fieldtype = String(type.fieldtype || "").trim();
        return fieldtype === "V" ? "vertical" : fieldtype === "H" ? "horizontal" : "track";
    }

    function competitorOf(p) {
        const first = (p.participants || [])[0];
        return first && first.competitor ? first.competitor : {};
    }

    function performances(p) {
        return (p.results || []).filter(function (r) { return r.type !== "RCT"; });
    }

    function bestOf(p, kind) {
        const results = performances(p);
        const best = results.find(function (r) { return r.bestresult; });
        if (best) return { result: best, text: kind === "vertical" ? best.metavalue : best.value };
        // Without a best result a status (DNS, DQ, ...) is what there is to show.
        const status = results.find(function (r) { return /^[A-Za-z]{2,}/.test(r.value || ""); });
        return status ? { result: status, text: status.value } : null;
    }

    function recordMark(p, kind, best) {
        const pb = p.personalbest || {};
        if (!best || !(pb.result_value > 0) || !(best.result.result_value > 0)) return null;
        const better = kind === "track" ? best.result.result_value < pb.result_value
            : best.result.result_value > pb.result_value;
        if (!better) return null;
        const season = !pb.alltimeflag && pb.seasonflag;
        return el("abbr", { class: "mark", title: t(season ? "sbTitle" : "pbTitle") + " · " + t("bestBefore", pb.value) },
            t(season ? "sb" : "pb"));
    }

    function attemptsText(p, kind) {
        const results = performances(p);
        if (kind === "horizontal")
            return results.map(function (r) { return r.value + (r.wind ? " (" + r.wind + ")" : ""); }).join("  ");
        // Vertical jumps: the attempts per height, then the jump-offs.
        const mark = function (r) { return r.value === "0" ? "O" : r.value; };
        const heights = [];
        for (const r of results.filter(function (x) { return !x.jumpoff; })) {
            const last = heights[heights.length - 1];
            if (last && last.height === r.metavalue) last.marks += mark(r);
            else heights.push({ height: r.metavalue, marks: mark(r) });
        }
        const jumpOffs = results.filter(function (x) { return x.jumpoff; }).map(function (r) {
            return t("jumpOff") + " " + r.jumpoff + ": " + r.metavalue + " " + mark(r);
        });
        return heights.map(function (x) { return x.height + " " + x.marks; }).concat(jumpOffs).join("  ");
    }

    function participationTable(type, participations, caption) {
        const kind = fieldKind(type);
        const rows = participations.filter(function (p) { return p.id !== undefined; }).map(function (p) {
            const best = bestOf(p, kind);
            const reaction = (p.results || []).find(function (r) { return r.type === "RCT"; });
            return { p: p, competitor: competitorOf(p), best: best, reaction: reaction ? reaction.value : "" };
        });
        const any = function (test) { return rows.some(test); };
        const columns = [
            { text: t("place"), class: "num", cell: function (row) { return row.p.currentorder || ""; } },
            {
                text: kind === "track" ? t("lane") : t("order"), class: "num",
                cell: function (row) { return row.p.initialorder || ""; }
            },
            { text: t("name"), class: "grow", cell: nameCell },
            {
                text: t("result"), class: "result",
                cell: function (row) { return [row.best ? row.best.text : "", " ", recordMark(row.p, kind, row.best)]; }
            }
        ];
        if (any(function (row) { return !row.p.relay && row.competitor.bib; }))
            columns.splice(2, 0, { text: t("bib"), class: "num", cell: function (row) { return row.p.relay ? "" : row.competitor.bib; } });
        if (kind !== "vertical" && any(function (row) { return row.best && row.best.result.wind; }))
            columns.push({ text: t("wind"), class: "num", cell: function (row) { return row.best ? row.best.result.wind : ""; } });
        if (any(function (row) { return row.reaction; }))
            columns.push({ text: t("reaction"), class: "num wide", cell: function (row) { return row.reaction; } });
        if (kind !== "track" && any(function (row) { return performances(row.p).length; }))
            columns.push({ text: t("attempts"), class: "attempts", cell: function (row) { return attemptsText(row.p, kind); } });
        if (any(function (row) { return row.p.qualified; }))
            columns.push({ text: t("qualified"), cell: function (row) { return row.p.qualified; } });
        if (any(function (row) { return row.p.points; }))
            columns.push({ text: t("points"), class: "num", cell: function (row) { return row.p.points || ""; } });
        // Penalties matter on a phone too; the notes only where there is room.
        const penalties = any(function (row) { return (row.p.penalties || []).length; });
        if (penalties || any(function (row) { return row.p.info; }))
            columns.push({ text: t("info"), class: penalties ? "" : "wide", cell: infoCell });
        return table(caption, columns, rows.map(function (row) {
            return el("tr", {}, columns.map(function (column) {
                return el("td", { class: column.class }, column.cell(row));
            }));
        }));
    }

    function nameCell(row) {
        const p = row.p;
        const c = row.competitor;
        if (p.relay) {
            const members = (p.participants || []).map(function (m) {
                return m.competitor ? m.competitor.displayname : "";
            }).filter(Boolean).join(", ");
            return [el("span", { class: "name" }, plain(p.teamname)), members ? el("span", { class: "sub" }, members) : null];
        }
        const athlete = c.athlete || {};
        const name = c.displayname || [athlete.firstname, athlete.middlename, athlete.lastname].filter(Boolean).join(" ");
        const team = c.team && c.team.name ? plain(c.team.name) : athlete.nationality;
        return [el("span", { class: "name" }, name), team ? el("span", { class: "sub" }, team) : null];
    }

    function infoCell(row) {
        const penalties = (row.p.penalties || []).map(function (penalty) {
            return el("abbr", { class: "penalty", title: [penalty.info, penalty.since].filter(Boolean).join(" · ") },
                penalty.code);
        });
        return [penalties, row.p.info ? el("span", { class: "sub wide" }, row.p.info) : null];
    }

    function standingsSection(e, total) {
        const disciplines = (total.combinedevents || []).slice().sort(function (a, b) { return a.seqno - b.seqno; });
        let place = 0;
        const rows = (total.participations || []).filter(function (p) { return p.id !== undefined; }).map(function (p) {
            const rounds = p.roundsCombined || [];
            const sum = rounds.find(function (r) { return r.combinedeventstotal; });
            const points = sum ? sum.totalpoints : 0;
            const rank = p.outofcompetition ? el("abbr", { title: t("outOfCompetitionTitle") }, t("outOfCompetition"))
                : points > 0 ? ++place : "";
            const team = p.team ? plain(p.team.name) : p.competitionteam ? plain(p.competitionteam.name) : "";
            return el("tr", {},
                el("td", { class: "num" }, rank),
                el("td", { class: "num" }, p.bib),
                el("td", {}, el("span", { class: "name" }, p.displayname), team ? el("span", { class: "sub" }, team) : null),
                disciplines.map(function (d) {
                    const done = rounds.find(function (r) { return r.seqno === d.seqno && !r.combinedeventstotal; }) || {};
                    return el("td", { class: "num" }, done.points !== undefined ? done.points : "",
                        done.resuls_value ? el("span", { class: "sub" }, done.resuls_value) : null);
                }),
                el("td", { class: "num total" }, points || ""));
        });
        return el("section", { class: "round", id: "round-0" },
            el("h2", {}, t("standings")),
            table(e.name + " · " + t("standings"), [
                { text: t("place"), class: "num" }, { text: t("bib"), class: "num" }, { text: t("name") }
            ].concat(disciplines.map(function (d) {
                return { text: d.abbreviation || d.roundname, title: d.roundname, class: "num" };
            })).concat([{ text: t("total"), class: "num" }]), rows));
    }

    // ---- team points ----

    function teamPointsView() {
        const doc = data("teampoints");
        if (doc === undefined) return [el("p", {}, t("loading"))];
        const teams = (doc && doc[0] && doc[0].teampointslist || []).filter(function (x) { return x.competitionteam; });
        const groups = new Map();
        for (const team of teams) {
            const group = team.competitionteam.group || "";
            if (!groups.has(group)) groups.set(group, []);
            groups.get(group).push(team);
        }
        document.title = t("teamPoints");
        return [
            el("header", { class: "intro" }, el("h1", {}, t("teamPoints"))),
            teams.length ? null : el("p", {}, t("nothingYet")),
            Array.from(groups, function (entry) {
                const sorted = entry[1].slice().sort(function (a, b) {
                    const ra = a.competitionteam.rank || Infinity;
                    const rb = b.competitionteam.rank || Infinity;
                    return ra - rb || plain(a.competitionteam.name).localeCompare(plain(b.competitionteam.name));
                });
                return el("section", {},
                    entry[0] ? el("h2", {}, entry[0]) : null,
                    table(entry[0] || t("teamPoints"), [
                        { text: t("rank"), class: "num" }, { text: t("team") }, { text: t("points"), class: "num" },
                        { text: t("medals"), class: "num" }
                    ], sorted.map(teamRow)));
            })
        ];
    }

    function teamRow(team) {
        const ct = team.competitionteam;
        const events = (team.events || []).filter(function (x) { return x.id !== undefined; });
        return el("tr", {},
            el("td", { class: "num" }, ct.rank || ""),
            el("td", {},
                el("span", { class: "name" }, plain(ct.name)),
                events.length ? el("details", { "data-key": "team" + ct.id },
                    el("summary", {}, ct.info || ct.code || t("event")),
                    el("ul", { class: "scored" }, events.map(function (event) {
                        const seen = new Set();
                        const parts = [];
                        for (const round of event.rounds || []) {
                            if (seen.has(round.id)) continue;
                            seen.add(round.id);
                            const points = (round.participations || []).map(function (x) {
                                return [x.teampoints, x.medals].filter(Boolean).join(" ");
                            }).join(", ");
                            parts.push(round.name + ": " + points);
                        }
                        return el("li", {}, el("a", { href: eventLink(event.id) }, event.name), " · ", parts.join(" · "));
                    }))) : null),
            el("td", { class: "num total" }, ct.points_total),
            el("td", { class: "num" }, ct.medals_total));
    }

    // ---- routing and rendering ----

    function currentRoute() {
        const hash = location.hash.replace(/^#\/?/, "");
        let m = /^event\/(\d+)(?:\/round\/(\d+))?$/.exec(hash);
        if (m) return { view: "event", event: Number(m[1]), round: m[2] === undefined ? undefined : Number(m[2]) };
        if (hash === "teampoints") return { view: "teampoints" };
        return { view: "home" };
    }

    const main = document.getElementById("main");

    function render(routeChanged) {
        const route = currentRoute();
        const x = window.scrollX;
        const y = window.scrollY;
        const open = new Set(Array.from(main.querySelectorAll("details[open]"), function (d) { return d.dataset.key; }));
        const focused = main.contains(document.activeElement) ? document.activeElement.getAttribute("href") : null;

        const c = competition();
        document.title = c ? c.name : t("schedule");
        const content = route.view === "event" ? eventView(route)
            : route.view === "teampoints" ? teamPointsView() : homeView();
        main.replaceChildren();
        append(main, content);
        markScrolling();
        document.getElementById("brand").textContent = c ? c.name : t("results");
        for (const link of document.querySelectorAll("#menu a")) {
            const here = link.getAttribute("href") === "#/" + (route.view === "teampoints" ? "teampoints" : "");
            if (here && route.view !== "event") link.setAttribute("aria-current", "page");
            else link.removeAttribute("aria-current");
        }

        if (routeChanged) {
            window.scrollTo(0, 0);
            main.focus({ preventScroll: true });
            return;
        }
        for (const d of main.querySelectorAll("details")) if (open.has(d.dataset.key)) d.open = true;
        window.scrollTo(x, y);
        if (focused) {
            const again = Array.from(main.querySelectorAll("a")).find(function (a) { return a.getAttribute("href") === focused; });
            if (again) again.focus({ preventScroll: true });
        }
    }

    // 24-hour time in the page's language, as the feed's times are.
    function clock(date) {
        return date.toLocaleTimeString(language, { hour: "2-digit", minute: "2-digit", second: "2-digit", hourCycle: "h23" });
    }

    function showStatus() {
        const status = document.getElementById("status");
        status.classList.toggle("offline", !state.online);
        status.textContent = !state.online ? t("offline")
            : state.updated ? t("updated", clock(state.updated)) : "";
        // Announced only when the connection comes and goes, not at every poll.
        const announced = document.getElementById("connection");
        const news = state.online ? "" : t("offline");
        if (announced.textContent !== news) announced.textContent = news;
    }

    document.documentElement.lang = language;
    for (const link of document.querySelectorAll("[data-label]")) link.textContent = t(link.dataset.label);
    // Opened from disk the browser refuses to read the documents: say so instead of loading for ever.
    if (location.protocol === "file:") {
        main.replaceChildren(el("p", { class: "alert", role: "alert" }, t("overHttp")));
        return;
    }
    window.addEventListener("resize", markScrolling);
    window.addEventListener("hashchange", function () {
        render(true);
        poll();
    });
    document.addEventListener("visibilitychange", function () {
        if (!document.hidden) poll();
    });
    render(true);
    poll();
})();
