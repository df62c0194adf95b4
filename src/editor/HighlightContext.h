#pragma once

// The highlighting state left open at the end of a line (an open comment, a string, a tag).
// Lines only store it and hand it back to the syntax definition for the next line.
class HighlightContext
{
public:
    virtual ~HighlightContext() = default;
};
