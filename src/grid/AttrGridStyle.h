#pragma once

#include <QColor>
#include <QString>

class XmlNode;

// The text look of one kind of grid cell: header rows, property names, values, and values
// that differ from their default.
class AttrGridStyle
{
public:
    AttrGridStyle(const QString& name, const QColor& backColor, bool bold, int textAlign);
    AttrGridStyle(const QString& name, int textAlign);

    // Appends this style's entry, named after the style, to the style element being written.
    void appendToXMLNode(XmlNode* node) const;

    QColor TextHighlightColor;
    QColor BackColor;
    QColor TextColor;
    bool Bold = false;
    bool Underline = false;
    bool Italic = false;
    int TextSize = 0;
    QString TextFont;
    QColor HighlightColor;
    QString Name;
    int TextAlign = 0; // 0 left, 1 centred, 2 right

private:
    static QString FormatColor(const QColor& colour);
};
