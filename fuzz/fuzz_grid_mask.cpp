// An input mask from a grid definition (the first line) and text typed against it (the rest),
// as the multi-line cell editor checks each typed character. Whatever the bytes, the check
// answers without crashing, an empty mask accepts everything, no mask accepts a position
// before the text, and a mask of "X" placeholders accepts any character within its length.

#include "grid/AttrGridWindow.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    const QString mask = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);
    const QString anything(text.size(), QLatin1Char('X'));
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool first = AttrGridWindow::maskAccepts(mask, i, c);
        if (first != AttrGridWindow::maskAccepts(mask, i, c))
            fail("the same question got two answers");
        if (!AttrGridWindow::maskAccepts(QString(), i, c))
            fail("an empty mask refused a character");
        if (!c.isNull() && !AttrGridWindow::maskAccepts(anything, i, c))
            fail("an X placeholder refused a character");
        if (!mask.isEmpty() && AttrGridWindow::maskAccepts(mask, -1 - i, c))
            fail("a position before the text was accepted");
    }
    return 0;
}
