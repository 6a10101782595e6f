#!/usr/bin/python3
"""Writes the JSON Schemas of the published documents into this folder, one
file per document; with --check, only compares them with the files there.

Every object lists all its keys (no others allowed) and requires the ones it
always has, so a key the generator adds, drops or renames fails the tests that
validate the published documents against these files."""
import json
import pathlib
import sys

DRAFT = "https://json-schema.org/draft/2020-12/schema"
BASE = "https://feedsmith.invalid/schema/"

UINT = {"type": "integer", "minimum": 0}
INT = {"type": "integer"}
REAL = {"type": "number"}
TEXT = {"type": "string"}
BOOL = {"type": "boolean"}
TIME = {"type": "string", "pattern": "^([0-2][0-9]:[0-5][0-9]:[0-5][0-9])?$",
        "description": "Local time of day hh:mm:ss; empty when there is none."}
DATE = {"type": "string", "pattern": "^([0-9]{4}-[0-9]{2}-[0-9]{2})?$",
        "description": "yyyy-MM-dd; empty when there is none."}
EMPTY = {"type": "object", "maxProperties": 0, "description": "The row was not found."}


def obj(required, optional=None, description=None):
    """An object with exactly these keys: all of required, any of optional."""
    schema = {"type": "object", "properties": {**required, **(optional or {})},
              "required": sorted(required), "additionalProperties": False}
    if description:
        schema["description"] = description
    return schema


def array(items, description=None):
    schema = {"type": "array", "items": items}
    if description:
        schema["description"] = description
    return schema


def ref(name):
    return {"$ref": "#/$defs/" + name}


def either(*alternatives):
    return {"anyOf": list(alternatives)}


def one_document(item, defs):
    """Every JSON file is an array holding the document's one object."""
    return {"type": "array", "minItems": 1, "maxItems": 1, "items": item, "$defs": defs}


EVENT_TYPE = obj({
    "id": UINT, "name": TEXT, "abbreviation": TEXT, "code": TEXT, "shortcode": TEXT, "windmode": TEXT,
    "windtime": TEXT, "fieldtype": {**TEXT, "description": "V vertical jump, H horizontal jump or throw, "
                                    "blank or empty running"},
    "distance": {**UINT, "description": "Per athlete: a relay's distance divided by its athletes."},
    "athletesquantity": UINT, "implement": REAL, "combinedeventsquantity": UINT,
}, description="Name and abbreviation in the federation's language; empty when there is no translation.")
CATEGORY = obj({"id": UINT, "name": TEXT}, {"abbreviation": TEXT},
               "The abbreviation is left out when it is empty.")
EVENT_HEADER = {"id": UINT, "seqno": UINT, "name": TEXT, "abbreviation": TEXT, "info": TEXT, "status": UINT,
                "eventtype": either(ref("eventType"), EMPTY)}
COMMON_DEFS = {"eventType": EVENT_TYPE, "category": CATEGORY}

RECORD = obj({"id": UINT, "value": TEXT, "wind": TEXT, "date": DATE, "alltimeflag": INT, "seasonflag": INT,
              "result_value": REAL},
             description="The athlete's record for the event type; an empty object when there is none.")
