#include "editor/GapBuffer.h"

#include "editor/ArrayStorage.h"

#include <algorithm>

OutOfBoundsException::OutOfBoundsException(const QString& message)
    : std::out_of_range(message.toStdString()), mMessage(message)
{
}

GapBuffer::GapBuffer() : buffer(getBufferStorage(0)) {}

GapBuffer::~GapBuffer() = default;

int GapBuffer::Length() const
{
    return buffer->Size() - GapLength();
}

QString GapBuffer::Stats() const
{
    return QStringLiteral("buffer physical: %1, logical: %2, gap: %3, lastOp µs: %4")
        .arg(buffer->Size())
        .arg(Length())
        .arg(GapLength())
        .arg(QString::number(lastOpMicros, 'g', 15));
}

void GapBuffer::setGapEnd(int value)
{
    // Only an upper clamp: a removal that runs past the end stops at the end of the text.
    mgapEnd = std::min(value, buffer->Size());
}

void GapBuffer::checkBounds(int offset) const
{
    if (offset < 0 || offset > Length())
        throw OutOfBoundsException(
            QStringLiteral("Tried to access the buffer at invalid index.\nLogic length = %1, index = %2")
                .arg(Length())
                .arg(offset));
}

std::unique_ptr<IBufferStorage> GapBuffer::getBufferStorage(int size) const
{
    return std::make_unique<ArrayStorage>(size);
}

void GapBuffer::ensureBufferSize(int n)
{
    int delta = 0;
    if (GapLength() < n || GapLength() < 32)
        delta = std::max(n, 256) - GapLength();
    else if (GapLength() > 256)
        delta = std::max(n, 32) - GapLength();
    if (delta == 0)
        return;
    // The store is resized in place: only the text behind the gap moves, and a store with
    // spare room does not allocate at all.
    const int size = buffer->Size();
    const int tail = size - gapEnd();
    if (delta > 0) {
        buffer->setSize(size + delta);
        buffer->Copy(*buffer, gapEnd(), gapEnd() + delta, tail);
    } else {
        buffer->Copy(*buffer, gapEnd(), gapEnd() + delta, tail);
        buffer->setSize(size + delta);
    }
    mgapEnd += delta;
}

void GapBuffer::placeGap(int offset)
{
    if (offset == gapStart && GapLength() > 0)
        return;
    if (buffer->Size() == 0)
        return;
    if (offset < gapStart) {
        const int d = gapStart - offset;
        buffer->Copy(*buffer, offset, offset + GapLength(), d);
        gapStart -= d;
        mgapEnd -= d;
    } else {
        const int d = offset - gapStart;
        if (d > 0) {
            buffer->Copy(*buffer, gapEnd(), gapStart, d);
            gapStart += d;
            mgapEnd += d;
        }
    }
}

void GapBuffer::replace(int offset, int length, const QString& text)
{
    checkBounds(offset);
    // A length that runs past the end removes up to the end. Clipped here, before it is added
    // to a slot index, so that a length near the largest integer cannot wrap around.
    length = std::clamp(length, 0, Length() - offset);
    const int n = static_cast<int>(text.size());
    placeGap(offset);
    ensureBufferSize(n);
    setGapEnd(gapEnd() + length);
    buffer->setStringValue(offset, n, text);
    gapStart += n;
}

void GapBuffer::insert(int offset, const QString& text)
{
    replace(offset, 0, text);
}

bool GapBuffer::remove(int offset, int length)
{
    if (offset < 0 || offset > Length() || Length() == 0)
        return false;
    replace(offset, length, QString());
    return true;
}

void GapBuffer::setText(QString text)
{
    const int n = static_cast<int>(text.size());
    buffer->adopt(std::move(text));
    gapStart = n / 2;
    mgapEnd = n / 2;
}

int GapBuffer::getByteAt(int offset) const
{
    return buffer->ByteAt(physical(offset));
}

QString GapBuffer::getCharAt(int offset) const
{
    if (offset >= Length())
        return QString();
    return buffer->StringValue(physical(offset), 1);
}

QChar GapBuffer::charAt(int offset) const
{
    if (offset < 0 || offset >= Length())
        return QChar(0);
    return QChar(static_cast<char16_t>(buffer->ByteAt(physical(offset))));
}

QString GapBuffer::getText(int offset, int length) const
{
    if (length <= 0 || Length() == 0)
        return QString();
    checkBounds(offset);
    // Reading past the end would touch slots that hold no text: clip instead.
    length = std::min(length, Length() - offset);
    if (length <= 0)
        return QString();
    if (offset + length < gapStart)
        return buffer->StringValue(offset, length);
    if (offset > gapStart)
        return buffer->StringValue(offset + GapLength(), length);
    // Across the gap the two sides are copied straight into the result: copies of them first
    // would cost a whole text more for a text that is read whole (the parse after a pause).
    QStringView first;
    QStringView second;
    spans(offset, length, first, second);
    QString result;
    result.reserve(length);
    if (first.size() + second.size() == length) {
        result.append(first);
        result.append(second);
        return result;
    }
    const int before = gapStart - offset;
    result += buffer->StringValue(offset, before);
    result += buffer->StringValue(gapEnd(), length - before);
    return result;
}

void GapBuffer::spans(int offset, int length, QStringView& first, QStringView& second) const
{
    first = QStringView();
    second = QStringView();
    length = std::min(length, Length() - offset);
    if (length <= 0 || offset < 0)
        return;
    const auto* store = dynamic_cast<const ArrayStorage*>(buffer.get());
    if (!store)
        return;
    const QChar* p = store->data();
    if (offset + length <= gapStart) {
        first = QStringView(p + offset, length);
    } else if (offset >= gapStart) {
        first = QStringView(p + offset + GapLength(), length);
    } else {
        first = QStringView(p + offset, gapStart - offset);
        second = QStringView(p + gapEnd(), offset + length - gapStart);
    }
}
