#pragma once

#include <QString>

// A run of whole lines of the skin text: the lines of one element, as an element overlay on
// the canvas keeps them. Lines count from 0, both ends included.
struct TextSelection
{
    int StartLine = 0;
    int EndLine = 0;
    QString Text;
};
