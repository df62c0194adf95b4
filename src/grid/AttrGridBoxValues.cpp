// Values by name: the rest of the program addresses the grid by "Header.Property" or by a
// bare property name, never by list row.
#include "grid/AttrGridBox.h"

#include "grid/AttrGridModule.h"

namespace {

// These are compared with the type of the cell, not of the line: fillPropertyRow gives a radio
// line the check box cell type 2.
constexpr int kCheckBoxRow = 2;
constexpr int kRadioRow = 9;
constexpr int kColourRow = 7;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns the index of a line in Lines, not a list row, or -1. A name with a dot is first looked
// up inside the first header that matches; visibleBareOnly has no say there, so a qualified name
// also finds hidden lines.
int AttrGridBox::findLine(const QString& name, bool visibleBareOnly, bool forWrite) const
{
    const int dot = name.indexOf(QLatin1Char('.'));
    // For a write, a name with two dots in a row counts as bare and is compared whole.
    const bool qualified = dot >= 0 && !(forWrite && name.contains(QLatin1String("..")));
    if (qualified) {
        const QString headerPart = name.left(dot);
        QString propertyPart = name.mid(dot + 1);
        // Anything from a second dot on is dropped: "A.B.C" looks for B under header A.
        const int second = propertyPart.indexOf(QLatin1Char('.'));
        if (second >= 0)
            propertyPart.truncate(second);
        bool matched = false;
        for (int i = 0; i < LineCount(); ++i) {
            const AttrGridLine& line = *Lines[static_cast<size_t>(i)];
            if (!matched) {
                matched = line.isHeader && sameName(line.Name, headerPart);
                continue;
            }
            // The named group ends at the next header; the name is then not looked up further.
            if (line.isHeader)
                return -1;
            if (sameName(line.Name, propertyPart))
                return i;
        }
    }
    // Also reached by a qualified name whose header doesn't exist or whose group is the last one
    // and lacks the property. The full text, dot included, is then compared with each line's name.
    for (int i = 0; i < LineCount(); ++i) {
        const AttrGridLine& line = *Lines[static_cast<size_t>(i)];
        if (sameName(line.Name, name) && (!visibleBareOnly || line.Visible))
            return i;
    }
    return -1;
}

QString AttrGridBox::CellValue(const QString& name, bool evaluate) const
{
    const LinePtr line = GetLine(findLine(name, false, false));
    if (!line)
        return QString();
    const bool textCell = line->Type == 1 || line->Type == 3 || line->Type == 6;
    // Evaluation works on a copy for the caller; the line keeps the expression as typed.
    if (evaluate && line->Numeric && textCell)
        return AttrGridModule::MathsEvaluate(line->Value, line->Value);
    return line->Value;
}

// Updates the visible cell, if there is one, and then the line. An unknown name changes nothing
// and raises no event.
void AttrGridBox::setCellValue(const QString& name, bool raiseEvent, const QString& value, bool asWritten)
{
    const int index = findLine(name, true, true);
    const LinePtr line = GetLine(index);
    if (!line)
        return;
    QString stored = value;
    // The row is -1 for a hidden line or one in a collapsed group. The value is still stored, and
    // the event then reports row -1.
    const int row = TrueRow(index, false);
    if (row >= 0) {
        const int type = CellType(row, 1);
        if (type == kCheckBoxRow || type == kRadioRow) {
            SetCellCheck(row, 1, Str2BoolWeak(value));
        } else if (type == kColourRow) {
            // By default the line takes the text that handleCellColor returns; asWritten keeps the
            // caller's text instead.
            const QString shown = handleCellColor(row, 1, value);
            if (!asWritten)
                stored = shown;
            SetCellText(row, 1, stored);
        } else {
            SetCellText(row, 1, value);
        }
    }
    line->Value = stored;
    // Raised even when nothing changed: the window relies on every write being reported.
    if (raiseEvent && CellValueChanged)
        CellValueChanged(row, 1, line->FullName(), stored);
}

// Reads only the first header of that name. A repeated property keeps its first position but takes
// the last value: A=1, B=2, A=3 gives A=3, B=2.
AttrGridDictionary AttrGridBox::ValuesForHeader(const QString& header, bool visibleOnly) const
{
    AttrGridDictionary values;
    bool inGroup = false;
    for (const LinePtr& line : Lines) {
        if (line->isHeader) {
            if (inGroup)
                break;
            inGroup = sameName(line->Name, header);
            continue;
        }
        if (!inGroup || (visibleOnly && !line->Visible))
            continue;
        bool replaced = false;
        for (auto& entry : values) {
            if (sameName(entry.first, line->Name)) {
                entry.second = line->Value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            values.append({line->Name, line->Value});
    }
    return values;
}

// Accepts the -1 that findLine and TrueRow return and answers null, so callers check the line, not
// the index.
AttrGridBox::LinePtr AttrGridBox::GetLine(int index) const
{
    if (index < 0 || index >= LineCount())
        return nullptr;
    return Lines[static_cast<size_t>(index)];
}

AttrGridBox::LinePtr AttrGridBox::GetLine(const QString& name) const
{
    return GetLine(findLine(name, false, false));
}

// A dynamic list is asked for on each call and is empty when no callback is set.
QStringList AttrGridBox::ValueList(const AttrGridLine& line) const
{
    if (!line.dynamicList)
        return line.ValueList;
    return LoadingValueList ? LoadingValueList(line.SpecialList) : QStringList();
}

void AttrGridBox::Reload()
{
    LoadRows(true);
}
