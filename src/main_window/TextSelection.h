#pragma once

#include <QString>

// The lines of one element of the skin text, kept by a canvas object that stands for it so a
// click on the object can select them in the editor. Lines count from 0.
struct TextSelection
{
    TextSelection() = default;
    TextSelection(int startLine, int endLine, const QString& text)
        : StartLine(startLine), EndLine(endLine), Text(text)
    {
    }

    int StartLine = 0;
    int EndLine = 0;
    QString Text;
};
