/*
 * Reports peak resident memory, either for this process from getrusage or for a fresh copy of this
 * program whose printed number is read back through a pipe.
 */
#include "peak_memory.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace bw::bench {

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long peakKbOfChild(const QString &mode, const QString &path)
{
    // Re-runs this same executable through /proc/<pid>/exe with the offscreen platform, passing
    // mode and a single-quoted path.
    const QString command = QStringLiteral("QT_QPA_PLATFORM=offscreen /proc/%1/exe %2 '%3'")
                                .arg(getpid())
                                .arg(mode, path);
    FILE *child = popen(command.toLocal8Bit().constData(), "r");
    long kb = -1;
    if (child) {
        if (std::fscanf(child, "%ld", &kb) != 1)
            kb = -1;
        pclose(child);
    }
    return kb;
}

} // namespace bw::bench