EVENT_DEFS = {
    **COMMON_DEFS,
    "record": either(RECORD, EMPTY),
    "round": obj({
        "id": UINT, "combinedTotal": {"const": False}, "seqno": UINT, "name": TEXT, "abbreviation": TEXT,
        "info": TEXT, "scheduled": TIME, "datescheduled": DATE, "official": TIME, "status": UINT,
        "heats": array(ref("heat")), "participants_noheats": array(ref("participation")),
    }, {"eventtype": ref("eventType")}, "A round; eventtype only for a discipline of a combined event."),
    "combinedTotal": obj({
        "combinedTotal": {"const": True},
        "combinedevents": array(obj({"seqno": UINT, "roundname": TEXT, "abbreviation": TEXT, "status": UINT})),
        "participations": array(ref("standing")),
    }, description="The standings of a combined event, after its rounds."),
    "heat": obj({
        "id": UINT, "seqno": UINT, "attempts": UINT, "numberofheights": UINT, "info": TEXT, "scheduled": TIME,
        "official": TIME, "status": UINT, "participations": array(ref("participation")),
    }, {
        "photofinishimage": {**TEXT, "description": "photofinishimages/<file> of the heat's newest image."},
        "heights": array(obj({"height_value": TEXT}), "Vertical jumps only: the bar heights in order."),
        "jumpoffheights": array(obj({"index": UINT, "value": TEXT}), "Vertical jumps with a jump-off only."),
    }),
    "participation": obj({
        "relay": BOOL, "participants": array(ref("participant")), "info": TEXT, "personalbest": ref("record"),
        "id": UINT, "initialorder": UINT, "currentorder": UINT, "currentorder_round": UINT,
        "currentorder_combinedevent": UINT, "outofcompetition_combinedevent": UINT, "qualified": TEXT,
        "points": REAL, "teampoints": REAL, "results": array(ref("result")), "penalties": array(ref("penalty")),
    }, {
        "teamname": {**TEXT, "description": "Relays only; \"&\" written as \"&amp;\"."},
        "category": ref("category"),
    }),
    "participant": either(obj({"id": UINT, "seqno": UINT, "competitor": ref("competitor")}), EMPTY),
    "competitor": either(obj({
        "id": UINT, "athlete": ref("athlete"), "license": TEXT, "bib": TEXT, "displayname": TEXT,
        "team": obj({"id": UINT, "name": TEXT, "abbreviation": TEXT},
                    description="The club; id 0 and empty texts without one. \"&\" written as \"&amp;\"."),
        "competitionteam": either(ref("competitionTeam"), EMPTY),
    }), EMPTY),
    "competitionTeam": obj({"id": UINT, "name": TEXT, "group": TEXT},
                           description="\"&\" written as \"&amp;\"."),
    "athlete": either(obj({"id": UINT, "lastname": TEXT, "middlename": TEXT, "firstname": TEXT, "gender": TEXT,
                           "birthdate": DATE, "nationality": TEXT}), EMPTY),
    "result": obj({
        "id": UINT, "bestresult": BOOL, "value": TEXT, "wind": TEXT, "info": TEXT, "type": TEXT, "seqno": UINT,
        "metavalue": TEXT, "result_value": REAL, "timeperformed": TIME,
    }, {"jumpoff": {**UINT, "description": "The jump-off index of a vertical jump's attempt."}}),
    "penalty": obj({"seqno": UINT, "code": TEXT, "info": TEXT, "roundname": TEXT, "since": TIME}),
    "standing": obj({
        "id": UINT, "outofcompetition": UINT, "displayname": TEXT, "bib": TEXT, "personalbest": ref("record"),
        "roundsCombined": array(either(
            {**obj({"seqno": UINT}, {"name": TEXT, "points": UINT, "resuls_value": TEXT}),
             "dependentRequired": {"name": ["points", "resuls_value"]}},
            obj({"combinedeventstotal": {"const": True}, "totalpoints": UINT}))),
    }, {
        "team": obj({"id": UINT, "name": TEXT, "abbreviation": TEXT}),
        "competitionteam": obj({"id": UINT, "name": TEXT}),
    }),
}

