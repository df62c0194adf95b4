#include "main_window/NewSkinRows.h"

#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "platform/Picture.h"
#include "platform/Strings.h"

namespace NewSkinRows {

namespace {

// An empty row, or one holding the size of an undrawn rectangle ("1").
bool unset(const AttrGridBox& grid, const QString& row)
{
    const QString value = grid.CellValue(row, false).trimmed();
    return value.isEmpty() || value == QLatin1String("1");
}

} // namespace

void Start(AttrGridBox& grid, const Picture& picture, bool keepTyped)
{
    if (!picture.isNull()) {
        if (!keepTyped || unset(grid, QStringLiteral("Skin.width")))
            grid.setCellValue(QStringLiteral("Skin.width"), false, QString::number(picture.width()));
        if (!keepTyped || unset(grid, QStringLiteral("Skin.height")))
            grid.setCellValue(QStringLiteral("Skin.height"), false, QString::number(picture.height()));
    }
    const AttrGridBox::LinePtr version = grid.GetLine(QStringLiteral("Skin.version"));
    if (!version || !grid.CellValue(QStringLiteral("Skin.version"), false).trimmed().isEmpty())
        return;
    // The offered versions by their number, whatever order the list holds them in.
    QString newest;
    for (const QString& offered : version->ValueList)
        if (!offered.trimmed().isEmpty() &&
            (newest.isEmpty() || Strings::Val(offered) > Strings::Val(newest)))
            newest = offered.trimmed();
    if (!newest.isEmpty())
        grid.setCellValue(QStringLiteral("Skin.version"), false, newest);
}

} // namespace NewSkinRows
