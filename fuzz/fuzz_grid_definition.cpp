// A property grid definition as the grid loads it. Whatever the bytes, the load ends with rows
// that mirror the lines, and a loaded definition survives the grid's own save and load.

#include "FuzzSupport.h"

#include "grid/AttrGridBox.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "grid definition check failed: %s\n", what);
        std::abort();
    }
}

// Every row shows a line, and that line maps back to the same row.
void checkRows(const AttrGridBox& grid)
{
    for (int row = 0; row < grid.ListCount(); ++row) {
        const int line = grid.TrueRow(row, true);
        check(line >= 0 && line < grid.LineCount(), "a row shows no line");
        check(grid.TrueRow(line, false) == row, "a line maps to another row");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    AttrGridBox grid;
    grid.Event_Open();
    // A window that answers one named list, as the main window answers its own.
    grid.LoadingValueList = [](const QString& name) {
        return name == QLatin1String("font_list") ? QStringList{QStringLiteral("Arial")} : QStringList();
    };
    const bool loaded = grid.LoadFromXML(text, false, false);
    check(loaded || !grid.LastError.isEmpty(), "a refused definition gives no message");
    checkRows(grid);
    if (!loaded)
        return 0;

    // Reading works the same on a grid with the rows folded.
    grid.Hierarchical = !grid.Hierarchical;
    grid.Reload();
    checkRows(grid);
    grid.Hierarchical = !grid.Hierarchical;
    grid.Reload();

    // The grid's own text loads back without a message, and a second save gives the same text.
    const QString saved = grid.toXML(true, true, true);
    AttrGridBox copy;
    copy.Event_Open();
    copy.LoadingValueList = grid.LoadingValueList;
    check(copy.LoadFromXML(saved, false, false), "the grid's own text does not load");
    check(copy.LastError.isEmpty(), "the grid's own text gives a message");
    check(copy.LineCount() == grid.LineCount(), "lines lost in a save and load");
    checkRows(copy);
    const QString again = copy.toXML(true, true, true);
    AttrGridBox third;
    third.Event_Open();
    third.LoadingValueList = grid.LoadingValueList;
    check(third.LoadFromXML(again, false, false), "the second save does not load");
    check(third.toXML(true, true, true) == again, "save and load do not settle");
    return 0;
}
