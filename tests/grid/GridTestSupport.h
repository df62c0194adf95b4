/*
 * Gives grid tests a stand-alone set of helpers: hooks that count and record what a grid asks for,
 * builders for header and property lines, and a reader of the name column.
 */
#pragma once

#include "grid/AttrGridBox.h"
#include "grid/AttrGridViewHooks.h"

#include <QStringList>

#include <memory>

// A view that records what the grid asks of it.
struct RecordingHooks : AttrGridViewHooks
{
    int loads = 0;
    int forcedLoads = 0;
    QStringList drawn;

    void LoadButtons(AttrGridBox& grid, bool force) override
    {
        ++loads;
        if (force)
            ++forcedLoads;
        // An unforced call fills the image only while it is null: of two such calls the second
        // keeps the first image, yet loads becomes 2.
        if (force || grid.ButtonEdit.isNull())
            grid.ButtonEdit = QImage(14, 14, QImage::Format_ARGB32);
    }
    QImage DrawCustomButton(const AttrGridBox&, const QString& caption) override
    {
        drawn.append(caption);
        return QImage(10, 14, QImage::Format_ARGB32);
    }
};

// The line is only built here; the caller still has to put it into a grid's Lines.
inline AttrGridBox::LinePtr header(const QString& name, bool visible = true, bool expanded = true)
{
    auto line = std::make_shared<AttrGridLine>(name, QString(), visible, false, 0);
    line->expanded = expanded;
    return line;
}

inline AttrGridBox::LinePtr property(const QString& name, const AttrGridBox::LinePtr& parent, int type = 3,
                                     const QString& value = QString(), bool visible = true)
{
    auto line = std::make_shared<AttrGridLine>(name, QString(), visible, type);
    line->Parent = parent;
    line->Value = value;
    return line;
}

// The name-column texts of every row, in order.
inline QStringList rowNames(const AttrGridBox& grid)
{
    QStringList names;
    for (int row = 0; row < grid.ListCount(); ++row)
        names.append(grid.CellText(row, 0));
    return names;
}
