#!/usr/bin/env python3
"""Writes a large competition as SQL (psql input) to stdout, the same for the same parameters.

The default is a championship of about the size of a national championship:
40 events, 127 rounds, 498 heats of 8 lanes, 300 athletes and 60 photo-finish
images (about 4,000 participations and 11,700 results). --scale multiplies
events, rounds, heats, athletes and images. The competition gets id 1; load it
into an empty velodrix database (db/schema.sql).
"""

import argparse
import random
import sys

# name, code, fieldtype, athletes per team, precision, disciplines, distance, implement, weight
TRACK = [("100 metres", "100m", 100, 10.8), ("200 metres", "200m", 200, 21.9),
         ("400 metres", "400m", 400, 48.5), ("800 metres", "800m", 800, 112.0),
         ("1500 metres", "1500m", 1500, 235.0), ("5000 metres", "5000m", 5000, 860.0),
         ("110 metres hurdles", "110mH", 110, 14.2), ("400 metres hurdles", "400mH", 400, 53.0)]
RELAYS = [("4x100 metres", "4x100m", 400, 41.5), ("4x400 metres", "4x400m", 1600, 195.0)]
FIELD = [("Long jump", "LJ", 7.2, 0), ("Triple jump", "TJ", 15.1, 0), ("Shot put", "SP", 17.0, 7.26),
         ("Discus throw", "DT", 52.0, 2.0), ("Hammer throw", "HT", 60.0, 7.26), ("Javelin throw", "JT", 65.0, 0.8)]
VERTICAL = [("High jump", "HJ", 2.05), ("Pole vault", "PV", 5.00)]
DECATHLON = ["100m", "LJ", "SP", "HJ", "400m", "110mH", "DT", "PV", "JT", "1500m"]

FIRST_NAMES = ["Anna", "Bram", "Chloe", "Daan", "Eva", "Finn", "Gijs", "Hanna", "Ivo", "Julia", "Kees", "Lotte",
               "Milan", "Noor", "Olaf", "Puck", "Quinten", "Roos", "Sem", "Tess", "Umut", "Vera", "Wout", "Yara"]
LAST_NAMES = ["Jansen", "de Vries", "van Dijk", "Bakker", "Visser", "Smit", "Meijer", "de Boer", "Mulder",
              "de Groot", "Bos", "Vos", "Peters", "Hendriks", "van Leeuwen", "Dekker", "Brouwer", "de Wit"]


class Table:
    def __init__(self, name, columns):
        self.name, self.columns, self.rows = name, columns, []

    def add(self, *values):
        self.rows.append(values)
        return len(self.rows)

    def write(self, out):
        if not self.rows:
            return
        out.write("COPY %s (%s) FROM stdin;\n" % (self.name, ", ".join(self.columns)))
        for row in self.rows:
            out.write("\t".join(r"\N" if v is None else str(v) for v in row) + "\n")
        out.write("\\.\n")
        out.write("SELECT setval(pg_get_serial_sequence('%s', 'id'), %d);\n" % (self.name, len(self.rows)))


