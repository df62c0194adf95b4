#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class XmlNode;

// One line of the property grid: a header naming a group, or a property with its value. The
// lines, not the list rows, hold the values.
class AttrGridLine
{
public:
    // A header line.
    AttrGridLine(const QString& name, const QString& caption, bool visible, bool hasButton, int buttonID);
    // A property line; the caller sets Parent.
    AttrGridLine(const QString& name, const QString& caption, bool visible, int type);

    // Writes the line as a header or param element appended to parent and returns it.
    XmlNode* appendToXMLNode(XmlNode* parent, bool withValues) const;
    // The parent header's name and a point, or empty for a line without a parent.
    QString ParentName() const;
    // ParentName followed by Name, the name events report.
    QString FullName() const { return ParentName() + Name; }

    bool isHeader = false;
    QString Name;
    QString Value;
    int Type = 0;
    QString Mask;
    int LimitText = 0;
    bool Visible = false;
    QStringList ValueList;
    QString SpecialList;
    QString HelpTag;
    bool dynamicList = false;
    bool Required = false;
    bool hasButton = false;
    int ButtonID = 0;
    bool AutoComplete = false;
    bool Transparent = false;
    std::shared_ptr<AttrGridLine> Parent;
    bool expanded = false;
    bool Numeric = false;
    bool ColorNegativeNum = false;
    QString Caption;
    bool Folder = false;
    QString Comment;
    bool FontFromCell = false;
    bool Condensed = false;
    QString Format;
    QString defaultvalue;
    // The bounds of a NumericUpDown line's arrows, where its template gives them.
    std::optional<int> Minimum;
    std::optional<int> Maximum;
    // value stepped by step and kept within the bounds.
    double Stepped(double value, int step) const;
};
