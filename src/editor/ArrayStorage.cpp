#include "editor/ArrayStorage.h"

#include "editor/GapBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

void checkElement(const ArrayStorage& store, int index)
{
    if (index < 0 || index >= store.Size())
        throw OutOfBoundsException(QStringLiteral("Element index %1 outside the store of %2 elements.")
                                       .arg(index)
                                       .arg(store.Size()));
}

} // namespace

ArrayStorage::ArrayStorage(int size)
{
    setSize(size);
}

int ArrayStorage::ByteAt(int index) const
{
    checkElement(*this, index);
    return slots()[index];
}

void ArrayStorage::Copy(const IBufferStorage& source, int sourceOffset, int targetOffset, int count)
{
    const auto& src = dynamic_cast<const ArrayStorage&>(source);
    if (count <= 0 || sourceOffset < 0 || targetOffset < 0)
        return;
    // The copy stops silently at the end of either store.
    const int n = std::min({count, Size() - targetOffset, src.Size() - sourceOffset});
    if (n <= 0)
        return;
    if (&src == this) {
        char16_t* p = slots();
        std::memmove(p + targetOffset, p + sourceOffset, static_cast<size_t>(n) * sizeof(char16_t));
    } else {
        std::memcpy(slots() + targetOffset, src.slots() + sourceOffset,
                    static_cast<size_t>(n) * sizeof(char16_t));
    }
}

void ArrayStorage::setSize(int n)
{
    n = std::max(n, 0);
    const int capacity = static_cast<int>(mData.capacity());
    // Growth keeps room for more, so a gap that grows again and again reallocates rarely and
    // the first keys typed into a new text do not copy it; the room is at most a megabyte of
    // characters, so a large text costs little more than itself. A store that became much
    // larger than its text gives the memory back. A store of its own grows in place (realloc),
    // which for a large text moves no character.
    if (n > capacity) {
        const int room = std::clamp(std::max(n, capacity) / 2, 256, 1 << 20);
        mData.reserve(n + room);
    }
    mData.resize(n);
    if (capacity > 4096 && n < capacity / 4)
        mData.squeeze();
}

void ArrayStorage::adopt(QString text)
{
    mData = std::move(text);
    // Room for the first keys, as growing would give it; a text of its own grows in place.
    const int n = static_cast<int>(mData.size());
    mData.reserve(n + std::clamp(n / 2, 256, 1 << 20));
}

QString ArrayStorage::StringValue(int offset, int count) const
{
    if (count <= 0 || offset >= Size())
        return QString();
    checkElement(*this, offset);
    checkElement(*this, offset + count - 1);
    return QString(data() + offset, count);
}

void ArrayStorage::setStringValue(int offset, int count, const QString& text)
{
    if (count <= 0 || text.isEmpty())
        return;
    const int n = std::min(count, static_cast<int>(text.size()));
    checkElement(*this, offset);
    checkElement(*this, offset + n - 1);
    std::memcpy(slots() + offset, text.constData(), static_cast<size_t>(n) * sizeof(char16_t));
}
