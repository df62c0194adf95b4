#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <stdexcept>

class IBufferStorage;

// Raised for an offset outside the text; what() carries the message in UTF-8.
class OutOfBoundsException : public std::out_of_range
{
public:
    explicit OutOfBoundsException(const QString& message);
    QString message() const { return mMessage; }

private:
    QString mMessage;
};

// The editor's text: characters in slots with one movable hole (the gap) kept at the place
// of the last edit, so that typing or deleting at one place moves no text.
class GapBuffer
{
public:
    GapBuffer();
    ~GapBuffer();
    GapBuffer(const GapBuffer&) = delete;
    GapBuffer& operator=(const GapBuffer&) = delete;

    int GapLength() const { return gapEnd() - gapStart; }
    int Length() const;
    QString Stats() const;

    int getByteAt(int offset) const;
    QString getCharAt(int offset) const;
    // A range that runs past the end of the text is clipped to the end.
    QString getText(int offset, int length) const;
    void insert(int offset, const QString& text);
    bool remove(int offset, int length);
    void replace(int offset, int length, const QString& text);
    // Takes the text over: a text handed in with std::move becomes the store itself.
    void setText(QString text);

    // The character at an offset, for scanners that read much of the text (0 past the end).
    QChar charAt(int offset) const;
    // A stretch of the text as (at most) two parts without copying: before and behind the
    // gap. Valid until the next change of the text.
    void spans(int offset, int length, QStringView& first, QStringView& second) const;

protected:
    void checkBounds(int offset) const;
    void ensureBufferSize(int n);
    std::unique_ptr<IBufferStorage> getBufferStorage(int size) const;
    void placeGap(int offset);

    int gapEnd() const { return mgapEnd; }
    void setGapEnd(int value);
    int physical(int offset) const { return offset < gapStart ? offset : offset + GapLength(); }

    std::unique_ptr<IBufferStorage> buffer;
    int gapStart = 0;
    double lastOpMicros = 0;

private:
    int mgapEnd = 0;
};
