#pragma once

#include "core/document/atomic_file.h"

#include <QString>

namespace bw::test {

// Fails `step` of every crash-safe write of `target` with `error` while it lives.
class DiskFault
{
public:
    DiskFault(WriteStep step, int error, QString target)
    {
        setWriteFaultHookForTesting([=](WriteStep asked, const QString &path) {
            return asked == step && path == target ? error : 0;
        });
    }
    ~DiskFault() { setWriteFaultHookForTesting({}); }
    DiskFault(const DiskFault &) = delete;
    DiskFault &operator=(const DiskFault &) = delete;
};

} // namespace bw::test
