#pragma once

#include <QString>

// An indexed store of one-character elements behind the gap buffer. Keeping the store behind
// an interface leaves the gap logic independent of how the slots are held.
class IBufferStorage
{
public:
    virtual ~IBufferStorage() = default;

    // The character code of an element.
    virtual int ByteAt(int index) const = 0;
    // Copies count elements of another store (or of this one; overlapping ranges are safe).
    virtual void Copy(const IBufferStorage& source, int sourceOffset, int targetOffset, int count) = 0;
    virtual int Size() const = 0;
    virtual void setSize(int n) = 0;
    virtual QString StringValue(int offset, int count) const = 0;
    // Writes the text's characters into the slots from offset on; count is the text's length.
    virtual void setStringValue(int offset, int count, const QString& text) = 0;
    // Makes the text the whole store. A store that can keep the text's own memory does, so a
    // large text opened is held once.
    virtual void adopt(QString text)
    {
        const int n = static_cast<int>(text.size());
        setSize(n);
        setStringValue(0, n, text);
    }
};
