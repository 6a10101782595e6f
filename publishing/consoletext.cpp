#include "publishing/consoletext.h"

#include <algorithm>

namespace {
bool needsEscape(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
} // namespace

QString ConsoleText::escaped(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return needsEscape(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (!needsEscape(code)) {
            result += c;
            continue;
        }
        switch (code) {
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            if (code <= 0xFF)
                result += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
            else
                result += QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
        }
    }
    return result;
}
