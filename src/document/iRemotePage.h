#pragma once

#include "platform/Picture.h"

#include <QString>

// One page of an open multi-page remote set, with the view it had when it was last left.
class iRemotePage
{
public:
    iRemotePage(const QString& path, int x, int y);

    QString Path; // the page's skin text file
    int x = 0;    // the page's place among the remote's pages, from the index
    int y = 0;
    QString XML;  // the page's skin text, as read or as last saved
    Picture Pic;  // null when the picture is missing or unreadable
    int Line = 0; // the editor's first visible line when the page was left
    int Zoom = 1; // the canvas zoom factor (percent / 100) when the page was left
    int PicX = 0; // the canvas scroll offsets when the page was left
    int PicY = 0;
};