MENU_DEFS = {
    **COMMON_DEFS,
    "competition": obj({
        "id": UINT, "outdoor": UINT, "indoor": UINT, "nonstadium": UINT, "name": TEXT, "nationalcode": TEXT,
        "location": TEXT, "info": TEXT, "contactname": TEXT, "contactinfo": TEXT, "refereename": TEXT,
        "refereeinfo": TEXT,
        "startdate": {"type": "string", "pattern": "^([0-9]{2}-[0-9]{2}-[0-9]{4})?$", "description": "dd-MM-yyyy"},
        "enddate": {"type": "string", "pattern": "^([0-9]{2}-[0-9]{2}-[0-9]{4})?$", "description": "dd-MM-yyyy"},
        "federation": either(obj({"id": UINT, "name": TEXT, "code": TEXT, "country": TEXT, "language": TEXT}),
                             EMPTY),
        "sessions": array(either(obj({"id": UINT, "name": TEXT, "data": DATE, "time": TIME, "seqno": UINT}),
                                 EMPTY)),
        "events": array(either(ref("event"), EMPTY)),
    }),
    "event": obj({**EVENT_HEADER, "rounds": array(either(ref("round"), EMPTY))}, {"categories": array(ref("category"))}),
    "round": obj({
        "id": UINT, "seqno": UINT, "name": TEXT, "session": TEXT, "abbreviation": TEXT, "info": TEXT,
        "scheduled": TIME, "datescheduled": DATE, "official": TIME, "status": UINT,
        "numberofparticipationsround": UINT, "heats": array(ref("heat")),
    }, {"eventtype": ref("eventType")}, "Rounds without a session are empty objects."),
    "heat": obj({"id": UINT, "seqno": UINT, "attempts": UINT, "height": {"const": 0}, "info": TEXT,
                 "scheduled": TIME, "official": TIME, "status": UINT, "numberofparticipations": UINT}),
}

TEAM_POINTS_DEFS = {
    "team": obj({
        "competitionteam": obj({"id": UINT, "groupid": UINT, "rank": UINT, "name": TEXT, "group": TEXT,
                                "info": TEXT, "code": TEXT, "points_total": TEXT, "medals_total": TEXT}),
        "events": array(either(ref("event"), EMPTY)),
    }),
    "event": obj({
        "id": UINT, "seqno": UINT, "status": UINT, "name": TEXT, "abbreviation": TEXT, "info": TEXT,
        "rounds": array(obj({
            "id": UINT, "seqno": UINT, "session_id": UINT, "status": UINT, "name": TEXT, "abbreviation": TEXT,
            "info": TEXT, "participations": array(obj({"id": UINT, "teampoints": TEXT, "medals": TEXT})),
        }), "A round once per counting participation of the team in it."),
    }),
}


def schema(name, title, body):
    return {"$schema": DRAFT, "$id": BASE + name, "title": title, **body}


SCHEMAS = {
    "menu.schema.json": schema("menu.schema.json", "menu.json: the competition and its events in summary",
                               one_document(obj({"competitions": array(ref("competition"), "One competition, or "
                                                                       "none when it was not found.")}), MENU_DEFS)),
    "event.schema.json": schema("event.schema.json", "<event id>_list.json: one event in full",
                                one_document(obj({**EVENT_HEADER, "rounds": array(
                                    either(ref("round"), ref("combinedTotal")))},
                                    {"categories": array(ref("category"))}), EVENT_DEFS)),
    "teampoints.schema.json": schema("teampoints.schema.json", "teampointslist.json: the teams' points",
                                     one_document(obj({"teampointslist": array(either(ref("team"), EMPTY))}),
                                                  TEAM_POINTS_DEFS)),
    "whatishappening.schema.json": schema(
        "whatishappening.schema.json", "whatishappening_list.json: the feed, newest first",
        {"type": "array", "items": obj({"type": TEXT, "data": TEXT, "time": {
            "type": "string", "pattern": "^([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})?$"}})}),
    "version.schema.json": schema("version.schema.json", "*_version.json: when a document was written",
                                  one_document(obj({"timestamp": {**UINT, "description": "Milliseconds since "
                                                                  "1970-01-01 UTC."}}), {})),
}


def main():
    folder = pathlib.Path(__file__).resolve().parent
    stale = []
    for name, content in SCHEMAS.items():
        text = json.dumps(content, indent=2, sort_keys=True) + "\n"
        path = folder / name
        if "--check" in sys.argv[1:]:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            path.write_text(text)
    if stale:
        print("out of date (run docs/schema/schemas.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
