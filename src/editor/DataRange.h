#pragma once

// An offset and a length (characters, or lines where a range counts lines). A change of the
// length is reported to the subclass through Event_LengthChanged.
class DataRange
{
public:
    DataRange() : DataRange(0, 0) {}
    DataRange(int offset, int length) : moffset(offset), mLength(length) {}
    virtual ~DataRange() = default;

    int Offset() const { return moffset; }
    void setOffset(int value) { moffset = value; }
    int Length() const { return mLength; }
    void setLength(int value)
    {
        if (value == mLength)
            return;
        mLength = value;
        Event_LengthChanged();
    }
    int EndOffset() const { return moffset + mLength; }

    virtual bool InRange(int offset) const { return moffset <= offset && offset < moffset + mLength; }

protected:
    // The handler of the LengthChanged event; a range that does not care ignores it.
    virtual void Event_LengthChanged() {}

private:
    int moffset;
    int mLength;
};
