#pragma once

#include <QString>

// Where a skin text's root element stands, and where a new element goes so that it lies inside
// it: a document has one root, and what follows its end tag is no part of the skin.
namespace RootExtent {

struct Span
{
    bool found = false;
    qsizetype start = -1;  // the root's "<"
    qsizetype endTag = -1; // the "<" of its end tag; -1 when it closes itself or never closes
};

// The root element of the text; comments, CDATA sections, declarations and instructions are
// skipped.
Span Find(const QString& text);

struct Place
{
    bool moved = false;
    qsizetype offset = 0; // where the new element goes
    QString indent;       // the indentation of the root's children there
};

// The place of a new element when the caret stands outside the root (before its start tag or
// at or after its end tag): at the start of the end tag's line, at the indentation of the
// root's last child, or one step deeper than the end tag when the root has no child yet.
// Not moved when the caret is inside the root, or the root has no end tag.
Place ForNewElement(const QString& text, qsizetype caret, const QString& step);

} // namespace RootExtent
