#include "documents/documentlookups.h"

namespace DocumentLookups {

QList<LookupFamily> families()
{
    // Only lookups that a document needs for (nearly) every key of its kind:
    // the others would be read, and held, for nothing.
    return {
        {&eventName, &event, &categoriesOfEvent, &roundsOfEvent, &disciplinesOfEvent, &disciplineSeqnosOfEvent},
        {&round, &competitionDayOfRound, &heatsOfRound, &participationsWithoutHeat, &disciplineType},
        {&heat, &competitionDayOfHeat, &participationsOfHeat},
        {&participation, &competitionDayOfParticipation, &participants, &resultsInOrder, &penaltiesOfParticipation,
         &bestResult, &athleteOfParticipation, &disciplineOfParticipation, &disciplineTypeOfParticipation,
         &eventTypeOfParticipation},
        {&competitor, &licenseOfCompetitor, &competitionTeamOfCompetitor},
        {&athlete, &nationality},
    };
}

} // namespace DocumentLookups
