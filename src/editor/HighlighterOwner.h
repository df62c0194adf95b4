#pragma once

class ModifiedLineRange;

// The editor as its background line highlighter sees it. The editor control implements it
// (as a QObject); the highlighter reaches it only through a weak reference.
class HighlighterOwner
{
public:
    virtual ~HighlighterOwner() = default;

    virtual int LineCount() const = 0;
    // An undo or a redo is being replayed.
    virtual bool IsUndoing() const = 0;
    // The lines on screen; the painting code moves it and restarts its walk.
    virtual ModifiedLineRange& VisibleLineRange() = 0;
    virtual bool KeepEntireTextIndented() const = 0;
    virtual bool IndentVisually() const = 0;
    virtual int CaretLine() const = 0;
    virtual bool EnableLineFoldings() const = 0;
    // Marks a line for repainting.
    virtual void InvalidateLine(int line) = 0;
};
