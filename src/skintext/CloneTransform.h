#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The rewrite behind Clone Elements: element XML moved by an offset or mirrored across the
// skin's width, with an optional new deck number and colour. It reads each tag by the literal
// texts it holds, never as an XML tree, and never looks at the open skin; the rest of the text
// (line layout, other tags, comments) keeps its bytes.
class CloneTransform
{
public:
    struct Options
    {
        // True: move by XAmount and YAmount; false: mirror across SkinWidth.
        bool translation = true;
        double xAmount = 0;
        double yAmount = 0;
        double skinWidth = 0;
        bool changeDeck = false;
        // The new deck number, as typed.
        QString deck;
        bool changeColor = false;
        QColor color = QColor(255, 255, 255);
    };
    struct Result
    {
        // The rewritten lines; empty on a failure.
        QStringList lines;
        // The message of the failure that stopped the job; empty on success.
        QString error;
        // Every line as far as the job came (a failure keeps the lines before the failing one
        // rewritten).
        QStringList workingLines;
    };

    // The output text of a result: its lines joined by line ends, so it ends as the input did.
    static QString Output(const Result& result);
    static Result Apply(const QString& input, const Options& options);
};
