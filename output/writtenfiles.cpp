#include "output/writtenfiles.h"

namespace {
thread_local WrittenFiles* innermost = nullptr;
}

WrittenFiles::WrittenFiles() : m_outer(innermost)
{
    innermost = this;
}

WrittenFiles::~WrittenFiles()
{
    innermost = m_outer;
    // An outer scope still hears of what this one saw.
    if (m_outer) {
        m_outer->m_paths += m_paths;
        m_outer->m_failures += m_failures;
    }
}

void WrittenFiles::record(const QString& path)
{
    if (innermost)
        innermost->m_paths.append(path);
}

void WrittenFiles::recordFailure(const QString& path, const QString& reason)
{
    if (innermost)
        innermost->m_failures.append({path, reason});
}
