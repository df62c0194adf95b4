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
    return mData[static_cast<size_t>(index)];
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
    std::memmove(mData.get() + targetOffset, src.mData.get() + sourceOffset,
                 static_cast<size_t>(n) * sizeof(char16_t));
}

void ArrayStorage::setSize(int n)
{
    n = std::max(n, 0);
    // Growth keeps room for more, so a gap that grows again and again reallocates rarely and
    // the first keys typed into a new text do not copy it; the room is at most a megabyte of
    // characters, so a large text costs little more than itself. A store that became much
    // larger than its text gives the memory back.
    if (n > mCapacity || (mCapacity > 4096 && n < mCapacity / 4)) {
        const int room = std::clamp(std::max(n, mCapacity) / 2, 256, 1 << 20);
        const int capacity = n > mCapacity ? n + room : n;
        std::unique_ptr<char16_t[]> data(new char16_t[static_cast<size_t>(std::max(capacity, 1))]);
        if (mSize > 0)
            std::memcpy(data.get(), mData.get(), static_cast<size_t>(std::min(mSize, n)) * sizeof(char16_t));
        mData = std::move(data);
        mCapacity = capacity;
    }
    mSize = n;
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
    std::memcpy(mData.get() + offset, text.constData(), static_cast<size_t>(n) * sizeof(char16_t));
}
