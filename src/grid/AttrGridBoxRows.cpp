// The list rows of the grid: built from the lines, added and removed as header groups expand
// and collapse, and mapped back to their lines.
#include "grid/AttrGridBox.h"

namespace {

constexpr int AlignLeft = 1;
constexpr int AlignRight = 3;
constexpr int CheckBoxType = 2;
constexpr int RadioType = 9;
constexpr int ColourType = 7;

// Whether a line has a row, in a walk over the lines in order: `current` carries the last
// header passed, so a line under a hidden or collapsed header is found without a search.
bool shownInWalk(const AttrGridBox::LinePtr& line, AttrGridBox::LinePtr& current, bool hierarchical)
{
    if (line->isHeader) {
        current = line;
        return line->Visible;
    }
    return line->Visible && !(current && line->Parent == current &&
                              (!current->Visible || (hierarchical && !current->expanded)));
}

} // namespace

void AttrGridBox::fillPropertyRow(int row, int lineIndex)
{
    const AttrGridLine& line = *Lines[static_cast<size_t>(lineIndex)];
    SetCellTag(row, 0, QString::number(lineIndex));
    SetCellType(row, 1, line.Type == RadioType ? CheckBoxType : line.Type);
    SetCellAlignment(row, 0, AlignRight);
    if (line.Type == CheckBoxType || line.Type == RadioType) {
        SetCellCheck(row, 1, Str2BoolWeak(line.Value));
    } else {
        SetCellText(row, 1, line.Value);
        if (line.Type == ColourType)
            handleCellColor(row, 1, line.Value);
    }
}

void AttrGridBox::LoadRows(bool /*keepValues*/)
{
    // Every row shows its line's Value, which the value operations keep current, so a rebuild
    // with or without keepValues gives the same rows.
    // The view hears of the new rows once, not once per row (it would measure its scroll range
    // and ask for a repaint each time).
    const ChangeBatch batch(*this);
    DeleteAllRows();
    HasRankCell = false;
    LinePtr current;
    for (int i = 0; i < LineCount(); ++i) {
        const LinePtr& line = Lines[static_cast<size_t>(i)];
        if (line->isHeader) {
            current = line;
            if (!line->Visible)
                continue;
            const bool folder =
                Hierarchical && i + 1 < LineCount() && Lines[static_cast<size_t>(i) + 1]->Parent == line;
            if (folder) {
                AddFolder(line->Caption);
                const int row = LastIndex();
                SetCellTag(row, 0, QString::number(i));
                // The list may report this as an expansion; the handler sees the flag already
                // set and adds nothing, since the group's rows follow below anyway.
                if (line->expanded)
                    SetExpanded(row, true);
            } else {
                AddRow({line->Caption});
                SetCellTag(LastIndex(), 0, QString::number(i));
            }
            SetCellType(LastIndex(), 1, 1);
            SetCellAlignment(LastIndex(), 0, AlignLeft);
            continue;
        }
        if (!line->Visible)
            continue;
        if (current && line->Parent == current && (!current->Visible || (Hierarchical && !current->expanded)))
            continue;
        AddRow({line->Caption + ColonString});
        fillPropertyRow(LastIndex(), i);
    }
}

void AttrGridBox::NewRow(const QString& name, const QString& caption, bool asChild)
{
    const QString shown = caption.isEmpty() ? name : caption;
    auto line = std::make_shared<AttrGridLine>(name, shown, true, 1);
    if (asChild && !Lines.empty()) {
        const LinePtr& last = Lines.back();
        if (last->Parent)
            line->Parent = last->Parent;
        else if (last->isHeader)
            line->Parent = last;
    }
    Lines.push_back(line);
    const int index = LineCount() - 1;
    // A plain row at the end, even while a folder row expands.
    AddRow({shown});
    SetCellTag(LastIndex(), 0, index);
}

void AttrGridBox::InsertRows(int header)
{
    if (header < 0 || header >= LineCount() || !Lines[static_cast<size_t>(header)]->isHeader)
        return;
    const LinePtr group = Lines[static_cast<size_t>(header)];
    for (int i = header + 1; i < LineCount(); ++i) {
        const AttrGridLine& line = *Lines[static_cast<size_t>(i)];
        if (line.isHeader || line.Parent != group)
            break;
        if (!line.Visible)
            continue;
        AddRow({line.Caption + ColonString});
        fillPropertyRow(LastIndex(), i);
    }
}

void AttrGridBox::RemoveRows(int header, int row)
{
    if (header < 0 || header >= LineCount() || !Lines[static_cast<size_t>(header)]->isHeader)
        return;
    const LinePtr group = Lines[static_cast<size_t>(header)];
    for (int i = header + 1; i < LineCount(); ++i) {
        const AttrGridLine& line = *Lines[static_cast<size_t>(i)];
        if (line.isHeader || line.Parent != group)
            break;
        if (line.Visible)
            RemoveRow(row + 1);
    }
}

int AttrGridBox::TrueRow(int n, bool toLine) const
{
    if (n == -1)
        return -1;
    int end = n;
    int result = n;
    LinePtr current;
    for (int i = 0; i <= end; ++i) {
        if (i >= LineCount()) {
            --result;
            break;
        }
        const LinePtr& line = Lines[static_cast<size_t>(i)];
        if (shownInWalk(line, current, Hierarchical))
            continue;
        if (toLine) {
            ++end;
            ++result;
        } else if (i == end) {
            result = -1;
        } else {
            --result;
        }
    }
    return result;
}

std::vector<int> AttrGridBox::ShownLines(int first, int count) const
{
    std::vector<int> lines;
    if (first < 0 || count <= 0)
        return lines;
    lines.reserve(static_cast<size_t>(count));
    int row = 0;
    LinePtr current;
    for (int i = 0; i < LineCount() && row < first + count; ++i) {
        const LinePtr& line = Lines[static_cast<size_t>(i)];
        if (!shownInWalk(line, current, Hierarchical))
            continue;
        if (row >= first)
            lines.push_back(i);
        ++row;
    }
    return lines;
}

void AttrGridBox::Event_ExpandRow(int row)
{
    const int index = TrueRow(row, true);
    const LinePtr line = GetLine(index);
    if (!line || line->expanded)
        return;
    line->expanded = true;
    InsertRows(index);
}

void AttrGridBox::Event_CollapseRow(int row)
{
    const int index = TrueRow(row, true);
    const LinePtr line = GetLine(index);
    if (!line || !line->expanded)
        return;
    line->expanded = false;
    RemoveRows(index, row);
}
