#pragma once

#include <QString>

class QWidget;

// The rectangle of one link as last drawn, in pixels of the label, bounds inclusive.
class UrlSelection
{
public:
    UrlSelection() : UrlSelection(0, 0, 0, 0, QString()) {}
    UrlSelection(int x1, int y1, int x2, int y2, const QString& urlText)
        : X1(x1), X2(x2), Y1(y1), Y2(y2), UrlText(urlText)
    {
    }

    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    QString UrlText;
    int Index = 0;

    int Width() const { return X1 <= X2 ? X2 - X1 + 1 : X2 - X1 - 1; }
    void setWidth(int w) { X2 = X1 + w - 1; }
    int Height() const { return Y1 <= Y2 ? Y2 - Y1 + 1 : Y2 - Y1 - 1; }
    void setHeight(int h) { Y2 = Y1 + h - 1; }
    bool contains(int x, int y) const { return X1 <= x && x <= X2 && Y1 <= y && y <= Y2; }

    // Opens the destination through the host (http, https and mailto only); where nothing
    // opens it, the user is told the address (a message over parent's window).
    bool Show(QWidget* parent) const;
};
