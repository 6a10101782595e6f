#pragma once

#include <QString>

// Diagnostic lines stay out of sight unless asked for: with verbose every
// debug category prints, otherwise none does. QT_LOGGING_RULES still wins
// over both, so one category can be switched on without the rest. Every line
// goes through withoutSecrets on its way out.
void setUpDiagnostics(bool verbose);

// A password that no diagnostic line may show from now on.
void hideInDiagnostics(const QString& secret);

// text with the password of every address written as "user:password@host"
// (with or without a scheme) replaced by "***": for console lines and
// messages, which may repeat an address as the user typed it.
QString withoutCredentials(QString text);

// withoutCredentials, and every hidden password replaced by "***" as well.
QString withoutSecrets(QString text);
