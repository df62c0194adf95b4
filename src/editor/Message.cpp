/*
 * Keeps a message's entries as a list of pairs searched from the front by QVariant equality, and
 * renders type and entries as text, one line each.
 */
#include "editor/Message.h"

namespace {

QString textForm(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("nil");
    if (value.canConvert<QString>())
        return value.toString();
    // A value with no string conversion still shows up, as its type name in angle brackets.
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

QString pointerText(const void* p)
{
    if (!p)
        return QStringLiteral("nil");
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(p), 0, 16);
}

} // namespace

Message::Message(const void* type_, const void* sender) : messageSender(sender), type(type_) {}

void Message::AddInfo(const QVariant& key, const QVariant& value)
{
    for (auto& entry : mEntries) {
        if (entry.first == key) {
            // Overwriting in place keeps the key's position and leaves InfoCount unchanged:
            // setting 1, 2, then 1 again gives two entries.
            entry.second = value;
            return;
        }
    }
    mEntries.append({key, value});
}

QVariant Message::Info(const QVariant& key) const
{
    for (const auto& entry : mEntries)
        if (entry.first == key)
            return entry.second;
    return QVariant();
}

QString Message::ToString() const
{
    QString out = QStringLiteral("Type: ") + pointerText(type) + QLatin1Char('\n');
    for (const auto& entry : mEntries)
        out += textForm(entry.first) + QStringLiteral(": ") + textForm(entry.second) + QLatin1Char('\n');
    return out;
}
