#pragma once

#include "editor/IBufferStorage.h"

#include <memory>

// The slots as one contiguous array of UTF-16 units, held in a QString so that an opened text
// becomes the store without a copy. Slots inside the gap are never read, so growing the array
// leaves the new slots as they come.
class ArrayStorage : public IBufferStorage
{
public:
    explicit ArrayStorage(int size = 0);

    int ByteAt(int index) const override;
    void Copy(const IBufferStorage& source, int sourceOffset, int targetOffset, int count) override;
    int Size() const override { return static_cast<int>(mData.size()); }
    void setSize(int n) override;
    QString StringValue(int offset, int count) const override;
    void setStringValue(int offset, int count, const QString& text) override;
    void adopt(QString text) override;

    const QChar* data() const { return mData.constData(); }

private:
    // Writable slots; the first write into a text still shared with its giver copies it.
    char16_t* slots() { return reinterpret_cast<char16_t*>(mData.data()); }
    const char16_t* slots() const { return reinterpret_cast<const char16_t*>(mData.constData()); }

    // Its size is the store's size; its capacity the room reserved for growing.
    QString mData;
};
