#pragma once

// Diagnostic lines stay out of sight unless asked for: with verbose every
// debug category prints, otherwise none does. QT_LOGGING_RULES still wins
// over both, so one category can be switched on without the rest.
void setUpDiagnostics(bool verbose);