def time_text(minutes):
    return "%02d:%02d:00+00" % ((minutes // 60) % 24, minutes % 60)


def spread(total, weights):
    """total split over the weights, every share at least 1, largest remainders first."""
    shares = [1] * len(weights)
    rest = total - len(weights)
    if rest > 0:
        whole = sum(weights)
        exact = [rest * w / whole for w in weights]
        for i, e in enumerate(exact):
            shares[i] += int(e)
        left = total - sum(shares)
        order = sorted(range(len(weights)), key=lambda i: -(exact[i] - int(exact[i])))
        for i in order[:left]:
            shares[i] += 1
    return shares


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--events", type=int, default=40)
    parser.add_argument("--rounds", type=int, default=127)
    parser.add_argument("--heats", type=int, default=498)
    parser.add_argument("--lanes", type=int, default=8)
    parser.add_argument("--athletes", type=int, default=300)
    parser.add_argument("--images", type=int, default=60)
    parser.add_argument("--seed", type=int, default=2026)
    a = parser.parse_args()
    events_n, rounds_n, heats_n = a.events * a.scale, a.rounds * a.scale, a.heats * a.scale
    athletes_n, images_n = a.athletes * a.scale, a.images * a.scale
    rnd = random.Random(a.seed)

    t = {n: Table(n, c) for n, c in [
        ("countries", ["id", "code", "name"]),
        ("languages", ["id", "code", "language"]),
        ("translations", ["id", "tid", "language", "value"]),
        ("federations", ["id", "name", "code", "country", "language"]),
        ("competitions", ["id", "name", "nationalcode", "federation", "startdate", "enddate", "outdoor", "indoor",
                          "nonstadium", "location", "info", "contact_name", "contact_info", "referee_name",
                          "referee_info"]),
        ("sessions", ["id", "competition", "name", "date", "seqno"]),
        ("categories", ["id", "name", "abbreviation"]),
        ("eventtypes", ["id", "name", "abbreviation", "standardname", "standardabbreviation", "windmode", "windtime",
                        "fieldtype", "implement", "athletesquantity", "precision", "combinedeventsquantity",
                        "distance"]),
        ("events", ["id", "competition", "name", "abbreviation", "info", "status", "type", "seqno"]),
        ("eventcategories", ["id", "event", "category"]),
        ("rounds", ["id", "event", "session", "seqno", "name", "abbreviation", "info", "combinedeventtype",
                    "datescheduled", "timescheduled", "timeofficial", "status", "attempts"]),
        ("heats", ["id", "round", "seqno", "info", "timescheduled", "timeofficial", "status"]),
        ("athletes", ["id", "lastname", "middlename", "firstname", "gender", "birthdate", "nationality"]),
        ("teams", ["id", "name", "abbreviation", "federationnumber"]),
        ("licenses", ["id", "athlete", "licensenumber", "team"]),
        ("competitors", ["id", "competition", "athlete", "license", "bib", "displayname"]),
        ("competitionteamgroups", ["id", "competition", "name"]),
        ("competitionteams", ["id", "competition", "teamgroup", "name", "code", "info", "currentorder",
                              "currentorder_manual", "teampoints_total", "teampoints_medals_total"]),
        ("competitorsinteams", ["id", "competitor", "team"]),
        ("participations", ["id", "round", "heat", "category", "teamname", "info", "initialorder", "laneorder",
                            "currentorder", "currentorder_manual", "currentorder_round", "currentorder_round_manual",
                            "currentorder_combined", "outofcompetition", "qualified", "points", "points_manual",
                            "teampoints", "teampoints_manual", "teampoints_medals", "bestresult"]),
        ("participants", ["id", "participation", "competitor", "seqno"]),
        ("results", ["id", "participation", "seqno", "value", "metavalue", "wind", "type", "info",
                     "timeperformed"]),
        ("penalties", ["id", "participation", "seqno", "code", "info", "round_name", "since"]),
        ("records", ["id", "athlete", "eventtype", "date", "value", "wind", "seasonflag", "alltimeflag"]),
        ("photofinishimages", ["id", "heat", "info", "camera", "type", "since", "imagedata"]),
    ]}

    for code, name in [("NED", "Netherlands"), ("BEL", "Belgium"), ("GER", "Germany"), ("GBR", "Great Britain"),
                       ("FRA", "France"), ("ESP", "Spain"), ("ITA", "Italy"), ("POL", "Poland")]:
        t["countries"].add(len(t["countries"].rows) + 1, code, name)
    t["languages"].add(1, "en", "English")
    t["languages"].add(2, "nl", "Nederlands")
    t["federations"].add(1, "Athletics Federation", "AF", 1, "en")
    t["competitions"].add(1, "National Championships", "NC-2026", 1, "2026-07-03", "2026-07-05", "t", "f", "f",
                          "Stadium", "Generated championship", "Office", "office@example.org", "Referee", "")
    days = 3
    for day in range(days):
        for part, hour in enumerate((10, 17)):
            sid = t["sessions"].add(len(t["sessions"].rows) + 1, 1, "Day %d %s" % (day + 1, ("morning", "evening")[part]),
                                    "2026-07-%02d %02d:00:00" % (3 + day, hour), day * 2 + part + 1)
    session_count = len(t["sessions"].rows)
    for name, abbreviation in [("Men", "M"), ("Women", "W"), ("U20 Men", ""), ("U20 Women", "U20W")]:
        t["categories"].add(len(t["categories"].rows) + 1, name, abbreviation)

    def event_type(name, code, fieldtype, team, precision, disciplines, distance, implement):
        tid = 100 + 2 * len(t["eventtypes"].rows)
        for language, value in (("en", name), ("nl", name + " (nl)")):
            t["translations"].add(len(t["translations"].rows) + 1, tid, language, value)
            t["translations"].add(len(t["translations"].rows) + 1, tid + 1, language, code)
        return t["eventtypes"].add(len(t["eventtypes"].rows) + 1, tid, tid + 1, code, code,
                                   1 if fieldtype == " " and distance <= 200 else 0, 10 if distance <= 200 else 0,
                                   fieldtype, implement, team, precision, disciplines, distance)

    kinds = []  # (kind, eventtype id, typical performance)
    for name, code, distance, perf in TRACK:
        kinds.append(("track", event_type(name, code, " ", 1, 100, 0, distance, 0), perf))
    for name, code, distance, perf in RELAYS:
        kinds.append(("relay", event_type(name, code, " ", 4, 100, 0, distance, 0), perf))
    for name, code, perf, implement in FIELD:
        kinds.append(("field", event_type(name, code, "H", 1, 100, 0, 0, implement), perf))
    for name, code, perf in VERTICAL:
        kinds.append(("vertical", event_type(name, code, "V", 1, 100, 0, 0, 0), perf))
    by_code = {t["eventtypes"].rows[i][3]: (kinds[i] if i < len(kinds) else None) for i in range(len(kinds))}
    decathlon = event_type("Decathlon", "DEC", " ", 1, 1, 10, 0, 0)
    heptathlon = event_type("Heptathlon", "HEP", " ", 1, 1, 7, 0, 0)

    # Events: two combined events, the rest cycles through the kinds for men and women.
    combined = [(decathlon, "M", DECATHLON), (heptathlon, "F", ["110mH", "HJ", "SP", "200m", "LJ", "JT", "800m"])]
    event_rows = []
    combined_slots = {0, events_n // 2} if events_n >= 4 else set()
    kind_index = 0
    for i in range(events_n):
        gender = "MF"[i % 2]
        if i in combined_slots:
            type_id, gender, disciplines = combined[len([e for e in event_rows if e[5]]) % 2]
            event_rows.append((i + 1, "combined", type_id, 0, gender, disciplines))
            continue
        kind, type_id, perf = kinds[kind_index % len(kinds)]
        kind_index += i % 2
        event_rows.append((i + 1, kind, type_id, perf, gender, None))
    for eid, kind, type_id, perf, gender, disciplines in event_rows:
        code = t["eventtypes"].rows[type_id - 1][3]
        t["events"].add(eid, 1, "%s %s" % (code, "Men" if gender == "M" else "Women"), code + gender,
                        "" if eid % 3 else "Final & medals", 2 if eid < events_n // 2 else 1, type_id, eid)
        t["eventcategories"].add(len(t["eventcategories"].rows) + 1, eid, 1 if gender == "M" else 2)
        if eid % 4 == 0:
            t["eventcategories"].add(len(t["eventcategories"].rows) + 1, eid, 3 if gender == "M" else 4)

    # Rounds: every combined event one per discipline; the others share the rest, at most three each.
    plain = [e for e in event_rows if not e[5]]
    fixed = sum(len(e[5]) for e in event_rows if e[5])
    per_event = spread(max(rounds_n - fixed, len(plain)), [3 if e[1] in ("track", "relay") else 2 for e in plain])
    round_rows = []  # (round id, event row, seqno, discipline type or 0, kind, perf, final)
    for e in event_rows:
        if e[5]:
            for seqno, code in enumerate(e[5], 1):
                kind, type_id, perf = by_code[code]
                round_rows.append((len(round_rows) + 1, e, seqno, type_id, kind, perf, False))
        else:
            count = per_event[plain.index(e)]
            for seqno in range(1, count + 1):
                round_rows.append((len(round_rows) + 1, e, seqno, 0, e[1], e[3], seqno == count))
    names = {1: "Heats", 2: "Semi-finals", 3: "Final"}
    for rid, e, seqno, discipline, kind, perf, final in round_rows:
        total = len([r for r in round_rows if r[1] is e])
        if discipline:
            name = t["eventtypes"].rows[discipline - 1][3]
            status = 5 if seqno <= len(e[5]) // 2 else 0
        else:
            name = "Final" if final else names.get(seqno, "Round %d" % seqno)
            status = 5 if final and e[0] % 3 else 3
        session = 1 + (rid * 7) % session_count
        minutes = 9 * 60 + (rid * 17) % 600
        t["rounds"].add(rid, e[0], session if rid % 23 else 0, seqno, name + (" " if rid % 11 == 0 else ""),
                        "" if rid % 5 == 0 else name[:3], "", discipline,
                        "2026-07-%02d" % (3 + (session - 1) // 2), time_text(minutes),
                        time_text(minutes + 3) if status else None, status,
                        6 if kind in ("field",) else (3 if kind == "vertical" else 0))

    # Heats: first rounds of track events get the most.
    weights = [4 if r[4] in ("track", "relay") and r[2] == 1 else (2 if r[4] in ("track", "relay") else 1)
               for r in round_rows]
    heats_per_round = spread(max(heats_n, len(round_rows)), weights)
    heat_rows = []  # (heat id, round row)
    for r, count in zip(round_rows, heats_per_round):
        for seqno in range(1, count + 1):
            hid = len(heat_rows) + 1
            heat_rows.append((hid, r))
            minutes = 9 * 60 + (hid * 13) % 600
            t["heats"].add(hid, r[0], seqno, "" if hid % 7 else "Lane 1 empty", time_text(minutes),
                           time_text(minutes + 2) if r[0] % 2 else None, 3 if r[0] % 2 else 1)

    # Athletes, their clubs and licences; one competitor each.
    clubs = max(10, athletes_n // 10)
    for club in range(1, clubs + 1):
        t["teams"].add(club, "Club %d%s" % (club, " & Co" if club % 9 == 0 else ""), "C%d" % club, "F%04d" % club)
    for aid in range(1, athletes_n + 1):
        gender = "MF"[aid % 2]
        t["athletes"].add(aid, rnd.choice(LAST_NAMES), "" if aid % 5 else "van", rnd.choice(FIRST_NAMES), gender,
                          "%04d-%02d-%02d" % (1990 + aid % 15, 1 + aid % 12, 1 + aid % 28), 1 + aid % 8)
        t["licenses"].add(aid, aid, "L%06d" % aid, 1 + aid % clubs if aid % 13 else 0)
        t["competitors"].add(aid, 1, aid, aid if aid % 17 else 0, str(100 + aid), "%s %s" % (
            t["athletes"].rows[-1][3], t["athletes"].rows[-1][1]))
    t["competitionteamgroups"].add(1, 1, "Men")
    t["competitionteamgroups"].add(2, 1, "Women")
    teams_n = max(4, athletes_n // 25)
    for team in range(1, teams_n + 1):
        t["competitionteams"].add(team, 1, 1 + team % 2 if team % 10 else 0, "Region %d%s" % (team, " & Isles" if team % 7 == 0 else ""),
                                  "R%d" % team, "", team, 0 if team % 3 else teams_n - team, round(10.5 * team, 1),
                                  "%d-%d-%d" % (team % 3, team % 2, team % 4))
    for aid in range(1, athletes_n + 1):
        if aid % 11:
            t["competitorsinteams"].add(len(t["competitorsinteams"].rows) + 1, aid, 1 + aid % teams_n)
    pools = {g: [aid for aid in range(1, athletes_n + 1) if "MF"[aid % 2] == g] for g in "MF"}

    for aid in range(1, athletes_n + 1):
        for k in range(2):
            kind, type_id, perf = kinds[(aid + k * 7) % len(kinds)]
            t["records"].add(len(t["records"].rows) + 1, aid, type_id, "2025-%02d-%02d" % (1 + aid % 12, 1 + k),
                             round(perf * (1.02 if kind in ("track", "relay") else 0.98), 2), 1.2 if k else -9,
                             k, 1 - k)
        if aid % 10 == 0:
            t["records"].add(len(t["records"].rows) + 1, aid, decathlon if aid % 2 == 0 else heptathlon,
                             "2025-05-01", 7000 + aid, -9, 0, 1)

    # Participations with their participants and results.
    participations = t["participations"]
    cursor = {g: 0 for g in "MF"}

    def next_competitors(gender, count):
        pool = pools[gender] or pools["M"] or pools["F"]
        chosen = []
        for _ in range(count):
            chosen.append(pool[cursor[gender] % len(pool)])
            cursor[gender] += 1
        return chosen

    def add_result(pid, seqno, value, metavalue, wind, rtype, info, minutes):
        return t["results"].add(len(t["results"].rows) + 1, pid, seqno, value, metavalue, wind, rtype, info,
                                time_text(minutes))

    def add_participation(r, hid, lane):
        rid, e, seqno, discipline, kind, perf, final = r
        pid = len(participations.rows) + 1
        relay = kind == "relay" and not discipline
        members = next_competitors(e[4], 4 if relay else 1)
        order = lane if rnd.random() > 0.1 else 0
        points = rnd.randint(600, 1000) if discipline else 0
        teampoints = float(9 - lane) if final and lane <= 8 else 0.0
        medals = "GSB"[lane - 1] if final and lane <= 3 else ""
        participations.add(pid, rid, hid, 1 if e[4] == "M" else 2, "Relay %s" % lane if relay else "",
                           "" if pid % 9 else "PB attempt", lane, lane, order, lane if pid % 37 == 0 else 0, order, 0,
                           lane if discipline else 0, 1 if pid % 53 == 0 else 0, lane % 9 if seqno == 1 else 0,
                           points, points + 5 if pid % 29 == 0 else 0, teampoints,
                           2.5 if pid % 41 == 0 and final else 0, medals, 0)
        for leg, competitor in enumerate(members, 1):
            t["participants"].add(len(t["participants"].rows) + 1, pid, competitor, leg)
        minutes = 9 * 60 + rid % 500
        best, best_value = 0, None
        if kind in ("track", "relay"):
            value = round(perf * rnd.uniform(0.97, 1.08), 3)
            if pid % 61 == 0:
                value = -3.0
            best = add_result(pid, 1, value, 0, round(rnd.uniform(-2, 2.5), 1) if perf < 30 else -9,
                              "PHM" if pid % 97 == 0 else "", "", minutes)
            if perf < 60:
                add_result(pid, 2, round(rnd.uniform(0.12, 0.19), 3), 0, -9, "RCT", "", minutes)
        elif kind == "field":
            for attempt in range(1, rnd.randint(4, 6) + 1):
                value = -1.0 if rnd.random() < 0.2 else round(perf * rnd.uniform(0.85, 1.05), 2)
                result = add_result(pid, attempt, value, 0, round(rnd.uniform(-1, 2), 1) if perf < 20 else -9,
                                    "", "", minutes + attempt)
                if value > 0 and (best_value is None or value > best_value):
                    best, best_value = result, value
        else:
            height = round(perf * 0.85, 2)
            attempt = 0
            while height <= perf * 1.02 and attempt < 12:
                for outcome in (1.0, -1.0) if rnd.random() < 0.3 else (1.0,):
                    attempt += 1
                    result = add_result(pid, attempt, outcome, height, -9, "", "", minutes + attempt)
                    if outcome > 0:
                        best = result
                height = round(height + (0.05 if perf < 3 else 0.10), 2)
            if pid % 5 == 0 and final:
                attempt += 1
                add_result(pid, attempt, 1.0, height, -9, "", "JO1", minutes + attempt)
        if best:
            row = list(participations.rows[pid - 1])
            row[-1] = best
            participations.rows[pid - 1] = tuple(row)
        if pid % 157 == 0:
            t["penalties"].add(len(t["penalties"].rows) + 1, pid, 1, "TR17.3", "Lane infringement", r[1][0],
                               "2026-07-03 %02d:%02d:00+00" % (10 + pid % 8, pid % 60))

    for hid, r in heat_rows:
        for lane in range(1, a.lanes + 1):
            add_participation(r, hid, lane)
    for r in round_rows:
        if r[0] % 6 == 0:
            add_participation(r, 0, 1)

    # Photo-finish images of track heats, a few heats with two.
    track_heats = [h for h in heat_rows if h[1][4] in ("track", "relay")] or heat_rows
    for iid in range(1, images_n + 1):
        hid = track_heats[(iid * 7 if iid % 6 else iid * 7 - 7) % len(track_heats)][0]
        data = bytes(rnd.getrandbits(8) for _ in range(2048))
        t["photofinishimages"].add(iid, hid, "Finish", "Cam %d" % (1 + iid % 2), ("PNG", "JPG", "png")[iid % 3],
                                   "12:%02d:%02d.%03d+00" % (iid % 60, (iid * 7) % 60, iid * 37 % 1000),
                                   "\\\\x" + data.hex())

    out = sys.stdout
    out.write("-- generated by bench/generate.py %s\nSET client_encoding = 'UTF8';\n" % " ".join(sys.argv[1:]))
    for table in t.values():
        table.write(out)


if __name__ == "__main__":
    main()
