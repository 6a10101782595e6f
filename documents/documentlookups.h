#pragma once

#include "session/passsnapshot.h"

// Every statement the document writers read rows with, each for one id (or
// one pair of ids). A generation pass loads them by sets (PassSnapshot).
namespace DocumentLookups {

// Menu
extern const RowLookup competition;
extern const RowLookup federation;
extern const RowLookup sessionsOfCompetition;
extern const RowLookup session;
extern const RowLookup eventsOfCompetition;
extern const RowLookup eventsOfCompetitionInFileOrder;
// The zone in which the server writes a time stamp without zone (key 0).
extern const RowLookup serverTimeZone;

// Events
extern const RowLookup eventName;
extern const RowLookup event;
extern const RowLookup categoriesOfEvent;
extern const RowLookup roundsOfEvent;
extern const RowLookup eventType;
extern const RowLookup translation;

// Rounds and heats
extern const RowLookup round;
extern const RowLookup menuRound;
// The day whose offset converts a time of day (of a round, of a heat's round, of a participation's round).
extern const RowLookup competitionDayOfRound;
extern const RowLookup competitionDayOfHeat;
extern const RowLookup competitionDayOfParticipation;
extern const RowLookup heatsOfRound;
extern const RowLookup heat;
extern const RowLookup menuHeat;
extern const RowLookup heightsOfHeat;
extern const RowLookup participationsOfHeat;
extern const RowLookup participationsWithoutHeat;

// Participations, competitors, results
extern const RowLookup participation;
extern const RowLookup category;
extern const RowLookup participantsInOrder;
extern const RowLookup participants;
extern const RowLookup participant;
extern const RowLookup competitor;
extern const RowLookup licenseOfCompetitor;
extern const RowLookup clubOfLicense;
extern const RowLookup competitionTeamOfCompetitor;
extern const RowLookup athlete;
extern const RowLookup nationality;
extern const RowLookup resultsInOrder;
extern const RowLookup resultsByHeight;
extern const RowLookup result;
extern const RowLookup bestResult;
extern const RowLookup penaltiesOfParticipation;
extern const RowLookup penalty;
extern const RowLookup athleteOfParticipation;
extern const RowLookup disciplineOfParticipation;
extern const RowLookup disciplineTypeOfParticipation;
extern const RowLookup eventTypeOfParticipation;
extern const RowLookup record;

// Combined events
extern const RowLookup disciplinesOfEvent;
extern const RowLookup disciplineSeqnosOfEvent;
extern const RowLookup standingsOfRound;
extern const RowLookup standingsOfFirstRound;
extern const RowLookup clubOfStanding;
extern const RowLookup competitionTeamOfStanding;
extern const RowLookup disciplineType;
extern const RowLookup bestInDiscipline;
extern const RowLookup bestHeightInDiscipline;

// Team points
extern const RowLookup teamsOfCompetition;
extern const RowLookup teamPointsTeam;
extern const RowLookup teamPointsEvents;
extern const RowLookup teamPointsEvent;
extern const RowLookup teamPointsRounds;
extern const RowLookup teamPointsRound;
extern const RowLookup teamPointsParticipations;
extern const RowLookup teamPointsOfParticipation;
extern const RowLookup competitionTeam;

// The lookups that the walk of a pass asks for together, per kind of key.
QList<LookupFamily> families();

} // namespace DocumentLookups
