#pragma once

#include "editor/IBufferStorage.h"

#include <memory>

// The slots as one contiguous array of UTF-16 units. Slots inside the gap are never read, so
// growing the array leaves the new slots as they come.
class ArrayStorage : public IBufferStorage
{
public:
    explicit ArrayStorage(int size = 0);

    int ByteAt(int index) const override;
    void Copy(const IBufferStorage& source, int sourceOffset, int targetOffset, int count) override;
    int Size() const override { return mSize; }
    void setSize(int n) override;
    QString StringValue(int offset, int count) const override;
    void setStringValue(int offset, int count, const QString& text) override;

    const QChar* data() const { return reinterpret_cast<const QChar*>(mData.get()); }

private:
    std::unique_ptr<char16_t[]> mData;
    int mSize = 0;
    int mCapacity = 0;
};
