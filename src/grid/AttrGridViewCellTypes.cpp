// Click editing by cell type: in-place text, the multi-line window, value lists, the colour
// picker, file and folder choosers, rating stars and numeric arrows.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "grid/AttrGridWindow.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>

#include <algorithm>

namespace {

// A file-type filter of the chooser from a list of extensions separated by ";".
QString extensionFilter(const QString& name, const QString& extensions)
{
    QStringList patterns;
    for (QString ext : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ext = ext.trimmed();
        // Stripping leading stars and dots lets "*.jpg; .png;*.*" under "Pictures" become
        // "Pictures (*.jpg *.png)"; "*.*" strips down to nothing and is skipped.
        while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        if (!ext.isEmpty())
            patterns << QStringLiteral("*.") + ext;
    }
    if (patterns.isEmpty())
        return QString();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// The host is offered the edit first; the in-place editor opens when hostEdit returns false, as it
// does when no CellCustomEdit handler is set.
bool AttrGridView::clickEditable(const CellClickInfo& click)
{
    if (!hostEdit(click, mGrid->CellType(click.row, click.column)))
        startInPlaceEditing(click, true);
    return true;
}

bool AttrGridView::clickNumericUpDown(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    // The arrows take a narrower margin than the other cell buttons.
    if (click.x >= ColumnWidth(1) - grid.ButtonPopupArrow.width() - 2) {
        // In a row 21 pixels high the halves meet at 10.5: y 10 steps up, y 11 steps down.
        const double half = RowHeight() / 2.0;
        const int step = click.y > half ? -1 : 1;
        // The arrows stay within the line's bounds, as a spin box's do.
        commit(click, Strings::Str(click.line->Stepped(Strings::Val(click.line->Value), step)));
        return true;
    }
    if (!hostEdit(click, grid.CellType(click.row, click.column)))
        startInPlaceEditing(click, true);
    return true;
}

bool AttrGridView::clickRating(const CellClickInfo& click)
{
    const int s = mGrid->Star.width();
    // With a star 16 pixels wide, x below 10 gives 0, x 10 to 29 gives 1 and x 30 gives 2; far to
    // the right the result is capped at 5. At x 10 the division is -4 / 16, which truncates to 0.
    // A zero width skips the division and commits 0.
    int n = 0;
    if (s > 0 && click.x >= s / 2 + 2)
        n = std::min((click.x + 2 - s) / s + 1, 5);
    commit(click, QString::number(n));
    return true;
}

bool AttrGridView::clickMultiline(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    const QString text = grid.CellText(click.row, click.column);
    // The in-place editor holds a single line, so text with a line break goes to the window
    // wherever the click fell. Other text opens it from the button: in a 200 pixel column with a
    // 16 pixel button, from x 179 on.
    const bool lineBreak = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!lineBreak && click.x < ColumnWidth(1) - grid.ButtonEdit.width() - 5) {
        startInPlaceEditing(click, false);
        return true;
    }
    AttrGridWindow window(this, click.row, click.line->Mask, click.line->LimitText);
    Host::instance().runModal(window);
    if (window.UseValue)
        commit(click, window.text());
    window.close();
    return true;
}

bool AttrGridView::clickList(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    // Written before the chooser opens, so that LastValue records the text from before the choice.
    grid.LastValue = click.name + QLatin1Char('=') + grid.CellText(click.row, click.column);
    const QString t = handleListPopup(click.row, click.column);
    // Every click commits, the unchanged text of a dismissed menu too.
    commit(click, t);
    return true;
}

bool AttrGridView::clickEditableList(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    if (isContextualClick() || click.x >= ColumnWidth(1) - grid.ButtonPopupArrow.width() - 5) {
        grid.LastValue = click.name + QLatin1Char('=') + grid.CellText(click.row, click.column);
        const QString t = handleListPopup(click.row, click.column);
        // An empty result follows "Manual Edit", when the editor has just been opened, and must
        // not overwrite the cell. Case is ignored, so choosing "red" over "Red" commits nothing.
        if (!t.isEmpty() && t.compare(grid.CellText(click.row, click.column), Qt::CaseInsensitive) != 0)
            commit(click, t);
        return true;
    }
    if (hostEdit(click, 6))
        return true;
    if (click.line->AutoComplete) {
        // An editor still open on this cell would close the new pop-up when it ends.
        endEditing();
        // The flag must be set before the call: it makes handleListPopup return "" with the pop-up
        // still open beside the cell, so the result is not used.
        grid.AutoCompleteMode = true;
        handleListPopup(click.row, click.column);
    }
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    startInPlaceEditing(click, false);
    return true;
}

bool AttrGridView::clickColor(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    if (click.x >= ColumnWidth(1) - grid.ButtonEdit.width() - 5) {
        // Index 1 is the tag's second colour: "&c0,&cFFFFFF" starts the picker at white.
        QColor k = GetColor(grid.CellTag(click.row, 1), 1);
        bool picked = false;
        if (grid.CellColorClick && grid.CellColorClick(k)) {
            picked = true;
        } else if (const std::optional<QColor> chosen =
                       Host::instance().pickColor(k, QStringLiteral("Select a Color"))) {
            picked = true;
            k = *chosen;
        }
        if (picked) {
            // The first two characters of FormatColor's text give way to "&h", and the text
            // handleCellColor returns is both shown and stored. Using commit here would raise
            // CellValueChanged twice, as it is raised again below.
            const QString t =
                grid.handleCellColor(click.row, 1, QStringLiteral("&h") + AttrGridBox::FormatColor(k).mid(2));
            grid.SetCellText(click.row, click.column, t);
            click.line->Value = t;
            redrawCell(click.row, 1);
        }
        // Raised after a dismissed picker too, with the unchanged value.
        if (grid.CellValueChanged)
            grid.CellValueChanged(click.row, click.column, click.name, click.line->Value);
        return true;
    }
    // EditCell opens with the cell's text, so the transparent marker is cleared first to give an
    // empty editor.
    if (grid.CellText(click.row, click.column).compare(grid.TransparentString, Qt::CaseInsensitive) == 0)
        grid.SetCellText(click.row, click.column, QString());
    EditCell(click.row, click.column);
    if (mEditor)
        mEditor->selectAll();
    return true;
}

bool AttrGridView::clickFolderItem(const CellClickInfo& click)
{
    // The click shares ownership of the line, so this reference stays valid even if the rows are
    // reloaded while the chooser is open.
    const AttrGridLine& line = *click.line;
    const bool named = !line.Value.isEmpty() && QFileInfo::exists(line.Value);
    FileRequest request;
    request.parent = this;
    QString chosen;
    // A folder line starts in the stored folder itself, a file line in the one containing its
    // file: "/docs/a.txt" opens "/docs". When the path is empty or gone, the file chooser starts
    // in the documents folder and the folder chooser is given no start.
    if (line.Folder) {
        if (named)
            request.folder = QFileInfo(line.Value).absoluteFilePath();
        chosen = Host::instance().selectFolder(request);
    } else {
        request.folder = named ? QFileInfo(line.Value).absolutePath() : Folders::documents();
        if (!line.Mask.isEmpty())
            request.filter = extensionFilter(QStringLiteral("Files"), line.Mask);
        chosen = Host::instance().openFile(request);
    }
    // A dismissed chooser commits nothing and raises no event, unlike the menu in clickList.
    if (chosen.isEmpty())
        return true;
    commit(click, QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
    return true;
}

bool AttrGridView::clickPicture(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    const AttrGridLine& line = *click.line;
    FileRequest request;
    request.parent = this;
    if (!line.Value.isEmpty())
        request.folder =
            QFileInfo::exists(line.Value) ? QFileInfo(line.Value).absolutePath() : Folders::pictures();
    request.filter =
        extensionFilter(QStringLiteral("Pictures"),
                        line.Mask.isEmpty() ? QStringLiteral("bmp;jpg;jpeg;png;pict;gif") : line.Mask);
    const QString chosen = Host::instance().openFile(request);
    if (chosen.isEmpty())
        return true;
    const QString t = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    // Calling commit would redraw and raise CellValueChanged before the tag holds the new picture.
    // The path is stored even when the file cannot be read as one.
    grid.SetCellText(click.row, click.column, t);
    click.line->Value = t;
    // A file that is no readable picture leaves the cell without one; the reader's own size
    // limit keeps a huge picture from being loaded.
    QImageReader reader(chosen);
    const QImage picture = reader.read();
    // The empty QVariant replaces the previous picture, which would otherwise stay with the new
    // path.
    grid.SetCellTag(click.row, click.column, picture.isNull() ? QVariant() : QVariant(picture));
    redrawCell(click.row, click.column);
    if (grid.CellValueChanged)
        grid.CellValueChanged(click.row, click.column, click.name, t);
    return true;
}
