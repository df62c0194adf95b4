#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A note from one of the editor's helpers to the editor: numbered entries, entry 1 the kind.
// The type is the routing key; every sender of this program passes itself, so type and sender
// are object identities.
class Message
{
public:
    Message(const void* type, const void* sender);

    void AddInfo(const QVariant& key, const QVariant& value);
    QVariant Info(const QVariant& key) const; // an invalid variant when absent
    int InfoCount() const { return static_cast<int>(mEntries.size()); }
    const void* MessageType() const { return type; }
    const void* Sender() const { return messageSender; }
    QString ToString() const;

protected:
    const void* messageSender;
    const void* type;

private:
    QList<QPair<QVariant, QVariant>> mEntries; // in the order the keys were first set
};
