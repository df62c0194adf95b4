/*
 * Colours XML one text block at a time with regular expressions, without parsing it. Qt calls
 * highlightBlock for each block that needs colouring, and later passes overwrite the formats of
 * earlier ones. The block state carries an open comment into the next block.
 */
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextDocument>

// XML colouring for the pure-Qt editor the benchmarks compare with: tags, attribute names,
// values and comments.
class XmlHighlighter : public QSyntaxHighlighter
{
public:
    // The document becomes the parent and deletes the highlighter, so a caller can create it with
    // a bare new.
    explicit XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        tag.setForeground(QColor(0x00, 0x00, 0xCC));
        attribute.setForeground(QColor(0x99, 0x00, 0x99));
        value.setForeground(QColor(0x00, 0x80, 0x00));
        comment.setForeground(QColor(0x80, 0x80, 0x80));
    }

protected:
    void highlightBlock(const QString& text) override
    {
        static const QRegularExpression tags(QStringLiteral("</?[A-Za-z_][\\w.-]*|/?>"));
        static const QRegularExpression attributes(QStringLiteral("[A-Za-z_][\\w.-]*(?==)"));
        static const QRegularExpression values(QStringLiteral("\"[^\"]*\""));
        for (auto it = tags.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), tag);
        }
        for (auto it = attributes.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), attribute);
        }
        // Runs after the tag and attribute passes, so a name before an equals sign inside quotes
        // ends up in the value colour.
        for (auto it = values.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), value);
        }
        // Comments may span lines: state 1 means the block ends inside one.
        int start = previousBlockState() == 1 ? 0 : static_cast<int>(text.indexOf(QLatin1String("<!--")));
        // Clears a state 1 left from an earlier pass; otherwise the following blocks would stay
        // grey after the comment was closed.
        setCurrentBlockState(0);
        while (start >= 0) {
            const int end = static_cast<int>(text.indexOf(QLatin1String("-->"), start));
            // The 3 takes in the end marker: a comment starting at 2 with its end marker at 9 has
            // length 10, and the search resumes at 12.
            const int length = end < 0 ? static_cast<int>(text.size()) - start : end - start + 3;
            setFormat(start, length, comment);
            if (end < 0) {
                setCurrentBlockState(1);
                break;
            }
            start = static_cast<int>(text.indexOf(QLatin1String("<!--"), start + length));
        }
    }

private:
    QTextCharFormat tag, attribute, value, comment;
};
