#pragma once

#include <QList>
#include <QString>

#include <memory>

// A run of whole lines of the skin text: the lines of one element, as an element overlay on
// the canvas keeps them. Lines count from 0, both ends included.
struct TextSelection
{
    int StartLine = 0;
    int EndLine = 0;
    QString Text;
    // The digests of the lines of the text the element was found in (LinePairing::Digests),
    // shared by every overlay of one highlighter pass: after edits the element's lines are
    // found again in the text as it stands. None: the line numbers are taken as they stand.
    std::shared_ptr<const QList<size_t>> FoundIn = nullptr;
};
