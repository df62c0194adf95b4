#include "settings/Setting.h"

#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QColor>
#include <algorithm>

namespace {

// A colour the file can hold: "#" (optional) and six hexadecimal digits.
bool readableColour(const QString& text)
{
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (digits.size() < 6)
        return false;
    return std::all_of(digits.begin(), digits.begin() + 6, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

// The leading number, whole; no number gives 0.
int leadingNumber(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

} // namespace

QString Setting::toText(const QVariant& value) const
{
    switch (kind) {
    case Kind::Text:
        return value.toString();
    case Kind::Number:
        return QString::number(value.toInt());
    case Kind::Flag:
        return INI_Read_Write::Bool2Str(value.toBool());
    case Kind::Colour:
        return Module1::Color_to_HTML(value.value<QColor>());
    case Kind::NumberList: {
        QString text;
        for (const int number : value.value<QList<int>>())
            text += QString::number(number) + QLatin1Char('*');
        return text;
    }
    }
    return QString();
}

QVariant Setting::fromText(const QString& text, const QVariant& current) const
{
    const QString trimmed = text.trimmed();
    if (whenMissing.isValid() && (kind == Kind::Text ? text.isEmpty() : trimmed.isEmpty()))
        return whenMissing;
    QVariant fallback = missing == IfMissing::Start ? start : current;
    if (missing == IfMissing::Blank) {
        switch (kind) {
        case Kind::Text:
            // A text is taken as the file has it, blanks and all.
            return text;
        case Kind::Number:
            fallback = 0;
            break;
        case Kind::Flag:
            fallback = false;
            break;
        case Kind::Colour:
            fallback = QColor(0, 0, 0);
            break;
        case Kind::NumberList:
            fallback = QVariant::fromValue(QList<int>());
            break;
        }
    }
    switch (kind) {
    case Kind::Text:
        // A blank font or name is no choice; kept values change only for a value at all.
        return (missing == IfMissing::Start ? trimmed.isEmpty() : text.isEmpty()) ? fallback : text;
    case Kind::Number: {
        if (trimmed.isEmpty())
            return fallback;
        const int n = leadingNumber(text);
        return n < low || n > high ? fallback : QVariant(n);
    }
    case Kind::Flag:
        // Off only for "false", "no" or "0".
        return trimmed.isEmpty() ? fallback : QVariant(INI_Read_Write::Str2Bool(trimmed));
    case Kind::Colour:
        return readableColour(trimmed) ? QVariant(Module1::Color_HTML_to_Color(trimmed)) : fallback;
    case Kind::NumberList: {
        if (text.isEmpty())
            return fallback;
        // The first field is the switch for all notices, whatever it holds; the further fields
        // are added to the list the program has, skipping anything but a number above 0.
        QList<int> list = current.value<QList<int>>();
        const QStringList fields = text.split(QLatin1Char('*'));
        const int master = leadingNumber(fields.first());
        if (list.isEmpty())
            list.append(master);
        else
            list[0] = master;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const int number = leadingNumber(fields.at(i));
            if (number > 0)
                list.append(number);
        }
        return QVariant::fromValue(list);
    }
    }
    return fallback;
}

QStringList Setting::keys() const
{
    if (count <= 0)
        return {key};
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(key + QString::number(i));
    return list;
}

QString Setting::lookUp(const QString& fileText) const
{
    return INI_Read_Write::GetConfigEntry(fileText, keys().first(), section);
}

QString Setting::lookUpInFile(const QFileInfo& file) const
{
    return INI_Read_Write::GetConfigEntry(file, keys().first(), section);
}

void Setting::read(const QString& fileText) const
{
    if (!set)
        return;
    if (readWhen && !readWhen(fileText)) {
        if (otherwise)
            otherwise();
        return;
    }
    if (count <= 0) {
        const QVariant value = fromText(lookUp(fileText), get ? get() : QVariant());
        if (value.isValid())
            set(value);
        return;
    }
    // Numbered keys: each item as read, or as the program has it where the file keeps it.
    const QVariantList current = get ? get().toList() : QVariantList();
    QVariantList items;
    const QStringList names = keys();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QVariant now = i < current.size() ? current.at(i) : QVariant();
        const QVariant value = fromText(INI_Read_Write::GetConfigEntry(fileText, names.at(i), section), now);
        items.append(value.isValid() ? value : now);
    }
    set(items);
}

void Setting::reset() const
{
    if (set && start.isValid())
        set(start);
}
