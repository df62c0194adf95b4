#include "editor/ArrayStorage.h"

#include "editor/GapBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

void checkElement(const ArrayStorage& store, int index)
{
    if (index < 0 || index >= store.Size())
        throw OutOfBoundsException(
            QStringLiteral("Element index %1 outside the store of %2 elements.")
                .arg(index)
                .arg(store.Size()));
}

}  // namespace

ArrayStorage::ArrayStorage(int size) : Storage(static_cast<size_t>(std::max(size, 0)), QChar(0)) {}

int ArrayStorage::ByteAt(int index) const
{
    checkElement(*this, index);
    return Storage[static_cast<size_t>(index)].unicode();
}

void ArrayStorage::Copy(const IBufferStorage& source, int sourceOffset, int targetOffset,
                        int count)
{
    const auto& src = dynamic_cast<const ArrayStorage&>(source);
    if (count <= 0 || sourceOffset < 0 || targetOffset < 0)
        return;
    // The copy stops silently at the end of either store.
    const int n = std::min({count, Size() - targetOffset, src.Size() - sourceOffset});
    if (n <= 0)
        return;
    std::memmove(Storage.data() + targetOffset, src.Storage.data() + sourceOffset,
                 static_cast<size_t>(n) * sizeof(QChar));
}

void ArrayStorage::setSize(int n)
{
    Storage.resize(static_cast<size_t>(std::max(n, 0)), QChar(0));
}

QString ArrayStorage::StringValue(int offset, int count) const
{
    if (count <= 0 || offset >= Size())
        return QString();
    checkElement(*this, offset);
    checkElement(*this, offset + count - 1);
    return QString(Storage.data() + offset, count);
}

void ArrayStorage::setStringValue(int offset, int count, const QString& text)
{
    if (count <= 0 || text.isEmpty())
        return;
    const int n = std::min(count, static_cast<int>(text.size()));
    checkElement(*this, offset);
    checkElement(*this, offset + n - 1);
    std::memcpy(Storage.data() + offset, text.constData(), static_cast<size_t>(n) * sizeof(QChar));
}
