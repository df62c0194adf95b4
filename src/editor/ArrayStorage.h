#pragma once

#include "editor/IBufferStorage.h"

#include <vector>

// The slots as one contiguous array of characters. A slot never written holds character 0.
class ArrayStorage : public IBufferStorage {
public:
    explicit ArrayStorage(int size = 0);

    int ByteAt(int index) const override;
    void Copy(const IBufferStorage& source, int sourceOffset, int targetOffset,
              int count) override;
    int Size() const override { return static_cast<int>(Storage.size()); }
    void setSize(int n) override;
    QString StringValue(int offset, int count) const override;
    void setStringValue(int offset, int count, const QString& text) override;

    const QChar* data() const { return Storage.data(); }

private:
    std::vector<QChar> Storage;
};
