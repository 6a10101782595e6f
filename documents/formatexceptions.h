#pragma once

#include "documents/documentnode.h"

// Every way in which the XML and the JSON of a document differ, in one place.
// Each one exists because readers of one of the formats rely on it.
class FormatException final
{
public:
    // The event's id is the element "ID" but the key "id".
    static DocumentNode eventId(uint id, int column);
    // The session date is the element "date" but the key "data".
    static DocumentNode sessionDate(const QString& date);
    // The points of a combined-event discipline: "result_value" in the XML, "resuls_value" in the JSON.
    static DocumentNode disciplineResult(const QString& text);
    // A heat's count of bar heights: the attribute "heights", the key "numberofheights".
    static DocumentNode heightsCount(uint count);
    // The heat summary of the menu: heights="0" in the XML, "height": 0 in the JSON.
    static DocumentNode summaryHeights();
    // A bar height: a plain element in the XML, {"height_value": text} in the JSON.
    static DocumentNode height(const QString& text);
    // A jump-off height: the attribute index in the XML, {"index", "value"} in the JSON.
    static DocumentNode jumpOffHeight(uint index, const QString& text);
    // A translated event type text; the language is an XML attribute only.
    static DocumentNode translated(const QString& name, const QString& text, const QString& language);
    // Club and team names keep the entity "&amp;" in the JSON, which its readers unescape themselves.
    static DocumentNode withEntityInJson(const QString& name, int column, const QString& text);
    // The best-result mark is the attribute 1/0 in the XML, a boolean in the JSON.
    static DocumentNode digitFlag(const QString& name, bool on);
    // A discipline of a combined event: two XML elements with the seqno attribute, one JSON object.
    static DocumentNode discipline(uint seqno, const QString& name, const QString& abbreviation, uint status);
    // The extra round of a combined event: id="0" in the XML, no id in the JSON.
    static DocumentNode combinedTotalRound();
    // The event type of the menu form closes at a column of its own.
    static void closeAt(DocumentNode& node, int column);
    // The club and competition team of a standing stand on one XML line with "<personalbest>".
    static void onOneLine(DocumentNode& node);
    // A single participant: no "<participants>" element in the XML, still a list in the JSON.
    static DocumentNode withoutXmlWrapper(DocumentNode list);
    // A participation without participants: its category reaches the JSON only.
    static DocumentNode categoryWithoutParticipant(DocumentNode category);
    // A standing's combined order is in the XML only; in the JSON the order of the list says it.
    static DocumentNode standingOrder(uint order);
    // The session of a team points round is a key of the JSON only; the XML never carried it.
    static DocumentNode roundSession(uint session);
    // The older readers' round of the team points list: XML only.
    static DocumentNode deprecatedRound(const QString& name, double teamPoints);
};
