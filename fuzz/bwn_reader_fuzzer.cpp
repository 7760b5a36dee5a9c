// Both document readers over arbitrary bytes: a failure is fine, a crash, a hang or a
// huge allocation is not. Whatever a reader accepts must save and read back the same.
#include "core/document/bwn_reader.h"
#include "core/document/bwn_writer.h"
#include "core/document/outline.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

// The fuzz build instruments this file only, not the core library; compiling the reader
// and the writer here as well gives libFuzzer the coverage it steers by.
#include "core/document/bwn_reader.cpp"
#include "core/document/bwn_writer.cpp"
#include "core/document/outline.cpp"

namespace {

void readAndCheck(const QByteArray &bytes, bw::BwnLayout layout)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    bw::Outline outline;
    if (!bw::readBwn(in, layout, outline, 932).ok)
        return;
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    bw::writeBwn(outline, saved);
    saved.close();
    saved.open(QIODevice::ReadOnly);
    bw::Outline again;
    if (!bw::readBwn(saved, bw::BwnLayout::Current, again, 932).ok || again.count() != outline.count())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readAndCheck(bytes, bw::BwnLayout::Current);
    readAndCheck(bytes, bw::BwnLayout::Legacy);
    return 0;
}
