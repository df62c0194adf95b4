#pragma once

// The editor as its caret blinker sees it.
class CaretOwner
{
public:
    virtual ~CaretOwner() = default;
    virtual void RedrawCaret() = 0;
};
